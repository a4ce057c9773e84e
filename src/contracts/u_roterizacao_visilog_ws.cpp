/*
 * Declares a SOAP interface of three operations that exchange plain strings. declaration() joins
 * the operation table, the interface's static type information and the tempuri namespace into a
 * UnitDecl, with no types of its own to add.
 */
#include "contracts/u_roterizacao_visilog_ws.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace U_RoterizacaoVisilogWS {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order.
constexpr OperationDecl kVisiLog[] = {
    {"getRotas", "SeacAut: string, Lote: string, status: string, codRota: string, date: string", "string"},
    {"deletePedidosLote", "SeacAut: string, Lote: string, Justificativa: string", "string"},
    {"getRotasPer",
     "SeacAut: string, Lote: string, status: string, codRota: string, dateI: string, dateF: string",
     "string"},
};

}  // namespace

// Returns the same static object on each call, which lets declaration() keep its address after
// returning.
const soap::InterfaceInfo& VisiLog_Rotas_PRO_WSSoap_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("VisiLog_Rotas_PRO_WSSoap"),
                                          QStringLiteral("U_RoterizacaoVisilogWS")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    namespace ns = contracts::ns;

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("U_RoterizacaoVisilogWS");
    // The action is the namespace followed directly by the operation name. No separator is added,
    // so one has to come from the end of the tempuri() value.
    unit.interfaces = {
        contracts::InterfaceDecl{&VisiLog_Rotas_PRO_WSSoap_TypeInfo(), ns::tempuri(),
                                 ns::tempuri() + QStringLiteral("%operationName%"), true,
                                 QStringLiteral("utf-8"), contracts::OperationInfo::None, QString(),
                                 kVisiLog},
    };
    return unit;
}

}  // namespace U_RoterizacaoVisilogWS
