#include "platform/sheet/workbook.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/error.h"

namespace sheet {

namespace {

constexpr const char* kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw core::Exception(QStringLiteral("Could not write the spreadsheet file '%1': %2").arg(path, reason));
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR) fail(path, QString::fromUtf8(lxw_strerror(error)));
}

}  // namespace

void Worksheet::writeNumber(int row, int col, double value) {
    cells_.push_back({row, col, Kind::Number, value, 0, {}});
}

void Worksheet::writeInteger(int row, int col, qint64 value) {
    cells_.push_back({row, col, Kind::Integer, 0, value, {}});
}

void Worksheet::writeDateTime(int row, int col, core::DateTime value) {
    cells_.push_back({row, col, Kind::DateTime, value, 0, {}});
}

void Worksheet::writeText(int row, int col, const QString& value) {
    cells_.push_back({row, col, Kind::Text, 0, 0, value});
}

void Worksheet::setColumnWidth(int col, double width) {
    auto it = std::find_if(widths_.begin(), widths_.end(), [col](const auto& w) { return w.first == col; });
    if (it != widths_.end())
        it->second = width;
    else
        widths_.emplace_back(col, width);
}

double Worksheet::columnWidth(int col) const {
    for (const auto& w : widths_)
        if (w.first == col) return w.second;
    return 0;
}

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

Worksheet& Workbook::addWorksheet(const QString& name) {
    sheets_.push_back(std::make_unique<Worksheet>(name));
    return *sheets_.back();
}

void Workbook::save(const QString& path) const {
    if (path.isEmpty()) fail(path, QStringLiteral("no file name"));
    const QFileInfo target(path);
    if (target.isDir()) fail(path, QStringLiteral("the name is a folder"));

    // Reserve a temporary name in the target's folder, so the final move stays on one file system.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open()) fail(path, temp.errorString());
    const QString tempPath = temp.fileName();
    temp.close();

    const QByteArray tempName = QFile::encodeName(tempPath);
    lxw_workbook* book = workbook_new(tempName.constData());
    if (!book) fail(path, QStringLiteral("the workbook could not be created"));

    bool closed = false;
    try {
        lxw_format* dateFormat = workbook_add_format(book);
        format_set_num_format(dateFormat, kDateTimeFormat);
        for (const auto& sheet : sheets_) {
            const QByteArray name = sheet->name().toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.constData());
            if (!ws) fail(path, QStringLiteral("invalid worksheet name '%1'").arg(sheet->name()));
            for (const auto& [col, width] : sheet->columnWidths())
                check(worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                           width, nullptr),
                      path);
            for (const Worksheet::Cell& c : sheet->cells()) {
                const auto row = static_cast<lxw_row_t>(c.row);
                const auto col = static_cast<lxw_col_t>(c.col);
                switch (c.kind) {
                    case Worksheet::Kind::Number:
                        check(worksheet_write_number(ws, row, col, c.number, nullptr), path);
                        break;
                    case Worksheet::Kind::Integer:
                        check(worksheet_write_number(ws, row, col, static_cast<double>(c.integer), nullptr),
                              path);
                        break;
                    case Worksheet::Kind::DateTime:
                        check(worksheet_write_number(ws, row, col, c.number, dateFormat), path);
                        break;
                    case Worksheet::Kind::Text:
                        check(worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), nullptr),
                              path);
                        break;
                }
            }
        }
        closed = true;
        check(workbook_close(book), path);
    } catch (...) {
        if (!closed) workbook_close(book);
        QFile::remove(tempPath);
        throw;
    }

    // Replaces an existing target in one step.
    std::error_code ec;
    std::filesystem::rename(tempName.toStdString(), QFile::encodeName(path).toStdString(), ec);
    if (ec) {
        QFile::remove(tempPath);
        fail(path, QString::fromStdString(ec.message()));
    }
}

bool openInSpreadsheetProgram(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace sheet
