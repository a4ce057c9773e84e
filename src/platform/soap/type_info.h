#pragma once

#include <QString>
#include <QStringList>

namespace soap {

// What a registration of the remotable type registry names.
enum class TypeKind { Class, Array, Enumeration, Bytes, Alias };

// The run-time identity of a type. Identity is the object's address: two units that declare the
// same contract get two TypeInfo objects, and the registries keep them apart even though the names
// agree. Not copyable for that reason.
class TypeInfo {
  public:
    TypeInfo(TypeKind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    virtual ~TypeInfo() = default;

    TypeKind kind() const { return m_kind; }
    // The name of the type in code (`Protocolos4`, `ArrayOfint`).
    const QString& name() const { return m_name; }

  private:
    TypeKind m_kind;
    QString m_name;
};

// An enumeration whose value i is named values()[i].
class EnumTypeInfo : public TypeInfo {
  public:
    EnumTypeInfo(QString name, QStringList values);
    // `declaration` is the comma-separated value list as written in the enum's declaration.
    static QStringList splitDeclaration(const QString& declaration);

    const QStringList& values() const { return m_values; }

  private:
    QStringList m_values;
};

}  // namespace soap
