#pragma once

// Contract unit of the postal-code lookup service of the application server (ISDMCep).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WS_CEP {
namespace ef = contracts::ef;

// Postal-code record; the lookup answers with arrays of them.
#define WS_CEP_CepStruct_PROPS(P)    \
    P(QString, cod_munic, ef::None)  \
    P(QString, cep, ef::None)        \
    P(QString, endereco, ef::None)   \
    P(QString, uf, ef::None)         \
    P(QString, nome_munic, ef::None) \
    P(QString, bairro, ef::None)
DM_SOAP_CLASS(CepStruct, soap::TRemotable, WS_CEP_CepStruct_PROPS)
DM_SOAP_TYPE(Array, CepStructArray, QList<CepStruct*>)

const soap::InterfaceInfo& ISDMCep_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WS_CEP
