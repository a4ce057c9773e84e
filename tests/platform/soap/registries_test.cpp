#include <gtest/gtest.h>

#include "platform/soap/invokable_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotable_type_registry.h"

namespace {

const soap::InterfaceInfo kPedidos{QStringLiteral("IPedidos"), QStringLiteral("UnitA")};
const soap::InterfaceInfo kPedidosOutraUnidade{QStringLiteral("IPedidos"), QStringLiteral("UnitB")};
const soap::InterfaceInfo kNuncaRegistrada{QStringLiteral("INada"), QStringLiteral("UnitA")};

TEST(InvokableRegistry, InterfaceEntryKeepsWhatWasRegisteredFirst) {
    soap::InvokableRegistry reg;
    reg.registerInterface(kPedidos, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    reg.registerInterface(kPedidos, QStringLiteral("urn:outro"), QStringLiteral("ISO-8859-1"));
    ASSERT_EQ(reg.interfaces().size(), 1);
    const soap::InterfaceEntry* e = reg.interfaceEntry(kPedidos);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, QStringLiteral("IPedidos"));
    EXPECT_EQ(e->targetNamespace, QStringLiteral("urn:a"));
    EXPECT_EQ(e->wsdlEncoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(e->documentation.isEmpty());
    EXPECT_TRUE(e->externalName.isEmpty());
    EXPECT_EQ(e->invokeOptions, soap::ioDefault);
}

TEST(InvokableRegistry, InterfacesOfTheSameNameInTwoUnitsAreTwoEntries) {
    soap::InvokableRegistry reg;
    reg.registerInterface(kPedidos, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    reg.registerInterface(kPedidosOutraUnidade, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    EXPECT_EQ(reg.interfacesNamed(u"IPedidos").size(), 2);
    reg.registerMethodInfo(kPedidos, QStringLiteral("Buscar"), QString(), QString(), 5);
    EXPECT_NE(reg.methodEntry(kPedidos, u"Buscar"), nullptr);
    EXPECT_EQ(reg.methodEntry(kPedidosOutraUnidade, u"Buscar"), nullptr);
}

TEST(InvokableRegistry, SoapActionAndInvokeOptions) {
    soap::InvokableRegistry reg;
    reg.registerInterface(kPedidos, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    EXPECT_TRUE(reg.registerDefaultSOAPAction(kPedidos, QStringLiteral("urn:a#%operationName%")));
    EXPECT_TRUE(reg.registerInvokeOptions(kPedidos, soap::ioDocument));
    EXPECT_TRUE(reg.registerInvokeOptions(kPedidos, soap::ioLiteral));
    const soap::InterfaceEntry* e = reg.interfaceEntry(kPedidos);
    EXPECT_EQ(e->defaultSoapAction, QStringLiteral("urn:a#%operationName%"));
    EXPECT_EQ(e->invokeOptions, unsigned(soap::ioDocument | soap::ioLiteral));
}

TEST(InvokableRegistry, MethodsAreMatchedWithoutRegardToCase) {
    soap::InvokableRegistry reg;
    reg.registerInterface(kPedidos, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    reg.registerMethodInfo(kPedidos, QStringLiteral("BuscarPedido"), QString(),
                           QStringLiteral("[ReturnName=\"BuscarPedidoResult\"]"), 5);
    reg.registerMethodInfo(kPedidos, QStringLiteral("BUSCARPEDIDO"), QString(),
                           QStringLiteral("[ReturnName=\"x\"]"), 1);
    ASSERT_EQ(reg.methodCount(), 1);
    const soap::MethodEntry* m = reg.methodEntry(kPedidos, u"buscarpedido");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, QStringLiteral("BuscarPedido"));
    EXPECT_EQ(m->returnOptions, QStringLiteral("[ReturnName=\"x\"]"));
    EXPECT_EQ(m->flags, 1u);
}

TEST(InvokableRegistry, RegisteringAParameterAgainOrsFlagsAndReplacesOptions) {
    soap::InvokableRegistry reg;
    reg.registerInterface(kPedidos, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    reg.registerMethodInfo(kPedidos, QStringLiteral("Buscar"), QString(), QString(), 5);
    reg.registerParamInfo(kPedidos, QStringLiteral("Buscar"), QStringLiteral("filtro"), QString(),
                          QStringLiteral("[Namespace=\"urn:1\"]"), soap::IS_NLBL);
    reg.registerParamInfo(kPedidos, QStringLiteral("buscar"), QStringLiteral("filtro"), QString(),
                          QStringLiteral("[Namespace=\"urn:2\"]"), soap::IS_OPTN | soap::IS_UNQL);
    EXPECT_EQ(reg.paramCount(), 1);
    const soap::ParamEntry* p = reg.paramEntry(kPedidos, u"Buscar", u"filtro");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->flags, unsigned(soap::IS_NLBL | soap::IS_OPTN | soap::IS_UNQL));
    EXPECT_EQ(p->options, QStringLiteral("[Namespace=\"urn:2\"]"));
}

TEST(InvokableRegistry, ParametersKeepTheirOrderAndAMethodIsAddedWhenMissing) {
    soap::InvokableRegistry reg;
    reg.registerInterface(kPedidos, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    reg.registerParamInfo(kPedidos, QStringLiteral("Salvar"), QStringLiteral("b"), QString(), QString(), 4);
    reg.registerParamInfo(kPedidos, QStringLiteral("Salvar"), QStringLiteral("a"), QString(), QString(), 0);
    const soap::MethodEntry* m = reg.methodEntry(kPedidos, u"Salvar");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->params.size(), 2);
    EXPECT_EQ(m->params[0].name, QStringLiteral("b"));
    EXPECT_EQ(m->params[1].name, QStringLiteral("a"));
}

TEST(InvokableRegistry, NothingIsRecordedForAnUnregisteredInterface) {
    soap::InvokableRegistry reg;
    EXPECT_FALSE(reg.registerDefaultSOAPAction(kNuncaRegistrada, QStringLiteral("x")));
    EXPECT_FALSE(reg.registerInvokeOptions(kNuncaRegistrada, soap::ioDocument));
    EXPECT_FALSE(reg.registerMethodInfo(kNuncaRegistrada, QStringLiteral("M"), QString(), QString(), 5));
    EXPECT_FALSE(reg.registerParamInfo(kNuncaRegistrada, QStringLiteral("M"), QStringLiteral("p"), QString(),
                                       QString(), 4));
    EXPECT_TRUE(reg.interfaces().isEmpty());
    EXPECT_EQ(reg.methodEntry(kNuncaRegistrada, u"M"), nullptr);
}

TEST(InvokableRegistry, ProcessWideInstanceIsOne) {
    EXPECT_EQ(&soap::invRegistry(), &soap::invRegistry());
}

TEST(RemotableTypeRegistry, SameTypeUnderSameNameIsOneEntry) {
    soap::RemotableTypeRegistry reg;
    const soap::TypeInfo lista(soap::TypeKind::Array, QStringLiteral("ArrayOfPedido2"));
    EXPECT_TRUE(reg.registerXSInfo(lista, QStringLiteral("urn:a"), QStringLiteral("ArrayOfPedido2"),
                                   QStringLiteral("ArrayOfPedido")));
    EXPECT_FALSE(reg.registerXSInfo(lista, QStringLiteral("urn:b"), QStringLiteral("ArrayOfPedido2")));
    ASSERT_EQ(reg.entries().size(), 1);
    EXPECT_EQ(reg.entries()[0].ns, QStringLiteral("urn:a"));
    EXPECT_EQ(reg.entries()[0].xmlName(), QStringLiteral("ArrayOfPedido"));
    // The same type under another name is a second entry.
    EXPECT_TRUE(reg.registerXSInfo(lista, QStringLiteral("urn:a"), QStringLiteral("ArrayOfPedidoAntigo")));
    EXPECT_EQ(reg.entries().size(), 2);
}

TEST(RemotableTypeRegistry, DistinctTypesOfTheSameNameAreKeptApart) {
    soap::RemotableTypeRegistry reg;
    const soap::ClassInfo a(QStringLiteral("Retorno2"), &soap::TRemotable::staticClassInfo(), {}, nullptr);
    const soap::ClassInfo b(QStringLiteral("Retorno2"), &soap::TRemotable::staticClassInfo(), {}, nullptr);
    EXPECT_TRUE(reg.registerXSClass(a, QStringLiteral("urn:x"), QStringLiteral("Retorno2"),
                                    QStringLiteral("Retorno")));
    EXPECT_TRUE(reg.registerXSClass(b, QStringLiteral("urn:x"), QStringLiteral("Retorno2"),
                                    QStringLiteral("Retorno")));
    EXPECT_EQ(reg.entriesNamed(u"Retorno2").size(), 2);
    EXPECT_EQ(reg.entriesForXml(u"urn:x", u"Retorno").size(), 2);
    EXPECT_EQ(reg.entryFor(b)->type, &b);
    EXPECT_EQ(reg.count(soap::TypeKind::Class), 2);
    EXPECT_EQ(reg.count(soap::TypeKind::Array), 0);
    EXPECT_FALSE(reg.entries()[0].isScalar);
    EXPECT_EQ(reg.entries()[0].multiRef, soap::MultiRefOption::Default);
}

TEST(RemotableTypeRegistry, ExternalPropertyNamesAreReplacedNotDuplicated) {
    soap::RemotableTypeRegistry reg;
    const soap::ClassInfo carga(QStringLiteral("Carga2"), &soap::TRemotable::staticClassInfo(), {}, nullptr);
    reg.registerExternalPropName(carga, QStringLiteral("Lacres"), QStringLiteral("[ArrayItemName=\"x\"]"));
    reg.registerExternalPropName(carga, QStringLiteral("Lacres"),
                                 QStringLiteral("[ArrayItemName=\"string\"]"));
    EXPECT_EQ(reg.externalPropNames().size(), 1);
    EXPECT_EQ(reg.externalPropName(carga, u"Lacres"), QStringLiteral("[ArrayItemName=\"string\"]"));
    EXPECT_TRUE(reg.externalPropName(carga, u"Outro").isEmpty());
}

}  // namespace
