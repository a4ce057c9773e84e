/*
 * Builds the contract declaration of a WCF service for invoices and delivery receipts. Most of the
 * operation table holds names alone, and the types registered by the declaration function serve
 * the entries whose parameters or results are written out. Uploads pass a StreamBody, while
 * IntegrarNotasFiscais combines a protocol object with an array of tokens. Two kinds of protocol
 * share one published name, and their namespaces tell them apart.
 */
#include "contracts/ws_nfe.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WSNFe {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order. Entries with only a name keep their parameter
// list and result in the service's published contract.
constexpr OperationDecl kINFe[] = {
    {"BuscarNotasFiscaisVinculadas"},
    {"EnviarStreamImagemCanhoto", "imagem: StreamBody", nullptr},
    {"EnviarImagemCanhotoLeituraOCR"},
    {"EnviarImagemCanhoto",
     "latitude: string, longitude: string, usuario: int, canhoto: int, tokenImagem: string, "
     "dataEntregaNotaCliente: dateTime?, chaveNFe: string, numeroNota: int, serieNota: int, cnpjCpfEmissor: "
     "string",
     "RetornoOfboolean2"},
    {"BuscarCargasAguardandoNotasFiscais"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais"},
    {"EnviarArquivoXMLNFe", "arquivo: StreamBody", "RetornoOfstring2"},
    {"IntegrarNotasFiscais", "protocolo: Protocolos4, TokensXMLNotasFiscais: ArrayOfTokenNF",
     "RetornoOfboolean2"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio"},
    {"IntegrarNotaFiscal"},
    {"InformarCancelamentoNotaFiscal"},
    {"IntegrarNotaFiscalPorPedido"},
    {"SolicitarNotasFiscais"},
    {"BuscarCanhotosAvulsos"},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario"},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario"},
    {"ExcluirNotaFiscalPorChave"},
    {"ExcluirNotaFiscal"},
    {"RemoverNotaFiscal"},
    {"InformarNotasFiscaisPorNumeroControle"},
    {"InformarDadosContabeisNotaFiscal"},
    {"IntegrarDadosNotasFiscais"},
    {"EnviarStreamImagemOcorrencia", "imagem: StreamBody", nullptr},
    {"EnviarDigitalizacaoCanhoto"},
    {"EnviarImagemOcorrencia"},
    {"BuscarCanhotosNotasFiscaisDigitalizados"},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais"},
    {"BuscarCanhoto"},
    {"BuscarCanhotoPorChaveNFe"},
    {"SolicitarCancelamentoDoPedido"},
    {"EnvioNFeColeta"},
    {"BuscarNotasPorNumeroCarga"},
    {"EnviarXMLNotaFiscal"},
    {"VincularNotaFiscal"},
};

}  // namespace

// Initialized once, on first use; later calls return a reference to the same descriptor.
const soap::InterfaceInfo& INFe_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("INFe"), QStringLiteral("WSNFe")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::array;
    using contracts::cls;
    using contracts::items;
    using contracts::other;
    namespace ns = contracts::ns;

    const QString zov = ns::dataContract(u"ZOV.WebService");
    // Holds the load protocols, Protocolos4 and its element Protocolos2. The document protocols,
    // Protocolos3 and Protocolos, take the namespace below instead.
    const QString wsCarga = ns::dataContract(u"Dominio.ObjetosDeValor.WebService.Carga");
    const QString documentos = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Documentos");
    const QString pessoas = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString nfe = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.NFe");

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WSNFe");
    // The interface uses the same namespace as the RetornoOf wrappers.
    unit.interfaces = {contracts::wcfInterface(INFe_TypeInfo(), zov, kINFe)};
    // Four C++ types are registered as Protocolos, and the suffix does not show which are
    // elements. Protocolos2 is an element based on Protocolos4, so unlike the other elements it
    // must be given its name explicitly; without the argument it would not be declared as
    // Protocolos. IntegrarNotasFiscais takes Protocolos4, so the wsCarga pair is the one its
    // protocolo parameter relies on.
    unit.types = {
        cls<Pessoa2>(pessoas, "Pessoa"),
        cls<Pessoa>(pessoas),
        cls<Protocolos3>(documentos, "Protocolos"),
        cls<Protocolos>(documentos),
        cls<Protocolos4>(wsCarga, "Protocolos"),
        cls<Protocolos2>(wsCarga, "Protocolos"),
        cls<TokenNF2>(nfe, "TokenNF"),
        cls<TokenNF>(nfe),
        cls<RetornoOfboolean2>(zov, "RetornoOfboolean"),
        cls<RetornoOfboolean>(zov),
        cls<RetornoOfstring2>(zov, "RetornoOfstring"),
        cls<RetornoOfstring>(zov),

        array(ArrayOfTokenNF_TypeInfo(), nfe, "TokenNF"),
        other(StreamBody_TypeInfo(), ns::message()),
    };
    return unit;
}

}  // namespace WSNFe
