/*
 * Declares the postal-code service as a table of operations plus the one record class and the
 * array type its lookups return. The two lookups answer with CepStructArray, so declaration()
 * supplies that type and its item class along with the interface. The generic operations pass
 * variants and simple values and need no types from this unit. In their signatures, var and out
 * mark parameters passed back to the caller, such as OwnerData and ErrorCount in AS_ApplyUpdates.
 */
#include "contracts/ws_cep.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WS_CEP {

namespace {

using contracts::OperationDecl;

// Operations in declaration order: the application server's generic ones, then the service's own.
constexpr OperationDecl kISDMCep[] = {
    {"AS_ApplyUpdates",
     "ProviderName: string, Delta: variant, MaxErrors: int, var OwnerData: variant, out ErrorCount: int",
     "variant"},
    {"AS_GetRecords",
     "ProviderName: string, Count: int, Options: int, CommandText: string, var Params: variant, var "
     "OwnerData: variant, out RecsOut: int",
     "variant"},
    {"AS_DataRequest", "ProviderName: string, Data: variant", "variant"},
    {"AS_GetProviderNames", "", "variant"},
    {"AS_GetParams", "ProviderName: string, var OwnerData: variant", "variant"},
    {"AS_RowRequest", "ProviderName: string, Row: variant, RequestType: int, var OwnerData: variant",
     "variant"},
    {"AS_Execute", "ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant",
     ""},
    {"ConsultaCep", "pHashAut: string, cep: string, pInfo: string", "CepStructArray"},
    {"ConsultaEndereco",
     "pHashAut: string, endereco: string, bairro: string, nome_munic: string, uf: string, limit: int, pInfo: "
     "string",
     "CepStructArray"},
};

}  // namespace

// The interface entry below stores this object's address, which stays valid because the object is
// static.
const soap::InterfaceInfo& ISDMCep_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("ISDMCep"), QStringLiteral("WS_CEP")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings&) {
    using contracts::array;
    using contracts::cls;
    // The record and its array share this namespace, which differs from the one used for the
    // interface's operations.
    const QString actionWebService = QStringLiteral("urn:ActionWebService");

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WS_CEP");
    unit.interfaces = {
        contracts::InterfaceDecl{&ISDMCep_TypeInfo(), QStringLiteral("urn:U_SDM-ISDMCep"),
                                 QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"), false,
                                 QStringLiteral("utf-8"), contracts::OperationInfo::None, QString(),
                                 kISDMCep},
    };
    // CepStruct is both the class and the element name of each item in CepStructArray, so the text
    // passed to array() must change if the item element does.
    unit.types = {
        cls<CepStruct>(actionWebService),
        array(CepStructArray_TypeInfo(), actionWebService, "CepStruct"),
    };
    return unit;
}

}  // namespace WS_CEP
