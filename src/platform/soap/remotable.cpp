#include "platform/soap/remotable.h"

namespace soap {

namespace {
int g_liveInstances = 0;
TRemotable::DestructionObserver g_destructionObserver = nullptr;
}  // namespace

ClassInfo::ClassInfo(QString name, const ClassInfo* parent, QList<PropertyInfo> ownProperties,
                     Factory factory)
    : TypeInfo(TypeKind::Class, std::move(name)),
      m_parent(parent),
      m_ownProperties(std::move(ownProperties)),
      m_factory(factory) {}

QList<PropertyInfo> ClassInfo::properties() const {
    QList<PropertyInfo> all = m_parent ? m_parent->properties() : QList<PropertyInfo>();
    all.append(m_ownProperties);
    return all;
}

const PropertyInfo* ClassInfo::property(QStringView name) const {
    for (const ClassInfo* cls = this; cls; cls = cls->m_parent) {
        for (const PropertyInfo& prop : cls->m_ownProperties) {
            if (prop.name == name) return &prop;
        }
    }
    return nullptr;
}

bool ClassInfo::inheritsFrom(const ClassInfo& ancestor) const {
    for (const ClassInfo* cls = this; cls; cls = cls->m_parent) {
        if (cls == &ancestor) return true;
    }
    return false;
}

TRemotable::TRemotable() {
    ++g_liveInstances;
}

TRemotable::~TRemotable() {
    --g_liveInstances;
    if (g_destructionObserver) g_destructionObserver(this);
}

const ClassInfo& TRemotable::staticClassInfo() {
    static const ClassInfo info(QStringLiteral("TRemotable"), nullptr, {}, nullptr);
    return info;
}

bool TRemotable::isStored(QStringView) const {
    return false;
}

int TRemotable::liveInstances() {
    return g_liveInstances;
}

TRemotable::DestructionObserver TRemotable::setDestructionObserver(DestructionObserver observer) {
    DestructionObserver previous = g_destructionObserver;
    g_destructionObserver = observer;
    return previous;
}

}  // namespace soap
