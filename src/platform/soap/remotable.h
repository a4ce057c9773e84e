#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "platform/soap/type_info.h"

namespace soap {

// Flags of an element: of a data-contract property, and of a parameter in the invocation registry.
enum ElementFlag : unsigned {
    IS_OPTN = 0x1,   // optional: the element may be absent
    IS_UNBD = 0x2,   // unbounded: repeats without a wrapper element
    IS_NLBL = 0x4,   // nillable: may be sent empty with a nil mark
    IS_UNQL = 0x8,   // unqualified: the element name carries no namespace
    IS_ATTR = 0x10,  // attribute instead of element
    IS_TEXT = 0x20,  // text content of the parent element
    IS_ANY = 0x40,   // any element
    IS_REF = 0x80,   // refers to a global element declared elsewhere
};

// How a property's value is held.
enum class ValueKind : quint8 {
    Text,
    Int16,
    Int32,
    Int64,
    Byte,
    Double,
    Boolean,
    Enumeration,
    Decimal,      // owned TXSDecimal
    DateTime,     // owned TXSDateTime
    Object,       // owned nested remotable object
    ObjectArray,  // dynamic array of owned remotable objects
    ValueArray,   // dynamic array of plain values
    Bytes,
    Variant,
};

struct PropertyInfo {
    QString name;  // the XML element's name, exactly
    unsigned flags = 0;
    ValueKind kind = ValueKind::Text;
};

class TRemotable;

// Describes a remotable class: its parent, its own properties in field order, and how to make one.
class ClassInfo : public TypeInfo {
  public:
    using Factory = TRemotable* (*)();

    ClassInfo(QString name, const ClassInfo* parent, QList<PropertyInfo> ownProperties, Factory factory);

    const ClassInfo* parent() const { return m_parent; }
    const QList<PropertyInfo>& ownProperties() const { return m_ownProperties; }
    // Inherited properties first, then the class's own.
    QList<PropertyInfo> properties() const;
    // Looks in the class and its ancestors; nullptr when there is no such property.
    const PropertyInfo* property(QStringView name) const;
    bool inheritsFrom(const ClassInfo& ancestor) const;
    // A new instance, or nullptr for a class that cannot be made on its own.
    TRemotable* create() const { return m_factory ? m_factory() : nullptr; }

  private:
    const ClassInfo* m_parent;
    QList<PropertyInfo> m_ownProperties;
    Factory m_factory;
};

// Base of every data-contract class. An instance owns the objects held in its object fields and
// the elements of its object arrays; the generated destructors free them (see remotable_class.h).
// Instances are not copyable: copying would share ownership of those objects.
class TRemotable {
  public:
    TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    virtual ~TRemotable();

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

    // Whether a serializer writes the property: an optional property only once it was assigned,
    // any other property always. False for a name the class does not have.
    virtual bool isStored(QStringView property) const;

    // Instances alive in the process, of every remotable class (decimal and date-time holders
    // included). Lets a caller check that freeing an object graph left nothing behind.
    static int liveInstances();

    // Called with each instance as its base part is destroyed, after everything it owned.
    using DestructionObserver = void (*)(const TRemotable*);
    // Returns the observer that was installed before; nullptr removes it.
    static DestructionObserver setDestructionObserver(DestructionObserver observer);
};

}  // namespace soap
