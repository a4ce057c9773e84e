#include "platform/soap/remotable_type_registry.h"

#include "platform/soap/remotable.h"

namespace soap {

bool RemotableTypeRegistry::add(const TypeInfo& type, const QString& ns, const QString& name,
                                const QString& externalName, bool isScalar, MultiRefOption multiRef) {
    for (const RemotableTypeEntry& e : m_entries) {
        if (e.type == &type && e.name == name) return false;
    }
    m_entries.append(RemotableTypeEntry{&type, ns, name, externalName, isScalar, multiRef});
    return true;
}

bool RemotableTypeRegistry::registerXSClass(const ClassInfo& cls, const QString& ns, const QString& name,
                                            const QString& externalName, bool isScalar,
                                            MultiRefOption multiRef) {
    return add(cls, ns, name, externalName, isScalar, multiRef);
}

bool RemotableTypeRegistry::registerXSInfo(const TypeInfo& type, const QString& ns, const QString& name,
                                           const QString& externalName) {
    return add(type, ns, name, externalName, false, MultiRefOption::Default);
}

void RemotableTypeRegistry::registerExternalPropName(const TypeInfo& type, const QString& property,
                                                     const QString& externalName) {
    for (ExternalPropName& p : m_propNames) {
        if (p.type == &type && p.property == property) {
            p.externalName = externalName;
            return;
        }
    }
    m_propNames.append(ExternalPropName{&type, property, externalName});
}

const RemotableTypeEntry* RemotableTypeRegistry::entryFor(const TypeInfo& type) const {
    for (const RemotableTypeEntry& e : m_entries) {
        if (e.type == &type) return &e;
    }
    return nullptr;
}

QList<const RemotableTypeEntry*> RemotableTypeRegistry::entriesNamed(QStringView name) const {
    QList<const RemotableTypeEntry*> found;
    for (const RemotableTypeEntry& e : m_entries) {
        if (e.name == name) found.append(&e);
    }
    return found;
}

QList<const RemotableTypeEntry*> RemotableTypeRegistry::entriesForXml(QStringView ns,
                                                                      QStringView xmlName) const {
    QList<const RemotableTypeEntry*> found;
    for (const RemotableTypeEntry& e : m_entries) {
        if (e.ns == ns && e.xmlName() == xmlName) found.append(&e);
    }
    return found;
}

QString RemotableTypeRegistry::externalPropName(const TypeInfo& type, QStringView property) const {
    for (const ExternalPropName& p : m_propNames) {
        if (p.type == &type && p.property == property) return p.externalName;
    }
    return QString();
}

int RemotableTypeRegistry::count(TypeKind kind) const {
    int n = 0;
    for (const RemotableTypeEntry& e : m_entries) {
        if (e.type->kind() == kind) ++n;
    }
    return n;
}

RemotableTypeRegistry& remTypeRegistry() {
    static RemotableTypeRegistry registry;
    return registry;
}

}  // namespace soap
