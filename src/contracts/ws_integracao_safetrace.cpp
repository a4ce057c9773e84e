/*
 * Declares a contract with a single interface and a single operation, which takes three strings
 * and returns one. The interface namespace comes from the settings, and the descriptor is a static
 * object whose address the declaration keeps.
 */
#include "contracts/ws_integracao_safetrace.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WSIntegracaoSafeTrace {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order.
constexpr OperationDecl kLeitorCarnesWS[] = {
    {"xml", "xml: string, codigoEmpresa: string, senha: string", "string"},
};

}  // namespace

const soap::InterfaceInfo& LeitorCarnesWS_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("LeitorCarnesWS"),
                                          QStringLiteral("WSIntegracaoSafeTrace")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings) {
    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WSIntegracaoSafeTrace");
    // The action is empty and document is true. The types list stays unfilled because the
    // operation uses strings alone.
    unit.interfaces = {
        contracts::InterfaceDecl{&LeitorCarnesWS_TypeInfo(), settings.safeTraceUri, QString(), true,
                                 QStringLiteral("UTF-8"), contracts::OperationInfo::None, QString(),
                                 kLeitorCarnesWS},
    };
    return unit;
}

}  // namespace WSIntegracaoSafeTrace
