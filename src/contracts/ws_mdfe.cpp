/*
 * Builds the contract declaration of a WCF service whose operations search, issue and close
 * manifests. The table names parameter and result types as text, and the declaration function
 * registers the matching C++ types under the data-contract namespace each belongs to. Searches
 * with inicio and limite return a page inside a result wrapper, so wrapper, page, array and
 * manifest class all have to be registered for one answer to be described.
 */
#include "contracts/ws_mdfe.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WSMDFe {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order.
constexpr OperationDecl kIMDFe[] = {
    {"BuscarMDFes",
     "protocoloIntegracaoCarga: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFesPorCarga",
     "protocoloIntegracaoCarga: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFesPorPeriodo",
     "dataInicial: string, dataFinal: string, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, "
     "limite: int",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFePorProtocolo", "protocoloMDFe: int, tipoDocumentoRetorno: TipoDocumentoRetorno",
     "RetornoOfMDFeUBGeyIFJ2"},
    {"SolicitarEncerramentoMDFePorChaveCTe", "chaveCTe: string", "RetornoOfboolean2"},
    {"EnviarArquivoXMLMDFe", "arquivo: StreamBody", "RetornoOfstring2"},
    {"ConsultaStatusMDFePorChaveCTe", "chaveCTe: string", "RetornoOfStatusMDFeCgwIm_SdB2"},
    {"SolicitarEmissaoMDFe", "mdfeManual: MDFeManual2", "RetornoOfProtocoloMDFeManualUBGeyIFJ2"},
    {"BuscarMDFesPorMDFeManual",
     "protocoloIntegracaoMDFeManual: int, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: "
     "int",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"EnviarMDFeAquaviario", "mdfeAquaviario: MDFeAquaviario2", "RetornoOfboolean2"},
    {"AtualizarSituacaoMDFeAquaviario",
     "chaveMDFe: string, statusMDFe: StatusMDFe, protocolo: string, dataEvento: dateTime, "
     "mensagemRetornoSefaz: string, motivo: string",
     "RetornoOfboolean2"},
};

}  // namespace

// Returns the same static object on each call, so references to the descriptor stay valid after
// the declaration is built.
const soap::InterfaceInfo& IMDFe_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("IMDFe"), QStringLiteral("WSMDFe")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::array;
    using contracts::cls;
    using contracts::items;
    using contracts::other;
    namespace ns = contracts::ns;

    // This namespace serves twice: for the interface itself and for the RetornoOf wrappers.
    const QString zov = ns::dataContract(u"ZOV.WebService");
    const QString webService = ns::dataContract(u"Dominio.ObjetosDeValor.WebService");
    const QString wsMDFe = ns::dataContract(u"Dominio.ObjetosDeValor.WebService.MDFe");
    // The two enumerations come from different namespaces: StatusMDFe belongs to this one and
    // TipoDocumentoRetorno to the Embarcador one below. Exchanging them would compile, since both
    // are plain QString values.
    const QString enumeradores = ns::dataContract(u"Dominio.Enumeradores");
    const QString embEnumeradores = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Enumeradores");

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WSMDFe");
    unit.interfaces = {contracts::wcfInterface(IMDFe_TypeInfo(), zov, kIMDFe)};
    // Types come in pairs. The suffixed class is the one the operations and properties refer to,
    // and it needs the name without the suffix as a second argument; the unsuffixed element
    // already has that name. For example, BuscarMDFePorProtocolo returns RetornoOfMDFeUBGeyIFJ2,
    // registered as RetornoOfMDFeUBGeyIFJ. A new class needs both entries, with the same namespace
    // in each.
    unit.types = {
        cls<MDFe2>(wsMDFe, "MDFe"),
        cls<MDFe>(wsMDFe),
        cls<MDFeManual2>(wsMDFe, "MDFeManual"),
        cls<MDFeManual>(wsMDFe),
        cls<ProtocoloMDFeManual2>(wsMDFe, "ProtocoloMDFeManual"),
        cls<ProtocoloMDFeManual>(wsMDFe),
        cls<MDFeAquaviario2>(wsMDFe, "MDFeAquaviario"),
        cls<MDFeAquaviario>(wsMDFe),
        cls<PaginacaoOfMDFeUBGeyIFJ2>(webService, "PaginacaoOfMDFeUBGeyIFJ"),
        cls<PaginacaoOfMDFeUBGeyIFJ>(webService),
        cls<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2>(zov, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"),
        cls<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>(zov),
        cls<RetornoOfMDFeUBGeyIFJ2>(zov, "RetornoOfMDFeUBGeyIFJ"),
        cls<RetornoOfMDFeUBGeyIFJ>(zov),
        cls<RetornoOfboolean2>(zov, "RetornoOfboolean"),
        cls<RetornoOfboolean>(zov),
        cls<RetornoOfstring2>(zov, "RetornoOfstring"),
        cls<RetornoOfstring>(zov),
        cls<RetornoOfStatusMDFeCgwIm_SdB2>(zov, "RetornoOfStatusMDFeCgwIm_SdB"),
        cls<RetornoOfStatusMDFeCgwIm_SdB>(zov),
        cls<RetornoOfProtocoloMDFeManualUBGeyIFJ2>(zov, "RetornoOfProtocoloMDFeManualUBGeyIFJ"),
        cls<RetornoOfProtocoloMDFeManualUBGeyIFJ>(zov),

        array(ArrayOfMDFe_TypeInfo(), wsMDFe, "MDFe"),
        other(TipoDocumentoRetorno_TypeInfo(), embEnumeradores),
        other(StatusMDFe_TypeInfo(), enumeradores),
        other(StreamBody_TypeInfo(), ns::message()),
    };
    // Names the entries of the page's Itens list MDFe, the same item name that ArrayOfMDFe is
    // registered with above. The entry is made for the suffixed class, which is the one that
    // declares the properties.
    unit.itemNames = {
        items<PaginacaoOfMDFeUBGeyIFJ2>("Itens", "MDFe"),
    };
    return unit;
}

}  // namespace WSMDFe
