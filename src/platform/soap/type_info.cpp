#include "platform/soap/type_info.h"

namespace soap {

EnumTypeInfo::EnumTypeInfo(QString name, QStringList values)
    : TypeInfo(TypeKind::Enumeration, std::move(name)), m_values(std::move(values)) {}

QStringList EnumTypeInfo::splitDeclaration(const QString& declaration) {
    QStringList names;
    for (const QString& part : declaration.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

}  // namespace soap
