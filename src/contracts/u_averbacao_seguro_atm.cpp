/*
 * Describes one SOAP interface as static data: a table of operations, with parameter lists and
 * results written as text, which declaration() wraps in a UnitDecl together with the namespace,
 * action template and encoding. Nothing here sends a request. The signatures use the string type
 * for parameters and results alike, so the unit adds no classes, arrays or item names and leaves
 * those lists as UnitDecl initialises them.
 */
#include "contracts/u_averbacao_seguro_atm.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace U_AverbacaoSeguroATM {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order.
constexpr OperationDecl kATMWebSvrPortType[] = {
    {"averbaCTe", "usuario: string, senha: string, codatm: string, xmlCTe: string", "string"},
    {"averbaCTe20", "usuario: string, senha: string, codatm: string, xmlCTe: string", "string"},
    {"averbaNFe", "usuario: string, senha: string, codatm: string, xmlNFe: string", "string"},
    {"averbaNFe20", "usuario: string, senha: string, codatm: string, xmlNFe: string", "string"},
    {"averbaATM",
     "usuario: string, senha: string, codatm: string, "
     "Serie: string, Numero: string, UFOrigem: string, UFDestino: string, "
     "Urbano: string, TipoMercadoria: string, ValorMercadoria: string, Placa: string, "
     "CodigoLiberacao: string, CPFMotorista: string, CNPJEmissor: string, OCD: string, "
     "IC: string, RI: string, TranspProprio: string, DataEmissao: string, "
     "TipoDocto: string, TipoTransporte: string, TipoMovimento: string, TaxaRCFDC: string, "
     "PercursoComplementar: string, PercursoComplementarTransporte: string, PercursoComplementarUFOrigem: "
     "string, PercursoComplementarUFDestino: string, "
     "RGMotorista: string, Ramo: string, Filial: string, Rastreado: string, "
     "Escolta: string, Observacoes: string, ValorContainner: string, ValorAcessorios: string, "
     "MeiosProprios: string, DataEmbarque: string, ValorFrete: string, ValorDespesas: string, "
     "ValorImpostos: string, ValorLucrosEsperados: string, ValorAvarias: string, CodigoDaMercadoria: string, "
     "HoraEmbarque: string, CEPOrigem: string, CEPDestino: string, CNPJDDR: string, "
     "MercadoriaNova: string, TipoDeViagem: string",
     "string"},
    {"listaErros", "usuario: string, senha: string, codatm: string", "string"},
    {"AddBackMail",
     "usuario: string, senha: string, codatm: string, aplicacao: string, assunto: string, remetentes: "
     "string, destinatarios: string, corpo: string, chave: string, chaveresp: string",
     "string"},
};

}  // namespace

// The static local is built on the first call and lives until the program ends. declaration()
// stores its address, so a plain local in its place would leave a dangling pointer.
const soap::InterfaceInfo& ATMWebSvrPortType_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ATMWebSvrPortType"),
                                          QStringLiteral("U_AverbacaoSeguroATM")};
    return info;
}

// The settings argument stays unnamed because the namespace and action of this contract are fixed
// text and nothing is read from it.
contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    contracts::UnitDecl unit;
    unit.name = QStringLiteral("U_AverbacaoSeguroATM");
    // The members are filled by position, so their order must follow InterfaceDecl. With averbaCTe
    // in the placeholder, the action template gives urn:ATMWebSvr#averbaCTe.
    unit.interfaces = {
        contracts::InterfaceDecl{&ATMWebSvrPortType_TypeInfo(), QStringLiteral("urn:ATMWebSvr"),
                                 QStringLiteral("urn:ATMWebSvr#%operationName%"), false,
                                 QStringLiteral("ISO-8859-1"), contracts::OperationInfo::None, QString(),
                                 kATMWebSvrPortType},
    };
    return unit;
}

}  // namespace U_AverbacaoSeguroATM
