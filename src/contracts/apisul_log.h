#pragma once

// Contract unit of the cargo risk-management service (ISMP), second unit, with the same contract.

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace ApisulLog {
namespace ef = contracts::ef;

#include "contracts/apisul_smp_types.inc"

const soap::InterfaceInfo& ISMP_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace ApisulLog
