#include "platform/report/sheet_export.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/report/fill_context.h"
#include "platform/report/filler.h"
#include "platform/report/report.h"
#include "platform/sheet/workbook.h"

namespace report {

namespace {

// Columns are fitted to their longest value up to this many characters.
constexpr int kMaxWidth = 80;

// Writes the rows of the bands as they print, with the filling's row and sums.
class SheetWriter {
  public:
    SheetWriter(const Report& report, const FillContext& fill, sheet::XlsxWriter& writer)
        : report_(report),
          fill_(fill),
          layout_(report.sheetLayout()),
          writer_(writer),
          firstSheet_(writer.worksheetCount()) {
        widths_.resize(layout_.columns.size());
        for (size_t c = 0; c < layout_.columns.size(); ++c)
            widths_[c] = static_cast<int>(layout_.columns[c].title.size());
    }

    void band(const Band& band);
    qint64 finish();

  private:
    struct Cell {
        const SheetCell* definition;
        std::vector<int> fields;
        const Element* element = nullptr;
        // The last text of a field cell: the group columns repeat theirs row after row.
        std::vector<QVariant> lastValues;
        QString lastText;
    };
    struct Rule {
        const SheetRow* row;
        std::vector<Cell> cells;
        std::vector<int> formats;  // by column
        std::vector<bool> filled;  // scratch: the columns a row wrote
    };

    void prepare();
    void startSheet();
    void writeRow(Rule& rule);
    QString text(Cell& cell);
    bool number(const Cell& cell, SheetColumn::Type type, double* out) const;
    void measure(int column, int chars) {
        widths_[static_cast<size_t>(column)] = std::max(widths_[static_cast<size_t>(column)], chars);
    }

    const Report& report_;
    const FillContext& fill_;
    const SheetLayout& layout_;
    sheet::XlsxWriter& writer_;
    bool prepared_ = false;
    std::unordered_map<const Band*, std::vector<Rule>> rules_;
    int headingFormat_ = -1;
    int row_ = 0;  // the next row of the current worksheet
    qint64 written_ = 0;
    std::vector<int> widths_;
    std::vector<int> lastRows_;  // by worksheet of the rows
    int firstSheet_ = 0;         // the worksheets before it are the report's front sheets
};

// Bands, elements and fields are resolved once the pipeline is open (its fields known).
void SheetWriter::prepare() {
    prepared_ = true;
    using Type = SheetColumn::Type;
    auto numberFormat = [](const SheetColumn& c) -> QString {
        switch (c.type) {
            case Type::Date:
                return QStringLiteral("dd/mm/yyyy");
            case Type::Amount:
                return sheetNumberFormat(c.format);
            case Type::Number:
            case Type::Text:
                break;
        }
        return {};
    };
    headingFormat_ = writer_.addFormat({QString(), true, false, QColor(215, 215, 215)});
    for (const SheetRow& row : layout_.rows) {
        const Band* band = report_.findBand(row.band);
        if (!band)
            throw core::Exception(QStringLiteral("Relatório: a banda \"%1\" não existe.").arg(row.band));
        Rule rule;
        rule.row = &row;
        for (const SheetColumn& c : layout_.columns) {
            const sheet::XlsxWriter::CellFormat f{numberFormat(c), row.bold, row.italic, row.fill};
            const bool plain = f.numberFormat.isEmpty() && !f.bold && !f.italic && !f.fill.isValid();
            rule.formats.push_back(plain ? -1 : writer_.addFormat(f));
        }
        rule.filled.resize(layout_.columns.size());
        for (const SheetCell& definition : row.cells) {
            if (definition.column < 0 || definition.column >= static_cast<int>(layout_.columns.size()))
                throw core::Exception(
                    QStringLiteral("Relatório: a coluna %1 da planilha não existe.").arg(definition.column));
            Cell cell;
            cell.definition = &definition;
            for (const QString& f : definition.fields) {
                const int i = fill_.fieldIndex(f);
                if (i < 0)
                    throw core::Exception(
                        QStringLiteral("Relatório: o campo \"%1\" da planilha não existe nos dados.").arg(f));
                cell.fields.push_back(i);
            }
            if (definition.source == SheetCell::Source::Element) {
                cell.element = band->findElement(definition.element);
                if (!cell.element) cell.element = &report_.element<Element>(definition.element);
            }
            rule.cells.push_back(std::move(cell));
        }
        rules_[band].push_back(std::move(rule));
    }
    startSheet();
}

void SheetWriter::startSheet() {
    const int index = writer_.worksheetCount() - firstSheet_ + 1;
    writer_.addWorksheet(index == 1 ? layout_.sheetName
                                    : QStringLiteral("%1 (%2)").arg(layout_.sheetName).arg(index));
    for (size_t c = 0; c < layout_.columns.size(); ++c)
        writer_.writeText(0, static_cast<int>(c), layout_.columns[c].title, headingFormat_);
    row_ = 1;
}

void SheetWriter::band(const Band& band) {
    if (!prepared_) prepare();
    auto it = rules_.find(&band);
    if (it == rules_.end()) return;
    for (Rule& rule : it->second)
        if (!rule.row->when || rule.row->when(fill_)) writeRow(rule);
}

QString SheetWriter::text(Cell& cell) {
    const SheetCell& definition = *cell.definition;
    switch (definition.source) {
        case SheetCell::Source::Text:
            return definition.text;
        case SheetCell::Source::Element: {
            const Element* e = cell.element;
            switch (e->kind()) {
                case ElementKind::Label:
                    return fill_.caption(*static_cast<const Label*>(e));
                case ElementKind::DBText: {
                    auto* t = static_cast<const DBText*>(e);
                    return t->displayFormat().format(fill_.fieldValue(t->dataField()));
                }
                default:
                    return {};
            }
        }
        case SheetCell::Source::Fields:
            break;
    }
    bool same = cell.lastValues.size() == cell.fields.size();
    for (size_t i = 0; same && i < cell.fields.size(); ++i)
        same = cell.lastValues[i] == fill_.fieldValue(cell.fields[i]);
    if (same) return cell.lastText;
    static const DisplayFormat plain;
    QString joined;
    cell.lastValues.clear();
    for (int f : cell.fields) {
        const QVariant v = fill_.fieldValue(f);
        cell.lastValues.push_back(v);
        const QString part = plain.format(v).trimmed();
        if (part.isEmpty()) continue;
        if (!joined.isEmpty()) joined += QStringLiteral(" - ");
        joined += part;
    }
    cell.lastText = joined;
    return joined;
}

// The value of a number, date or amount cell; false when it has none (a Null field).
bool SheetWriter::number(const Cell& cell, SheetColumn::Type type, double* out) const {
    using Type = SheetColumn::Type;
    const SheetCell& definition = *cell.definition;
    QVariant v;
    if (definition.source == SheetCell::Source::Element) {
        const Element* e = cell.element;
        if (e->kind() == ElementKind::DBCalc) {
            auto* c = static_cast<const DBCalc*>(e);
            *out = c->calcType() == DBCalc::Type::Count ? static_cast<double>(fill_.count(*c))
                                                        : fill_.sum(*c).toDouble();
            return true;
        }
        if (e->kind() == ElementKind::Variable) {
            *out = fill_.money(*static_cast<const Variable*>(e)).toDouble();
            return true;
        }
        if (e->kind() != ElementKind::DBText) return false;
        v = fill_.fieldValue(static_cast<const DBText*>(e)->dataField());
    } else if (definition.source == SheetCell::Source::Fields && !cell.fields.empty()) {
        v = fill_.fieldValue(cell.fields.front());
    }
    if (!v.isValid() || v.isNull()) return false;
    if (type == Type::Date) {
        const QDateTime when =
            v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        if (!when.isValid()) return false;
        *out = core::toDateTime(when);
        return true;
    }
    if (type == Type::Amount) {
        // As the report sums it: ten-thousandths, so the cells add up to the total rows.
        *out = Money::fromVariant(v).toDouble();
        return true;
    }
    bool ok = false;
    *out = v.toDouble(&ok);
    return ok;
}

int digitsOf(double v) {
    int digits = 1;
    for (double a = std::fabs(v); a >= 10 && digits < 40; a /= 10) ++digits;
    return digits;
}

void SheetWriter::writeRow(Rule& rule) {
    using Type = SheetColumn::Type;
    if (row_ >= std::max(2, layout_.rowLimit)) {
        lastRows_.push_back(row_ - 1);
        startSheet();
    }
    const int r = row_++;
    ++written_;
    if (rule.row->level > 0) writer_.setRowLevel(r, rule.row->level);
    std::fill(rule.filled.begin(), rule.filled.end(), false);
    for (Cell& cell : rule.cells) {
        const int c = cell.definition->column;
        const SheetColumn& column = layout_.columns[static_cast<size_t>(c)];
        const int format = rule.formats[static_cast<size_t>(c)];
        if (column.type == Type::Text) {
            const QString t = text(cell);
            if (t.isEmpty()) continue;
            writer_.writeText(r, c, t, format);
            measure(c, static_cast<int>(t.size()));
        } else {
            double v = 0;
            if (!number(cell, column.type, &v)) continue;
            writer_.writeNumber(r, c, v, format);
            if (column.type == Type::Date)
                measure(c, 10);
            else if (column.type == Type::Amount)
                measure(c, digitsOf(v) + (digitsOf(v) - 1) / 3 + 5);  // grouping, decimals, parentheses
            else
                measure(c, digitsOf(v) + (v < 0 ? 1 : 0));
        }
        rule.filled[static_cast<size_t>(c)] = true;
    }
    // A fill runs across the whole row.
    if (rule.row->fill.isValid())
        for (size_t c = 0; c < rule.filled.size(); ++c)
            if (!rule.filled[c]) writer_.writeBlank(r, static_cast<int>(c), rule.formats[c]);
}

qint64 SheetWriter::finish() {
    if (!prepared_) prepare();  // a report without rows still has its headings
    lastRows_.push_back(row_ - 1);
    const int lastColumn = static_cast<int>(layout_.columns.size()) - 1;
    for (int s = 0; s + firstSheet_ < writer_.worksheetCount(); ++s) {
        writer_.selectWorksheet(s + firstSheet_);
        for (size_t c = 0; c < widths_.size(); ++c)
            writer_.setColumnWidth(static_cast<int>(c), std::min(widths_[c], kMaxWidth) + 2);
        writer_.freezeRows(1);
        writer_.setAutoFilter(0, 0, lastRows_[static_cast<size_t>(s)], lastColumn);
    }
    return written_;
}

}  // namespace

QString sheetNumberFormat(const QString& displayFormat) {
    // The report writes grouping as "#,0"; the spreadsheet wants a whole group ("#,##0").
    QString f = displayFormat;
    f.replace(QLatin1String("#,0"), QLatin1String("#,##0"));
    return f;
}

qint64 writeSheet(const Report& report, const QString& path) {
    if (report.sheetLayout().isEmpty())
        throw core::Exception(QStringLiteral("Relatório: este relatório não tem uma forma de planilha."));
    sheet::XlsxWriter writer(path, sheet::XlsxWriter::Mode::RowsInOrder);
    if (report.frontSheets) report.frontSheets(writer);
    Filler filler(report);
    SheetWriter rows(report, filler.context(), writer);
    filler.setBandListener([&rows](const Band& band, const FillContext&) { rows.band(band); });
    filler.fillWithoutPages();
    const qint64 written = rows.finish();
    const DocumentProperties& p = report.properties();
    writer.setProperties(p.title.isEmpty() ? report.documentName() : p.title, p.subject, p.author);
    writer.commit();
    return written;
}

}  // namespace report
