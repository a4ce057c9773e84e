/*
 * Produces xlsx files through libxlsxwriter and turns its error codes, and the file errors it
 * leaves in errno, into core::FileError. A workbook is first gathered in memory as typed cells,
 * then replayed in one pass into a writer; callers with long data can drive the writer directly.
 * The writer lets the library pack the package under a pending name, reads it back, and only then
 * publishes it at the target. A worksheet must be added before cells are written, and the commit
 * comes last. Calls in which the library may print run under a guard that swaps the process's
 * stderr, shared by all threads.
 */
#include "platform/sheet/workbook.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/core/error.h"
#include "platform/core/file_publish.h"
#include "platform/sheet/package_check_p.h"

namespace sheet {

namespace {

// 3652 days of 86400 seconds: the ten years from 1970 plus the leap days of 1972 and 1976.
constexpr time_t kZipEpoch = 315532800;  // 1980-01-01T00:00:00Z

constexpr const char* kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";
constexpr const char* kDateFormat = "dd/mm/yyyy";

// Being noreturn, it can end a branch of a function that must return a value, as in current().
[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw core::cannotWrite(path, reason);
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR) fail(path, QString::fromUtf8(lxw_strerror(error)));
}

// The library keeps the parts of a workbook in files of the temporary folder until it packs them
// into the target: a failure there is the folder's, not the target's.
[[noreturn]] void failInTemporaryFolder(const QString& path, const QString& folder, const QString& reason) {
    fail(path,
         QStringLiteral("falhou a gravação na pasta temporária \"%1\" (TMPDIR): %2").arg(folder, reason));
}

// The library prints its own errors and warnings to standard error ("[ERROR] workbook_close(): ...
// '/proc/self/fd/19' ..."), naming the file by the path it was given; here they are raised in the
// module's words instead. While a call that may print runs, the C library's stderr is a stream that
// drops the library's lines and passes any other text (of another thread) on to standard error.
ssize_t passOnOthers(void*, const char* text, size_t size) {
    const std::string_view chunk(text, size);
    // Only the start of the chunk is tested, which works because the stream is unbuffered and a
    // message arrives whole. The full size is returned for dropped text too: a smaller count would
    // tell stdio that the write failed.
    if (chunk.starts_with("[ERROR]") || chunk.starts_with("[WARNING]")) return static_cast<ssize_t>(size);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(STDERR_FILENO, text + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // Standard error that cannot be written to is given up on; the rest of the text is lost
        // and the caller still sees success.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(size);
}

// Scope guard around library calls. The depth is shared by all threads, so overlapping guards work
// as one: thread A enters (0 to 1) and swaps stderr, B enters (1 to 2), A leaves (2 to 1) and
// nothing changes, B leaves (1 to 0) and the saved stream comes back.
class LibraryMessagesDropped {
  public:
    LibraryMessagesDropped() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (depth_++ > 0) return;
        // Kept for the process's life: another thread may still hold it after it was put back.
        static FILE* const filter = [] {
            FILE* f =
                ::fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, passOnOthers, nullptr, nullptr});
            if (f) std::setvbuf(f, nullptr, _IONBF, 0);  // one write for each message
            return f;
        }();
        // Without a filter stderr stays as it is, and saved_ stays null, which tells the
        // destructor there is nothing to put back.
        if (!filter) return;
        saved_ = stderr;
        stderr = filter;
    }
    ~LibraryMessagesDropped() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (--depth_ > 0 || !saved_) return;
        stderr = saved_;
        saved_ = nullptr;
    }
    LibraryMessagesDropped(const LibraryMessagesDropped&) = delete;
    LibraryMessagesDropped& operator=(const LibraryMessagesDropped&) = delete;

  private:
    static inline std::mutex mutex_;
    static inline int depth_ = 0;
    static inline FILE* saved_ = nullptr;
};

}  // namespace

// Cells are appended without looking for an earlier one at the same place; save() replays them in
// this order, so the later write to a cell comes last.
void Worksheet::writeNumber(int row, int col, double value) {
    cells_.push_back({row, col, Kind::Number, value, 0, {}});
}

void Worksheet::writeInteger(int row, int col, qint64 value) {
    cells_.push_back({row, col, Kind::Integer, 0, value, {}});
}

// The day count goes into the same field as a plain number; only the kind makes save() give it the
// date format.
void Worksheet::writeDateTime(int row, int col, core::DateTime value) {
    cells_.push_back({row, col, Kind::DateTime, value, 0, {}});
}

void Worksheet::writeText(int row, int col, const QString& value) {
    cells_.push_back({row, col, Kind::Text, 0, 0, value});
}

// Keeps one entry for each column, so a width set twice is replaced rather than listed twice.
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
    // Held by pointer, so that the reference returned here stays good when later worksheets make
    // the vector grow.
    sheets_.push_back(std::make_unique<Worksheet>(name));
    return *sheets_.back();
}

// The state of one file being written. The book owns the worksheets and formats pointed to here,
// so those pointers end when it is closed; a null book means there is nothing left to close.
struct XlsxWriter::Impl {
    QString path;
    QString temporaryFolder;  // where the library keeps the parts
    QByteArray temporaryFolderName;
    std::optional<core::PendingFile> file;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    // In the order they were added; the position is the index selectWorksheet() takes.
    std::vector<lxw_worksheet*> sheets;
    lxw_format* dateTimeFormat = nullptr;
    lxw_format* dateFormat = nullptr;
    // The position is the id addFormat() returned. The two date formats are kept apart and have no
    // id.
    std::vector<lxw_format*> formats;
    // The library keeps pointers to the property texts until the workbook is closed.
    QByteArray title, subject, author;

    int lostWrite = 0;  // what the system said of a temporary file the library failed to write

    void check(lxw_error error) const { sheet::check(error, path); }
    // A cell written: the library reports its own errors, but not those of the temporary file a
    // finished row goes to, which only errno tells.
    void written(lxw_error error) {
        check(error);
        // Only these four values count, since a call that succeeded may leave some other errno
        // behind. The first one is kept: after ENOSPC on one row, an EIO on a later row does not
        // replace it. It is not raised here but used by commit() to explain a package that came
        // out wrong.
        if (!lostWrite && (errno == ENOSPC || errno == EFBIG || errno == EDQUOT || errno == EIO))
            lostWrite = errno;
    }
    lxw_worksheet* current() const {
        if (!sheet) fail(path, QStringLiteral("nenhuma planilha foi incluída"));
        return sheet;
    }
    // Any negative id gives the library's default format; an id that was never handed out raises
    // std::out_of_range.
    lxw_format* format(int id) const { return id < 0 ? nullptr : formats.at(static_cast<size_t>(id)); }
    // The library writes into the pending file by its name: the workbook is closed (its memory
    // and temporary files freed) before that file goes.
    void discard() {
        // May be called again, or after commit(): a book already closed is skipped and an empty
        // file stays empty. The result of the close is ignored because the file is dropped anyway.
        if (book) {
            const LibraryMessagesDropped quiet;
            workbook_close(book);
            book = nullptr;
        }
        file.reset();
    }
};

XlsxWriter::XlsxWriter(const QString& path, Mode mode) : d_(std::make_unique<Impl>()) {
    d_->path = path;
    // The pending file comes first, as the library is given its name and not the target's.
    d_->file.emplace(path);
    const QByteArray name = QFile::encodeName(d_->file->writePath());
    // The folder named to the library, so that a failure there can name it.
    d_->temporaryFolder = QDir::tempPath();
    // The encoded name is a member because the options carry a bare pointer to it; a local would
    // be gone when the constructor returns.
    d_->temporaryFolderName = QFile::encodeName(d_->temporaryFolder);
    lxw_workbook_options options = {};
    // With constant memory the library sends a row to a temporary file once a later row begins,
    // which is why rows must then come in ascending order.
    options.constant_memory = mode == Mode::RowsInOrder ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = d_->temporaryFolderName.data();
    {
        const LibraryMessagesDropped quiet;
        d_->book = workbook_new_opt(name.constData(), &options);
    }
    if (!d_->book) {
        // The destructor does not run for an object whose constructor throws, so the pending file
        // is dropped here.
        d_->discard();
        throw core::cannotCreate(path, QStringLiteral("a planilha não pôde ser iniciada"));
    }
    // Done even with no texts, so that a caller who never sets properties still gets the fixed
    // creation date instead of the current time.
    setProperties(QString(), QString(), QString());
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
    {
        const LibraryMessagesDropped quiet;
        d_->sheet = workbook_add_worksheet(d_->book, utf8.isEmpty() ? nullptr : utf8.constData());
    }
    if (!d_->sheet) fail(d_->path, QStringLiteral("nome de planilha inválido \"%1\"").arg(name));
    d_->sheets.push_back(d_->sheet);
}

int XlsxWriter::worksheetCount() const {
    return static_cast<int>(d_->sheets.size());
}

void XlsxWriter::selectWorksheet(int index) {
    // Indexes start at 0; one out of range, negative included, raises std::out_of_range and not
    // core::FileError.
    d_->sheet = d_->sheets.at(static_cast<size_t>(index));
}

// Equal formats are not merged: each call makes a new one, so callers should keep the id and use
// it again for every cell of that style.
int XlsxWriter::addFormat(const CellFormat& f) {
    lxw_format* format = workbook_add_format(d_->book);
    if (!format) fail(d_->path, QStringLiteral("sem memória para os formatos da planilha"));
    if (!f.numberFormat.isEmpty()) format_set_num_format(format, f.numberFormat.toUtf8().constData());
    if (f.bold) format_set_bold(format);
    if (f.italic) format_set_italic(format);
    if (f.fill.isValid()) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        // QColor gives 0xAARRGGBB and the library wants 0xRRGGBB: opaque yellow 0xffffff00 becomes
        // 0xffff00.
        format_set_bg_color(format, static_cast<lxw_color_t>(f.fill.rgb() & 0xffffff));
    }
    d_->formats.push_back(format);
    return static_cast<int>(d_->formats.size() - 1);
}

void XlsxWriter::writeNumber(int row, int col, double value, int format) {
    // Cleared before each cell, so that written() does not take an errno left by earlier,
    // unrelated code for a failed row.
    errno = 0;
    d_->written(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, d_->format(format)));
}

// The library takes UTF-8. It refuses a text over 32767 characters, which is raised here, and an
// empty text leaves at most a formatted blank cell.
void XlsxWriter::writeText(int row, int col, const QString& value, int format) {
    errno = 0;
    d_->written(worksheet_write_string(d_->current(), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value.toUtf8().constData(),
                                       d_->format(format)));
}

// Needs a real format: the library ignores a blank cell without one, so -1 writes nothing.
void XlsxWriter::writeBlank(int row, int col, int format) {
    errno = 0;
    d_->written(worksheet_write_blank(d_->current(), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                      d_->format(format)));
}

void XlsxWriter::setRowLevel(int row, int level) {
    lxw_row_col_options options = {};
    // Out-of-range levels are brought to the nearest valid one: 9 becomes 7 and -2 becomes 0.
    options.level = static_cast<uint8_t>(std::clamp(level, 0, 7));
    d_->check(worksheet_set_row_opt(d_->current(), static_cast<lxw_row_t>(row), LXW_DEF_ROW_HEIGHT, nullptr,
                                    &options));
}

// A count, not an index: 1 keeps row 0 in view. The 0 for the column leaves the columns scrolling
// freely.
void XlsxWriter::freezeRows(int rows) {
    worksheet_freeze_panes(d_->current(), static_cast<lxw_row_t>(rows), 0);
}

// Both corners are included and start at 0: (0, 0, 99, 4) covers A1:E100, the heading row among
// them.
void XlsxWriter::setAutoFilter(int firstRow, int firstCol, int lastRow, int lastCol) {
    d_->check(worksheet_autofilter(d_->current(), static_cast<lxw_row_t>(firstRow),
                                   static_cast<lxw_col_t>(firstCol), static_cast<lxw_row_t>(lastRow),
                                   static_cast<lxw_col_t>(lastCol)));
}

void XlsxWriter::insertChart(int row, int col, const Chart& design, double xScale, double yScale) {
    lxw_chart* chart =
        workbook_add_chart(d_->book, design.type == Chart::Type::Column ? LXW_CHART_COLUMN : LXW_CHART_LINE);
    if (!chart) fail(d_->path, QStringLiteral("sem memória para o gráfico da planilha"));
    const QByteArray sheetName = design.sheet.toUtf8();
    const auto categoriesRow = static_cast<lxw_row_t>(design.categoriesRow);
    const auto first = static_cast<lxw_col_t>(design.firstCol);
    const auto last = static_cast<lxw_col_t>(design.lastCol);
    for (const ChartSeries& s : design.series) {
        // Made without ranges, which are then set by number, so no formula text has to be built
        // and quoted. With categoriesRow 0 and columns 1 to 12 the categories are B1:M1; a series
        // with row 3, nameRow 3 and nameCol 0 takes B4:M4 and is named by A4.
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        if (!series) fail(d_->path, QStringLiteral("sem memória para o gráfico da planilha"));
        chart_series_set_categories(series, sheetName.constData(), categoriesRow, first, categoriesRow, last);
        const auto r = static_cast<lxw_row_t>(s.row);
        chart_series_set_values(series, sheetName.constData(), r, first, r, last);
        chart_series_set_name_range(series, sheetName.constData(), static_cast<lxw_row_t>(s.nameRow),
                                    static_cast<lxw_col_t>(s.nameCol));
        if (s.color.isValid()) {
            const auto rgb = static_cast<lxw_color_t>(s.color.rgb() & 0xffffff);
            // The colour goes to the part that shows: the fill of a column, the stroke of a line.
            if (design.type == Chart::Type::Column) {
                lxw_chart_fill fill = {};
                fill.color = rgb;
                chart_series_set_fill(series, &fill);
            } else {
                lxw_chart_line line = {};
                line.color = rgb;
                line.width = 2.25;
                chart_series_set_line(series, &line);
            }
        }
    }
    if (!design.title.isEmpty()) chart_title_set_name(chart, design.title.toUtf8().constData());
    if (!design.numberFormat.isEmpty())
        chart_axis_set_num_format(chart->y_axis, design.numberFormat.toUtf8().constData());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options options = {};
    // Relative to the default size: 1.5 makes the chart 720 pixels wide instead of 480.
    options.x_scale = xScale;
    options.y_scale = yScale;
    d_->check(worksheet_insert_chart_opt(d_->current(), static_cast<lxw_row_t>(row),
                                         static_cast<lxw_col_t>(col), chart, &options));
}

// Replaces all three texts at once: an author set earlier is gone if a later call passes it empty.
void XlsxWriter::setProperties(const QString& title, const QString& subject, const QString& author) {
    d_->title = title.toUtf8();
    d_->subject = subject.toUtf8();
    d_->author = author.toUtf8();
    lxw_doc_properties properties = {};
    properties.title = d_->title.isEmpty() ? nullptr : d_->title.data();
    properties.subject = d_->subject.isEmpty() ? nullptr : d_->subject.data();
    properties.author = d_->author.isEmpty() ? nullptr : d_->author.data();
    // The same data gives the same bytes: the workbook carries no time of its own, its creation
    // date being the one its ZIP entries carry (1980-01-01), not the moment it was written.
    properties.created = kZipEpoch;
    d_->check(workbook_set_properties(d_->book, &properties));
}

void XlsxWriter::setColumnWidth(int col, double width) {
    const auto c = static_cast<lxw_col_t>(col);
    // The same column is given as first and last, so the width applies to it alone.
    d_->check(worksheet_set_column(d_->current(), c, c, width, nullptr));
}

void XlsxWriter::writeNumber(int row, int col, double value) {
    errno = 0;
    d_->written(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, nullptr));
}

// The cell holds a plain number and only the format makes it a date: 45292.5 shows as 01/01/2024
// 12:00:00.
void XlsxWriter::writeDateTime(int row, int col, core::DateTime value) {
    errno = 0;
    d_->written(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, d_->dateTimeFormat));
}

// Only the display drops the time: 45292.5 shows as 01/01/2024 but keeps its half day in the cell.
void XlsxWriter::writeDate(int row, int col, core::DateTime value) {
    errno = 0;
    d_->written(worksheet_write_number(d_->current(), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, d_->dateFormat));
}

void XlsxWriter::writeText(int row, int col, const QString& value) {
    errno = 0;
    d_->written(worksheet_write_string(d_->current(), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value.toUtf8().constData(), nullptr));
}

void XlsxWriter::commit() {
    lxw_workbook* book = d_->book;
    // Cleared before the close, which frees the book even when it fails; otherwise discard() would
    // close it a second time.
    d_->book = nullptr;
    // The library's own text names only the step that failed; the system's reason, when there is
    // one, tells the user more.
    errno = 0;
    lxw_error closed = LXW_NO_ERROR;
    {
        const LibraryMessagesDropped quiet;
        closed = workbook_close(book);
    }
    // Read straight after the close, before other calls can change it.
    const int error = errno;
    const QString reason = error ? core::systemReason(error) : QString::fromUtf8(lxw_strerror(closed));
    const int lost = d_->lostWrite;  // rows that never reached the temporary folder
    // Blames the temporary folder when the library names a temporary file, or when any failed
    // close follows a lost row. The errno of that row is preferred, being nearer the cause than
    // the one left by the close.
    if (closed == LXW_ERROR_CREATING_TMPFILE || closed == LXW_ERROR_READING_TMPFILE ||
        (closed != LXW_NO_ERROR && lost)) {
        d_->discard();
        failInTemporaryFolder(d_->path, d_->temporaryFolder, lost ? core::systemReason(lost) : reason);
    }
    if (closed != LXW_NO_ERROR) {
        d_->discard();
        fail(d_->path, reason);
    }
    // Packed without a word from the library: the temporary file of a part was cut short.
    const QString part = incompletePart(d_->file->writePath());
    if (!part.isEmpty()) {
        d_->discard();
        failInTemporaryFolder(
            d_->path, d_->temporaryFolder,
            lost ? core::systemReason(lost)
                 : QStringLiteral("a parte %1 da planilha ficou incompleta (sem espaço ou além do tamanho "
                                  "permitido para os arquivos)")
                       .arg(part));
    }
    // Reached only with a clean close and a whole package. If publishing throws, the pending file
    // is still held and the destructor drops it.
    d_->file->publish();
    d_->file.reset();
}

void Workbook::save(const QString& path) const {
    // Any order is needed because cells are replayed as the caller wrote them, not sorted by row.
    // If a step throws, the writer's destructor removes the pending file.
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
                    // A cell number is a double, so integers are exact up to 2^53
                    // (9007199254740992).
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
    // Made absolute first, as a file URL cannot stand on the working directory of this process.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace sheet
