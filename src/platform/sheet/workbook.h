#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

#include "platform/core/datetime.h"

namespace sheet {

// One worksheet of a workbook being built: typed cells (0-based row and column) and column widths.
// Cells are kept until the workbook is saved.
class Worksheet {
  public:
    explicit Worksheet(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    void writeNumber(int row, int col, double value);
    void writeInteger(int row, int col, qint64 value);
    // Shown with the date format (dd/mm/yyyy hh:mm:ss); the value is the day count the
    // spreadsheet programs use as well.
    void writeDateTime(int row, int col, core::DateTime value);
    void writeText(int row, int col, const QString& value);
    void setColumnWidth(int col, double width);
    // The width set for a column, or 0 when none was set.
    double columnWidth(int col) const;

    enum class Kind { Number, Integer, DateTime, Text };
    struct Cell {
        int row;
        int col;
        Kind kind;
        double number;
        qint64 integer;
        QString text;
    };
    const std::vector<Cell>& cells() const { return cells_; }
    const std::vector<std::pair<int, double>>& columnWidths() const { return widths_; }

  private:
    QString name_;
    std::vector<Cell> cells_;
    std::vector<std::pair<int, double>> widths_;
};

// Writes an xlsx file cell by cell into the worksheet added last. In RowsInOrder mode the rows come
// in ascending order (the cells of a row in any order) and only the current row is held in memory,
// so a file of any length costs the same. The file is written beside the target (core::PendingFile)
// and takes its place at commit(), once the package was read back whole; a writer destroyed before
// that leaves no file behind and the target untouched. Failures are raised as core::FileError.
class XlsxWriter {
  public:
    enum class Mode { AnyOrder, RowsInOrder };
    XlsxWriter(const QString& path, Mode mode);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void addWorksheet(const QString& name);
    int worksheetCount() const;
    // Makes an earlier worksheet current again; in RowsInOrder mode its cells are written already,
    // and only its column widths, frozen rows and filter may still be set.
    void selectWorksheet(int index);
    void setColumnWidth(int col, double width);
    void writeNumber(int row, int col, double value);
    // Shown as dd/mm/yyyy hh:mm:ss.
    void writeDateTime(int row, int col, core::DateTime value);
    // Shown as dd/mm/yyyy.
    void writeDate(int row, int col, core::DateTime value);
    void writeText(int row, int col, const QString& value);

    // A cell format: a number format ("#,##0.00;(#,##0.00)", "dd/mm/yyyy"; empty for the general
    // one), bold, italic and a fill colour (invalid for none). Returns its id for the writes below.
    struct CellFormat {
        QString numberFormat;
        bool bold = false;
        bool italic = false;
        QColor fill;
    };
    int addFormat(const CellFormat& format);
    // A format of -1 is the default one (the cheapest to write: the library looks a format up in a
    // table for every cell that has one).
    void writeNumber(int row, int col, double value, int format);
    void writeText(int row, int col, const QString& value, int format);
    // A cell with a format and no value (a fill across a row).
    void writeBlank(int row, int col, int format);
    // The row's outline level, 1 to 7 (0 for none): rows of a higher level collapse into the next
    // row of a lower one. In RowsInOrder mode it is set before the row's cells.
    void setRowLevel(int row, int level);
    // The rows above `rows` stay in view while the rest scrolls.
    void freezeRows(int rows);
    void setAutoFilter(int firstRow, int firstCol, int lastRow, int lastCol);
    // A chart of the spreadsheet program's own over cells of a worksheet, placed at a cell of the
    // current one: each series a row of values (columns firstCol to lastCol) named by a cell, over
    // categories in a row of the same columns. The program draws it from the cells, so the user can
    // restyle it.
    struct ChartSeries {
        int nameRow = 0, nameCol = 0;
        int row = 0;
        QColor color;  // invalid: the program's choice
    };
    struct Chart {
        enum class Type { Column, Line };
        Type type = Type::Column;
        QString title;
        QString sheet;  // the worksheet of the cells
        int categoriesRow = 0;
        int firstCol = 0, lastCol = 0;
        std::vector<ChartSeries> series;
        QString numberFormat;  // of the value axis; empty for the general one
    };
    // scale: the chart's size relative to the program's default one (480 x 288 pixels).
    void insertChart(int row, int col, const Chart& chart, double xScale = 1, double yScale = 1);

    // The workbook's title, subject and author (empty ones left out).
    void setProperties(const QString& title, const QString& subject, const QString& author);
    void commit();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// An xlsx workbook: named worksheets in order, saved to a path through XlsxWriter, so a failure never
// leaves a half-written file at the target. Failures are raised as core::FileError.
class Workbook {
  public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Worksheet& addWorksheet(const QString& name);
    int worksheetCount() const { return static_cast<int>(sheets_.size()); }
    Worksheet& worksheet(int index) { return *sheets_.at(static_cast<size_t>(index)); }

    void save(const QString& path) const;

  private:
    std::vector<std::unique_ptr<Worksheet>> sheets_;
};

// Hands a file to the desktop's default application for its type (a spreadsheet program for an
// xlsx file); false when none could be started.
bool openInSpreadsheetProgram(const QString& path);

}  // namespace sheet
