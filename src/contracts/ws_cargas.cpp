/*
 * Describes the load service's SOAP contract as data for the registries. A static table lists the
 * operations, and declaration() combines it with the types their signatures mention, the XML
 * namespace of each type, and the item names of array properties. Type names in the table are
 * text, so the compiler does not tie them to the classes in the header; a renamed class needs the
 * same change in the table, the type list and any item name entry.
 */
#include "contracts/ws_cargas.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WSCargas {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order. Entries with only a name keep their parameter
// list and result in the service's published contract.
constexpr OperationDecl kICargas[] = {
    {"GerarEncaixeRetira"},
    {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios: ArrayOfPostagemCorreios", "RetornoOfboolean2"},
    {"RecebimentoBooking"},
    {"SolicitarPreCalculoCarga"},
    {"InformarRotaCarga"},
    {"IntegrarValePedagioCarga"},
    {"InformarDadosTransporteCarga"},
    {"InformarEmbarqueContainer",
     "protocolo: Protocolos4, numeroContainer: string, listaLacres: ArrayOfstring", nullptr},
    {"GerarCarregamento", "carregamento: Carregamento3", "RetornoOfint2"},
    {"AjustarDatasPedido"},
    {"CallbackIntegracaoBooking"},
    {"SalvarDocumentoTransporte"},
    {"AdicionarCargaCompleta"},
    {"EnviarCancelamentoCarga"},
    {"EnviarCargaDocumentos"},
    {"ConfirmarFrete"},
    {"InformarSeparacaoMercadoria",
     "protocolo: int, percentualSeparacao: int, separacaoMercadoriaConfirmada: boolean", "RetornoOfboolean2"},
    {"SalvarNavioViagemDirecao"},
    {"AlterarQuantidadeContainerBooking"},
    {"BuscarCargasPorTransportador", "", "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"BuscarCargasPorTransportadorV2"},
    {"ConfirmarIntegracaoCargaTransportador"},
    {"EncerrarCarga"},
    {"BuscaTiposDeOperacao"},
    {"BuscarModelosVeiculares"},
    {"BuscarTiposDeCargaEmbarcador"},
    {"ConsultarCargaAtivaPorNumero"},
    {"AtualizarPedido"},
    {"AdicionarCarga", "cargaIntegracao: CargaIntegracao2", "RetornoOfProtocolosVQbIXuKl2"},
    {"AdicionarAgrupamentoDeCargas"},
    {"AgruparCargas", "ProtocoloCargas: ArrayOfint", "RetornoOfint2"},
    {"AtualizarCarga"},
    {"AtualizarValorFrete"},
    {"AtualizarStatusPreCarga"},
    {"AtualizarRolagemCarga"},
    {"BuscarCarga", "protocolo: Protocolos4, naoRetornarCargasComplementares: boolean?", nullptr},
    {"BuscarCargasAgrupadasAguardandoIntegracao"},
    {"ConfirmarIntegracaoCargasAgrupadas"},
    {"BuscarSituacaoCarga"},
    {"BuscarDocumentacao"},
    {"BuscarDocumentacoesPendentesIntegracao"},
    {"BuscarCargasPendentesIntegracao",
     "inicio: int, limite: int, codigoIntegracaoTipoOperacao: string, codigoIntegracaoFilial: string",
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"BuscarCargasRedespachoPendenteIntegracao"},
    {"AdicionarPedido"},
    {"TransferirPedidoEntreCargas"},
    {"RemoverPedido"},
    {"ConfirmarIntegracaoCarga", "protocolo: Protocolos4", "RetornoOfboolean2"},
    {"FecharCarga"},
    {"AverbarCarga",
     "protocoloIntegracaoCarga: int, codigoBooking: int, numeroBooking: string, codigoOrdemServico: int, "
     "numeroOrgemServico: string, forma: FormaAverbacaoCTE, novoValorMercadoria: decimal",
     "RetornoOfboolean2"},
    {"BloquearCancelamentoCarga"},
    {"InformarSinitroAvariaCarga"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento"},
    {"ConfirmarRecebimentoCancelamentoCarga"},
    {"SolicitarCancelamentoDaCarga",
     "protocoloIntegracaoCarga: int, motivoDoCancelamento: string, usuarioERPSolicitouCancelamento: string",
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDosDocumentosDaCarga"},
    {"SolicitarCancelamentoDoPedido"},
    {"ConsultarDetalhesCancelamentoDaCarga"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga"},
    {"ConsultarRateioFreteProdutos"},
    {"BuscarCargaPorCodigosIntegracao"},
    {"BuscarResumoCargaPorCodigosIntegracao"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao"},
    {"BuscarCarregamentosPendentesIntegracao"},
    {"BuscarPreCarga"},
    {"ConfirmarIntegracaoCarregamento"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem"},
    {"VincularCargas"},
    {"BloquearCargaFilaCarregamento"},
    {"LiberarCargaFilaCarregamento"},
    {"LiberarEmissaoSemNFe"},
    {"SolicitarEnvioEmailDocumentosDaCarga"},
    {"ConfirmarImpressaoCarga"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados"},
    {"AlterarNumeroCarga"},
    {"RemoverOutrosNumerosCarga"},
    {"ConsultarCargaPedido"},
    {"InformarInicioViagemCarga"},
    {"BuscarCargasCanceladasPorTransportador"},
    {"ConfirmarIntegracaoCancelamentoTransportador"},
    {"BuscarDiarioBordo"},
    {"AlterarPedido"},
    {"AtualizarModeloVeicularCarga"},
    {"BuscarReciboValePedagio"},
    {"BuscarListaReciboValePedagio"},
    {"BuscarDocumentoCIOT"},
    {"ConsultarAlteracoesPedidosFinalizadas"},
    {"BuscarCargasComCanhotosDigitalizados"},
    {"CriarFaixaTemperatura",
     "codigoIntegracao: string, descricao: string, faixaInicial: decimal, faixaFinal: decimal",
     "RetornoOfboolean2"},
    {"AtualizarFaixaTemperatura",
     "codigoIntegracao: string, descricao: string, faixaInicial: decimal?, faixaFinal: decimal?",
     "RetornoOfboolean2"},
    {"BuscarEDINotfisCargas"},
    {"BuscarAgrupamentoCarga"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas"},
    {"BuscarCargaPedidoDestinado"},
    {"BuscarDetalhesValePedagio"},
    {"ConfirmarIntegracaoCargaPedidoDestinado"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao"},
    {"BuscarCargaPorTransportador"},
    {"SalvarProduto"},
    {"IniciarViagem"},
    {"FinalizarViagem"},
    {"AtualizarPrevisaoEntrega"},
};

}  // namespace

// The interface's identity is a single static object, built on the first call. Callers may keep
// the reference or its address for the rest of the program, and repeated calls give the same
// address, so it can also serve to recognise the interface.
const soap::InterfaceInfo& ICargas_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ICargas"), QStringLiteral("WSCargas")};
    return info;
}

// Each call assembles a new UnitDecl and returns it by value, while the operation table and type
// information it draws on have static lifetime. The settings are ignored: the namespaces come from
// the ns helpers and fixed names, so an INI file cannot change this contract.
contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::array;
    using contracts::cls;
    using contracts::items;
    using contracts::other;
    namespace ns = contracts::ns;

    // The namespace strings are built once and shared by the entries below. This one covers both
    // the interface itself and the RetornoOf envelopes, so changing it affects requests as well as
    // results.
    const QString zov = ns::dataContract(u"ZOV.WebService");
    // The paging class belongs here, although the envelope that carries it is under zov and the
    // Protocolos items it holds are under wsCarga. One answer to BuscarCargasPendentesIntegracao
    // therefore spans three namespaces.
    const QString webService = ns::dataContract(u"Dominio.ObjetosDeValor.WebService");
    const QString wsCarga = ns::dataContract(u"Dominio.ObjetosDeValor.WebService.Carga");
    const QString wsCancelamento = ns::dataContract(u"Dominio.ObjetosDeValor.WebService.CargaCancelamento");
    // This namespace and wsCarga both contain an XML type called Protocolos. Protocolos3 is the
    // one registered here and Protocolos4 the one under wsCarga; swapping the two would describe a
    // document's protocol where a load's is expected, or the reverse.
    const QString documentos = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Documentos");
    const QString pessoas = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString nfe = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.NFe");
    // The enumerations are split over two namespaces: FormaAverbacaoCTE is registered under this
    // one and UnidadeMedida2 under embEnumeradores.
    const QString enumeradores = ns::dataContract(u"Dominio.Enumeradores");
    const QString embEnumeradores = ns::dataContract(u"Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    // Arrays of int, string and anyType take this shared namespace, whereas the arrays of the
    // service's own classes take the namespace of their item class.
    const QString arrays = ns::serializationArrays();

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WSCargas");
    // wcfInterface() receives just the type information, the namespace and the operation table, so
    // the encoding and action template are not spelled out in this unit.
    unit.interfaces = {
        contracts::wcfInterface(ICargas_TypeInfo(), zov, kICargas),
    };
    // The C++ name and the XML name can differ, since several XML types share one name. Each type
    // here whose name ends in a digit therefore passes its XML name explicitly, as Protocolos4
    // passes Protocolos; the others leave it out. For array() the last argument is the item's
    // element name, not the array's own name. A type used in a signature must be listed for that
    // signature to resolve: AgruparCargas needs ArrayOfint and RetornoOfint2, and both are
    // present.
    unit.types = {
        cls<Pessoa2>(pessoas, "Pessoa"),
        cls<Pessoa>(pessoas),
        cls<Certificado2>(pessoas, "Certificado"),
        cls<Certificado>(pessoas),
        cls<Protocolos3>(documentos, "Protocolos"),
        cls<Protocolos>(documentos),
        cls<Protocolos4>(wsCarga, "Protocolos"),
        cls<Protocolos2>(wsCarga, "Protocolos"),
        cls<NotaFiscal2>(nfe, "NotaFiscal"),
        cls<NotaFiscal>(nfe),
        cls<CargaIntegracao2>(wsCarga, "CargaIntegracao"),
        cls<CargaIntegracao>(wsCarga),
        cls<Carregamento3>(wsCarga, "Carregamento"),
        cls<Carregamento>(wsCarga),
        cls<PostagemCorreios2>(wsCarga, "PostagemCorreios"),
        cls<PostagemCorreios>(wsCarga),
        cls<Carga2>(wsCarga, "Carga"),
        cls<Carga>(wsCarga),
        cls<RetornoSolicitacaoCancelamento2>(wsCancelamento, "RetornoSolicitacaoCancelamento"),
        cls<RetornoSolicitacaoCancelamento>(wsCancelamento),
        cls<PaginacaoOfProtocolosVQbIXuKl2>(webService, "PaginacaoOfProtocolosVQbIXuKl"),
        cls<PaginacaoOfProtocolosVQbIXuKl>(webService),
        cls<RetornoOfboolean2>(zov, "RetornoOfboolean"),
        cls<RetornoOfboolean>(zov),
        cls<RetornoOfint2>(zov, "RetornoOfint"),
        cls<RetornoOfint>(zov),
        cls<RetornoOfProtocolosVQbIXuKl2>(zov, "RetornoOfProtocolosVQbIXuKl"),
        cls<RetornoOfProtocolosVQbIXuKl>(zov),
        cls<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>(
            zov, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
        cls<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>(zov),
        cls<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2>(
            zov, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
        cls<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>(zov),
        cls<RetornoOfArrayOfCargaVQbIXuKl2>(zov, "RetornoOfArrayOfCargaVQbIXuKl"),
        cls<RetornoOfArrayOfCargaVQbIXuKl>(zov),

        array(ArrayOfint_TypeInfo(), arrays, "int"),
        array(ArrayOfstring_TypeInfo(), arrays, "string"),
        array(ArrayOfanyType_TypeInfo(), arrays, "anyType"),
        array(ArrayOfProtocolos_TypeInfo(), wsCarga, "Protocolos"),
        array(ArrayOfNotaFiscal_TypeInfo(), nfe, "NotaFiscal"),
        array(ArrayOfPostagemCorreios_TypeInfo(), wsCarga, "PostagemCorreios"),
        array(ArrayOfCarga_TypeInfo(), wsCarga, "Carga"),
        other(FormaAverbacaoCTE_TypeInfo(), enumeradores),
        other(UnidadeMedida2_TypeInfo(), embEnumeradores, "UnidadeMedida"),
    };
    // These entries name the elements inside a property that is itself an array, and agree with
    // the item names given to array() above. The class must be the one that declares the property:
    // a page of protocols has its array in Itens of the paging class, so the entry belongs there
    // and not on the envelope, whose Objeto is a single object. Objeto of
    // RetornoOfArrayOfCargaVQbIXuKl2 is an array, so that envelope has an entry. A new array
    // property in the header needs a matching line.
    unit.itemNames = {
        items<CargaIntegracao2>("Lacres", "string"),
        items<CargaIntegracao2>("NotasFiscais", "NotaFiscal"),
        items<PaginacaoOfProtocolosVQbIXuKl2>("Itens", "Protocolos"),
        items<RetornoOfArrayOfCargaVQbIXuKl2>("Objeto", "Carga"),
    };
    return unit;
}

}  // namespace WSCargas
