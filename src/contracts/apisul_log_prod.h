#pragma once

// Contract unit of the cargo risk-management service (ISMP), production unit.

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace ApisulLogProd {
namespace ef = contracts::ef;

#include "contracts/apisul_smp_types.inc"

const soap::InterfaceInfo& ISMP_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace ApisulLogProd
