#include "platform/ui/localizer.h"

#include <QFile>
#include <QTextStream>

#include "platform/core/error.h"

namespace ui {

Localizer& localizer() {
    static Localizer instance;
    return instance;
}

void Localizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw core::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    languages_.clear();
    tables_.clear();
    index_ = -1;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages_ << line.mid(1, line.size() - 2).trimmed();
            tables_.append(QHash<QString, QString>());
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || tables_.isEmpty())
            throw core::Exception(
                QStringLiteral("Invalid translation file \"%1\", line %2").arg(path).arg(lineNumber));
        tables_.last().insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

void Localizer::setLanguageIndex(int index) {
    index_ = (index >= 0 && index < tables_.size()) ? index : -1;
}

QString Localizer::text(const QString& builtIn) const {
    if (!active_ || index_ < 0) return builtIn;
    return tables_.at(index_).value(builtIn, builtIn);
}

}  // namespace ui
