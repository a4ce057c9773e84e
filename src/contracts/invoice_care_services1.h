#pragma once

// Contract unit of the electronic-invoice retrieval service (InvoiceCare).

#include "contracts/contract_decl.h"
#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

namespace contracts {
struct ServiceSettings;
}
namespace soap {
struct InterfaceInfo;
}

namespace InvoiceCareServices1 {
namespace ef = contracts::ef;

// Results of the two operations: the invoice data as text.
DM_SOAP_TYPE(Alias, ObterDadosNFeResult, QString)
DM_SOAP_TYPE(Alias, ObterListagemNFeResult, QString)

const soap::InterfaceInfo& InvoiceCareServicesSoap_TypeInfo();

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings);

}  // namespace InvoiceCareServices1
