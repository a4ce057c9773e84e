#pragma once

// Contract unit of the freight-management platform's invoice (NF-e) and delivery-receipt service.

#include "contracts/contract_decl.h"
#include "contracts/wcf_types.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WSNFe {
namespace ef = contracts::ef;

// The body of a stream message.
DM_SOAP_TYPE(Bytes, StreamBody, QByteArray)

// Classes with DM_SOAP_NO_PROPS carry the elements of the service's published schema, which is
// not transcribed here.
DM_SOAP_CLASS(Pessoa2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(Pessoa, Pessoa2)

#define WSNFe_Protocolos3_PROPS(P) DM_WCF_PROTOCOLOS_DOCUMENTO_PROPS(P)
DM_SOAP_CLASS(Protocolos3, soap::TRemotable, WSNFe_Protocolos3_PROPS)
DM_SOAP_ELEMENT(Protocolos, Protocolos3)

#define WSNFe_Protocolos4_PROPS(P) DM_WCF_PROTOCOLOS_CARGA_PROPS(P, Pessoa2)
DM_SOAP_CLASS(Protocolos4, soap::TRemotable, WSNFe_Protocolos4_PROPS)
DM_SOAP_ELEMENT(Protocolos2, Protocolos4)

DM_SOAP_CLASS(TokenNF2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(TokenNF, TokenNF2)
DM_SOAP_TYPE(Array, ArrayOfTokenNF, QList<TokenNF2*>)

#define WSNFe_RetornoOfboolean_PROPS(P) DM_WCF_RETORNO_PROPS(P, bool, ef::Opt)
DM_SOAP_CLASS(RetornoOfboolean2, soap::TRemotable, WSNFe_RetornoOfboolean_PROPS)
DM_SOAP_ELEMENT(RetornoOfboolean, RetornoOfboolean2)

#define WSNFe_RetornoOfstring_PROPS(P) DM_WCF_RETORNO_PROPS(P, QString, ef::OptNil)
DM_SOAP_CLASS(RetornoOfstring2, soap::TRemotable, WSNFe_RetornoOfstring_PROPS)
DM_SOAP_ELEMENT(RetornoOfstring, RetornoOfstring2)

const soap::InterfaceInfo& INFe_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WSNFe
