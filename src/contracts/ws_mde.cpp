/*
 * Builds the contract declaration for an interface that combines generic dataset calls, which pass
 * variants, with two lookups of the service's own. Its namespaces are literals, so the result does
 * not depend on the settings passed in. One lookup answers with NFeStructArray, and that array and
 * its element class are therefore the types registered here.
 */
#include "contracts/ws_mde.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WS_MDE {

namespace {

using contracts::OperationDecl;

// Operations in declaration order: the application server's generic ones, then the service's own.
constexpr OperationDecl kISDM[] = {
    {"AS_ApplyUpdates",
     "ProviderName: string, Delta: variant, MaxErrors: int, var OwnerData: variant, out ErrorCount: int",
     "variant"},
    {"AS_GetRecords",
     "ProviderName: string, Count: int, Options: int, CommandText: string, var Params: variant, var "
     "OwnerData: variant, out RecsOut: int",
     "variant"},
    {"AS_DataRequest", "ProviderName: string, Data: variant", "variant"},
    {"AS_GetProviderNames", "", "variant"},
    {"AS_GetParams", "ProviderName: string, var OwnerData: variant", "variant"},
    {"AS_RowRequest", "ProviderName: string, Row: variant, RequestType: int, var OwnerData: variant",
     "variant"},
    {"AS_Execute", "ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant",
     ""},
    {"XmlArmazenado", "grupo: string, chave: string", "byte"},
    {"ConsultaNotasDestinadas",
     "grupo: string, cnpj: string, datainicial: string, datafinal: string, limit: int, customwhere: string",
     "NFeStructArray"},
};

}  // namespace

const soap::InterfaceInfo& ISDM_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ISDM"), QStringLiteral("WS_MDE")};
    return info;
}

// The settings parameter is unnamed because nothing is read from it; it keeps the signature equal
// to that of the other units.
contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::array;
    using contracts::cls;
    // The types live in this shorter namespace, while the interface uses the one ending in -ISDM.
    // The two must not be merged.
    const QString sdm = QStringLiteral("urn:U_SDM");

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WS_MDE");
    // Here the action separates namespace and operation with a hash sign, so XmlArmazenado ends in
    // #XmlArmazenado. Document is false for this interface.
    unit.interfaces = {
        contracts::InterfaceDecl{&ISDM_TypeInfo(), QStringLiteral("urn:U_SDM-ISDM"),
                                 QStringLiteral("urn:U_SDM-ISDM#%operationName%"), false,
                                 QStringLiteral("utf-8"), contracts::OperationInfo::None, QString(), kISDM},
    };
    unit.types = {
        cls<NFeStruct>(sdm),
        array(NFeStructArray_TypeInfo(), sdm, "NFeStruct"),
    };
    return unit;
}

}  // namespace WS_MDE
