#pragma once

// Contract unit of the cargo-insurance registration service (ATM).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace U_AverbacaoSeguroATM {
namespace ef = contracts::ef;

const soap::InterfaceInfo& ATMWebSvrPortType_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace U_AverbacaoSeguroATM
