#pragma once

// Contract unit of the freight-management platform's transport-document (CT-e) service.

#include "contracts/contract_decl.h"
#include "contracts/wcf_types.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WSCTe {
namespace ef = contracts::ef;

DM_SOAP_ENUM(TipoDocumentoRetorno, Nenhum, PDF, XML, Todos)
DM_SOAP_ENUM(UnidadeMedida2, M3, KG, TON, UN, LT, MMBTU, M3_ST)

// The body of a stream message.
DM_SOAP_TYPE(Bytes, StreamBody, QByteArray)
DM_SOAP_TYPE(Array, ArrayOfstring, QList<QString>)

// Classes with DM_SOAP_NO_PROPS carry the elements of the service's published schema, which is
// not transcribed here.
DM_SOAP_CLASS(Pessoa2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(Pessoa, Pessoa2)

// This unit knows one protocol type, the load's, so its type class takes the first suffix.
#define WSCTe_Protocolos2_PROPS(P) DM_WCF_PROTOCOLOS_CARGA_PROPS(P, Pessoa2)
DM_SOAP_CLASS(Protocolos2, soap::TRemotable, WSCTe_Protocolos2_PROPS)
DM_SOAP_ELEMENT(Protocolos, Protocolos2)

DM_SOAP_CLASS(CTe3, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(CTe, CTe3)
DM_SOAP_TYPE(Array, ArrayOfCTe, QList<CTe3*>)

DM_SOAP_CLASS(SituacaoCTe2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(SituacaoCTe, SituacaoCTe2)
DM_SOAP_TYPE(Array, ArrayOfSituacaoCTe, QList<SituacaoCTe2*>)

#define WSCTe_PaginacaoOfCTe_PROPS(P) DM_WCF_PAGINACAO_PROPS(P, ArrayOfCTe)
DM_SOAP_CLASS(PaginacaoOfCTepIzbOyUQ2, soap::TRemotable, WSCTe_PaginacaoOfCTe_PROPS)
DM_SOAP_ELEMENT(PaginacaoOfCTepIzbOyUQ, PaginacaoOfCTepIzbOyUQ2)

#define WSCTe_RetornoOfboolean_PROPS(P) DM_WCF_RETORNO_PROPS(P, bool, ef::Opt)
DM_SOAP_CLASS(RetornoOfboolean2, soap::TRemotable, WSCTe_RetornoOfboolean_PROPS)
DM_SOAP_ELEMENT(RetornoOfboolean, RetornoOfboolean2)

#define WSCTe_RetornoOfPaginacaoOfCTe_PROPS(P) DM_WCF_RETORNO_PROPS(P, PaginacaoOfCTepIzbOyUQ2*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, soap::TRemotable, WSCTe_RetornoOfPaginacaoOfCTe_PROPS)
DM_SOAP_ELEMENT(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2)

#define WSCTe_RetornoOfArrayOfSituacaoCTe_PROPS(P) DM_WCF_RETORNO_PROPS(P, ArrayOfSituacaoCTe, ef::OptNil)
DM_SOAP_CLASS(RetornoOfArrayOfSituacaoCTepIzbOyUQ2, soap::TRemotable, WSCTe_RetornoOfArrayOfSituacaoCTe_PROPS)
DM_SOAP_ELEMENT(RetornoOfArrayOfSituacaoCTepIzbOyUQ, RetornoOfArrayOfSituacaoCTepIzbOyUQ2)

const soap::InterfaceInfo& ICTe_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WSCTe
