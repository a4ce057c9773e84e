/*
 * Checks that the declared data types agree with the SOAP type registry, and that the objects
 * built from them track and own their elements. The fixture registers the contract units in a
 * process-wide registry; the tests then walk a freshly built list of unit declarations and look up
 * entries by type description, or create objects directly and delete them. Ownership tests compare
 * the count of live instances before and after, and a log installed as destruction observer shows
 * the order. A helper compares a class's full property list, inherited elements included, with a
 * table of names, kinds and flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "contracts/apisul_log.h"
#include "contracts/apisul_log_prod.h"
#include "contracts/contracts.h"
#include "contracts/invoice_care_services1.h"
#include "contracts/namespaces.h"
#include "contracts/registration.h"
#include "contracts/service_settings.h"
#include "contracts/ws_cargas.h"
#include "contracts/ws_cep.h"
#include "contracts/ws_cte.h"
#include "contracts/ws_integracao_ravex.h"
#include "contracts/ws_mde.h"
#include "contracts/ws_mdfe.h"
#include "contracts/ws_nfe.h"
#include "contracts/ws_pamcard.h"
#include "platform/soap/remotable_type_registry.h"

namespace {

using contracts::ns::dataContract;

// Target of the observer function below, which is a plain function pointer and has no object to
// carry the list. It is null while no DestructionLog is alive.
std::vector<const soap::TRemotable*>* g_destroyed = nullptr;
// Stores only the address of the instance being destroyed. The tests compare these addresses with
// the ones they created and do not dereference them, since the objects are gone by then.
void recordDestruction(const soap::TRemotable* obj) {
    if (g_destroyed) g_destroyed->push_back(obj);
}

// Records the order in which remotable instances are destroyed while it lives.
struct DestructionLog {
    // The list pointer is set before the observer is installed, so a reported destruction already
    // has somewhere to go. The observer active until then is kept for the destructor.
    DestructionLog() {
        g_destroyed = &order;
        previous = soap::TRemotable::setDestructionObserver(&recordDestruction);
    }
    // Puts the earlier observer back first and then clears the pointer, so recordDestruction is
    // not left with the address of a dead vector. The pointer returns to null and not to another
    // log's list, so only one log may be alive at a time.
    ~DestructionLog() {
        soap::TRemotable::setDestructionObserver(previous);
        g_destroyed = nullptr;
    }
    std::vector<const soap::TRemotable*> order;
    soap::TRemotable::DestructionObserver previous = nullptr;
};

// Fixture for the tests that read the shared registry. They only look entries up, so they do not
// depend on each other's order; a test that registered something extra would break the checks on
// entry count and position.
class DataContracts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { contracts::registerContractUnits(); }
    static const soap::RemotableTypeRegistry& types() { return soap::remTypeRegistry(); }
    // Builds the declarations anew from the loaded settings on each call. The type descriptions
    // they point to are shared with the registry, which is why a lookup by t.type finds the
    // registered entry.
    static QList<contracts::UnitDecl> units() {
        return contracts::unitDeclarations(contracts::ServiceSettings::load());
    }
};

// Goes from the declarations to the registry and then closes the other direction with a count:
// each declared type needs an entry, and the totals must match, so an entry without a declaration
// fails too.
TEST_F(DataContracts, EveryDeclaredTypeIsRegisteredWithItsNamespaceAndExternalName) {
    int declared = 0;
    for (const contracts::UnitDecl& unit : units()) {
        for (const contracts::TypeDecl& t : unit.types) {
            SCOPED_TRACE(qPrintable(unit.name + "." + t.type->name()));
            ++declared;
            // The lookup uses the type description and not the name, because names repeat across
            // units: UnidadeMedida2 exists in both WSCargas and WSCTe.
            const soap::RemotableTypeEntry* e = types().entryFor(*t.type);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->name, t.type->name());
            EXPECT_EQ(e->ns, t.ns);
            // xmlName() falls back to the name in code when there is no external name. Protocolos2
            // has the external name Protocolos and yields that; Protocolos has none and yields its
            // own name.
            EXPECT_EQ(e->xmlName(), t.schemaName());
            // An external name only where the name in code differs from the schema's.
            EXPECT_EQ(e->externalName.isEmpty(), t.schemaName() == t.type->name());
            EXPECT_FALSE(e->isScalar);
        }
    }
    EXPECT_EQ(types().entries().size(), declared);
}

TEST_F(DataContracts, ClassesAreRegisteredBeforeTheOtherTypesOfTheirUnit) {
    // Within each unit's block of entries, no class follows an array, enumeration or alias.
    const QList<soap::RemotableTypeEntry>& entries = types().entries();
    // Position in the registry's flat list of entries. It advances together with i but is not
    // reset, so it moves from one unit's block to the next. This works because units register in
    // declaration order and each adds one entry per declared type.
    qsizetype at = 0;
    for (const contracts::UnitDecl& unit : units()) {
        bool seenOther = false;
        for (qsizetype i = 0; i < unit.types.size(); ++i, ++at) {
            ASSERT_LT(at, entries.size());
            const bool isClass = entries[at].type->kind() == soap::TypeKind::Class;
            // Kinds in the order class, class, array, class would fail at the fourth entry, as
            // seenOther became true at the third. The flag starts at false again for each unit, so
            // a class may follow another unit's array.
            EXPECT_FALSE(isClass && seenOther) << qPrintable(unit.name + "." + entries[at].name);
            seenOther = seenOther || !isClass;
        }
    }
}

TEST_F(DataContracts, ProtocolosAndProtocolos2AreElementClassesOfProtocolosInTwoNamespaces) {
    const QString documentos = dataContract(u"Dominio.ObjetosDeValor.Embarcador.Documentos");
    const QString wsCarga = dataContract(u"Dominio.ObjetosDeValor.WebService.Carga");
    // Two C++ classes share one XML name and differ by namespace: Protocolos belongs to
    // documentos, Protocolos2 to wsCarga. The digit exists only in code, hence the external name
    // on the second and none on the first.
    const soap::RemotableTypeEntry* p = types().entryFor(WSCargas::Protocolos::staticClassInfo());
    const soap::RemotableTypeEntry* p2 = types().entryFor(WSCargas::Protocolos2::staticClassInfo());
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p->xmlName(), QStringLiteral("Protocolos"));
    EXPECT_TRUE(p->externalName.isEmpty());
    EXPECT_EQ(p->ns, documentos);
    EXPECT_EQ(p2->xmlName(), QStringLiteral("Protocolos"));
    EXPECT_EQ(p2->externalName, QStringLiteral("Protocolos"));
    EXPECT_EQ(p2->ns, wsCarga);
    // Each derives from its type class and adds nothing.
    EXPECT_EQ(WSCargas::Protocolos::staticClassInfo().parent(), &WSCargas::Protocolos3::staticClassInfo());
    EXPECT_EQ(WSCargas::Protocolos2::staticClassInfo().parent(), &WSCargas::Protocolos4::staticClassInfo());
    EXPECT_TRUE(WSCargas::Protocolos::staticClassInfo().ownProperties().isEmpty());
    EXPECT_TRUE(WSCargas::Protocolos2::staticClassInfo().ownProperties().isEmpty());
    // The type classes sit beside them under the same XML names.
    auto typesFor = [](const QString& ns) {
        QList<const soap::TypeInfo*> found;
        for (const soap::RemotableTypeEntry* e : types().entriesForXml(ns, u"Protocolos")) found << e->type;
        return found;
    };
    // One pair of namespace and XML name can lead to several types, so the checks ask for
    // membership and fix neither order nor length. The negative check further down shows that the
    // namespace takes part in the match.
    EXPECT_TRUE(typesFor(documentos).contains(&WSCargas::Protocolos3::staticClassInfo()));
    EXPECT_TRUE(typesFor(documentos).contains(&WSCargas::Protocolos::staticClassInfo()));
    EXPECT_TRUE(typesFor(wsCarga).contains(&WSCargas::Protocolos4::staticClassInfo()));
    EXPECT_TRUE(typesFor(wsCarga).contains(&WSCargas::Protocolos2::staticClassInfo()));
    EXPECT_FALSE(typesFor(wsCarga).contains(&WSCargas::Protocolos::staticClassInfo()));
    EXPECT_EQ(types().entryFor(WSCargas::Protocolos3::staticClassInfo())->ns, documentos);
    EXPECT_EQ(types().entryFor(WSCargas::Protocolos4::staticClassInfo())->ns, wsCarga);
}

// Element classes add nothing to a type class registered under the same XML name; parameters use
// the type classes. (The route-monitoring HTTP ports answer with element classes.)
TEST_F(DataContracts, ParametersNeverUseElementClasses) {
    // Works in two passes per unit: collect the element classes, then look for them among the
    // operation parameters. The set is rebuilt for each unit because a parameter names its type as
    // text that is resolved within that unit.
    for (const contracts::UnitDecl& unit : units()) {
        QSet<QString> elementClasses;
        for (const contracts::TypeDecl& t : unit.types) {
            if (t.type->kind() != soap::TypeKind::Class) continue;
            const auto* cls = static_cast<const soap::ClassInfo*>(t.type);
            const soap::ClassInfo* parent = cls->parent();
            // A candidate adds no property of its own and derives from something other than the
            // root class. An empty class directly under TRemotable has no type class behind it and
            // is left alone.
            if (!cls->ownProperties().isEmpty() || !parent || parent == &soap::TRemotable::staticClassInfo())
                continue;
            // The parent must be declared in the same unit with the same XML name and namespace.
            // Protocolos qualifies through Protocolos3, as both are called Protocolos in one
            // namespace. An empty subclass with a different XML name does not qualify and may be
            // used as a parameter.
            for (const contracts::TypeDecl& p : unit.types) {
                if (p.type == parent && p.schemaName() == t.schemaName() && p.ns == t.ns)
                    elementClasses << cls->name();
            }
        }
        for (const contracts::InterfaceDecl& intf : unit.interfaces) {
            for (const contracts::OperationDecl& op : intf.operations) {
                QList<contracts::ParamDecl> params;
                // The parameter text may be null for an operation, and is then replaced by an
                // empty signature, which parses to an empty list.
                ASSERT_TRUE(contracts::parseParams(op.params ? op.params : "", params, nullptr));
                for (const contracts::ParamDecl& p : params) {
                    EXPECT_FALSE(elementClasses.contains(p.type))
                        << qPrintable(unit.name + "." + QString::fromLatin1(op.name) + " uses " + p.type);
                }
            }
        }
    }
}

TEST_F(DataContracts, NewInstancesOfEveryClassHaveNoOptionalElementSpecified) {
    int classes = 0;
    for (const contracts::UnitDecl& unit : units()) {
        for (const contracts::TypeDecl& t : unit.types) {
            if (t.type->kind() != soap::TypeKind::Class) continue;
            ++classes;
            const auto* cls = static_cast<const soap::ClassInfo*>(t.type);
            std::unique_ptr<soap::TRemotable> obj(cls->create());
            ASSERT_NE(obj, nullptr) << qPrintable(cls->name());
            EXPECT_EQ(&obj->classInfo(), cls);
            for (const soap::PropertyInfo& p : cls->properties()) {
                // Nothing has been assigned yet, so an element counts as stored only if it is
                // required. Flags 0 give true, while 1, 5, 9 and 15 all contain IS_OPTN and give
                // false.
                EXPECT_EQ(obj->isStored(p.name), (p.flags & soap::IS_OPTN) == 0)
                    << qPrintable(cls->name() + "." + p.name);
            }
        }
    }
    // Keeps the test from passing without having looked at a single class if the declarations come
    // out empty.
    EXPECT_GT(classes, 0);
}

// Setters record that they were called, apart from the value they were given. Without that mark, a
// false, a zero or an empty text set on purpose could not be told from an element that nobody
// touched.
TEST_F(DataContracts, AssigningTheDefaultValueMarksTheElementSpecified) {
    WSCargas::RetornoOfboolean2 retorno;
    retorno.SetStatus(false);
    retorno.SetObjeto(false);
    retorno.SetMensagem(QString());
    EXPECT_TRUE(retorno.isStored(u"Status"));
    EXPECT_TRUE(retorno.isStored(u"Objeto"));
    EXPECT_TRUE(retorno.isStored(u"Mensagem"));
    EXPECT_FALSE(retorno.isStored(u"CodigoMensagem"));
    EXPECT_FALSE(retorno.isStored(u"DataRetorno"));

    WSCargas::Protocolos4 protocolo;
    protocolo.SetprotocoloIntegracaoCarga(0);
    EXPECT_TRUE(protocolo.protocoloIntegracaoCarga_Specified());
    EXPECT_FALSE(protocolo.protocoloIntegracaoPedido_Specified());

    WSCargas::CargaIntegracao2 carga;
    // An empty list counts as assigned too, so an array without items stays distinct from an array
    // that was not set.
    carga.SetLacres({});
    EXPECT_TRUE(carga.Lacres_Specified());
    EXPECT_FALSE(carga.NotasFiscais_Specified());

    WS_PamCard::requestTO request;
    request.Setcontext(QString());
    EXPECT_TRUE(request.context_Specified());
    EXPECT_FALSE(request.fields_Specified());

    // Required elements are always written.
    WSIntegracaoRavex::Retorno2 ravex;
    EXPECT_TRUE(ravex.Id_Specified());
    EXPECT_FALSE(ravex.Mensagem_Specified());
    WS_CEP::CepStruct cep;
    EXPECT_TRUE(cep.isStored(u"cep"));
}

// The load takes over the objects passed to its setters, so one delete frees them all. Null slots
// in the array are passed over, neither freed nor reported to the observer.
TEST_F(DataContracts, DestroyingALoadWithNilSlotsFreesTheRestAndLeavesNothing) {
    const int before = soap::TRemotable::liveInstances();
    auto* carga = new WSCargas::CargaIntegracao2;
    auto* nf1 = new WSCargas::NotaFiscal2;
    auto* nf2 = new WSCargas::NotaFiscal2;
    auto* remetente = new WSCargas::Pessoa2;
    auto* tomador = new WSCargas::Pessoa2;
    carga->SetNotasFiscais({nullptr, nf1, nullptr, nf2, nullptr});
    carga->SetLacres({"L1", "L2"});
    carga->SetRemetente(remetente);
    carga->SetTomador(tomador);
    // Five instances: the load, two NotaFiscal2 and two Pessoa2. The three null slots and the two
    // strings do not count.
    ASSERT_EQ(soap::TRemotable::liveInstances(), before + 5);
    DestructionLog log;
    delete carga;
    // Array items go first, in slot order (nf1 is in slot 1, nf2 in slot 3), then the two single
    // objects, and the owner comes last.
    const std::vector<const soap::TRemotable*> expected = {nf1, nf2, remetente, tomador, carga};
    EXPECT_EQ(log.order, expected);
    EXPECT_EQ(soap::TRemotable::liveInstances(), before);
}

// Ownership is nested here: the envelope frees the page, the page its items, and an item its
// Destinatario. A break in that chain leaves the final count above the starting one.
TEST_F(DataContracts, DestroyingAnEnvelopeFreesWhatItCarries) {
    const int before = soap::TRemotable::liveInstances();
    auto* retorno = new WSCargas::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2;
    auto* pagina = new WSCargas::PaginacaoOfProtocolosVQbIXuKl2;
    auto* protocolo = new WSCargas::Protocolos4;
    protocolo->SetDestinatario(new WSCargas::Pessoa2);
    pagina->SetItens({protocolo, nullptr, new WSCargas::Protocolos4});
    retorno->SetObjeto(pagina);
    auto* smp = new ApisulLog::SMPModeloIntegracao2;
    smp->SetDataInicioViagem(new soap::TXSDateTime);
    smp->SetPontos({new ApisulLog::SMPPontoReprogramacaoModeloIntegracao2, nullptr});
    smp->SetVeiculos({nullptr});
    // Five objects hang on retorno (envelope, page, two protocols, one person) and three on smp
    // (itself, its date, one point). Date elements are counted because TXSDateTime is a remotable
    // as well.
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 8);
    delete retorno;
    delete smp;
    EXPECT_EQ(soap::TRemotable::liveInstances(), before);
}

// In C++ a derived class's destructor body runs before its base's. MensagensErro is held further
// up the chain than MensagensAviso and MensagensSucesso, so erro is freed after aviso and sucesso
// although it was set first.
TEST_F(DataContracts, ResultModelsFreeTheirOwnArraysBeforeTheInheritedOnes) {
    auto* r = new ApisulLogProd::RetornoInsereSMP2;
    auto* erro = new ApisulLogProd::RetornoMensagem2;
    auto* aviso = new ApisulLogProd::RetornoMensagem2;
    auto* sucesso = new ApisulLogProd::RetornoMensagem2;
    r->SetMensagensErro({erro});
    r->SetMensagensAviso({nullptr, aviso});
    r->SetMensagensSucesso({sucesso, nullptr});
    r->SetIdSMP(42);
    EXPECT_TRUE(r->isStored(u"MensagensErro"));
    EXPECT_TRUE(r->isStored(u"IdSMP"));
    EXPECT_FALSE(r->isStored(u"TransacaoOk"));
    DestructionLog log;
    delete r;
    const std::vector<const soap::TRemotable*> expected = {aviso, sucesso, erro, r};
    EXPECT_EQ(log.order, expected);
}

// Certificado2 frees the date it holds when it is destroyed, but its setter only swaps the
// pointer. Code that sets DataFim twice has to delete the first date itself.
TEST_F(DataContracts, ReplacingDataFimDoesNotFreeThePreviousDateTime) {
    const int before = soap::TRemotable::liveInstances();
    auto* certificado = new WSCargas::Certificado2;
    auto* primeira = new soap::TXSDateTime;
    auto* segunda = new soap::TXSDateTime;
    ASSERT_TRUE(primeira->XSToNative("2023-12-31T23:59:59Z"));
    certificado->SetDataFim(primeira);
    certificado->SetDataFim(segunda);
    EXPECT_EQ(certificado->DataFim(), segunda);
    delete certificado;
    // The replaced object still belongs to the caller and is intact.
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 1);
    EXPECT_EQ(primeira->NativeToXS(), QStringLiteral("2023-12-31T23:59:59Z"));
    delete primeira;
    EXPECT_EQ(soap::TRemotable::liveInstances(), before);
}

// One expected element. In flags, 1 is IS_OPTN, 4 allows nil and 8 means unqualified, so 5 is
// optional and nillable, 9 is optional and unqualified, and 0 is a required element that may not
// be nil.
struct PropRow {
    const char* name;
    soap::ValueKind kind;
    unsigned flags;
};

void expectProperties(const soap::ClassInfo& cls, std::initializer_list<PropRow> rows) {
    const QList<soap::PropertyInfo> props = cls.properties();
    // On a length mismatch this leaves only the helper and not the calling test, so the remaining
    // classes are still compared. It also keeps the index into props within range.
    ASSERT_EQ(props.size(), qsizetype(rows.size())) << qPrintable(cls.name());
    qsizetype i = 0;
    for (const PropRow& r : rows) {
        SCOPED_TRACE(qPrintable(cls.name() + "." + QLatin1String(r.name)));
        EXPECT_EQ(props[i].name, QLatin1String(r.name));
        EXPECT_EQ(props[i].kind, r.kind);
        EXPECT_EQ(props[i].flags, r.flags);
        ++i;
    }
}

TEST_F(DataContracts, TransferredClassesHaveTheirElementsInSchemaOrder) {
    using K = soap::ValueKind;
    expectProperties(WSCargas::RetornoOfboolean2::staticClassInfo(), {{"CodigoMensagem", K::Int32, 1},
                                                                      {"DataRetorno", K::Text, 5},
                                                                      {"Mensagem", K::Text, 5},
                                                                      {"Objeto", K::Boolean, 1},
                                                                      {"Status", K::Boolean, 1}});
    // For these envelopes only Objeto is checked, the element that changes with the payload. Its
    // flags are 5 for a string, against 1 for the boolean above and for the enumeration below.
    EXPECT_EQ(WSNFe::RetornoOfstring2::staticClassInfo().property(u"Objeto")->flags, 5u);
    EXPECT_EQ(WSMDFe::RetornoOfStatusMDFeCgwIm_SdB2::staticClassInfo().property(u"Objeto")->kind,
              K::Enumeration);
    EXPECT_EQ(WSMDFe::RetornoOfStatusMDFeCgwIm_SdB2::staticClassInfo().property(u"Objeto")->flags, 1u);
    EXPECT_EQ(WSCargas::RetornoOfArrayOfCargaVQbIXuKl2::staticClassInfo().property(u"Objeto")->kind,
              K::ObjectArray);
    expectProperties(WSCTe::PaginacaoOfCTepIzbOyUQ2::staticClassInfo(),
                     {{"Itens", K::ObjectArray, 5}, {"NumeroTotalDeRegistro", K::Int32, 1}});
    // The order is by character code, not by alphabet: all names with a capital come before those
    // in lower case, so Remetente precedes protocoloIntegracaoCarga.
    expectProperties(WSCargas::Protocolos4::staticClassInfo(), {{"Destinatario", K::Object, 5},
                                                                {"ParametroIdentificacaoCliente", K::Text, 5},
                                                                {"RastreamentoPedido", K::Text, 5},
                                                                {"Remetente", K::Object, 5},
                                                                {"protocoloIntegracaoCarga", K::Int32, 1},
                                                                {"protocoloIntegracaoPedido", K::Int32, 1}});
    expectProperties(WSCargas::Protocolos3::staticClassInfo(), {{"Protocolo", K::Int64, 1}});
    expectProperties(WSCargas::Certificado2::staticClassInfo(), {{"DataFim", K::DateTime, 1}});
    // This service has its own element order, with Mensagem before Identificador, so property
    // lists cannot simply be sorted by name. Its text elements are optional but may not be nil.
    expectProperties(WSIntegracaoRavex::Retorno2::staticClassInfo(),
                     {{"Id", K::Int32, 0}, {"Mensagem", K::Text, 1}, {"Identificador", K::Text, 1}});
    expectProperties(WS_PamCard::requestTO::staticClassInfo(),
                     {{"context", K::Text, 9}, {"fields", K::ObjectArray, 15}});
    expectProperties(WS_PamCard::fieldTO::staticClassInfo(), {{"key", K::Text, 9}, {"value", K::Text, 9}});
    expectProperties(WS_CEP::CepStruct::staticClassInfo(), {{"cod_munic", K::Text, 0},
                                                            {"cep", K::Text, 0},
                                                            {"endereco", K::Text, 0},
                                                            {"uf", K::Text, 0},
                                                            {"nome_munic", K::Text, 0},
                                                            {"bairro", K::Text, 0}});
    expectProperties(WS_MDE::NFeStruct::staticClassInfo(), {{"chave", K::Text, 0},
                                                            {"situacao", K::Text, 0},
                                                            {"serie", K::Text, 0},
                                                            {"dtautorizacao", K::Text, 0},
                                                            {"dtemissao", K::Text, 0},
                                                            {"dtcancelamento", K::Text, 0},
                                                            {"docdestinatario", K::Text, 0},
                                                            {"nomedestinatario", K::Text, 0},
                                                            {"cnpj", K::Text, 0},
                                                            {"nnf", K::Int32, 0},
                                                            {"codnf", K::Int32, 0},
                                                            {"xmldestinatario", K::Text, 0},
                                                            {"eventos", K::Int32, 0},
                                                            {"email", K::Text, 0}});
    expectProperties(ApisulLog::SMPModeloIntegracao2::staticClassInfo(),
                     {{"AnoSMP", K::Int16, 1},
                      {"CNPJEmbarcador", K::Text, 5},
                      {"CNPJTransportadora", K::Text, 5},
                      {"DataInicioViagem", K::DateTime, 1},
                      {"DocumentoControle", K::Text, 5},
                      {"IdEmitenteEmbarcador", K::Int32, 1},
                      {"IdEmitenteTransportadora", K::Int32, 1},
                      {"IdRota", K::Int32, 1},
                      {"IdSMP", K::Int64, 1},
                      {"IdTipoOperacao", K::Int16, 1},
                      {"Manifesto", K::Text, 5},
                      {"Motoristas", K::ObjectArray, 5},
                      {"NomeRota", K::Text, 5},
                      {"NomeSolicitante", K::Text, 5},
                      {"NumeroSMP", K::Int32, 1},
                      {"Observacao", K::Text, 5},
                      {"Pontos", K::ObjectArray, 5},
                      {"Rastreadores", K::ObjectArray, 5},
                      {"Status", K::Text, 5},
                      {"Veiculos", K::ObjectArray, 5}});
    // Inherited elements come first, from the top of the chain down, so MensagensErro and
    // TransacaoOk lead the list. Sorting the merged list by name would put AnoSMP in front and
    // break the order.
    expectProperties(ApisulLog::RetornoInsereSMP2::staticClassInfo(),
                     {{"MensagensErro", K::ObjectArray, 5},
                      {"TransacaoOk", K::Boolean, 1},
                      {"MensagensAviso", K::ObjectArray, 5},
                      {"MensagensSucesso", K::ObjectArray, 5},
                      {"AnoSMP", K::Int16, 1},
                      {"IdSMP", K::Int64, 1},
                      {"NumeroSMP", K::Int32, 1}});
    expectProperties(ApisulLog::RetornoMensagem2::staticClassInfo(),
                     {{"Codigo", K::Int32, 1}, {"Mensagem", K::Text, 5}});
}

// Fixes the class chains that element order and destruction order depend on. Moving a property to
// another level changes both its position in the list and the moment its objects are freed.
TEST_F(DataContracts, RiskManagementModelsExtendTheirBases) {
    using namespace ApisulLogProd;
    EXPECT_EQ(SMPModeloIntegracao2::staticClassInfo().parent(), &BaseModeloIntegracao2::staticClassInfo());
    EXPECT_TRUE(BaseModeloIntegracao2::staticClassInfo().properties().isEmpty());
    EXPECT_EQ(SMPPontoReprogramacaoModeloIntegracao2::staticClassInfo().parent(),
              &SMPPontoModeloIntegracao2::staticClassInfo());
    EXPECT_NE(SMPPontoReprogramacaoModeloIntegracao2::staticClassInfo().property(u"StatusPonto"), nullptr);
    EXPECT_EQ(RetornoMensagemModelo2::staticClassInfo().parent(), &RetornoModelo2::staticClassInfo());
    EXPECT_EQ(RetornoInsereSMP2::staticClassInfo().parent(), &RetornoMensagemModelo2::staticClassInfo());
    for (const soap::ClassInfo* result :
         {&RetornoBuscaSMP2::staticClassInfo(), &RetornoInserePreSMP2::staticClassInfo(),
          &RetornoReprogramaSMP2::staticClassInfo()}) {
        EXPECT_TRUE(result->inheritsFrom(RetornoModelo2::staticClassInfo())) << qPrintable(result->name());
    }
}

// The two units define classes with equal names and namespaces, so only the type description tells
// the entries apart. Their order follows the loading of the units, ApisulLogProd before ApisulLog.
TEST_F(DataContracts, BothRiskManagementUnitsRegisterTheirOwnTypesInLoadOrder) {
    const QList<const soap::RemotableTypeEntry*> both = types().entriesNamed(u"RetornoInsereSMP2");
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0]->type, &ApisulLogProd::RetornoInsereSMP2::staticClassInfo());
    EXPECT_EQ(both[1]->type, &ApisulLog::RetornoInsereSMP2::staticClassInfo());
    EXPECT_EQ(both[0]->ns, both[1]->ns);
    EXPECT_EQ(both[0]->ns, dataContract(u"ApisulLog.Integracao.Modelo.Retorno"));
    EXPECT_EQ(both[0]->externalName, QStringLiteral("RetornoInsereSMP"));
    EXPECT_EQ(types().entryFor(ApisulLog::RetornoInserePreSMP2::staticClassInfo())->ns,
              dataContract(u"ApisulLog.Negocio.Integracao.Modelo.Retorno"));
    EXPECT_EQ(types().entryFor(ApisulLog::SMPModeloIntegracao2::staticClassInfo())->ns,
              dataContract(u"ApisulLog.Integracao.Modelo"));
}

TEST_F(DataContracts, ArrayPropertiesHaveTheirItemNames) {
    // Every array property of the freight, risk-management and payment units has its item name.
    const QStringList withItemNames = {"WSCargas",      "WSNFe",     "WSCTe",     "WSMDFe",
                                       "ApisulLogProd", "ApisulLog", "WS_PamCard"};
    int checked = 0;
    for (const contracts::UnitDecl& unit : units()) {
        if (!withItemNames.contains(unit.name)) continue;
        for (const contracts::TypeDecl& t : unit.types) {
            if (t.type->kind() != soap::TypeKind::Class) continue;
            // Own properties are enough, since an inherited array gets its check at the class that
            // declares it. Arrays of objects and arrays of plain values both count, such as
            // NotasFiscais and Lacres.
            for (const soap::PropertyInfo& p : static_cast<const soap::ClassInfo*>(t.type)->ownProperties()) {
                if (p.kind != soap::ValueKind::ObjectArray && p.kind != soap::ValueKind::ValueArray) continue;
                ++checked;
                EXPECT_TRUE(types().externalPropName(*t.type, p.name).startsWith("[ArrayItemName=\""))
                    << qPrintable(unit.name + "." + t.type->name() + "." + p.name);
            }
        }
    }
    EXPECT_GT(checked, 0);
    const soap::TypeInfo& carga = WSCargas::CargaIntegracao2::staticClassInfo();
    EXPECT_EQ(types().externalPropName(carga, u"NotasFiscais"),
              QStringLiteral("[ArrayItemName=\"NotaFiscal\"]"));
    EXPECT_EQ(types().externalPropName(carga, u"Lacres"), QStringLiteral("[ArrayItemName=\"string\"]"));
    EXPECT_EQ(types().externalPropName(WS_PamCard::requestTO::staticClassInfo(), u"fields"),
              QStringLiteral("[ArrayItemName=\"fields\"]"));
    // The route-monitoring trip's deliveries and their invoices have none.
    EXPECT_TRUE(
        types().externalPropName(WSIntegracaoRavex::Viagem::staticClassInfo(), u"Entregas").isEmpty());
    EXPECT_TRUE(
        types().externalPropName(WSIntegracaoRavex::Entrega::staticClassInfo(), u"NotasFiscais").isEmpty());
}

TEST_F(DataContracts, EnumerationsStreamBodiesArraysAndAliases) {
    const soap::RemotableTypeEntry* tipo = types().entryFor(WSCTe::TipoDocumentoRetorno_TypeInfo());
    ASSERT_NE(tipo, nullptr);
    EXPECT_TRUE(tipo->externalName.isEmpty());
    EXPECT_EQ(tipo->ns, dataContract(u"Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    EXPECT_EQ(WSCTe::TipoDocumentoRetorno_TypeInfo().values(),
              QStringList({"Nenhum", "PDF", "XML", "Todos"}));
    EXPECT_EQ(int(WSCTe::TipoDocumentoRetorno::Todos), 3);

    for (const soap::EnumTypeInfo* unidade :
         {&WSCargas::UnidadeMedida2_TypeInfo(), &WSCTe::UnidadeMedida2_TypeInfo()}) {
        const soap::RemotableTypeEntry* e = types().entryFor(*unidade);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name, QStringLiteral("UnidadeMedida2"));
        EXPECT_EQ(e->externalName, QStringLiteral("UnidadeMedida"));
        EXPECT_EQ(unidade->values(), QStringList({"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}));
    }

    const QList<const soap::RemotableTypeEntry*> streams = types().entriesNamed(u"StreamBody");
    ASSERT_EQ(streams.size(), 3);
    for (const soap::RemotableTypeEntry* s : streams) {
        EXPECT_EQ(s->type->kind(), soap::TypeKind::Bytes);
        EXPECT_EQ(s->ns, contracts::ns::message());
    }
    for (const soap::TypeInfo* a : {&WSCargas::ArrayOfint_TypeInfo(), &WSCargas::ArrayOfstring_TypeInfo(),
                                    &WSCargas::ArrayOfanyType_TypeInfo(), &WSCTe::ArrayOfstring_TypeInfo()}) {
        EXPECT_EQ(types().entryFor(*a)->ns, contracts::ns::serializationArrays()) << qPrintable(a->name());
    }
    for (const soap::TypeInfo* alias : {&InvoiceCareServices1::ObterDadosNFeResult_TypeInfo(),
                                        &InvoiceCareServices1::ObterListagemNFeResult_TypeInfo()}) {
        const soap::RemotableTypeEntry* e = types().entryFor(*alias);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type->kind(), soap::TypeKind::Alias);
        EXPECT_EQ(e->ns, contracts::ns::tempuri());
    }
    const soap::RemotableTypeEntry* cep = types().entryFor(WS_CEP::CepStructArray_TypeInfo());
    ASSERT_NE(cep, nullptr);
    EXPECT_EQ(cep->ns, QStringLiteral("urn:ActionWebService"));
    EXPECT_EQ(types().entryFor(WS_MDE::NFeStruct::staticClassInfo())->ns, QStringLiteral("urn:U_SDM"));
    const contracts::ServiceSettings settings = contracts::ServiceSettings::load();
    // These two namespaces come from the service settings, so the expected values are read from
    // there as well; a literal would fail once the configuration changed them.
    EXPECT_EQ(types().entryFor(WS_PamCard::responseTO_TypeInfo())->ns, settings.pamCardNamespace);
    EXPECT_EQ(types().entryFor(WSIntegracaoRavex::Retorno2::staticClassInfo())->ns, settings.ravexNamespace);
    EXPECT_EQ(types().entryFor(WSIntegracaoRavex::Retorno2::staticClassInfo())->externalName,
              QStringLiteral("Retorno"));
}

}  // namespace
