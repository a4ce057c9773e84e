/*
 * Keeps, in memory, a list of service interfaces, each with its methods and their parameters,
 * filled by the register calls and read by the lookups. An interface has to be registered before
 * anything can be attached to it, whereas a method entry appears the first time it is mentioned.
 * Interfaces are matched by address, methods by name without regard to case, and parameters by
 * exact name. Lookups scan the lists and return pointers into them, so a pointer should not be
 * kept across a later registration.
 */
#include "platform/soap/invokable_registry.h"

namespace soap {

namespace {

MethodEntry* findMethod(QList<MethodEntry>& methods, QStringView name) {
    for (MethodEntry& m : methods) {
        if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
    }
    return nullptr;
}

}  // namespace

InterfaceEntry* InvokableRegistry::find(const InterfaceInfo& intf) {
    for (InterfaceEntry& e : m_interfaces) {
        if (e.intf == &intf) return &e;
    }
    return nullptr;
}

// Returns null for an interface that was not registered, even if another of the same name was.
const InterfaceEntry* InvokableRegistry::interfaceEntry(const InterfaceInfo& intf) const {
    for (const InterfaceEntry& e : m_interfaces) {
        if (e.intf == &intf) return &e;
    }
    return nullptr;
}

void InvokableRegistry::registerInterface(const InterfaceInfo& intf, const QString& targetNamespace,
                                          const QString& wsdlEncoding, const QString& documentation,
                                          const QString& externalName) {
    if (find(intf)) return;
    InterfaceEntry entry;
    // Only the address is kept, so the InterfaceInfo must outlive the registry; the name is copied
    // at this moment.
    entry.intf = &intf;
    entry.name = intf.name;
    entry.targetNamespace = targetNamespace;
    entry.wsdlEncoding = wsdlEncoding;
    entry.documentation = documentation;
    entry.externalName = externalName;
    m_interfaces.append(entry);
}

bool InvokableRegistry::registerDefaultSOAPAction(const InterfaceInfo& intf, const QString& action) {
    InterfaceEntry* entry = find(intf);
    if (!entry) return false;
    // The last action registered wins, unlike the options below, which add up.
    entry->defaultSoapAction = action;
    return true;
}

bool InvokableRegistry::registerInvokeOptions(const InterfaceInfo& intf, unsigned options) {
    InterfaceEntry* entry = find(intf);
    if (!entry) return false;
    // Options can be added but not taken away: ioDocument (0x1) and then ioLiteral (0x2) give 0x3.
    entry->invokeOptions |= options;
    return true;
}

// A new entry keeps the spelling it was first given; later calls in another case find it and leave
// the name alone. The reference holds only until another method is added to the interface.
MethodEntry& InvokableRegistry::methodFor(InterfaceEntry& entry, const QString& method) {
    if (MethodEntry* m = findMethod(entry.methods, method)) return *m;
    MethodEntry added;
    added.name = method;
    entry.methods.append(added);
    return entry.methods.last();
}

bool InvokableRegistry::registerMethodInfo(const InterfaceInfo& intf, const QString& method,
                                           const QString& externalName, const QString& returnOptions,
                                           unsigned flags) {
    InterfaceEntry* entry = find(intf);
    if (!entry) return false;
    MethodEntry& m = methodFor(*entry, method);
    // Overwrites these three fields, flags included, and leaves the parameters, so a method's
    // parameters may be registered before or after this call.
    m.externalName = externalName;
    m.returnOptions = returnOptions;
    m.flags = flags;
    return true;
}

bool InvokableRegistry::registerParamInfo(const InterfaceInfo& intf, const QString& method,
                                          const QString& param, const QString& externalName,
                                          const QString& options, unsigned flags) {
    InterfaceEntry* entry = find(intf);
    if (!entry) return false;
    MethodEntry& m = methodFor(*entry, method);
    for (ParamEntry& p : m.params) {
        // Here case matters, so "Id" and "id" are two parameters. On a repeat the first external
        // name stays; flags 0x1 and then 0x4 leave 0x5.
        if (p.name == param) {
            p.flags |= flags;
            p.options = options;
            return true;
        }
    }
    m.params.append(ParamEntry{param, externalName, options, flags});
    return true;
}

// Returns a list because interfaces of different units may share a name; it is empty when none
// matches. The comparison is case-sensitive.
QList<const InterfaceEntry*> InvokableRegistry::interfacesNamed(QStringView name) const {
    QList<const InterfaceEntry*> found;
    for (const InterfaceEntry& e : m_interfaces) {
        if (e.name == name) found.append(&e);
    }
    return found;
}

const MethodEntry* InvokableRegistry::methodEntry(const InterfaceInfo& intf, QStringView method) const {
    const InterfaceEntry* entry = interfaceEntry(intf);
    if (!entry) return nullptr;
    for (const MethodEntry& m : entry->methods) {
        if (m.name.compare(method, Qt::CaseInsensitive) == 0) return &m;
    }
    return nullptr;
}

// Null when the interface, the method or the parameter is unknown; the result does not tell which.
const ParamEntry* InvokableRegistry::paramEntry(const InterfaceInfo& intf, QStringView method,
                                                QStringView param) const {
    const MethodEntry* m = methodEntry(intf, method);
    if (!m) return nullptr;
    for (const ParamEntry& p : m->params) {
        if (p.name == param) return &p;
    }
    return nullptr;
}

// Includes methods that exist only because a parameter was registered under them.
int InvokableRegistry::methodCount() const {
    int count = 0;
    for (const InterfaceEntry& e : m_interfaces) count += int(e.methods.size());
    return count;
}

int InvokableRegistry::paramCount() const {
    int count = 0;
    for (const InterfaceEntry& e : m_interfaces) {
        for (const MethodEntry& m : e.methods) count += int(m.params.size());
    }
    return count;
}

InvokableRegistry& invRegistry() {
    // Built on the first call, so code that registers interfaces during static initialisation
    // finds it ready whatever the order of the units.
    static InvokableRegistry registry;
    return registry;
}

}  // namespace soap
