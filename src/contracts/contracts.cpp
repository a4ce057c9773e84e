/*
 * Gathers the contract units into one list and feeds them to the two process-wide SOAP registries.
 * registerContractUnits loads the settings, has unitDeclarations build the list from them and
 * passes each unit to registerUnit. Problems collect in one shared list, which is logged as
 * warnings at the end and stays readable through registrationProblems.
 */
#include "contracts/contracts.h"

#include <QtGlobal>
#include <mutex>

#include "contracts/apisul_log.h"
#include "contracts/apisul_log_prod.h"
#include "contracts/invoice_care_services1.h"
#include "contracts/registration.h"
#include "contracts/service_settings.h"
#include "contracts/u_averbacao_seguro_atm.h"
#include "contracts/u_roterizacao_visilog_ws.h"
#include "contracts/ws_cargas.h"
#include "contracts/ws_cep.h"
#include "contracts/ws_cte.h"
#include "contracts/ws_integracao_ravex.h"
#include "contracts/ws_integracao_safetrace.h"
#include "contracts/ws_mde.h"
#include "contracts/ws_mdfe.h"
#include "contracts/ws_nfe.h"
#include "contracts/ws_pamcard.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/remotable_type_registry.h"

namespace contracts {

namespace {

QStringList& problems() {
    static QStringList list;
    return list;
}

}  // namespace

QList<UnitDecl> unitDeclarations(const ServiceSettings& settings) {
    return {
        WS_CEP::declaration(settings),
        WSIntegracaoRavex::declaration(settings),
        WSIntegracaoSafeTrace::declaration(settings),
        WSCargas::declaration(settings),
        WSNFe::declaration(settings),
        WSCTe::declaration(settings),
        WSMDFe::declaration(settings),
        InvoiceCareServices1::declaration(settings),
        WS_MDE::declaration(settings),
        U_RoterizacaoVisilogWS::declaration(settings),
        ApisulLogProd::declaration(settings),
        WS_PamCard::declaration(settings),
        U_AverbacaoSeguroATM::declaration(settings),
        ApisulLog::declaration(settings),
    };
}

void registerContractUnits() {
    static std::once_flag once;
    // A concurrent caller waits here until the running pass has finished. An exception leaving the
    // lambda does not set the flag, so the next call would start again from the first unit.
    std::call_once(once, [] {
        const ServiceSettings settings = ServiceSettings::load();
        for (const UnitDecl& unit : unitDeclarations(settings)) {
            registerUnit(unit, soap::invRegistry(), soap::remTypeRegistry(), &problems());
        }
        for (const QString& problem : problems()) qWarning("web-service contracts: %s", qPrintable(problem));
    });
}

// Also empty before registerContractUnits has run, so an empty list means success only after that
// call.
QStringList registrationProblems() {
    return problems();
}

}  // namespace contracts
