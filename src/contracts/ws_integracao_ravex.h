#pragma once

// Contract unit of the route-monitoring and delivery-tracking service (Ravex): its SOAP port and
// its HTTP GET and POST ports.

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WSIntegracaoRavex {
namespace ef = contracts::ef;

// Classes with DM_SOAP_NO_PROPS carry the elements of the service's published schema, which is
// not transcribed here. Optional texts, arrays and objects carry flag 1, required nillable values 4.

// Result of the import operations.
#define WSIntegracaoRavex_Retorno2_PROPS(P) \
    P(qint32, Id, ef::None)                 \
    P(QString, Mensagem, ef::Opt)           \
    P(QString, Identificador, ef::Opt)
DM_SOAP_CLASS(Retorno2, soap::TRemotable, WSIntegracaoRavex_Retorno2_PROPS)
DM_SOAP_ELEMENT(Retorno, Retorno2)

DM_SOAP_CLASS(StatusVeiculo2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(StatusVeiculo, StatusVeiculo2)

DM_SOAP_CLASS(Anomalia, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_TYPE(Array, ArrayOfAnomalia2, QList<Anomalia*>)
// The same array as the global element the HTTP ports answer with.
DM_SOAP_TYPE(Array, ArrayOfAnomalia, QList<Anomalia*>)

DM_SOAP_CLASS(programacao, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_CLASS(sgrAdicionarProgramacaoResult, soap::TRemotable, DM_SOAP_NO_PROPS)

// A trip: its deliveries, each with its invoices.
DM_SOAP_CLASS(NotaFiscal, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_TYPE(Array, ArrayOfNotaFiscal, QList<NotaFiscal*>)
#define WSIntegracaoRavex_Entrega_PROPS(P) P(ArrayOfNotaFiscal, NotasFiscais, ef::Opt)
DM_SOAP_CLASS(Entrega, soap::TRemotable, WSIntegracaoRavex_Entrega_PROPS)
DM_SOAP_TYPE(Array, ArrayOfEntrega, QList<Entrega*>)
#define WSIntegracaoRavex_Viagem_PROPS(P) P(ArrayOfEntrega, Entregas, ef::Opt)
DM_SOAP_CLASS(Viagem, soap::TRemotable, WSIntegracaoRavex_Viagem_PROPS)

const soap::InterfaceInfo& SiviraFullWebServiceSoap_TypeInfo();
const soap::InterfaceInfo& SiviraFullWebServiceHttpGet_TypeInfo();
const soap::InterfaceInfo& SiviraFullWebServiceHttpPost_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WSIntegracaoRavex
