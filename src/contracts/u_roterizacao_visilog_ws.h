/*
 * Exposes the interface's type information and the function that builds the unit's declaration;
 * ServiceSettings and InterfaceInfo appear by reference, so their names suffice here.
 */
#pragma once

// Contract unit of the route-planning service (VisiLog).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace U_RoterizacaoVisilogWS {
namespace ef = contracts::ef;

const soap::InterfaceInfo& VisiLog_Rotas_PRO_WSSoap_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace U_RoterizacaoVisilogWS
