#pragma once

#include <QString>
#include <QStringList>

#include "statements/statement_summary.h"

namespace sheet {
class XlsxWriter;
}

// Where the summary's worksheet puts its parts (0-based rows and columns), for its readers.
struct SummarySheetPlaces {
    int headingRow = 0;    // the periods' names over their debit, credit and balance columns
    int firstLineRow = 0;  // the first group's line; the grand total follows the last line
    int totalRow = 0;
    int chartDataRow = 0;  // the periods' names; money in, money out and the running balance below
    int chartDataFirstCol = 1, chartDataLastCol = 1;
};

// Adds the worksheet "Resumo" (in the current language) to a workbook: the summary's table as plain
// values (the debit, credit and balance of each period side by side, the period's total, the grand
// total), the figures of the chart in rows of their own, and the spreadsheet program's own charts
// over those cells (money in and out as columns, the running balance as a line).
SummarySheetPlaces writeSummarySheet(sheet::XlsxWriter& writer, const StatementSummary& summary,
                                     const QString& title, const QStringList& header);
