/*
 * Compiles the same ISMP contract text a second time, inside namespace ApisulLogProd, and declares
 * it as a separate unit whose interface info carries that unit name.
 */
#include "contracts/apisul_log_prod.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace ApisulLogProd {

#include "contracts/apisul_smp_contract.inc"

const soap::InterfaceInfo& ISMP_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ISMP"), QStringLiteral("ApisulLogProd")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    return smpDeclaration(QStringLiteral("ApisulLogProd"), ISMP_TypeInfo());
}

}  // namespace ApisulLogProd
