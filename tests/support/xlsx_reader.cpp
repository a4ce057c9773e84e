#include "support/xlsx_reader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// "K12" -> column 10.
int columnOf(QStringView ref) {
    int column = 0;
    for (QChar c : ref) {
        if (!c.isLetter()) break;
        column = column * 26 + (c.toLatin1() - 'A' + 1);
    }
    return column - 1;
}

}  // namespace

const XlsxRow* XlsxSheet::find(int column, const QString& text) const {
    for (const XlsxRow& r : rows)
        if (r.cell(column) == text) return &r;
    return nullptr;
}

QString xlsxPart(const QString& file, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished(120000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

XlsxSheet readXlsxSheet(const QString& file, int sheet) {
    XlsxSheet out;
    QXmlStreamReader xml(xlsxPart(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    XlsxRow* row = nullptr;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto name = xml.name();
        if (name == QLatin1String("pane")) {
            out.frozenRows = a.value(QLatin1String("ySplit")).toInt();
        } else if (name == QLatin1String("autoFilter")) {
            out.autoFilter = a.value(QLatin1String("ref")).toString();
        } else if (name == QLatin1String("col")) {
            const int min = a.value(QLatin1String("min")).toInt(),
                      max = a.value(QLatin1String("max")).toInt();
            for (int c = min; c <= max; ++c) {
                if (static_cast<int>(out.widths.size()) < c) out.widths.resize(static_cast<size_t>(c));
                out.widths[static_cast<size_t>(c - 1)] = a.value(QLatin1String("width")).toDouble();
            }
        } else if (name == QLatin1String("row")) {
            out.rows.emplace_back();
            row = &out.rows.back();
            row->number = a.value(QLatin1String("r")).toInt();
            row->level = a.value(QLatin1String("outlineLevel")).toInt();
        } else if (name == QLatin1String("c") && row) {
            column = columnOf(a.value(QLatin1String("r")));
            if (a.hasAttribute(QLatin1String("s"))) row->styles[column] = a.value(QLatin1String("s")).toInt();
        } else if ((name == QLatin1String("v") || name == QLatin1String("t")) && row && column >= 0) {
            row->cells[column] = xml.readElementText();
        }
    }
    return out;
}

QString xlsxNumberFormat(const QString& file, int style) {
    QXmlStreamReader xml(xlsxPart(file, QStringLiteral("xl/styles.xml")));
    QMap<int, QString> formats;
    bool inCellXfs = false;
    int xf = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) inCellXfs = false;
        if (!xml.isStartElement()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            formats[a.value(QLatin1String("numFmtId")).toInt()] =
                a.value(QLatin1String("formatCode")).toString();
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            if (xf++ == style) return formats.value(a.value(QLatin1String("numFmtId")).toInt());
        }
    }
    return {};
}
