#pragma once

// Contract unit of the received-invoice lookup service of the application server (ISDM).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WS_MDE {
namespace ef = contracts::ef;

// A received electronic invoice; the lookup answers with arrays of them.
#define WS_MDE_NFeStruct_PROPS(P)          \
    P(QString, chave, ef::None)            \
    P(QString, situacao, ef::None)         \
    P(QString, serie, ef::None)            \
    P(QString, dtautorizacao, ef::None)    \
    P(QString, dtemissao, ef::None)        \
    P(QString, dtcancelamento, ef::None)   \
    P(QString, docdestinatario, ef::None)  \
    P(QString, nomedestinatario, ef::None) \
    P(QString, cnpj, ef::None)             \
    P(qint32, nnf, ef::None)               \
    P(qint32, codnf, ef::None)             \
    P(QString, xmldestinatario, ef::None)  \
    P(qint32, eventos, ef::None)           \
    P(QString, email, ef::None)
DM_SOAP_CLASS(NFeStruct, soap::TRemotable, WS_MDE_NFeStruct_PROPS)
DM_SOAP_TYPE(Array, NFeStructArray, QList<NFeStruct*>)

const soap::InterfaceInfo& ISDM_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WS_MDE
