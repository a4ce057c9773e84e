/*
 * Defines the message types of the contract by layering macros. Each payload class has a suffixed
 * name that holds the properties and an unsuffixed element based on it. Pages hold an array of
 * manifests, and result wrappers hold a page, a single object or a simple value. Payloads must be
 * declared before the wrappers that use them, because the property macros name their C++ types.
 */
#pragma once

// Contract unit of the freight-management platform's manifest (MDF-e) service.

#include "contracts/contract_decl.h"
#include "contracts/wcf_types.h"

namespace contracts {
// A forward declaration is enough because the settings are taken by reference.
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WSMDFe {
namespace ef = contracts::ef;

// Searches take this enumeration as tipoDocumentoRetorno. The operation table refers to it by its
// text name, so renaming it here means changing the table too.
DM_SOAP_ENUM(TipoDocumentoRetorno, Nenhum, PDF, XML, Todos)
// Values as the service publishes them; not transcribed here.
DM_SOAP_ENUM(StatusMDFe)

// The body of a stream message.
DM_SOAP_TYPE(Bytes, StreamBody, QByteArray)

// Classes with DM_SOAP_NO_PROPS carry the elements of the service's published schema, which is
// not transcribed here.
DM_SOAP_CLASS(MDFe2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(MDFe, MDFe2)
DM_SOAP_TYPE(Array, ArrayOfMDFe, QList<MDFe2*>)

DM_SOAP_CLASS(MDFeManual2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(MDFeManual, MDFeManual2)

DM_SOAP_CLASS(ProtocoloMDFeManual2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(ProtocoloMDFeManual, ProtocoloMDFeManual2)

DM_SOAP_CLASS(MDFeAquaviario2, soap::TRemotable, DM_SOAP_NO_PROPS)
DM_SOAP_ELEMENT(MDFeAquaviario, MDFeAquaviario2)

#define WSMDFe_PaginacaoOfMDFe_PROPS(P) DM_WCF_PAGINACAO_PROPS(P, ArrayOfMDFe)
DM_SOAP_CLASS(PaginacaoOfMDFeUBGeyIFJ2, soap::TRemotable, WSMDFe_PaginacaoOfMDFe_PROPS)
DM_SOAP_ELEMENT(PaginacaoOfMDFeUBGeyIFJ, PaginacaoOfMDFeUBGeyIFJ2)

#define WSMDFe_RetornoOfPaginacaoOfMDFe_PROPS(P) \
    DM_WCF_RETORNO_PROPS(P, PaginacaoOfMDFeUBGeyIFJ2*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, soap::TRemotable,
              WSMDFe_RetornoOfPaginacaoOfMDFe_PROPS)
DM_SOAP_ELEMENT(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2)

#define WSMDFe_RetornoOfMDFe_PROPS(P) DM_WCF_RETORNO_PROPS(P, MDFe2*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfMDFeUBGeyIFJ2, soap::TRemotable, WSMDFe_RetornoOfMDFe_PROPS)
DM_SOAP_ELEMENT(RetornoOfMDFeUBGeyIFJ, RetornoOfMDFeUBGeyIFJ2)

#define WSMDFe_RetornoOfboolean_PROPS(P) DM_WCF_RETORNO_PROPS(P, bool, ef::Opt)
DM_SOAP_CLASS(RetornoOfboolean2, soap::TRemotable, WSMDFe_RetornoOfboolean_PROPS)
DM_SOAP_ELEMENT(RetornoOfboolean, RetornoOfboolean2)

#define WSMDFe_RetornoOfstring_PROPS(P) DM_WCF_RETORNO_PROPS(P, QString, ef::OptNil)
DM_SOAP_CLASS(RetornoOfstring2, soap::TRemotable, WSMDFe_RetornoOfstring_PROPS)
DM_SOAP_ELEMENT(RetornoOfstring, RetornoOfstring2)

#define WSMDFe_RetornoOfStatusMDFe_PROPS(P) DM_WCF_RETORNO_PROPS(P, StatusMDFe, ef::Opt)
DM_SOAP_CLASS(RetornoOfStatusMDFeCgwIm_SdB2, soap::TRemotable, WSMDFe_RetornoOfStatusMDFe_PROPS)
DM_SOAP_ELEMENT(RetornoOfStatusMDFeCgwIm_SdB, RetornoOfStatusMDFeCgwIm_SdB2)

#define WSMDFe_RetornoOfProtocoloMDFeManual_PROPS(P) \
    DM_WCF_RETORNO_PROPS(P, ProtocoloMDFeManual2*, ef::OptNil)
DM_SOAP_CLASS(RetornoOfProtocoloMDFeManualUBGeyIFJ2, soap::TRemotable,
              WSMDFe_RetornoOfProtocoloMDFeManual_PROPS)
DM_SOAP_ELEMENT(RetornoOfProtocoloMDFeManualUBGeyIFJ, RetornoOfProtocoloMDFeManualUBGeyIFJ2)

const soap::InterfaceInfo& IMDFe_TypeInfo();

// Builds a new unit on each call. The definition reads nothing from settings, so two calls with
// different settings describe the same contract.
contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WSMDFe
