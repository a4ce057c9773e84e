#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace soap {

// The identity of an invokable (service) interface. Identity is the object's address: two units
// may declare interfaces of the same name, and each gets its own entry.
struct InterfaceInfo {
    QString name;
    QString unitName;
    QString parentName = QStringLiteral("IInvokable");
};

// Options of an interface's calls; without ioDocument an interface is RPC style.
enum InvokeOption : unsigned {
    ioDefault = 0x0,
    ioDocument = 0x1,
    ioLiteral = 0x2,
    ioSOAP12 = 0x4,
};

struct ParamEntry {
    QString name;
    QString externalName;  // empty: the same as name
    QString options;       // attribute list such as [Namespace="..."]
    unsigned flags = 0;    // soap::ElementFlag bits
};

struct MethodEntry {
    QString name;
    QString externalName;   // empty: the same as name
    QString returnOptions;  // attribute list such as [ReturnName="...Result"]
    unsigned flags = 0;
    QList<ParamEntry> params;
};

struct InterfaceEntry {
    const InterfaceInfo* intf = nullptr;
    QString name;
    QString targetNamespace;
    QString wsdlEncoding;
    QString documentation;
    QString externalName;
    // Pattern of the SOAPAction header; %operationName% stands for the operation called.
    QString defaultSoapAction;
    unsigned invokeOptions = ioDefault;
    QList<MethodEntry> methods;
};

// What the SOAP runtime knows about each service interface: namespace, encoding, SOAP action,
// style, and per operation how its result and parameters are written. Entries live as long as the
// registry; nothing is ever unregistered.
class InvokableRegistry {
  public:
    // Registering an interface that is already registered changes nothing.
    void registerInterface(const InterfaceInfo& intf, const QString& targetNamespace,
                           const QString& wsdlEncoding, const QString& documentation = QString(),
                           const QString& externalName = QString());
    // The calls below return false, and change nothing, for an interface that is not registered.
    bool registerDefaultSOAPAction(const InterfaceInfo& intf, const QString& action);
    // Adds the options to those the interface has.
    bool registerInvokeOptions(const InterfaceInfo& intf, unsigned options);
    // Adds a method entry, or updates the one whose name matches without regard to case.
    bool registerMethodInfo(const InterfaceInfo& intf, const QString& method, const QString& externalName,
                            const QString& returnOptions, unsigned flags);
    // Adds a parameter entry under the method (adding the method entry if it has none yet). A
    // parameter registered again keeps one entry: its flags are ORed with the new ones and its
    // options are replaced.
    bool registerParamInfo(const InterfaceInfo& intf, const QString& method, const QString& param,
                           const QString& externalName, const QString& options, unsigned flags);

    // Every interface entry, in registration order.
    const QList<InterfaceEntry>& interfaces() const { return m_interfaces; }
    const InterfaceEntry* interfaceEntry(const InterfaceInfo& intf) const;
    QList<const InterfaceEntry*> interfacesNamed(QStringView name) const;
    // The method of that name, matched without regard to case.
    const MethodEntry* methodEntry(const InterfaceInfo& intf, QStringView method) const;
    const ParamEntry* paramEntry(const InterfaceInfo& intf, QStringView method, QStringView param) const;
    int methodCount() const;
    int paramCount() const;

  private:
    InterfaceEntry* find(const InterfaceInfo& intf);
    MethodEntry& methodFor(InterfaceEntry& entry, const QString& method);

    QList<InterfaceEntry> m_interfaces;
};

// The process-wide registry.
InvokableRegistry& invRegistry();

}  // namespace soap
