#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "platform/soap/type_info.h"

namespace soap {

class ClassInfo;

// How a class's instances may be shared in a message (multi-reference encoding).
enum class MultiRefOption { Default, Allow, Deny };

struct RemotableTypeEntry {
    const TypeInfo* type = nullptr;
    QString ns;            // namespace URI of the XML type
    QString name;          // name of the type in code
    QString externalName;  // XML name when it differs from name, else empty
    bool isScalar = false;
    MultiRefOption multiRef = MultiRefOption::Default;

    // The XML name the type is written under.
    QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
};

struct ExternalPropName {
    const TypeInfo* type = nullptr;
    QString property;
    QString externalName;  // for array properties, an attribute list like [ArrayItemName="..."]
};

// Maps the types that travel in SOAP messages to their XML names and namespaces. The registry keeps
// one entry per type and name: registering the same type under the same name again changes nothing.
class RemotableTypeRegistry {
  public:
    // Returns false when the entry existed already.
    bool registerXSClass(const ClassInfo& cls, const QString& ns, const QString& name,
                         const QString& externalName = QString(), bool isScalar = false,
                         MultiRefOption multiRef = MultiRefOption::Default);
    // Array types, enumerations, byte arrays and aliases. Returns false when the entry existed.
    bool registerXSInfo(const TypeInfo& type, const QString& ns, const QString& name,
                        const QString& externalName = QString());
    // The external name (or options text) of a property; registering it again replaces the text.
    void registerExternalPropName(const TypeInfo& type, const QString& property, const QString& externalName);

    // Every entry, in registration order.
    const QList<RemotableTypeEntry>& entries() const { return m_entries; }
    const QList<ExternalPropName>& externalPropNames() const { return m_propNames; }

    const RemotableTypeEntry* entryFor(const TypeInfo& type) const;
    QList<const RemotableTypeEntry*> entriesNamed(QStringView name) const;
    // Types written under that XML name in that namespace.
    QList<const RemotableTypeEntry*> entriesForXml(QStringView ns, QStringView xmlName) const;
    // Empty when nothing was registered for the property.
    QString externalPropName(const TypeInfo& type, QStringView property) const;
    int count(TypeKind kind) const;

  private:
    bool add(const TypeInfo& type, const QString& ns, const QString& name, const QString& externalName,
             bool isScalar, MultiRefOption multiRef);

    QList<RemotableTypeEntry> m_entries;
    QList<ExternalPropName> m_propNames;
};

// The process-wide registry.
RemotableTypeRegistry& remTypeRegistry();

}  // namespace soap
