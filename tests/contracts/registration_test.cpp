/*
 * Checks how the service interfaces end up in the SOAP invocation registry: which interfaces and
 * operations are entered, in what order, and which flags, namespaces and item names their
 * parameters get. The LoadedContracts tests read the process-wide registries after the contract
 * units have been registered. The ContractTables tests work on the declarations themselves and on
 * empty local registries, following the path from signature text through parsing and type
 * resolution to a registered entry. Operations and parameters that get no entry are as much part
 * of the expectations as those that do.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "contracts/apisul_log.h"
#include "contracts/apisul_log_prod.h"
#include "contracts/contracts.h"
#include "contracts/namespaces.h"
#include "contracts/registration.h"
#include "contracts/service_settings.h"
#include "contracts/ws_cargas.h"
#include "contracts/ws_cte.h"
#include "contracts/ws_integracao_ravex.h"
#include "contracts/ws_integracao_safetrace.h"
#include "contracts/ws_mdfe.h"
#include "contracts/ws_nfe.h"
#include "contracts/ws_pamcard.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/remotable_type_registry.h"

namespace {

using contracts::ns::dataContract;

// Fixture over the shared registries. Its tests only look entries up or register the same units
// again, so they do not depend on each other's order.
class LoadedContracts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { contracts::registerContractUnits(); }
    static const soap::InvokableRegistry& inv() { return soap::invRegistry(); }
};

// The six WCF interfaces bring 101 + 34 + 42 + 11 + 12 + 12 = 212 methods and the payment service
// 1. The other nine interfaces are entered without method entries.
TEST_F(LoadedContracts, SixteenInterfacesAndTwoHundredThirteenMethods) {
    // An operation with an unresolved type is reported here and left out of the registry, so this
    // list explains a method count that comes out too low.
    EXPECT_TRUE(contracts::registrationProblems().isEmpty())
        << qPrintable(contracts::registrationProblems().join('\n'));
    EXPECT_EQ(inv().interfaces().size(), 16);
    EXPECT_EQ(inv().methodCount(), 213);
}

TEST_F(LoadedContracts, RegisteringAgainChangesNothing) {
    // The first registration has already run in SetUpTestSuite, so these are the counts to keep.
    // Parameters, types and item names are counted separately because a duplicate among them would
    // not show in the interface and method counts.
    const int interfaces = int(inv().interfaces().size());
    const int methods = inv().methodCount();
    const int params = inv().paramCount();
    const int types = int(soap::remTypeRegistry().entries().size());
    const int propNames = int(soap::remTypeRegistry().externalPropNames().size());
    contracts::registerContractUnits();
    EXPECT_EQ(inv().interfaces().size(), interfaces);
    EXPECT_EQ(inv().methodCount(), methods);
    EXPECT_EQ(inv().paramCount(), params);
    EXPECT_EQ(soap::remTypeRegistry().entries().size(), types);
    EXPECT_EQ(soap::remTypeRegistry().externalPropNames().size(), propNames);
}

TEST_F(LoadedContracts, InterfaceEntriesInLoadOrder) {
    const contracts::ServiceSettings settings = contracts::ServiceSettings::load();
    const QString tempuri = contracts::ns::tempuri();
    // The methods field holds the number of method entries, not of declared operations: ISDMCep
    // declares nine operations and has 0 here.
    struct Row {
        const char* name;
        QString ns;
        QString action;
        bool document;
        const char* encoding;
        int methods;
    };
    // The %operationName% placeholder is compared as literal text, so the registry has to keep it
    // unexpanded. ISMP stands twice with equal values, once for each risk-management unit, and the
    // position decides which is which.
    const Row rows[] = {
        {"ISDMCep", "urn:U_SDM-ISDMCep", "urn:U_SDM-ISDMCep#%operationName%", false, "utf-8", 0},
        {"SiviraFullWebServiceSoap", settings.ravexNamespace, settings.ravexNamespace + "/%operationName%",
         true, "utf-8", 0},
        {"SiviraFullWebServiceHttpGet", settings.ravexNamespace, "", false, "utf-8", 0},
        {"SiviraFullWebServiceHttpPost", settings.ravexNamespace, "", false, "utf-8", 0},
        {"LeitorCarnesWS", settings.safeTraceUri, "", true, "UTF-8", 0},
        {"ICargas", tempuri, tempuri + "ICargas/%operationName%", true, "utf-8", 101},
        {"INFe", tempuri, tempuri + "INFe/%operationName%", true, "utf-8", 34},
        {"ICTe", tempuri, tempuri + "ICTe/%operationName%", true, "utf-8", 42},
        {"IMDFe", tempuri, tempuri + "IMDFe/%operationName%", true, "utf-8", 11},
        {"InvoiceCareServicesSoap", tempuri, tempuri + "%operationName%", true, "utf-8", 0},
        {"ISDM", "urn:U_SDM-ISDM", "urn:U_SDM-ISDM#%operationName%", false, "utf-8", 0},
        {"VisiLog_Rotas_PRO_WSSoap", tempuri, tempuri + "%operationName%", true, "utf-8", 0},
        {"ISMP", tempuri, tempuri + "ISMP/%operationName%", true, "utf-8", 12},
        {"WSTransacional", settings.pamCardUri, "", true, "", 1},
        {"ATMWebSvrPortType", "urn:ATMWebSvr", "urn:ATMWebSvr#%operationName%", false, "ISO-8859-1", 0},
        {"ISMP", tempuri, tempuri + "ISMP/%operationName%", true, "utf-8", 12},
    };
    ASSERT_EQ(inv().interfaces().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const soap::InterfaceEntry& e = inv().interfaces()[qsizetype(i)];
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(e.name, QLatin1String(r.name));
        EXPECT_EQ(e.targetNamespace, r.ns);
        EXPECT_EQ(e.defaultSoapAction, r.action);
        EXPECT_EQ(e.invokeOptions, r.document ? unsigned(soap::ioDocument) : unsigned(soap::ioDefault));
        // The comparison respects case: LeitorCarnesWS has UTF-8 in capitals, other interfaces
        // utf-8. The empty text for WSTransacional stands for no encoding at all.
        EXPECT_EQ(e.wsdlEncoding, QLatin1String(r.encoding));
        EXPECT_TRUE(e.documentation.isEmpty());
        EXPECT_TRUE(e.externalName.isEmpty());
        EXPECT_EQ(e.methods.size(), r.methods);
        EXPECT_EQ(e.intf->parentName, QStringLiteral("IInvokable"));
    }
}

// Name, namespace and action are equal for both interfaces, so a lookup by name returns two
// entries. Code that needs one of them has to go by the interface description.
TEST_F(LoadedContracts, TheTwoRiskManagementInterfacesAreSeparateEntries) {
    const QList<const soap::InterfaceEntry*> ismp = inv().interfacesNamed(u"ISMP");
    ASSERT_EQ(ismp.size(), 2);
    EXPECT_EQ(ismp[0]->intf, &ApisulLogProd::ISMP_TypeInfo());
    EXPECT_EQ(ismp[1]->intf, &ApisulLog::ISMP_TypeInfo());
    EXPECT_EQ(ismp[0]->targetNamespace, ismp[1]->targetNamespace);
    EXPECT_EQ(ismp[0]->defaultSoapAction, ismp[1]->defaultSoapAction);
    EXPECT_EQ(ismp[0]->methods.size(), 12);
    EXPECT_EQ(ismp[1]->methods.size(), 12);
}

TEST_F(LoadedContracts, PortsWithoutSoapActionAndThePaymentServiceWithoutEncoding) {
    const soap::InterfaceInfo* empties[] = {
        &WSIntegracaoRavex::SiviraFullWebServiceHttpGet_TypeInfo(),
        &WSIntegracaoRavex::SiviraFullWebServiceHttpPost_TypeInfo(),
        &WSIntegracaoSafeTrace::LeitorCarnesWS_TypeInfo(),
        &WS_PamCard::WSTransacional_TypeInfo(),
    };
    for (const soap::InterfaceInfo* intf : empties) {
        const soap::InterfaceEntry* e = inv().interfaceEntry(*intf);
        // A missing entry is a different case from an entry with an empty action, so it stops the
        // test before the pointer is used.
        ASSERT_NE(e, nullptr) << qPrintable(intf->name);
        EXPECT_TRUE(e->defaultSoapAction.isEmpty()) << qPrintable(intf->name);
    }
    EXPECT_TRUE(inv().interfaceEntry(WS_PamCard::WSTransacional_TypeInfo())->wsdlEncoding.isEmpty());
}

// Every operation of the WCF interfaces: method flags 5, ReturnName <op>Result, and the result part
// last, nillable, in the namespace of its result type.
TEST_F(LoadedContracts, WcfMethodsAndResultParts) {
    const QString zov = dataContract(u"ZOV.WebService");
    const QString smpRetorno = dataContract(u"ApisulLog.Integracao.Modelo.Retorno");
    struct Intf {
        const soap::InterfaceInfo* info;
        QString resultNs;
    };
    const Intf wcf[] = {
        {&WSCargas::ICargas_TypeInfo(), zov},
        {&WSNFe::INFe_TypeInfo(), zov},
        {&WSCTe::ICTe_TypeInfo(), zov},
        {&WSMDFe::IMDFe_TypeInfo(), zov},
        {&ApisulLogProd::ISMP_TypeInfo(), smpRetorno},
        {&ApisulLog::ISMP_TypeInfo(), smpRetorno},
    };
    int methods = 0;
    for (const Intf& i : wcf) {
        const soap::InterfaceEntry* e = inv().interfaceEntry(*i.info);
        ASSERT_NE(e, nullptr);
        for (const soap::MethodEntry& m : e->methods) {
            SCOPED_TRACE(qPrintable(e->name + '.' + m.name));
            ++methods;
            // For AdicionarCarga this gives AdicionarCargaResult, which must appear both as the
            // ReturnName in the method's options and as the name of its last part.
            const QString result = m.name + "Result";
            EXPECT_EQ(m.flags, 5u);
            EXPECT_TRUE(m.externalName.isEmpty());
            EXPECT_EQ(m.returnOptions, "[ReturnName=\"" + result + "\"]");
            ASSERT_FALSE(m.params.isEmpty());
            const soap::ParamEntry& last = m.params.last();
            EXPECT_EQ(last.name, result);
            EXPECT_EQ(last.flags, 4u);
            // InserePreSMP is the one exception to the rule of one result namespace per interface,
            // so its namespace is chosen by operation name.
            const QString ns = m.name == QLatin1String("InserePreSMP")
                                   ? dataContract(u"ApisulLog.Negocio.Integracao.Modelo.Retorno")
                                   : i.resultNs;
            EXPECT_EQ(last.options, "[Namespace=\"" + ns + "\"]");
        }
    }
    // The sum 101 + 34 + 42 + 11 + 12 + 12; the payment service is not a WCF interface and is left
    // out. The count also proves that the loops above did run.
    EXPECT_EQ(methods, 212);
}

// A parameter gets an entry only when there is something to record about it, such as nil being
// allowed, a namespace or an item name. The size of params is therefore not the number of
// arguments: here only the result is left.
TEST_F(LoadedContracts, OperationsWithOnlyPlainValuesRegisterOnlyTheirResult) {
    const soap::InterfaceInfo& cargas = WSCargas::ICargas_TypeInfo();
    const soap::MethodEntry* m = inv().methodEntry(cargas, u"InformarSeparacaoMercadoria");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->params.size(), 1);
    EXPECT_EQ(m->params[0].name, QStringLiteral("InformarSeparacaoMercadoriaResult"));
    const soap::MethodEntry* busca = inv().methodEntry(ApisulLog::ISMP_TypeInfo(), u"BuscaListaSMP");
    ASSERT_NE(busca, nullptr);
    ASSERT_EQ(busca->params.size(), 1);
    EXPECT_EQ(busca->params[0].name, QStringLiteral("BuscaListaSMPResult"));
}

// CriarFaixaTemperatura has no entry for a decimal, while AtualizarFaixaTemperatura has both, with
// flags 4 for nil being allowed. Their options stay empty, as a plain value needs neither a
// namespace nor an item name.
TEST_F(LoadedContracts, DecimalsOfTemperatureRangesOnlyWhenNillable) {
    const soap::InterfaceInfo& cargas = WSCargas::ICargas_TypeInfo();
    const soap::MethodEntry* criar = inv().methodEntry(cargas, u"CriarFaixaTemperatura");
    ASSERT_NE(criar, nullptr);
    QStringList names;
    for (const soap::ParamEntry& p : criar->params) names << p.name;
    EXPECT_EQ(names, QStringList({"codigoIntegracao", "descricao", "CriarFaixaTemperaturaResult"}));

    for (const char* name : {"faixaInicial", "faixaFinal"}) {
        const soap::ParamEntry* p =
            inv().paramEntry(cargas, u"AtualizarFaixaTemperatura", QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->flags, 4u) << name;
        EXPECT_TRUE(p->options.isEmpty()) << name;
    }
}

// The kind of type decides the entry. Classes and arrays have flags 4 and a namespace, arrays an
// item name as well. Enumerations and stream bodies have flags 0 and a namespace. Plain values
// that may be nil have flags 4 and no options.
TEST_F(LoadedContracts, ParameterEntriesByKindOfType) {
    const QString arrays = contracts::ns::serializationArrays();
    struct Row {
        const soap::InterfaceInfo* intf;
        const char* method;
        const char* param;
        unsigned flags;
        QString options;
    };
    // Arrays of plain values use the serialization arrays namespace, with int or string as item
    // name. Arrays of contract classes use a data contract namespace and the XML name of the item,
    // so listPontoSMP has SMPPontoModeloIntegracao without the digit that the class carries in
    // code.
    const Row rows[] = {
        {&WSCargas::ICargas_TypeInfo(), "AdicionarCarga", "cargaIntegracao", 4,
         "[Namespace=\"" + dataContract(u"Dominio.ObjetosDeValor.WebService.Carga") + "\"]"},
        {&WSCargas::ICargas_TypeInfo(), "ConfirmarIntegracaoCarga", "protocolo", 4,
         "[Namespace=\"" + dataContract(u"Dominio.ObjetosDeValor.WebService.Carga") + "\"]"},
        {&WSNFe::INFe_TypeInfo(), "IntegrarNotasFiscais", "protocolo", 4,
         "[Namespace=\"" + dataContract(u"Dominio.ObjetosDeValor.WebService.Carga") + "\"]"},
        {&WSCargas::ICargas_TypeInfo(), "AgruparCargas", "ProtocoloCargas", 4,
         "[Namespace=\"" + arrays + "\", ArrayItemName=\"int\"]"},
        {&WSCTe::ICTe_TypeInfo(), "VerificarSituacaoCTe", "chavesCTe", 4,
         "[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]"},
        {&WSCargas::ICargas_TypeInfo(), "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", 4,
         "[Namespace=\"" + dataContract(u"Dominio.ObjetosDeValor.WebService.Carga") +
             "\", ArrayItemName=\"PostagemCorreios\"]"},
        {&WSNFe::INFe_TypeInfo(), "IntegrarNotasFiscais", "TokensXMLNotasFiscais", 4,
         "[Namespace=\"" + dataContract(u"Dominio.ObjetosDeValor.Embarcador.NFe") +
             "\", ArrayItemName=\"TokenNF\"]"},
        {&ApisulLogProd::ISMP_TypeInfo(), "InserePontoSMP", "listPontoSMP", 4,
         "[Namespace=\"" + dataContract(u"ApisulLog.Integracao.Modelo") +
             "\", ArrayItemName=\"SMPPontoModeloIntegracao\"]"},
        {&ApisulLog::ISMP_TypeInfo(), "InsereSMP", "smp", 4,
         "[Namespace=\"" + dataContract(u"ApisulLog.Integracao.Modelo") + "\"]"},
        {&WSCargas::ICargas_TypeInfo(), "AverbarCarga", "numeroBooking", 4, ""},
        {&WSNFe::INFe_TypeInfo(), "EnviarImagemCanhoto", "dataEntregaNotaCliente", 4, ""},
        {&WSCargas::ICargas_TypeInfo(), "AverbarCarga", "forma", 0,
         "[Namespace=\"" + dataContract(u"Dominio.Enumeradores") + "\"]"},
        {&WSMDFe::IMDFe_TypeInfo(), "AtualizarSituacaoMDFeAquaviario", "statusMDFe", 0,
         "[Namespace=\"" + dataContract(u"Dominio.Enumeradores") + "\"]"},
        {&WSCTe::ICTe_TypeInfo(), "BuscarCTes", "tipoDocumentoRetorno", 0,
         "[Namespace=\"" + dataContract(u"Dominio.ObjetosDeValor.Embarcador.Enumeradores") + "\"]"},
        {&WSNFe::INFe_TypeInfo(), "EnviarArquivoXMLNFe", "arquivo", 0,
         "[Namespace=\"" + contracts::ns::message() + "\"]"},
        {&WSMDFe::IMDFe_TypeInfo(), "EnviarArquivoXMLMDFe", "arquivo", 0,
         "[Namespace=\"" + contracts::ns::message() + "\"]"},
        {&WSNFe::INFe_TypeInfo(), "EnviarStreamImagemCanhoto", "imagem", 0,
         "[Namespace=\"" + contracts::ns::message() + "\"]"},
        {&WSNFe::INFe_TypeInfo(), "EnviarStreamImagemOcorrencia", "imagem", 0,
         "[Namespace=\"" + contracts::ns::message() + "\"]"},
        {&WSCargas::ICargas_TypeInfo(), "InformarEmbarqueContainer", "listaLacres", 4,
         "[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]"},
        {&WSCargas::ICargas_TypeInfo(), "BuscarCarga", "naoRetornarCargasComplementares", 4, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.method) + "." + r.param);
        const soap::ParamEntry* p =
            inv().paramEntry(*r.intf, QString::fromLatin1(r.method), QString::fromLatin1(r.param));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->flags, r.flags);
        EXPECT_EQ(p->options, r.options);
        EXPECT_TRUE(p->externalName.isEmpty());
    }
    // Plain values that may not be nil have no entry.
    const struct {
        const soap::InterfaceInfo* intf;
        const char* method;
        const char* param;
    } absent[] = {
        {&WSCargas::ICargas_TypeInfo(), "AverbarCarga", "novoValorMercadoria"},
        {&WSCargas::ICargas_TypeInfo(), "AverbarCarga", "codigoBooking"},
        {&WSCargas::ICargas_TypeInfo(), "BuscarCargasPendentesIntegracao", "inicio"},
        {&WSNFe::INFe_TypeInfo(), "EnviarImagemCanhoto", "usuario"},
        {&WSMDFe::IMDFe_TypeInfo(), "AtualizarSituacaoMDFeAquaviario", "dataEvento"},
        {&ApisulLogProd::ISMP_TypeInfo(), "InserePontoSMP", "idSMP"},
        {&ApisulLogProd::ISMP_TypeInfo(), "InsereSMP", "token"},
    };
    // Null is the expected answer here. AverbarCarga has an entry for numeroBooking above but none
    // for codigoBooking, so the choice is made for each parameter and not for the whole operation.
    for (const auto& a : absent) {
        EXPECT_EQ(inv().paramEntry(*a.intf, QString::fromLatin1(a.method), QString::fromLatin1(a.param)),
                  nullptr)
            << a.method << "." << a.param;
    }
}

// Parameters without an entry drop out and the rest keep their order. As usuario is among those
// that drop out, an index into params is not a position in the signature.
TEST_F(LoadedContracts, ParametersKeepDeclarationOrderBeforeTheResult) {
    const soap::MethodEntry* m = inv().methodEntry(WSNFe::INFe_TypeInfo(), u"EnviarImagemCanhoto");
    ASSERT_NE(m, nullptr);
    QStringList names;
    for (const soap::ParamEntry& p : m->params) names << p.name;
    EXPECT_EQ(names, QStringList({"latitude", "longitude", "tokenImagem", "dataEntregaNotaCliente",
                                  "chaveNFe", "cnpjCpfEmissor", "EnviarImagemCanhotoResult"}));
}

// The parts have flags 8, unqualified, and no namespace option. The method has 9, which is 8 and 1
// together, where the WCF methods have 5. The result still needs its item name.
TEST_F(LoadedContracts, PaymentServiceIsUnqualified) {
    const soap::InterfaceInfo& intf = WS_PamCard::WSTransacional_TypeInfo();
    const soap::MethodEntry* m = inv().methodEntry(intf, u"execute");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->flags, 9u);
    EXPECT_EQ(m->returnOptions, QStringLiteral("[ReturnName=\"return\"]"));
    ASSERT_EQ(m->params.size(), 2);
    EXPECT_EQ(m->params[0].name, QStringLiteral("arg0"));
    EXPECT_EQ(m->params[0].flags, 8u);
    EXPECT_TRUE(m->params[0].options.isEmpty());
    EXPECT_EQ(m->params[1].name, QStringLiteral("return"));
    EXPECT_EQ(m->params[1].flags, 8u);
    EXPECT_EQ(m->params[1].options, QStringLiteral("[ArrayItemName=\"fields\"]"));
}

TEST_F(LoadedContracts, MethodsAreFoundWithoutRegardToCase) {
    // The search ignores case, but the entry keeps the declared spelling.
    const soap::MethodEntry* m = inv().methodEntry(WSCargas::ICargas_TypeInfo(), u"adicionarCARGA");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, QStringLiteral("AdicionarCarga"));
}

// The declared operation tables hold every operation each interface names, once, and every
// transcribed signature resolves against its unit's types.
TEST(ContractTables, OperationsPerInterfaceAndSignatures) {
    // Default settings are used in place of loaded ones, so the tables are checked independently
    // of the configuration.
    const QList<contracts::UnitDecl> units =
        contracts::unitDeclarations(contracts::ServiceSettings::defaults());
    // The order of this list decides the order of the registry entries. Moving ApisulLog ahead of
    // ApisulLogProd would swap the two ISMP entries.
    const QStringList unitOrder = {"WS_CEP",
                                   "WSIntegracaoRavex",
                                   "WSIntegracaoSafeTrace",
                                   "WSCargas",
                                   "WSNFe",
                                   "WSCTe",
                                   "WSMDFe",
                                   "InvoiceCareServices1",
                                   "WS_MDE",
                                   "U_RoterizacaoVisilogWS",
                                   "ApisulLogProd",
                                   "WS_PamCard",
                                   "U_AverbacaoSeguroATM",
                                   "ApisulLog"};
    QStringList names;
    QList<int> counts;
    for (const contracts::UnitDecl& unit : units) {
        names << unit.name;
        // This reaches the interfaces entered without methods as well, whose parameters leave no
        // registry entry to look up.
        EXPECT_TRUE(contracts::checkSignatures(unit).isEmpty())
            << qPrintable(contracts::checkSignatures(unit).join('\n'));
        for (const contracts::InterfaceDecl& intf : unit.interfaces) {
            // Collected for each interface and not for each unit: WSIntegracaoRavex alone gives
            // three numbers, 27, 11 and 11.
            counts << int(intf.operations.size());
            QSet<QString> seen;
            for (const contracts::OperationDecl& op : intf.operations) {
                EXPECT_FALSE(seen.contains(QString::fromLatin1(op.name))) << op.name;
                seen.insert(QString::fromLatin1(op.name));
            }
        }
    }
    EXPECT_EQ(names, unitOrder);
    // These are declared operations, 293 in all, against 213 method entries. The difference of 80
    // lies in the nine interfaces entered without methods: 9 + 27 + 11 + 11 + 1 + 2 + 9 + 3 + 7.
    EXPECT_EQ(counts, QList<int>({9, 27, 11, 11, 1, 101, 34, 42, 11, 2, 9, 3, 12, 1, 7, 12}));
}

TEST(ContractTables, UnitsOnlyRegisterTheirInterfacesFirst) {
    // A unit registered on its own into empty registries: interfaces (with their method entries)
    // and its types, nothing of any other unit; registering it again changes nothing, and a
    // parameter registered again with other flags keeps one entry with the flags combined.
    soap::InvokableRegistry inv;
    soap::RemotableTypeRegistry types;
    const contracts::UnitDecl cargas = WSCargas::declaration(contracts::ServiceSettings::defaults());
    QStringList problems;
    contracts::registerUnit(cargas, inv, types, &problems);
    EXPECT_TRUE(problems.isEmpty());
    ASSERT_EQ(inv.interfaces().size(), 1);
    // Both counts are taken after the first registration, as the state that the second one has to
    // leave unchanged.
    const int params = inv.paramCount();
    const int entries = int(types.entries().size());
    contracts::registerUnit(cargas, inv, types, &problems);
    EXPECT_EQ(inv.interfaces().size(), 1);
    EXPECT_EQ(inv.methodCount(), 101);
    EXPECT_EQ(inv.paramCount(), params);
    EXPECT_EQ(types.entries().size(), entries);

    const soap::InterfaceInfo& intf = WSCargas::ICargas_TypeInfo();
    // The entry already has flags 4, nil allowed. Registering it again with IS_OPTN, which is 1,
    // combines the bits to 4 | 1 = 5; replacing them would give 1, and a second entry would raise
    // paramCount().
    inv.registerParamInfo(intf, "AtualizarFaixaTemperatura", "faixaInicial", QString(), QString(),
                          soap::IS_OPTN);
    EXPECT_EQ(inv.paramEntry(intf, u"AtualizarFaixaTemperatura", u"faixaInicial")->flags, 5u);
    EXPECT_EQ(inv.paramCount(), params);
}

TEST(ContractTables, SignatureParsing) {
    QList<contracts::ParamDecl> params;
    QString problem;
    // A signature is a comma-separated list of name, colon and type. A leading var or out marks a
    // parameter that is passed back, and a question mark at the end is taken off the type and kept
    // as nillable, so the last type reads decimal.
    ASSERT_TRUE(contracts::parseParams(
        "ProviderName: string, var OwnerData: variant, out Count: int, x: decimal?", params, &problem));
    ASSERT_EQ(params.size(), 4);
    EXPECT_EQ(params[1].name, QStringLiteral("OwnerData"));
    EXPECT_TRUE(params[1].passedBack);
    EXPECT_TRUE(params[2].passedBack);
    EXPECT_FALSE(params[0].passedBack);
    EXPECT_TRUE(params[3].nillable);
    EXPECT_EQ(params[3].type, QStringLiteral("decimal"));
    // An empty signature is valid. The list still holds the four parameters of the call above, so
    // finding it empty shows that parseParams clears its output.
    EXPECT_TRUE(contracts::parseParams("", params, &problem));
    EXPECT_TRUE(params.isEmpty());
    // In turn: no colon, no name, no type, two words where the first is neither var nor out, and
    // nothing after the last comma.
    for (const char* bad : {"semTipo", ": int", "a: ", "a b: int", "a: int,"}) {
        EXPECT_FALSE(contracts::parseParams(bad, params, &problem)) << bad;
        EXPECT_FALSE(problem.isEmpty()) << bad;
    }
}

// One bad signature costs only its own operation: Boa is registered, Ruim is not, and the single
// problem text names the type that was not found.
TEST(ContractTables, UnresolvedTypesAreReportedNotRegistered) {
    static const contracts::OperationDecl ops[] = {
        {"Boa", "a: string", "RetornoOfboolean2"},
        {"Ruim", "a: TipoQueNaoExiste", "RetornoOfboolean2"},
    };
    // The registry refers to this description by address, so it has to outlive inv; being static,
    // it does.
    static const soap::InterfaceInfo info{"IProva", "Prova"};
    // Keeps the types of WSCargas and swaps in a test interface, so RetornoOfboolean2 resolves and
    // only the invented type can fail.
    contracts::UnitDecl unit = WSCargas::declaration(contracts::ServiceSettings::defaults());
    unit.interfaces = {contracts::wcfInterface(info, contracts::ns::tempuri(), ops)};
    soap::InvokableRegistry inv;
    soap::RemotableTypeRegistry types;
    QStringList problems;
    contracts::registerUnit(unit, inv, types, &problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("TipoQueNaoExiste"));
    EXPECT_NE(inv.methodEntry(info, u"Boa"), nullptr);
    EXPECT_EQ(inv.methodEntry(info, u"Ruim"), nullptr);
}

}  // namespace
