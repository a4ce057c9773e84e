#include "platform/sheet/workbook.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/file_publish.h"

namespace sheet {

namespace {

constexpr const char* kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";
constexpr const char* kDateFormat = "dd/mm/yyyy";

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

struct XlsxWriter::Impl {
    QString path;
    QString tempPath;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    lxw_format* dateFormat = nullptr;

    void check(lxw_error error) const { sheet::check(error, path); }
    lxw_worksheet* current() const {
        if (!sheet) fail(path, QStringLiteral("no worksheet was added"));
        return sheet;
    }
    void discard() {
        if (book) {
            workbook_close(book);
            book = nullptr;
        }
        if (!tempPath.isEmpty()) QFile::remove(tempPath);
        tempPath.clear();
    }
};

XlsxWriter::XlsxWriter(const QString& path, Mode mode) : d_(std::make_unique<Impl>()) {
    d_->path = path;
    if (path.isEmpty()) fail(path, QStringLiteral("no file name"));
    const QFileInfo target(path);
    if (target.isDir()) fail(path, QStringLiteral("the name is a folder"));

    // Reserve a temporary name in the target's folder, so the final move stays on one file system.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open()) fail(path, temp.errorString());
    temp.setAutoRemove(false);
    d_->tempPath = temp.fileName();
    temp.close();

    const QByteArray tempName = QFile::encodeName(d_->tempPath);
    lxw_workbook_options options = {};
    options.constant_memory = mode == Mode::RowsInOrder ? LXW_TRUE : LXW_FALSE;
    d_->book = workbook_new_opt(tempName.constData(), &options);
    if (!d_->book) {
        d_->discard();
        fail(path, QStringLiteral("the workbook could not be created"));
    }
    d_->dateTimeFormat = workbook_add_format(d_->book);
    format_set_num_format(d_->dateTimeFormat, kDateTimeFormat);
    d_->dateFormat = workbook_add_format(d_->book);
    format_set_num_format(d_->dateFormat, kDateFormat);
}

XlsxWriter::~XlsxWriter() {
    d_->discard();
}

void XlsxWriter::addWorksheet(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    d_->sheet = workbook_add_worksheet(d_->book, utf8.isEmpty() ? nullptr : utf8.constData());
    if (!d_->sheet) fail(d_->path, QStringLiteral("invalid worksheet name '%1'").arg(name));
}

void XlsxWriter::setColumnWidth(int col, double width) {
    const auto c = static_cast<lxw_col_t>(col);
    d_->check(worksheet_set_column(d_->current(), c, c, width, nullptr));
}

void XlsxWriter::writeNumber(int row, int col, double value) {
    d_->check(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                     value, nullptr));
}

void XlsxWriter::writeDateTime(int row, int col, core::DateTime value) {
    d_->check(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                     value, d_->dateTimeFormat));
}

void XlsxWriter::writeDate(int row, int col, core::DateTime value) {
    d_->check(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                     value, d_->dateFormat));
}

void XlsxWriter::writeText(int row, int col, const QString& value) {
    d_->check(worksheet_write_string(d_->current(), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                     value.toUtf8().constData(), nullptr));
}

void XlsxWriter::commit() {
    lxw_workbook* book = d_->book;
    d_->book = nullptr;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        d_->discard();
        d_->check(closed);
    }
    QString reason;
    if (!core::publishFile(d_->tempPath, d_->path, &reason)) {
        d_->discard();
        fail(d_->path, reason);
    }
    d_->tempPath.clear();
}

void Workbook::save(const QString& path) const {
    XlsxWriter writer(path, XlsxWriter::Mode::AnyOrder);
    for (const auto& sheet : sheets_) {
        writer.addWorksheet(sheet->name());
        for (const auto& [col, width] : sheet->columnWidths()) writer.setColumnWidth(col, width);
        for (const Worksheet::Cell& c : sheet->cells()) {
            switch (c.kind) {
                case Worksheet::Kind::Number:
                    writer.writeNumber(c.row, c.col, c.number);
                    break;
                case Worksheet::Kind::Integer:
                    writer.writeNumber(c.row, c.col, static_cast<double>(c.integer));
                    break;
                case Worksheet::Kind::DateTime:
                    writer.writeDateTime(c.row, c.col, c.number);
                    break;
                case Worksheet::Kind::Text:
                    writer.writeText(c.row, c.col, c.text);
                    break;
            }
        }
    }
    writer.commit();
}

bool openInSpreadsheetProgram(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace sheet
