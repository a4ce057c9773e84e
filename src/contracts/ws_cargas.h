/*
 * Defines the C++ types that the load service's operations exchange. A property list is a macro
 * that applies its argument P to a type, a name and flags per property, so one list can serve
 * several expansions; DM_SOAP_CLASS receives that list. Item classes come before the arrays that
 * hold them, and arrays and pages before the envelopes that carry them, so this order must be
 * kept. DM_SOAP_ELEMENT then pairs a second name with each class, as Pessoa with Pessoa2. The
 * source file registers these types with their XML names and namespaces.
 */
#pragma once

// Contract unit of the freight-management platform's load service (ICargas).

#include "contracts/contract_decl.h"
#include "contracts/wcf_types.h"

namespace contracts {
// A forward declaration is enough because declaration() takes the settings by reference. It keeps
// the settings header out of the files that include this one; code that creates a ServiceSettings
// or reads its fields has to include that header itself.
struct ServiceSettings;
}
namespace soap {
// ICargas_TypeInfo() returns a reference, so the complete type is not needed to declare it. The
// source file, which constructs the object, includes the registry header before doing so. The
// struct keyword here has to agree with the kind of type defined elsewhere, or compilers may warn
// about the mismatch.
struct InterfaceInfo;
}

namespace WSCargas {
namespace ef = contracts::ef;

// Values as the service publishes them; not transcribed here.
DM_SOAP_ENUM(FormaAverbacaoCTE)
DM_SOAP_ENUM(UnidadeMedida2, M3, KG, TON, UN, LT, MMBTU, M3_ST)

DM_SOAP_TYPE(Array, ArrayOfint, QList<qint32>)
DM_SOAP_TYPE(Array, ArrayOfstring, QList<QString>)
DM_SOAP_TYPE(Array, ArrayOfanyType, QList<QVariant>)

// The classes below whose property list is DM_SOAP_NO_PROPS carry the elements of the service's
// published schema, which is not transcribed here.
DM_SOAP_CLASS(Pessoa2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(Pessoa, Pessoa2)

#define WSCargas_Certificado2_PROPS(P) P(soap::TXSDateTime*, DataFim, ef::Opt)
DM_SOAP_CLASS(Certificado2, soap::TRemotable, WSCargas_Certificado2_PROPS)
DM_SOAP_ELEMENT(Certificado, Certificado2)

#define WSCargas_Protocolos3_PROPS(P) DM_WCF_PROTOCOLOS_DOCUMENTO_PROPS(P)
DM_SOAP_CLASS(Protocolos3, soap::TRemotable, WSCargas_Protocolos3_PROPS)
DM_SOAP_ELEMENT(Protocolos, Protocolos3)

#define WSCargas_Protocolos4_PROPS(P) DM_WCF_PROTOCOLOS_CARGA_PROPS(P, Pessoa2)
DM_SOAP_CLASS(Protocolos4, soap::TRemotable, WSCargas_Protocolos4_PROPS)
DM_SOAP_ELEMENT(Protocolos2, Protocolos4)
DM_SOAP_TYPE(Array, ArrayOfProtocolos, QList<Protocolos4*>)

DM_SOAP_CLASS(NotaFiscal2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(NotaFiscal, NotaFiscal2)
DM_SOAP_TYPE(Array, ArrayOfNotaFiscal, QList<NotaFiscal2*>)

// The load of AdicionarCarga. Transcribed here: its parties and its invoice and seal arrays.
#define WSCargas_CargaIntegracao2_PROPS(P)         \
    P(Pessoa2*, Destinatario, ef::OptNil)          \
    P(Pessoa2*, Expedidor, ef::OptNil)             \
    P(ArrayOfstring, Lacres, ef::OptNil)           \
    P(ArrayOfNotaFiscal, NotasFiscais, ef::OptNil) \
    P(Pessoa2*, Recebedor, ef::OptNil)             \
    P(Pessoa2*, Remetente, ef::OptNil)             \
    P(Pessoa2*, Tomador, ef::OptNil)
DM_SOAP_CLASS(CargaIntegracao2, soap::TRemotable, WSCargas_CargaIntegracao2_PROPS)
DM_SOAP_ELEMENT(CargaIntegracao, CargaIntegracao2)

DM_SOAP_CLASS(Carregamento3, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(Carregamento, Carregamento3)

DM_SOAP_CLASS(PostagemCorreios2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(PostagemCorreios, PostagemCorreios2)
DM_SOAP_TYPE(Array, ArrayOfPostagemCorreios, QList<PostagemCorreios2*>)

DM_SOAP_CLASS(Carga2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(Carga, Carga2)
DM_SOAP_TYPE(Array, ArrayOfCarga, QList<Carga2*>)

DM_SOAP_CLASS(RetornoSolicitacaoCancelamento2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(RetornoSolicitacaoCancelamento, RetornoSolicitacaoCancelamento2)

#define WSCargas_PaginacaoOfProtocolos_PROPS(P) DM_WCF_PAGINACAO_PROPS(P, ArrayOfProtocolos)
DM_SOAP_CLASS(PaginacaoOfProtocolosVQbIXuKl2, soap::TRemotable, WSCargas_PaginacaoOfProtocolos_PROPS)
DM_SOAP_ELEMENT(PaginacaoOfProtocolosVQbIXuKl, PaginacaoOfProtocolosVQbIXuKl2)

// Result envelopes.
#define WSCargas_RetornoOfboolean_PROPS(P) DM_WCF_RETORNO_PROPS(P, bool, ef::Opt)
DM_SOAP_CLASS(RetornoOfboolean2, soap::TRemotable, WSCargas_RetornoOfboolean_PROPS)
DM_SOAP_ELEMENT(RetornoOfboolean, RetornoOfboolean2)

#define WSCargas_RetornoOfint_PROPS(P) DM_WCF_RETORNO_PROPS(P, qint32, ef::Opt)
DM_SOAP_CLASS(RetornoOfint2, soap::TRemotable, WSCargas_RetornoOfint_PROPS)
DM_SOAP_ELEMENT(RetornoOfint, RetornoOfint2)

#define WSCargas_RetornoOfProtocolos_PROPS(P) DM_WCF_RETORNO_PROPS(P, Protocolos4*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfProtocolosVQbIXuKl2, soap::TRemotable, WSCargas_RetornoOfProtocolos_PROPS)
DM_SOAP_ELEMENT(RetornoOfProtocolosVQbIXuKl, RetornoOfProtocolosVQbIXuKl2)

#define WSCargas_RetornoOfPaginacaoOfProtocolos_PROPS(P) \
    DM_WCF_RETORNO_PROPS(P, PaginacaoOfProtocolosVQbIXuKl2*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2, soap::TRemotable,
              WSCargas_RetornoOfPaginacaoOfProtocolos_PROPS)
DM_SOAP_ELEMENT(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU,
                RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2)

#define WSCargas_RetornoOfRetornoSolicitacaoCancelamento_PROPS(P) \
    DM_WCF_RETORNO_PROPS(P, RetornoSolicitacaoCancelamento2*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, soap::TRemotable,
              WSCargas_RetornoOfRetornoSolicitacaoCancelamento_PROPS)
DM_SOAP_ELEMENT(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
                RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2)

#define WSCargas_RetornoOfArrayOfCarga_PROPS(P) DM_WCF_RETORNO_PROPS(P, ArrayOfCarga, ef::OptNil)
DM_SOAP_CLASS(RetornoOfArrayOfCargaVQbIXuKl2, soap::TRemotable, WSCargas_RetornoOfArrayOfCarga_PROPS)
DM_SOAP_ELEMENT(RetornoOfArrayOfCargaVQbIXuKl, RetornoOfArrayOfCargaVQbIXuKl2)

const soap::InterfaceInfo& ICargas_TypeInfo();

// Builds the description without registering anything, so the result still has to be passed to
// registerUnit() before the registries know these types. The source file does not read the
// settings. A class added above also needs an entry in the type list built there, and an array
// property needs an item name; declaring it in this header does not add it to the unit.
contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WSCargas
