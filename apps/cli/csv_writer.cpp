#include "csv_writer.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTextStream>

#include "platform/core/error.h"
#include "platform/db/query.h"

namespace {

QString quoted(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString cell(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QString::number(v.toLongLong());
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                            : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        default:
            return quoted(v.toString());
    }
}

}  // namespace

void writeCsv(db::Query& query, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw core::Exception(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    QStringList header;
    for (int i = 0; i < query.fieldCount(); ++i) header << quoted(query.field(i).name().toUpper());
    out << header.join(QLatin1Char(',')) << '\n';
    for (; !query.eof(); query.next()) {
        QStringList line;
        for (int i = 0; i < query.fieldCount(); ++i) line << cell(query.value(i));
        out << line.join(QLatin1Char(',')) << '\n';
    }
    out.flush();
    if (!file.commit())
        throw core::Exception(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}
