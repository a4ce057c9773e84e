#pragma once

// Contract unit of the freight-payment card service (PamCard).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace WS_PamCard {
namespace ef = contracts::ef;

// One key/value pair of a request or of the answer.
#define WS_PamCard_fieldTO_PROPS(P) \
    P(QString, key, ef::OptUnq)     \
    P(QString, value, ef::OptUnq)
DM_SOAP_CLASS(fieldTO, soap::TRemotable, WS_PamCard_fieldTO_PROPS)
// The answer of execute: the pairs, each in an element named "fields".
DM_SOAP_TYPE(Array, responseTO, QList<fieldTO*>)

#define WS_PamCard_requestTO_PROPS(P) \
    P(QString, context, ef::OptUnq)   \
    P(responseTO, fields, ef::OptUnbNilUnq)
DM_SOAP_CLASS(requestTO, soap::TRemotable, WS_PamCard_requestTO_PROPS)

const soap::InterfaceInfo& WSTransacional_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace WS_PamCard
