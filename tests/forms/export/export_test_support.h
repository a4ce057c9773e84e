#pragma once

// What the export tests share: the spreadsheet opener replaced by a recorder, a small report, and
// reading back the files written.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "forms/forms_test_support.h"
#include "forms/print_form5.h"
#include "platform/core/error.h"
#include "platform/report/elements.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace export_test {

// Records the files handed to the spreadsheet program instead of starting one.
class OpenerSpy {
  public:
    OpenerSpy() : saved_(TF_Print_Form5::spreadsheetOpener) {
        TF_Print_Form5::spreadsheetOpener = [this](const QString& file) {
            opened << file;
            return result;
        };
    }
    ~OpenerSpy() { TF_Print_Form5::spreadsheetOpener = saved_; }
    OpenerSpy(const OpenerSpy&) = delete;
    OpenerSpy& operator=(const OpenerSpy&) = delete;

    QStringList opened;
    bool result = true;

  private:
    std::function<bool(const QString&)> saved_;
};

struct SmallReport {
    SmallReport() {
        data = std::make_unique<report::MemoryPipeline>(QStringList{QStringLiteral("DESCRICAO")});
        data->addRow({QStringLiteral("Aluguel")});
        report.setPipeline(data.get());
        report.detail().setHeight(5);
        report.detail().addDBText(QStringLiteral("desc"), QStringLiteral("DESCRICAO"), 0, 0, 60, 4);
    }
    std::unique_ptr<report::MemoryPipeline> data;
    report::Report report;
};

inline QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool isPdf(const QString& path) {
    return fileContents(path).startsWith("%PDF");
}

inline QString xlsxPart(const QString& file, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

inline QStringList sharedStrings(const QString& file) {
    QStringList out;
    static const QRegularExpression item(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (const auto& m : item.globalMatch(xlsxPart(file, QStringLiteral("xl/sharedStrings.xml"))))
        out << m.captured(1);
    return out;
}

// The value of a numeric cell, empty when the cell is missing or holds text.
inline QString numberCell(const QString& sheet, const QString& ref) {
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"(?: s=\"\\d+\")?><v>([^<]*)</v></c>").arg(ref));
    return cell.match(sheet).captured(1);
}

// The text of a cell, kept among the shared strings or, when the sheet was streamed, inline.
inline QString textCell(const QString& sheet, const QStringList& strings, const QString& ref) {
    const QRegularExpression shared(
        QStringLiteral("<c r=\"%1\"(?: s=\"\\d+\")? t=\"s\"><v>(\\d+)</v></c>").arg(ref));
    if (const auto m = shared.match(sheet); m.hasMatch()) return strings.value(m.captured(1).toInt());
    const QRegularExpression inlined(
        QStringLiteral("<c r=\"%1\"(?: s=\"\\d+\")? t=\"inlineStr\"><is><t[^>]*>([^<]*)</t></is></c>")
            .arg(ref));
    return inlined.match(sheet).captured(1);
}

}  // namespace export_test
