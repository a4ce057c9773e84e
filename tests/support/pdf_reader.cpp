#include "support/pdf_reader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

std::vector<PdfBookmark> readPdfOutline(const QString& file) {
    // pdftohtml's XML ends with the outline: nested <outline> lists of <item page="N">.
    const QString xml =
        run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                                          QStringLiteral("-stdout"), file});
    std::vector<PdfBookmark> out;
    QXmlStreamReader reader(xml);
    int depth = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("outline")) {
            ++depth;
        } else if (reader.isEndElement() && reader.name() == QLatin1String("outline")) {
            --depth;
        } else if (reader.isStartElement() && reader.name() == QLatin1String("item")) {
            PdfBookmark b;
            b.level = depth;
            b.page = reader.attributes().value(QLatin1String("page")).toInt();
            b.title = reader.readElementText();
            out.push_back(b);
        }
    }
    return out;
}

QMap<QString, QString> readPdfInfo(const QString& file) {
    QMap<QString, QString> info;
    for (const QString& line : run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0) info[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    return info;
}

QString readPdfPageText(const QString& file, int page) {
    // The whole document is read once per content (a test may ask for every page a bookmark opens):
    // its pages come separated by form feeds, each as the tool gives it alone.
    static QHash<QByteArray, QStringList> documents;
    QFile f(file);
    const QByteArray key = f.open(QIODevice::ReadOnly)
                               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                               : QByteArray();
    auto found = documents.constFind(key);
    if (key.isEmpty() || found == documents.constEnd()) {
        QStringList pages =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        if (key.isEmpty()) return pages.value(page - 1);
        found = documents.insert(key, pages);
    }
    return found->value(page - 1);
}

std::vector<PdfWord> readPdfWords(const QString& file) {
    // An XHTML page per <page>, a <word xMin= yMin= xMax= yMax=> per word.
    const QString xml =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    std::vector<PdfWord> out;
    QXmlStreamReader reader(xml);
    int page = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        if (reader.name() == QLatin1String("page")) {
            ++page;
        } else if (reader.name() == QLatin1String("word")) {
            PdfWord w;
            w.page = page;
            const QXmlStreamAttributes a = reader.attributes();
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            w.text = reader.readElementText();
            out.push_back(w);
        }
    }
    return out;
}
