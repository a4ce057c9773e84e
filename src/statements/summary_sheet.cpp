/*
 * Lays a statement's summary on one worksheet from top to bottom: the title and filter lines, a
 * table with three columns per period and a last block of totals, the chart's figures, and two
 * charts that read those figures. One row counter runs down the sheet, and the places handed back
 * to the caller are noted from it on the way. Amounts are written as computed numbers, not
 * formulas. The charts point at cells by position, so the order of the figure rows and the offsets
 * of the series have to change together.
 */
#include "statements/summary_sheet.h"

#include <QColor>
#include <algorithm>

#include "platform/sheet/workbook.h"
#include "statements/summary_pages.h"

namespace {

using report::Money;

}  // namespace

SummarySheetPlaces writeSummarySheet(sheet::XlsxWriter& writer, const StatementSummary& summary,
                                     const QString& title, const QStringList& header) {
    const QString sheetName = summary_text::sheetName();
    writer.addWorksheet(sheetName);
    // The part after the semicolon formats negatives: -1234.5 shows as (1,234.50) while the cell
    // keeps its signed number.
    const QString amountFormat = QStringLiteral("#,##0.00;(#,##0.00)");
    const int bold = writer.addFormat({QString(), true, false, QColor()});
    const int heading = writer.addFormat({QString(), true, false, QColor(215, 215, 215)});
    const int amount = writer.addFormat({amountFormat, false, false, QColor()});
    const int groupAmount = writer.addFormat({amountFormat, true, false, QColor(242, 242, 242)});
    const int groupName = writer.addFormat({QString(), true, false, QColor(242, 242, 242)});
    const int totalAmount = writer.addFormat({amountFormat, true, false, QColor(215, 215, 215)});

    SummarySheetPlaces at;
    int row = 0;
    writer.writeText(row++, 0, title, bold);
    writer.writeText(row++, 0, summary_text::heading(summary.step), bold);
    for (const QString& line : header)
        if (!line.trimmed().isEmpty()) writer.writeText(row++, 0, line);
    ++row;

    const int periods = static_cast<int>(summary.periods.size());
    // One block more than there are periods: the last holds each line's totals, and it stands even
    // when there are no periods.
    const int blocks = periods + 1;
    // Blank filter lines take no row, so this place varies: with two filter lines the title is on
    // row 0, the heading on 1, the lines on 2 and 3, and the table begins on row 5.
    at.headingRow = row;
    writer.writeText(row, 0, summary_text::lineColumn(), heading);
    // Rows are written in order: the periods' names, then the words under them.
    for (int b = 0; b < blocks; ++b) {
        // With two periods the blocks begin at columns 1, 4 and 7, the one at 7 being the totals.
        const int col = 1 + 3 * b;
        writer.writeText(row, col,
                         b < periods
                             ? summaryPeriodLabel(summary.step, summary.periods[static_cast<size_t>(b)])
                             : summary_text::periodTotal(),
                         heading);
        writer.writeBlank(row, col + 1, heading);
        writer.writeBlank(row, col + 2, heading);
    }
    writer.writeBlank(row + 1, 0, heading);
    for (int b = 0; b < blocks; ++b) {
        const int col = 1 + 3 * b;
        writer.writeText(row + 1, col, summary_text::debit(), heading);
        writer.writeText(row + 1, col + 1, summary_text::credit(), heading);
        writer.writeText(row + 1, col + 2, summary_text::balance(), heading);
    }
    row += 2;
    at.firstLineRow = row;
    // Writes one table row and moves the shared row counter on, so the order of the calls is the
    // order on the sheet. The last block must read the totals, since its index is past the end of
    // the per-period vectors.
    auto line = [&](const SummaryLine& l, const QString& name, int nameFormat, int numberFormat) {
        writer.writeText(row, 0, l.isAccount ? QStringLiteral("   ") + name : name, nameFormat);
        for (int b = 0; b < blocks; ++b) {
            const int col = 1 + 3 * b;
            Money d, c, s;
            if (b < periods) {
                const auto p = static_cast<size_t>(b);
                d = l.debit[p];
                c = l.credit[p];
                s = l.balance(p);
            } else {
                d = l.totalDebit;
                c = l.totalCredit;
                s = l.totalBalance();
            }
            writer.writeNumber(row, col, d.toDouble(), numberFormat);
            writer.writeNumber(row, col + 1, c.toDouble(), numberFormat);
            writer.writeNumber(row, col + 2, s.toDouble(), numberFormat);
        }
        ++row;
    };
    for (const SummaryLine& l : summary.lines)
        line(l, l.title(), l.isAccount ? -1 : groupName, l.isAccount ? amount : groupAmount);
    at.totalRow = row;
    line(summary.total, summary_text::grandTotal(), heading, totalAmount);

    // The chart's figures: a row per series over the periods' names.
    row += 1;
    // The counter already stands past the grand total, so one more step leaves an empty row: a
    // total on row 20 puts the figures on row 22.
    at.chartDataRow = row;
    at.chartDataFirstCol = 1;
    at.chartDataLastCol = std::max(1, periods);
    const std::vector<Money> running = summary.runningBalance();
    writer.writeText(row, 0, summary_text::chartTitle(summary.step), heading);
    for (int p = 0; p < periods; ++p)
        writer.writeText(row, 1 + p,
                         summaryPeriodLabel(summary.step, summary.periods[static_cast<size_t>(p)]), heading);
    const QString names[] = {summary_text::moneyIn(), summary_text::moneyOut(),
                             summary_text::runningBalance()};
    // This order of credits, debits and running balance is what the series below rely on when they
    // add 1, 2 and 3 to chartDataRow.
    for (int k = 0; k < 3; ++k) {
        writer.writeText(row + 1 + k, 0, names[k]);
        for (int p = 0; p < periods; ++p) {
            const auto i = static_cast<size_t>(p);
            const Money v = k == 0 ? summary.total.credit[i] : k == 1 ? summary.total.debit[i] : running[i];
            writer.writeNumber(row + 1 + k, 1 + p, v.toDouble(), amount);
        }
    }
    const int chartRow = row + 5;

    writer.setColumnWidth(0, 42);
    for (int c = 1; c <= 3 * blocks; ++c) writer.setColumnWidth(c, 15);
    if (periods > 0) {
        sheet::XlsxWriter::Chart bars;
        bars.type = sheet::XlsxWriter::Chart::Type::Column;
        bars.title = summary_text::chartTitle(summary.step);
        bars.sheet = sheetName;
        bars.categoriesRow = at.chartDataRow;
        bars.firstCol = at.chartDataFirstCol;
        bars.lastCol = at.chartDataLastCol;
        // Each series names its row twice, with column 0 between, because its name was written in
        // column 0 of the row that holds its values.
        bars.series = {{at.chartDataRow + 1, 0, at.chartDataRow + 1, QColor(0x2e, 0x7d, 0x32)},
                       {at.chartDataRow + 2, 0, at.chartDataRow + 2, QColor(0xc6, 0x28, 0x28)}};
        bars.numberFormat = QStringLiteral("#,##0");
        writer.insertChart(chartRow, 0, bars, 1.6, 1.2);
        // The copy keeps the sheet, the categories, the column range and the number format, so
        // both charts cover the same periods.
        sheet::XlsxWriter::Chart balance = bars;
        balance.type = sheet::XlsxWriter::Chart::Type::Line;
        balance.title = summary_text::runningBalance();
        balance.series = {{at.chartDataRow + 3, 0, at.chartDataRow + 3, QColor(0x15, 0x65, 0xc0)}};
        writer.insertChart(chartRow, 7, balance, 1.6, 1.2);
    }
    return at;
}
