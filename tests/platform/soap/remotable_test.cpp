#include <gtest/gtest.h>

#include <vector>

#include "platform/soap/remotable_class.h"

namespace fx {

#define Folha_PROPS(P) P(QString, Nome, soap::IS_OPTN | soap::IS_NLBL)
DM_SOAP_CLASS(Folha, soap::TRemotable, Folha_PROPS)
DM_SOAP_ELEMENT(FolhaElemento, Folha)

DM_SOAP_ENUM(Cor, Azul, Verde, M3_ST)

#define No_PROPS(P)                                           \
    P(QList<Folha*>, Alfa, soap::IS_OPTN | soap::IS_NLBL)     \
    P(Folha*, Beta, soap::IS_OPTN | soap::IS_NLBL)            \
    P(soap::TXSDecimal*, Valor, soap::IS_OPTN)                \
    P(QList<Folha*>, Gama, soap::IS_OPTN | soap::IS_NLBL)     \
    P(qint32, Codigo, 0)                                      \
    P(soap::TXSDateTime*, Data, soap::IS_OPTN)                \
    P(QList<QString>, Rotulos, soap::IS_OPTN | soap::IS_NLBL) \
    P(bool, Ativo, soap::IS_OPTN)                             \
    P(Cor, Tom, soap::IS_OPTN)                                \
    P(qint64, Grande, soap::IS_OPTN)
DM_SOAP_CLASS(No, soap::TRemotable, No_PROPS)

#define NoFilho_PROPS(P) P(QList<Folha*>, Delta, soap::IS_OPTN | soap::IS_NLBL) P(Folha*, Epsilon, 0)
DM_SOAP_CLASS(NoFilho, No, NoFilho_PROPS)

}  // namespace fx

namespace {

std::vector<const soap::TRemotable*>* g_destroyed = nullptr;
void recordDestruction(const soap::TRemotable* obj) {
    if (g_destroyed) g_destroyed->push_back(obj);
}

// Records the order in which remotable instances are destroyed while it lives.
class DestructionLog {
  public:
    DestructionLog() {
        g_destroyed = &order;
        previous = soap::TRemotable::setDestructionObserver(&recordDestruction);
    }
    ~DestructionLog() {
        soap::TRemotable::setDestructionObserver(previous);
        g_destroyed = nullptr;
    }
    std::vector<const soap::TRemotable*> order;

  private:
    soap::TRemotable::DestructionObserver previous = nullptr;
};

TEST(RemotablePattern, NewInstanceHasNoOptionalElementSpecified) {
    fx::No no;
    for (const soap::PropertyInfo& p : no.classInfo().properties()) {
        const bool optional = (p.flags & soap::IS_OPTN) != 0;
        EXPECT_EQ(no.isStored(p.name), !optional) << qPrintable(p.name);
    }
    EXPECT_FALSE(no.Ativo_Specified());
    EXPECT_TRUE(no.Codigo_Specified());
    EXPECT_FALSE(no.isStored(u"NaoExiste"));
    // Every field starts zero, empty or nil.
    EXPECT_TRUE(no.Alfa().isEmpty());
    EXPECT_EQ(no.Beta(), nullptr);
    EXPECT_EQ(no.Valor(), nullptr);
    EXPECT_EQ(no.Codigo(), 0);
    EXPECT_FALSE(no.Ativo());
    EXPECT_EQ(no.Tom(), fx::Cor::Azul);
}

TEST(RemotablePattern, AssigningTheDefaultValueMarksTheElementSpecified) {
    fx::No no;
    no.SetAtivo(false);
    no.SetTom(fx::Cor::Azul);
    no.SetGrande(0);
    no.SetRotulos({});
    no.SetAlfa({});
    no.SetBeta(nullptr);
    for (const char* name : {"Ativo", "Tom", "Grande", "Rotulos", "Alfa", "Beta"}) {
        EXPECT_TRUE(no.isStored(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"Gama", "Valor", "Data"}) {
        EXPECT_FALSE(no.isStored(QString::fromLatin1(name))) << name;
    }
    fx::Folha folha;
    folha.SetNome(QString());
    EXPECT_TRUE(folha.Nome_Specified());
    EXPECT_TRUE(folha.Nome().isEmpty());
}

TEST(RemotablePattern, InheritedAndOwnElementsAreBothKnown) {
    fx::NoFilho filho;
    EXPECT_FALSE(filho.isStored(u"Alfa"));
    EXPECT_TRUE(filho.isStored(u"Epsilon"));
    filho.SetDelta({});
    filho.SetGama({});
    EXPECT_TRUE(filho.isStored(u"Delta"));
    EXPECT_TRUE(filho.isStored(u"Gama"));
}

TEST(RemotablePattern, ClassInfoListsElementsInFieldOrderWithFlagsAndKinds) {
    const soap::ClassInfo& info = fx::NoFilho::staticClassInfo();
    EXPECT_EQ(info.name(), QStringLiteral("NoFilho"));
    EXPECT_EQ(info.parent(), &fx::No::staticClassInfo());
    EXPECT_TRUE(info.inheritsFrom(soap::TRemotable::staticClassInfo()));
    const QList<soap::PropertyInfo> props = info.properties();
    QStringList names;
    for (const auto& p : props) names << p.name;
    EXPECT_EQ(names, QStringList({"Alfa", "Beta", "Valor", "Gama", "Codigo", "Data", "Rotulos", "Ativo",
                                  "Tom", "Grande", "Delta", "Epsilon"}));
    struct Expect {
        const char* name;
        soap::ValueKind kind;
        unsigned flags;
    };
    const Expect table[] = {
        {"Alfa", soap::ValueKind::ObjectArray, 5}, {"Beta", soap::ValueKind::Object, 5},
        {"Valor", soap::ValueKind::Decimal, 1},    {"Codigo", soap::ValueKind::Int32, 0},
        {"Data", soap::ValueKind::DateTime, 1},    {"Rotulos", soap::ValueKind::ValueArray, 5},
        {"Ativo", soap::ValueKind::Boolean, 1},    {"Tom", soap::ValueKind::Enumeration, 1},
        {"Grande", soap::ValueKind::Int64, 1},     {"Epsilon", soap::ValueKind::Object, 0},
    };
    for (const Expect& e : table) {
        const soap::PropertyInfo* p = info.property(QString::fromLatin1(e.name));
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->kind, e.kind) << e.name;
        EXPECT_EQ(p->flags, e.flags) << e.name;
    }
    EXPECT_EQ(info.property(u"Nome"), nullptr);
}

TEST(RemotablePattern, ElementClassAddsNothingAndIsItsOwnType) {
    const soap::ClassInfo& info = fx::FolhaElemento::staticClassInfo();
    EXPECT_EQ(info.parent(), &fx::Folha::staticClassInfo());
    EXPECT_TRUE(info.ownProperties().isEmpty());
    EXPECT_EQ(info.properties().size(), 1);
    soap::TRemotable* made = info.create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->classInfo(), &info);
    EXPECT_NE(dynamic_cast<fx::Folha*>(made), nullptr);
    delete made;
}

TEST(RemotablePattern, EnumerationKeepsItsValueNames) {
    EXPECT_EQ(fx::Cor_TypeInfo().values(), QStringList({"Azul", "Verde", "M3_ST"}));
    EXPECT_EQ(fx::Cor_TypeInfo().kind(), soap::TypeKind::Enumeration);
    EXPECT_EQ(sizeof(fx::Cor), 1u);
}

TEST(RemotablePattern, DestructionFreesArraysThenObjectsThenTheInstanceSkippingNilSlots) {
    const int before = soap::TRemotable::liveInstances();
    auto* filho = new fx::NoFilho;
    auto* a1 = new fx::Folha;
    auto* a2 = new fx::Folha;
    auto* g1 = new fx::Folha;
    auto* d1 = new fx::Folha;
    auto* beta = new fx::Folha;
    auto* eps = new fx::Folha;
    auto* valor = new soap::TXSDecimal;
    auto* data = new soap::TXSDateTime;
    filho->SetAlfa({a1, nullptr, a2});
    filho->SetGama({nullptr, g1, nullptr});
    filho->SetDelta({nullptr, d1});
    filho->SetBeta(beta);
    filho->SetValor(valor);
    filho->SetData(data);
    filho->SetEpsilon(eps);
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 9);

    DestructionLog log;
    delete filho;
    // The derived class's own arrays and objects go first, then the base class's, each in
    // property order; the instance itself is last.
    const std::vector<const soap::TRemotable*> expected = {d1, eps, a1, a2, g1, beta, valor, data, filho};
    EXPECT_EQ(log.order, expected);
    EXPECT_EQ(soap::TRemotable::liveInstances(), before);
}

TEST(RemotablePattern, SettersDoNotFreeTheValueTheyReplace) {
    const int before = soap::TRemotable::liveInstances();
    auto* no = new fx::No;
    auto* primeira = new fx::Folha;
    auto* segunda = new fx::Folha;
    auto* velha = new fx::Folha;
    no->SetBeta(primeira);
    no->SetBeta(segunda);
    no->SetAlfa({velha});
    no->SetAlfa({});
    EXPECT_EQ(no->Beta(), segunda);
    {
        DestructionLog log;
        delete no;
        const std::vector<const soap::TRemotable*> expected = {segunda, no};
        EXPECT_EQ(log.order, expected);
    }
    // The replaced objects are still alive and belong to the caller.
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 2);
    primeira->SetNome(QStringLiteral("ainda viva"));
    EXPECT_EQ(primeira->Nome(), QStringLiteral("ainda viva"));
    delete primeira;
    delete velha;
    EXPECT_EQ(soap::TRemotable::liveInstances(), before);
}

TEST(XSDecimal, KeepsExactTextAndRefusesWhatIsNotADecimal) {
    soap::TXSDecimal d;
    EXPECT_EQ(d.NativeToXS(), QStringLiteral("0"));
    struct Case {
        const char* text;
        bool ok;
        const char* stored;
    };
    const Case cases[] = {
        {"123.4500", true, "123.4500"},
        {" -0.1 ", true, "-0.1"},
        {"+7", true, "+7"},
        {".5", true, ".5"},
        {"12345678901234567890.123456789", true, "12345678901234567890.123456789"},
        {"1,5", false, nullptr},
        {"1e3", false, nullptr},
        {"", false, nullptr},
        {"-", false, nullptr},
        {"1.2.3", false, nullptr},
        {".", false, nullptr},
    };
    QString last = d.NativeToXS();
    for (const Case& c : cases) {
        EXPECT_EQ(d.XSToNative(QString::fromLatin1(c.text)), c.ok) << c.text;
        if (c.ok) last = QString::fromLatin1(c.stored);
        EXPECT_EQ(d.NativeToXS(), last) << c.text;
    }
}

TEST(XSDateTime, ReadsAndWritesIsoTextWithOffset) {
    soap::TXSDateTime dt;
    EXPECT_TRUE(dt.NativeToXS().isEmpty());
    ASSERT_TRUE(dt.XSToNative(QStringLiteral("2024-02-29T13:45:10-03:00")));
    EXPECT_EQ(dt.AsDateTime().offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(dt.AsDateTime().date(), QDate(2024, 2, 29));
    EXPECT_EQ(dt.NativeToXS(), QStringLiteral("2024-02-29T13:45:10-03:00"));
    EXPECT_TRUE(dt.XSToNative(QStringLiteral("2024-01-01T00:00:00.250Z")));
    EXPECT_EQ(dt.AsDateTime().time().msec(), 250);
    EXPECT_EQ(dt.NativeToXS(), QStringLiteral("2024-01-01T00:00:00.250Z"));
    // Refused texts keep the previous value.
    for (const char* bad : {"2024-01-01", "2024-13-01T00:00:00", "ontem", ""}) {
        EXPECT_FALSE(dt.XSToNative(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(dt.AsDateTime().time().msec(), 250) << bad;
    }
}

}  // namespace
