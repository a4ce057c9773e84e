#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// A worksheet of a written xlsx file read back (through unzip): its rows with their outline levels
// and cells, and the view settings a reader meets first.
struct XlsxRow {
    int number = 0;            // 1-based, as the file numbers it
    int level = 0;             // outline level
    QMap<int, QString> cells;  // by 0-based column: the text, or the number as written
    QMap<int, int> styles;     // by 0-based column: the cell's style index
    QString cell(int column) const { return cells.value(column); }
};

struct XlsxSheet {
    std::vector<XlsxRow> rows;
    int frozenRows = 0;          // the pane's ySplit
    QString autoFilter;          // its ref, "A1:K40"
    std::vector<double> widths;  // by 0-based column, 0 where none is set
    // The row whose column holds exactly text; nullptr when none.
    const XlsxRow* find(int column, const QString& text) const;
};

// A part of an xlsx package, as text (empty when the package has no such part).
QString xlsxPart(const QString& file, const QString& part);
// Worksheet number (1-based) of a package.
XlsxSheet readXlsxSheet(const QString& file, int sheet = 1);
// The number format code of a cell style (the index a cell's s attribute gives).
QString xlsxNumberFormat(const QString& file, int style);
