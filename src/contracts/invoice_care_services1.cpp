/*
 * Declares a unit with one document-style interface, its two operations and the two text types
 * they return. The declaration holds only a view of the operation table, which works because the
 * table has static storage.
 */
#include "contracts/invoice_care_services1.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace InvoiceCareServices1 {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order.
constexpr OperationDecl kInvoiceCareServicesSoap[] = {
    {"ObterDadosNFe", "userName: string, Password: string, chaveNFe: string", "ObterDadosNFeResult"},
    {"ObterListagemNFe", "userName: string, Password: string, tipoNfe: int, PeriodoMesAno: string",
     "ObterListagemNFeResult"},
};

}  // namespace

// The declaration keeps this object's address, so it must live as long as the process.
const soap::InterfaceInfo& InvoiceCareServicesSoap_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("InvoiceCareServicesSoap"),
                                          QStringLiteral("InvoiceCareServices1")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::other;
    namespace ns = contracts::ns;

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("InvoiceCareServices1");
    // With OperationInfo::None the signatures are still checked, but no method or parameter
    // entries are written.
    unit.interfaces = {
        contracts::InterfaceDecl{&InvoiceCareServicesSoap_TypeInfo(), ns::tempuri(),
                                 ns::tempuri() + QStringLiteral("%operationName%"), true,
                                 QStringLiteral("utf-8"), contracts::OperationInfo::None, QString(),
                                 kInvoiceCareServicesSoap},
    };
    // checkOperation finds the operations' results here by type name; without its entry, an
    // operation would be reported as a problem.
    unit.types = {
        other(ObterDadosNFeResult_TypeInfo(), ns::tempuri()),
        other(ObterListagemNFeResult_TypeInfo(), ns::tempuri()),
    };
    return unit;
}

}  // namespace InvoiceCareServices1
