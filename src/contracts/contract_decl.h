#pragma once

// The declarative form of a contract unit: tables of interfaces, operations, types and array item
// names that the registration walks (registration.h). Adding an operation from a service's
// published contract is one line in its interface's operation table.

#include <QList>
#include <QString>
#include <span>

namespace soap {
class TypeInfo;
struct InterfaceInfo;
}  // namespace soap

namespace contracts {

// One operation as the service's contract declares it.
//  - params: "name: type" pairs separated by commas, in declaration order. A parameter passed
//    back is prefixed "var " or "out "; a value type the contract allows to be nil ends in "?".
//    Types are string, int, short, long, byte, boolean, decimal, dateTime, double, variant, or a
//    type of the unit's type table. "" means no parameters; nullptr means the list is not
//    transcribed here (it comes from the service's published contract).
//  - result: the result type; "" for an operation without result; nullptr when not transcribed.
struct OperationDecl {
    const char* name = nullptr;
    const char* params = nullptr;
    const char* result = nullptr;
};

// How an interface describes its operations to the invocation registry.
enum class OperationInfo {
    None,   // interface entry only
    Wcf,    // WCF document/literal: results nillable, parameters by kind of type
    JaxWs,  // unqualified document/literal (the freight-payment service)
};

struct InterfaceDecl {
    const soap::InterfaceInfo* intf = nullptr;
    QString targetNamespace;
    QString soapAction;  // default SOAP action pattern; empty for none
    bool document = false;
    QString wsdlEncoding;  // empty for none
    OperationInfo operationInfo = OperationInfo::None;
    // Wcf: namespace of the result part when the operation's result type is not transcribed.
    QString resultNamespace;
    std::span<const OperationDecl> operations;
};

// A registered type of the unit: a class, array type, enumeration, byte array or alias.
struct TypeDecl {
    const soap::TypeInfo* type = nullptr;
    QString ns;
    QString xmlName;   // the schema's name; empty when it is the type's own name
    QString itemName;  // array types: the element name of each item

    QString schemaName() const;
};

// The element name of the items of an array property.
struct ItemNameDecl {
    const soap::TypeInfo* cls = nullptr;
    QString property;
    QString itemName;
};

struct UnitDecl {
    QString name;
    QList<InterfaceDecl> interfaces;  // in declaration order
    QList<TypeDecl> types;            // in declaration order
    QList<ItemNameDecl> itemNames;
};

// Table-line helpers.
template <class C>
TypeDecl cls(const QString& ns, const QString& xmlName = QString()) {
    return TypeDecl{&C::staticClassInfo(), ns, xmlName, QString()};
}
TypeDecl other(const soap::TypeInfo& type, const QString& ns, const QString& xmlName = QString());
TypeDecl array(const soap::TypeInfo& type, const QString& ns, const QString& itemName,
               const QString& xmlName = QString());
// A WCF service interface under the .NET default namespace: document style, "utf-8", SOAP action
// <namespace><interface>/%operationName%, method and parameter entries by the WCF rules.
InterfaceDecl wcfInterface(const soap::InterfaceInfo& intf, const QString& resultNamespace,
                           std::span<const OperationDecl> operations);
template <class C>
ItemNameDecl items(const QString& property, const QString& itemName) {
    return ItemNameDecl{&C::staticClassInfo(), property, itemName};
}

}  // namespace contracts
