/*
 * Declares the interface descriptor and the function that builds the unit; no message classes are
 * needed, since the one operation exchanges plain strings.
 */
#pragma once

// Contract unit of the meat-traceability service (SafeTrace).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WSIntegracaoSafeTrace {
namespace ef = contracts::ef;

const soap::InterfaceInfo& LeitorCarnesWS_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WSIntegracaoSafeTrace
