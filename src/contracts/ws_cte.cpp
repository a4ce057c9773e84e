/*
 * Describes the SOAP contract of the CTe service. declaration() ties the operation table to the
 * types its signatures name, giving each its XML namespace and, where the C++ name differs, its
 * XML name. Results travel in RetornoOf envelopes, which hold a plain value, an array or a page of
 * items. The numeric suffixes are local to this unit: the load's protocol class is Protocolos2
 * here and Protocolos4 in WSCargas, so signatures cannot be copied between units unchanged.
 */
#include "contracts/ws_cte.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WSCTe {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order. Entries with only a name keep their parameter
// list and result in the service's published contract.
constexpr OperationDecl kICTe[] = {
    {"BuscarAverbacaoCTes"},
    {"BuscarCTes",
     "protocolo: Protocolos2, tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int",
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesTk"},
    {"BuscarCTesPorCarga"},
    {"BuscarCTesPorOcorrencia"},
    {"BuscarCTesPorBoleto"},
    {"BuscarCTesPorPeriodo"},
    {"BuscarCTesPorPeriodoTk"},
    {"BuscarCTesComplementaresAguardandoIntegracao"},
    {"ConfirmarIntegracaoCTeComplementar"},
    {"GerarCCe"},
    {"EnviarCCe"},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar"},
    {"BuscarCTePorProtocolo"},
    {"InformarPrevisaoPagamentoCTe"},
    {"ConfirmarPagamentoCTe"},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"},
    {"BuscarTitulosPorPeriodo"},
    {"BuscarCTeCanceladoPorProtocolo"},
    {"ConfirmarConsultaCTeCancelado"},
    {"BuscarOutrosDocsPorPeriodo"},
    {"BuscarFaturaCTes"},
    {"QuitarTituloCTe"},
    {"BuscarFaturasCTePorProtocolo"},
    {"BuscarNotaFiscal"},
    {"BuscarCTesFaturadosPendenteDeIntegracao"},
    {"ConfirmarIntegracaoCTeFaturado"},
    {"VerificarSituacaoCTe", "chavesCTe: ArrayOfstring", "RetornoOfArrayOfSituacaoCTepIzbOyUQ2"},
    {"EnviarArquivoXMLCTe"},
    {"AnularCTe"},
    {"IntegrarDadosCTesAnteriores"},
    {"IntegrarCTesAnteriores"},
    {"ReemitirCTesRejeitados"},
    {"RetornarIntegracaoPagamento"},
    {"BuscarCTePorChave"},
    {"EnviarCTeAnterior"},
    {"EnviarDadosAverbacao"},
    {"BuscarDadosAverbacao"},
    {"SalvarDadosDoMercante"},
    {"IntegrarDadosCTeAnteriores"},
    {"RealizarAnulacaoGerencial"},
    {"EnviarCTe", "cte: CTe3, protocoloCarga: int", "RetornoOfboolean2"},
};

}  // namespace

// Built once and kept until the program ends, so the reference handed to wcfInterface() does not
// go stale when declaration() returns.
const soap::InterfaceInfo& ICTe_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ICTe"), QStringLiteral("WSCTe")};
    return info;
}

// The result depends on nothing but fixed names, so the settings go unused and repeated calls
// describe the same contract.
contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::array;
    using contracts::cls;
    using contracts::items;
    using contracts::other;
    namespace ns = contracts::ns;

    // Used for the interface and its envelopes; the paging class and the CTe types have namespaces
    // of their own below.
    const QString zov = ns::dataContract(u"ZOV.WebService");
    const QString webService = ns::dataContract(u"Dominio.ObjetosDeValor.WebService");
    const QString wsCarga = ns::dataContract(u"Dominio.ObjetosDeValor.WebService.Carga");
    const QString wsCTe = ns::dataContract(u"Dominio.ObjetosDeValor.WebService.CTe");
    const QString pessoas = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString embEnumeradores = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Enumeradores");

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WSCTe");
    unit.interfaces = {contracts::wcfInterface(ICTe_TypeInfo(), zov, kICTe)};
    // BuscarCTes shows what the list must cover: its signature names Protocolos2,
    // TipoDocumentoRetorno and a paged envelope, and all three appear here. The page and the array
    // of CTe are listed too, although no signature names them directly. StreamBody stands apart
    // from the service's own types and takes the message namespace.
    unit.types = {
        cls<Pessoa2>(pessoas, "Pessoa"),
        cls<Pessoa>(pessoas),
        cls<Protocolos2>(wsCarga, "Protocolos"),
        cls<Protocolos>(wsCarga),
        cls<CTe3>(wsCTe, "CTe"),
        cls<CTe>(wsCTe),
        cls<SituacaoCTe2>(wsCTe, "SituacaoCTe"),
        cls<SituacaoCTe>(wsCTe),
        cls<PaginacaoOfCTepIzbOyUQ2>(webService, "PaginacaoOfCTepIzbOyUQ"),
        cls<PaginacaoOfCTepIzbOyUQ>(webService),
        cls<RetornoOfboolean2>(zov, "RetornoOfboolean"),
        cls<RetornoOfboolean>(zov),
        cls<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2>(zov, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
        cls<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(zov),
        cls<RetornoOfArrayOfSituacaoCTepIzbOyUQ2>(zov, "RetornoOfArrayOfSituacaoCTepIzbOyUQ"),
        cls<RetornoOfArrayOfSituacaoCTepIzbOyUQ>(zov),

        array(ArrayOfstring_TypeInfo(), ns::serializationArrays(), "string"),
        array(ArrayOfCTe_TypeInfo(), wsCTe, "CTe"),
        array(ArrayOfSituacaoCTe_TypeInfo(), wsCTe, "SituacaoCTe"),
        other(TipoDocumentoRetorno_TypeInfo(), embEnumeradores),
        other(UnidadeMedida2_TypeInfo(), embEnumeradores, "UnidadeMedida"),
        other(StreamBody_TypeInfo(), ns::message()),
    };
    // In a paged answer the array is the page's Itens, so the entry is on the paging class.
    // VerificarSituacaoCTe returns its array directly in Objeto, so there the entry is on the
    // envelope. Both item names repeat those passed to array() above and must stay equal to them.
    unit.itemNames = {
        items<PaginacaoOfCTepIzbOyUQ2>("Itens", "CTe"),
        items<RetornoOfArrayOfSituacaoCTepIzbOyUQ2>("Objeto", "SituacaoCTe"),
    };
    return unit;
}

}  // namespace WSCTe
