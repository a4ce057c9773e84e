/*
 * Builds the contract declaration of a service reached through three ports that share one
 * namespace. The declaration function reads that namespace from the settings, wraps each operation
 * table in an interface entry through port, and then lists the classes and arrays the operations
 * name. The SOAP port uses the full table with typed parameters, while the GET and POST ports
 * share a shorter table of text parameters. Type names inside the tables are plain strings, so the
 * C++ compiler does not check them against the types registered further down.
 */
#include "contracts/ws_integracao_ravex.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WSIntegracaoRavex {

namespace {

using contracts::OperationDecl;

// Operations of the SOAP port in the service's declaration order. Every one begins with Login and
// Senha; entries with only a name keep the rest of their parameters and their result in the
// service's published contract.
constexpr OperationDecl kSoap[] = {
    {"sgrImportarProgramacao"},
    {"sgrAdicionarProgramacao",
     "Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, programacao: programacao",
     "sgrAdicionarProgramacaoResult"},
    {"sgrCancelaProgramacao"},
    {"sgrEditarProgramacao"},
    {"sgrRetornaReservasCliente"},
    {"Autenticar"},
    {"ImportarViagem", "Login: string, Senha: string, Viagem: Viagem", "Retorno2"},
    {"ImportarVendedor"},
    {"ImportarGerente"},
    {"ImportarSupervisor"},
    {"ImportarPromotor"},
    {"ImportarMotorista"},
    {"GravarLog", "Login: string, Senha: string, Texto: string, Arquivo: string", ""},
    {"ImportarCliente"},
    {"ImportarTransportadora"},
    {"ImportarProduto"},
    {"RetornarViagemDevolucao"},
    {"CancelarViagem"},
    {"ConsultaIndicadores"},
    {"ImportarRoteiroViagem"},
    {"RetornarAnomalias",
     "Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: boolean, viagensCanceladas: "
     "boolean, periodoHoras: int",
     "ArrayOfAnomalia2"},
    {"RetornarNFsEntregues"},
    {"RetornarStatusVeiculo", nullptr, "StatusVeiculo2"},
    {"ConsultarPlacaDisponivel"},
    {"ImportarViagemFaturada"},
    {"ImportarViagemPlanejada"},
    {"CancelarViagemPlanejada"},
};

// The operations the HTTP GET and POST ports carry: every parameter is text, and results are the
// plain-named types.
constexpr OperationDecl kHttp[] = {
    {"sgrCancelaProgramacao"},
    {"sgrRetornaReservasCliente"},
    {"Autenticar"},
    {"GravarLog", "Login: string, Senha: string, Texto: string, Arquivo: string", ""},
    {"RetornarViagemDevolucao"},
    {"CancelarViagem"},
    {"RetornarAnomalias",
     "Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: string, viagensCanceladas: string, "
     "periodoHoras: string",
     "ArrayOfAnomalia"},
    {"RetornarNFsEntregues"},
    {"RetornarStatusVeiculo", nullptr, "StatusVeiculo"},
    {"ConsultarPlacaDisponivel"},
    {"CancelarViagemPlanejada"},
};

// The result keeps the address of intf, so the argument must outlive the declaration; the TypeInfo
// functions meet this by returning static objects. The operation tables are constexpr arrays at
// namespace scope, so the span over them stays valid for the whole run.
contracts::InterfaceDecl port(const soap::InterfaceInfo& intf, const QString& ns, const QString& action,
                              bool document, std::span<const OperationDecl> operations) {
    // The initializers are positional and must follow the member order of InterfaceDecl. Two of
    // the values are plain strings next to each other, so swapping ns and action would still
    // compile.
    return contracts::InterfaceDecl{
        &intf,     ns,        action, document, QStringLiteral("utf-8"), contracts::OperationInfo::None,
        QString(), operations};
}

// The SOAP action is the namespace, a slash and the operation name.
QString soapAction(const QString& ns) {
    QString action = ns;
    // The slash is added just when it is absent, so a namespace configured as urn:x and one
    // configured as urn:x/ both give urn:x/%operationName%. An empty namespace would give
    // /%operationName%.
    if (!action.endsWith(QLatin1Char('/'))) action += QLatin1Char('/');
    return action + QStringLiteral("%operationName%");
}

}  // namespace

// The descriptor is built on the first call and the same object is returned afterwards, which is
// what lets port store its address. C++ makes this first initialization safe when several threads
// arrive together.
const soap::InterfaceInfo& SiviraFullWebServiceSoap_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("SiviraFullWebServiceSoap"),
                                          QStringLiteral("WSIntegracaoRavex")};
    return info;
}

const soap::InterfaceInfo& SiviraFullWebServiceHttpGet_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("SiviraFullWebServiceHttpGet"),
                                          QStringLiteral("WSIntegracaoRavex")};
    return info;
}

// GET and POST have separate descriptors although they share one operation table, so the two
// interfaces stay distinct by name and by address.
const soap::InterfaceInfo& SiviraFullWebServiceHttpPost_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("SiviraFullWebServiceHttpPost"),
                                          QStringLiteral("WSIntegracaoRavex")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings) {
    using contracts::array;
    using contracts::cls;
    const QString ns = settings.ravexNamespace;

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WSIntegracaoRavex");
    // RetornarAnomalias shows how the tables differ: through kSoap periodoHoras is an int and the
    // result is ArrayOfAnomalia2, while through kHttp it is a string and the result is
    // ArrayOfAnomalia. The HTTP ports also pass an empty action and false for document.
    unit.interfaces = {
        port(SiviraFullWebServiceSoap_TypeInfo(), ns, soapAction(ns), true, kSoap),
        port(SiviraFullWebServiceHttpGet_TypeInfo(), ns, QString(), false, kHttp),
        port(SiviraFullWebServiceHttpPost_TypeInfo(), ns, QString(), false, kHttp),
    };
    // A class whose C++ name has the suffix 2 is registered with the name without it, so Retorno2
    // and Retorno both stand for Retorno in the same namespace. ArrayOfAnomalia2 gets its name the
    // same way, as the argument after the item name.
    unit.types = {
        cls<Retorno2>(ns, "Retorno"),
        cls<Retorno>(ns),
        cls<StatusVeiculo2>(ns, "StatusVeiculo"),
        cls<StatusVeiculo>(ns),
        cls<Anomalia>(ns),
        cls<programacao>(ns),
        cls<sgrAdicionarProgramacaoResult>(ns),
        cls<NotaFiscal>(ns),
        cls<Entrega>(ns),
        cls<Viagem>(ns),

        array(ArrayOfAnomalia2_TypeInfo(), ns, "Anomalia", "ArrayOfAnomalia"),
        array(ArrayOfAnomalia_TypeInfo(), ns, "Anomalia"),
        array(ArrayOfNotaFiscal_TypeInfo(), ns, "NotaFiscal"),
        array(ArrayOfEntrega_TypeInfo(), ns, "Entrega"),
    };
    // The trip's deliveries and their invoices travel without item names of their own.
    return unit;
}

}  // namespace WSIntegracaoRavex
