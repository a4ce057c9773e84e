/*
 * Compiles the shared ISMP contract text inside namespace ApisulLog, so its definitions stay
 * distinct from the ApisulLogProd copies, and declares the unit under that name.
 */
#include "contracts/apisul_log.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace ApisulLog {

#include "contracts/apisul_smp_contract.inc"

const soap::InterfaceInfo& ISMP_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ISMP"), QStringLiteral("ApisulLog")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    return smpDeclaration(QStringLiteral("ApisulLog"), ISMP_TypeInfo());
}

}  // namespace ApisulLog
