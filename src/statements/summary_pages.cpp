/*
 * Turns a StatementSummary into report pages: first a table of debit, credit and balance per
 * period, then a bar and line chart of the same periods. layoutSummaryPages drives it, taking
 * words from summary_text, period names from summaryPeriodLabel and the chart from summaryChart.
 * Layout owns the pages while they are built and holds the vertical cursor y, which the drawing
 * code reads and then moves down by the height it used. A page must be open before its canvas is
 * used, and room has to be checked before drawing, since nothing breaks a page by itself.
 */
#include "statements/summary_pages.h"

#include <algorithm>
#include <array>

#include "platform/report/display_format.h"
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/report.h"
#include "platform/ui/catalogue.h"

namespace {

using report::Align;
using report::Money;

// In calendar order, because summaryPeriodLabel picks an entry by month number minus one. The
// entries are ids; the text is fetched when a label is built.
const ui::TextId kMonths[] = {
    DM_TR("StatementSummary", "jan"), DM_TR("StatementSummary", "fev"), DM_TR("StatementSummary", "mar"),
    DM_TR("StatementSummary", "abr"), DM_TR("StatementSummary", "mai"), DM_TR("StatementSummary", "jun"),
    DM_TR("StatementSummary", "jul"), DM_TR("StatementSummary", "ago"), DM_TR("StatementSummary", "set"),
    DM_TR("StatementSummary", "out"), DM_TR("StatementSummary", "nov"), DM_TR("StatementSummary", "dez")};

// Colours carry alpha in the top byte. Being opaque, none of them is 0, the value that row() in
// layoutSummaryPages takes to mean no fill.
constexpr uint32_t kIn = 0xff2e7d32u;       // green
constexpr uint32_t kOut = 0xffc62828u;      // red
constexpr uint32_t kBalance = 0xff1565c0u;  // blue
constexpr uint32_t kHeadingFill = 0xffe0e0e0u;
constexpr uint32_t kGroupFill = 0xfff2f2f2u;
constexpr uint32_t kRule = 0xff808080u;

constexpr double kLabelWidth = 45;  // mm: the column of the group and account names
constexpr double kPoints = 6.5;     // the table's font
// In mm. The chart is never split, so this must fit below the heading of a fresh page.
constexpr double kChartHeight = 110;
// Each block takes three amount columns, so raising this narrows them all: the width left beside
// the names is divided by 3 * kBlocksAcross.
constexpr int kBlocksAcross = 3;  // periods (and the total) side by side on the page

const QString kArial = QStringLiteral("Arial");

// Lays out pages one after the other, each with the statement's heading.
class Layout {
  public:
    // Fonts are interned in the report's own font table, the one each page canvas is built with,
    // so the ids kept here hold for all the pages. No page is opened yet. The report is kept by
    // reference and must outlive the layout.
    Layout(const report::Report& r, const QString& title, const QStringList& header, SummaryStep step)
        : report_(r), title_(title), header_(header), step_(step) {
        plain_ = r.fonts().intern(report::Font{kArial, kPoints, false, false, false});
        bold_ = r.fonts().intern(report::Font{kArial, kPoints, true, false, false});
        titleFont_ = r.fonts().intern(report::Font{kArial, 11, true, false, false});
        headerFont_ = r.fonts().intern(report::Font{kArial, 8, false, false, false});
        rowHeight_ = r.fonts().metrics(plain_).lineHeight() + 0.8;
    }

    // Valid only after newPage() or need(). A page break replaces the canvas, so fetch it again
    // afterwards instead of keeping the reference.
    report::PageCanvas& canvas() { return *canvas_; }
    double left() const { return report_.marginLeft(); }
    double width() const { return report_.printableWidth(); }
    double bottom() const { return report_.pageHeight() - report_.marginBottom(); }
    // The next free position, in mm from the top of the page and growing downwards. newPage() sets
    // it below the heading; whoever draws advances it.
    double y = 0;
    int plain() const { return plain_; }
    int bold() const { return bold_; }
    double rowHeight() const { return rowHeight_; }

    // The page is held by pointer, so it stays where it is when pages_ grows and the canvas can go
    // on drawing on it.
    void newPage() {
        auto page = std::make_unique<report::Page>();
        page->width = report_.pageWidth();
        page->height = report_.pageHeight();
        pages_.push_back(std::move(page));
        canvas_ = std::make_unique<report::PageCanvas>(*pages_.back(), report_.fonts());
        y = report_.marginTop();
        canvas_->text(titleFont_, left(), y, width(), title_, Align::Left);
        canvas_->text(titleFont_, left(), y, width(), summary_text::heading(step_), Align::Right);
        y += report_.fonts().metrics(titleFont_).lineHeight() + 1;
        for (const QString& line : header_) {
            // Blank header lines are dropped and take up no height.
            if (line.trimmed().isEmpty()) continue;
            canvas_->text(headerFont_, left(), y, width(), line);
            y += report_.fonts().metrics(headerFont_).lineHeight();
        }
        y += 1;
        canvas_->line(left(), y, left() + width(), y, 0.75, kRule);
        y += 2;
    }
    // Room for height below y, on a new page when the current one has not.
    void need(double height) {
        // Content that ends exactly at the bottom margin still fits. At most one page is opened,
        // so a height greater than a whole page would run past the margin.
        if (!canvas_ || y + height > bottom()) newPage();
    }
    // To be called last: the pages go to the caller, while canvas_ still draws on one of them.
    std::vector<std::unique_ptr<report::Page>> take() { return std::move(pages_); }

    // An amount right-aligned in its column, in a smaller size where the column is too narrow.
    void amount(int font, double left, double top, double width, const QString& text) {
        const double room = width - 1;
        const double w = canvas_->width(font, text);
        if (w > room) {
            report::Font f = report_.fonts().font(font);
            // The size shrinks in proportion to the overrun: 6.5 points for a text 20 mm wide with
            // 15 mm of room gives 4.875. It stops at 2 points, beyond which a very long amount can
            // still exceed its column.
            f.size = std::max(2.0, f.size * room / w);
            font = canvas_->font(f);
        }
        canvas_->text(font, left, top, width - 0.5, text, Align::Right);
    }
    // A name cut at the column's edge with an ellipsis.
    void name(int font, double left, double top, double width, const QString& text) {
        const auto& fm = report_.fonts().metrics(font);
        if (fm.width(text) <= width) {
            canvas_->text(font, left, top, width, text);
            return;
        }
        const int keep = fm.elide(text, width);
        canvas_->text(font, left, top, width, text.left(keep) + QChar(0x2026));
    }

  private:
    const report::Report& report_;
    QString title_;
    QStringList header_;
    SummaryStep step_;
    int plain_ = 0, bold_ = 0, titleFont_ = 0, headerFont_ = 0;
    double rowHeight_ = 3;
    std::vector<std::unique_ptr<report::Page>> pages_;
    std::unique_ptr<report::PageCanvas> canvas_;
};

}  // namespace

// Month 3 of 2024 reads "mar/2024" and quarter 2 reads "2º tri/2024" in the texts given here. A
// month outside 1 to 12 is clamped to the nearest end, so the array is never read out of bounds; a
// quarter number is shown as it comes. A year label ignores the index.
QString summaryPeriodLabel(SummaryStep step, const SummaryPeriod& period) {
    switch (step) {
        case SummaryStep::Month:
            return kMonths[std::clamp(period.index, 1, 12) - 1].text() + QLatin1Char('/') +
                   QString::number(period.year);
        case SummaryStep::Quarter:
            // A translation has to keep both %1 and %2: the first arg fills the quarter, the
            // second the year.
            return DM_TR("StatementSummary", "%1º tri/%2").text().arg(period.index).arg(period.year);
        case SummaryStep::Year:
            break;
    }
    return QString::number(period.year);
}

namespace summary_text {
QString sheetName() {
    return DM_TR("StatementSummary", "Resumo").text();
}
QString heading(SummaryStep step) {
    switch (step) {
        case SummaryStep::Month:
            return DM_TR("StatementSummary", "Resumo por mês").text();
        case SummaryStep::Quarter:
            return DM_TR("StatementSummary", "Resumo por trimestre").text();
        case SummaryStep::Year:
            break;
    }
    return DM_TR("StatementSummary", "Resumo por ano").text();
}
QString lineColumn() {
    return DM_TR("StatementSummary", "Grupo / Conta Contábil").text();
}
QString debit() {
    return DM_TR("StatementSummary", "Débito").text();
}
QString credit() {
    return DM_TR("StatementSummary", "Crédito").text();
}
QString balance() {
    return DM_TR("StatementSummary", "Saldo").text();
}
QString periodTotal() {
    return DM_TR("StatementSummary", "Total do Período").text();
}
QString grandTotal() {
    return DM_TR("StatementSummary", "Total Geral").text();
}
QString moneyIn() {
    return DM_TR("StatementSummary", "Entradas (créditos)").text();
}
QString moneyOut() {
    return DM_TR("StatementSummary", "Saídas (débitos)").text();
}
QString runningBalance() {
    return DM_TR("StatementSummary", "Saldo acumulado").text();
}
QString chartTitle(SummaryStep step) {
    switch (step) {
        case SummaryStep::Month:
            return DM_TR("StatementSummary", "Entradas e saídas por mês").text();
        case SummaryStep::Quarter:
            return DM_TR("StatementSummary", "Entradas e saídas por trimestre").text();
        case SummaryStep::Year:
            break;
    }
    return DM_TR("StatementSummary", "Entradas e saídas por ano").text();
}
QString noMovement() {
    return DM_TR("StatementSummary", "Nenhum movimento no período.").text();
}
}  // namespace summary_text

// Credits are the money in and debits the money out. Categories, both bar series and the line are
// filled in the same loop, so position p means the same period in each; the summary's totals and
// running balance must therefore have an entry for every period.
report::BarLineChart summaryChart(const StatementSummary& summary) {
    report::BarLineChart chart;
    chart.title = summary_text::chartTitle(summary.step);
    chart.font = report::Font{kArial, 6.5, false, false, false};
    report::ChartSeries in{summary_text::moneyIn(), {}, kIn};
    report::ChartSeries out{summary_text::moneyOut(), {}, kOut};
    chart.line = report::ChartSeries{summary_text::runningBalance(), {}, kBalance};
    const std::vector<Money> running = summary.runningBalance();
    for (size_t p = 0; p < summary.periods.size(); ++p) {
        chart.categories << summaryPeriodLabel(summary.step, summary.periods[p]);
        // Money becomes a double only for plotting; the table formats the Money values themselves.
        in.values.push_back(summary.total.credit[p].toDouble());
        out.values.push_back(summary.total.debit[p].toDouble());
        chart.line.values.push_back(running[p].toDouble());
    }
    chart.bars = {std::move(in), std::move(out)};
    // Static because the label function is returned inside the chart and runs after this call has
    // ended.
    static const report::DisplayFormat whole(QStringLiteral("#,0;-#,0"));
    chart.axisLabel = [](double v) { return whole.format(QVariant(v)); };
    return chart;
}

std::vector<std::unique_ptr<report::Page>> layoutSummaryPages(const StatementSummary& summary,
                                                              const report::Report& report,
                                                              const QString& title,
                                                              const QStringList& header) {
    static const report::DisplayFormat amountFormat(QStringLiteral("#,0.00;(#,0.00)"));
    Layout layout(report, title, header, summary.step);
    layout.newPage();
    // With 190 mm of printable width, (190 - 45) / 9 gives columns of about 16.1 mm. The printable
    // width must exceed kLabelWidth.
    const double columnWidth = (layout.width() - kLabelWidth) / (3 * kBlocksAcross);
    const double rowHeight = layout.rowHeight();

    // The column blocks: each period, then the period's total.
    const int blocks = static_cast<int>(summary.periods.size()) + 1;
    // Block numbers below the period count are periods; the one after them is the total. Twelve
    // months make 13 blocks, with number 12 as the total.
    auto blockLabel = [&](int b) {
        return b < static_cast<int>(summary.periods.size())
                   ? summaryPeriodLabel(summary.step, summary.periods[static_cast<size_t>(b)])
                   : summary_text::periodTotal();
    };
    // Debit, credit, balance, in the order of the words in headings(); change both together.
    auto values = [&](const SummaryLine& line, int b) -> std::array<Money, 3> {
        if (b < static_cast<int>(summary.periods.size())) {
            const auto p = static_cast<size_t>(b);
            return {line.debit[p], line.credit[p], line.balance(p)};
        }
        return {line.totalDebit, line.totalCredit, line.totalBalance()};
    };
    // Each pass prints all the lines again for up to three blocks. With 13 blocks the passes start
    // at 0, 3, 6, 9 and 12, and the last one holds only the total.
    for (int first = 0; first < blocks; first += kBlocksAcross) {
        const int last = std::min(blocks, first + kBlocksAcross);
        // Takes two rows of height without checking for room, so it is called only after need() or
        // on a new page.
        auto headings = [&] {
            report::PageCanvas& c = layout.canvas();
            const double top = layout.y;
            c.rect(layout.left(), top, layout.width(), 2 * rowHeight, kHeadingFill);
            c.text(layout.bold(), layout.left() + 0.5, top + rowHeight / 2, kLabelWidth - 1,
                   summary_text::lineColumn());
            for (int b = first; b < last; ++b) {
                const double x = layout.left() + kLabelWidth + (b - first) * 3 * columnWidth;
                c.text(layout.bold(), x, top, 3 * columnWidth, blockLabel(b), Align::Center);
                const QString words[] = {summary_text::debit(), summary_text::credit(),
                                         summary_text::balance()};
                for (int k = 0; k < 3; ++k)
                    c.text(layout.bold(), x + k * columnWidth, top + rowHeight, columnWidth - 0.5, words[k],
                           Align::Right);
                c.line(x, top, x, top + 2 * rowHeight, 0.25, kRule);
            }
            layout.y += 2 * rowHeight;
        };
        auto row = [&](const SummaryLine& line, const QString& label, bool strong, uint32_t fill) {
            // A table that runs over the page repeats its column headings on the next one. This
            // comes before the canvas is fetched below, as newPage() replaces it.
            if (layout.y + rowHeight > layout.bottom()) {
                layout.newPage();
                headings();
            }
            report::PageCanvas& c = layout.canvas();
            const int font = strong ? layout.bold() : layout.plain();
            if (fill) c.rect(layout.left(), layout.y, layout.width(), rowHeight, fill);
            const double indent = line.isAccount ? 3 : 0;
            // The indent of an account is also taken off the width, so that its name still ends
            // before the first amount column.
            layout.name(font, layout.left() + 0.5 + indent, layout.y + 0.4, kLabelWidth - 1 - indent, label);
            for (int b = first; b < last; ++b) {
                const auto v = values(line, b);
                const double x = layout.left() + kLabelWidth + (b - first) * 3 * columnWidth;
                for (int k = 0; k < 3; ++k)
                    layout.amount(font, x + k * columnWidth, layout.y + 0.4, columnWidth,
                                  amountFormat.formatMoney(v[static_cast<size_t>(k)]));
            }
            layout.y += rowHeight;
        };
        // A block of columns starts where its headings and a first line fit.
        layout.need(3 * rowHeight);
        headings();
        for (const SummaryLine& line : summary.lines)
            row(line, line.title(), !line.isAccount, line.isAccount ? 0 : kGroupFill);
        row(summary.total, summary_text::grandTotal(), true, kHeadingFill);
        layout.canvas().line(layout.left(), layout.y, layout.left() + layout.width(), layout.y, 0.5, kRule);
        layout.y += 3;
    }

    // Without periods the table above has still been printed, with the total as its only block; a
    // message then takes the chart's place.
    if (summary.periods.empty()) {
        layout.need(layout.rowHeight());
        layout.canvas().text(layout.plain(), layout.left(), layout.y, layout.width(),
                             summary_text::noMovement());
        layout.y += layout.rowHeight();
    } else {
        // The chart moves to a new page as a whole when less than its height is left.
        layout.need(kChartHeight);
        report::drawBarLineChart(layout.canvas(), summaryChart(summary), layout.left(), layout.y,
                                 layout.width(), kChartHeight);
        layout.y += kChartHeight;
    }
    return layout.take();
}
