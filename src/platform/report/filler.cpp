#include "platform/report/filler.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/report/device.h"
#include "platform/report/fill_context.h"
#include "platform/report/font.h"
#include "platform/report/outline.h"
#include "platform/report/page.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace report {

namespace {

// Text may reach this far past its box before it is cut (rounding of the metrics).
constexpr double kFitTolerance = 0.3;

uint32_t argb(const QColor& c) {
    return c.rgba();
}

}  // namespace

struct Filler::Impl final : FillContext {
    // What the filling holds of an element: as designed when it starts, then as the hooks and the
    // rows make it.
    struct ElementRun {
        bool visible = true;
        bool checked = false;  // a check mark's
        bool isMoney = true;   // a variable's value is an amount
        QString caption;       // a label's
        QImage image;
        Money money;       // a sum's or a variable's amount
        qint64 count = 0;  // the rows a sum counted
        QVariant value;    // a variable's value that is no amount
    };
    // An element with what was resolved for it when the run started.
    struct Plan {
        const Element* element = nullptr;
        const TextElement* text = nullptr;  // the element when it prints text
        int slot = -1;                      // its ElementRun
        int field = -1;
        int font = 0;
        const FontMetrics* metrics = nullptr;
        bool reminder = false;  // the text prints shortened this time
        // The smaller sizes it may draw at, largest first: a range of `smaller`.
        int smallerFirst = 0;
        int smallerCount = 0;
    };
    struct BandRun {
        std::vector<Plan> plan;
        bool visible = true;
    };
    struct CalcRef {
        const DBCalc* calc;
        int slot;
        int field;
        int resetLevel;  // the group level that restarts it; -1 for the whole report
    };
    // A group level while rows are read: begun (its header's turn came), shown (something of it
    // printed), and its outline entry.
    struct Level {
        bool open = false;
        bool shown = false;
        int entry = -1;
    };

    Impl(const Report& r, DataPipeline* rows) : report_(r), rows_(rows) {}

    const Report& report_;
    DataPipeline* rows_;
    DataPipeline* pipeline = nullptr;
    bool opened = false;
    bool started = false;
    bool done = false;
    bool firstRow = true;
    bool anyRow = false;

    std::vector<const Group*> groups;
    std::vector<int> groupFields;
    std::vector<CalcRef> calcs;
    std::unordered_map<const Element*, int> elementSlots;
    std::vector<ElementRun> elements;
    std::unordered_map<const Band*, BandRun> bands;
    std::unordered_map<const Band*, int> bandLevels;
    std::vector<Level> levels;
    std::vector<std::vector<int>> outlineFields;             // by level
    std::vector<std::vector<const Element*>> outlineTotals;  // by level
    Outline outline;
    std::function<void(const Band&, const FillContext&)> listener;
    const std::vector<QVariant>* contextRow = nullptr;  // the row the printing band belongs to
    QDateTime printDateTime_;
    // The band that printed last and where (for a group's total line in the outline).
    const Band* lastBand = nullptr;
    int lastBandPage = 0;
    double lastBandTop = 0, lastBandBottom = 0;
    qint64 rowsRead = 0;
    bool paging = true;
    bool continuing = false;  // printing headers repeated at the top of a page
    // The texts each element that stands whole once has printed whole, by their hash.
    std::unordered_map<const Element*, std::unordered_set<size_t>> printedWhole;
    DisplayFormat defaultDateTime;
    DisplayFormat defaultDate;
    DisplayFormat defaultTime;

    std::vector<QVariant> rowA, rowB;
    std::vector<QVariant>* cur = &rowA;
    std::vector<QVariant>* prev = &rowB;

    std::unique_ptr<Page> page;
    std::unique_ptr<Page> handed;
    std::deque<std::unique_ptr<Page>> ready;
    std::vector<std::unique_ptr<Page>> spare;
    int pageNo = 0;
    double y = 0;
    double bodyBottom = 0;
    bool bodyEmpty = true;
    QString scratch;
    std::vector<std::pair<int, int>> lines;
    std::vector<int> smaller;  // fonts of the texts that shrink to fit, by Plan

    void begin();
    void prepare();
    void step();
    void finish();
    void close();
    void readRow(std::vector<QVariant>& row);
    void addTo(const CalcRef& c, const QVariant& v);
    void beginPage();
    void finishPage();
    void printBand(const Band& band);
    int levelOf(const Band& band) const;
    bool printsNow(const Plan& p) const;
    void chooseReminders(std::vector<Plan>& plan);
    int lineLimit(const Plan& p) const;
    void continueGroups(int level);
    void showGroups(int level);
    void beginGroup(int level);
    void endGroup(int level);
    double bandHeight(const Band& band, const std::vector<Plan>& plan);
    void emitBand(const Band& band, const std::vector<Plan>& plan, double top);
    void emitSplit(const Band& band, const std::vector<Plan>& plan, double height, int level);
    void emitElement(const Plan& p, double x0, double y0, bool stretching);
    bool appendText(const Plan& p, QString& out);
    void emitText(const Plan& p, int start, double x0, double y0, bool stretching, bool clip);
    std::unique_ptr<Page> newPage();
    std::vector<const Band*> allBands() const;
    ElementRun& run(const Element& e);
    const ElementRun& run(const Element& e) const { return const_cast<Impl*>(this)->run(e); }
    BandRun& run(const Band& b);
    const BandRun& run(const Band& b) const { return const_cast<Impl*>(this)->run(b); }

    // The hooks' context.
    using FillContext::setCaption;
    using FillContext::setValue;
    using FillContext::sum;
    const Report& report() const override { return report_; }
    QVariant fieldValue(const QString& name) const override;
    int fieldIndex(const QString& name) const override;
    QVariant fieldValue(int index) const override;
    int pageNumber() const override { return pageNo; }
    QDateTime printDateTime() const override { return printDateTime_; }
    Money sum(const DBCalc& calc) const override { return run(calc).money; }
    qint64 count(const DBCalc& calc) const override { return run(calc).count; }
    void setValue(const Variable& variable, Money value) override {
        ElementRun& v = run(variable);
        v.money = value;
        v.value = QVariant();
        v.isMoney = true;
    }
    void setValue(const Variable& variable, const QVariant& value) override {
        ElementRun& v = run(variable);
        v.value = value;
        v.isMoney = false;
    }
    Money money(const Variable& variable) const override {
        const ElementRun& v = run(variable);
        return v.isMoney ? v.money : Money::fromVariant(v.value);
    }
    void setVisible(const Band& band, bool visible) override { run(band).visible = visible; }
    bool isVisible(const Band& band) const override { return run(band).visible; }
    void setVisible(const Element& element, bool visible) override { run(element).visible = visible; }
    bool isVisible(const Element& element) const override { return run(element).visible; }
    void setCaption(const Label& label, const QString& caption) override { run(label).caption = caption; }
    QString caption(const Label& label) const override { return run(label).caption; }
    void setChecked(const CheckMark& mark, bool checked) override { run(mark).checked = checked; }
    void setImage(const ImageElement& image, const QImage& picture) override { run(image).image = picture; }
};

std::vector<const Band*> Filler::Impl::allBands() const {
    std::vector<const Band*> all = {&report_.pageHeader(), &report_.detail(), &report_.pageFooter(),
                                    &report_.summary()};
    for (const auto& g : report_.groups()) {
        all.push_back(&g->header());
        all.push_back(&g->footer());
    }
    return all;
}

Filler::Impl::ElementRun& Filler::Impl::run(const Element& e) {
    auto it = elementSlots.find(&e);
    if (it == elementSlots.end())
        throw core::Exception(
            QStringLiteral("Relatório: o elemento \"%1\" não é deste relatório.").arg(e.name()));
    return elements[static_cast<size_t>(it->second)];
}

Filler::Impl::BandRun& Filler::Impl::run(const Band& b) {
    auto it = bands.find(&b);
    if (it == bands.end())
        throw core::Exception(
            QStringLiteral("Relatório: a banda \"%1\" não é deste relatório.").arg(b.name()));
    return it->second;
}

QVariant Filler::Impl::fieldValue(int index) const {
    if (!contextRow || index < 0 || index >= static_cast<int>(contextRow->size())) return {};
    return (*contextRow)[static_cast<size_t>(index)];
}

int Filler::Impl::fieldIndex(const QString& name) const {
    return pipeline ? pipeline->fieldIndex(name) : -1;
}

QVariant Filler::Impl::fieldValue(const QString& name) const {
    return fieldValue(fieldIndex(name));
}

// What every band and element is as designed, before the report's hook may change it.
void Filler::Impl::begin() {
    for (const Band* b : allBands()) {
        BandRun& br = bands[b];
        br.visible = b->isVisible();
        for (const auto& e : b->elements()) {
            ElementRun er;
            er.visible = e->isVisible();
            switch (e->kind()) {
                case ElementKind::Label:
                    er.caption = static_cast<const Label*>(e.get())->caption();
                    break;
                case ElementKind::CheckMark:
                    er.checked = static_cast<const CheckMark*>(e.get())->isChecked();
                    break;
                case ElementKind::Image:
                    er.image = static_cast<const ImageElement*>(e.get())->image();
                    break;
                default:
                    break;
            }
            elementSlots[e.get()] = static_cast<int>(elements.size());
            elements.push_back(std::move(er));
        }
    }
}

void Filler::Impl::prepare() {
    const auto& fs = core::formatSettings();
    defaultDateTime = DisplayFormat(fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat);
    defaultDate = DisplayFormat(fs.shortDateFormat);
    defaultTime = DisplayFormat(fs.longTimeFormat);

    for (const auto& g : report_.groups()) groups.push_back(g.get());
    auto fieldOf = [this](const QString& name, const QString& owner) {
        if (!pipeline || name.isEmpty()) return -1;
        const int i = pipeline->fieldIndex(name);
        if (i < 0)
            throw core::Exception(
                QStringLiteral("Relatório: o campo \"%1\" de \"%2\" não existe nos dados.").arg(name, owner));
        return i;
    };
    for (const Group* g : groups) groupFields.push_back(fieldOf(g->breakField(), g->name()));
    levels.assign(groups.size(), Level());
    bandLevels[&report_.detail()] = static_cast<int>(groups.size()) - 1;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group* g = groups[i];
        bandLevels[&g->header()] = static_cast<int>(i);
        bandLevels[&g->footer()] = static_cast<int>(i);
        std::vector<int> fields;
        for (const QString& f : g->outlineFields()) fields.push_back(fieldOf(f, g->name()));
        outlineFields.push_back(std::move(fields));
        std::vector<const Element*> totals;
        for (const QString& name : g->outlineTotals()) {
            const Element* e = g->footer().findElement(name);
            if (!e) e = report_.findElement(name);
            if (!e) Report::missingElement(name);
            totals.push_back(e);
        }
        outlineTotals.push_back(std::move(totals));
    }

    for (const Band* b : allBands()) {
        std::vector<Plan>& plan = bands[b].plan;
        for (const auto& e : b->elements()) {
            Plan p;
            p.element = e.get();
            p.slot = elementSlots.at(e.get());
            if (auto* t = dynamic_cast<const TextElement*>(e.get())) {
                p.text = t;
                p.font = report_.fonts().intern(t->font());
                p.metrics = &report_.fonts().metrics(p.font);
                // The sizes are interned now, while no device draws from the table.
                const double floor = t->shrinkLimit();
                if (floor > 0 && floor < t->font().size) {
                    p.smallerFirst = static_cast<int>(smaller.size());
                    Font f = t->font();
                    for (double size = f.size - 0.5; size > floor + 1e-9; size -= 0.5) {
                        f.size = size;
                        smaller.push_back(report_.fonts().intern(f));
                    }
                    f.size = floor;
                    smaller.push_back(report_.fonts().intern(f));
                    p.smallerCount = static_cast<int>(smaller.size()) - p.smallerFirst;
                }
            }
            if (auto* t = dynamic_cast<const DBText*>(e.get())) p.field = fieldOf(t->dataField(), t->name());
            if (auto* c = dynamic_cast<const DBCalc*>(e.get())) {
                p.field = fieldOf(c->dataField(), c->name());
                int level = -1;
                const Group* rg = c->resetGroup();
                if (!rg && (b->type() == BandType::GroupHeader || b->type() == BandType::GroupFooter))
                    rg = b->group();
                for (size_t i = 0; i < groups.size(); ++i)
                    if (groups[i] == rg) level = static_cast<int>(i);
                calcs.push_back({c, p.slot, p.field, level});
            }
            plan.push_back(p);
        }
    }
}

std::unique_ptr<Page> Filler::Impl::newPage() {
    std::unique_ptr<Page> p;
    if (!spare.empty()) {
        p = std::move(spare.back());
        spare.pop_back();
        p->clear();
    } else {
        p = std::make_unique<Page>();
        p->items.reserve(1024);
        p->text.reserve(16384);
    }
    p->width = report_.pageWidth();
    p->height = report_.pageHeight();
    return p;
}

void Filler::Impl::readRow(std::vector<QVariant>& row) {
    const int n = static_cast<int>(row.size());
    for (int i = 0; i < n; ++i) row[i] = pipeline->value(i);
}

void Filler::Impl::beginPage() {
    page = newPage();
    page->number = ++pageNo;
    y = report_.marginTop();
    const Band& footer = report_.pageFooter();
    bodyBottom = report_.pageHeight() - report_.marginBottom() - (run(footer).visible ? footer.height() : 0);
    bodyEmpty = true;
    printBand(report_.pageHeader());
}

void Filler::Impl::finishPage() {
    const Band& footer = report_.pageFooter();
    if (footer.beforePrint) footer.beforePrint(*this);
    const BandRun& br = run(footer);
    if (br.visible)
        emitBand(footer, br.plan, report_.pageHeight() - report_.marginBottom() - footer.height());
    ready.push_back(std::move(page));
}

double Filler::Impl::bandHeight(const Band& band, const std::vector<Plan>& plan) {
    double h = continuing ? band.continuedHeight() : band.height();
    if (!band.stretches()) return h;
    for (const Plan& p : plan) {
        const TextElement* t = p.text;
        if (!t || !printsNow(p) || !t->wordWrap()) continue;
        scratch.resize(0);
        if (!appendText(p, scratch)) continue;
        p.metrics->wrap(scratch, t->width(), lines, lineLimit(p));
        const double need = static_cast<double>(lines.size()) * p.metrics->lineHeight();
        h = std::max(h, t->top() + std::max(t->height(), need));
    }
    return h;
}

int Filler::Impl::levelOf(const Band& band) const {
    auto it = bandLevels.find(&band);
    return it == bandLevels.end() ? -1 : it->second;
}

bool Filler::Impl::printsNow(const Plan& p) const {
    return elements[static_cast<size_t>(p.slot)].visible &&
           (p.element->printOn() == PrintOn::Always || continuing);
}

// Which texts of a band about to print are reminders this time: all that can be in a repeated
// header; elsewhere those that stand whole once and printed the same text whole before.
void Filler::Impl::chooseReminders(std::vector<Plan>& plan) {
    for (Plan& p : plan) {
        p.reminder = false;
        const TextElement* t = p.text;
        if (!t || t->reminderLines() <= 0 || !printsNow(p)) continue;
        if (continuing) {
            p.reminder = true;
        } else if (t->wholeOnce()) {
            scratch.resize(0);
            if (appendText(p, scratch))
                p.reminder = !printedWhole[t].insert(qHash(QStringView(scratch))).second;
        }
    }
}

// The lines a text may take as it prints now: its reminder's, or as many as it needs (0).
int Filler::Impl::lineLimit(const Plan& p) const {
    return p.reminder ? p.text->reminderLines() : 0;
}

void Filler::Impl::printBand(const Band& band) {
    if (band.beforePrint) band.beforePrint(*this);
    BandRun& br = run(band);
    if (!br.visible) return;
    if (!paging) {
        if (listener) listener(band, *this);
        return;
    }
    auto& plan = br.plan;
    chooseReminders(plan);
    const double h = bandHeight(band, plan);
    const bool pageBand = band.type() == BandType::PageHeader || band.type() == BandType::PageFooter;
    const int level = levelOf(band);
    if (!pageBand && y + h > bodyBottom + 1e-9 && !bodyEmpty) {
        finishPage();
        beginPage();
        continueGroups(level);
    }
    if (!pageBand && h > 0) showGroups(level);
    const int startPage = pageNo;
    const double top = y;
    if (!pageBand && band.stretches() && y + h > bodyBottom + 1e-9) {
        emitSplit(band, plan, h, level);
    } else {
        emitBand(band, plan, y);
        y += h;
    }
    if (!pageBand) {
        bodyEmpty = false;
        lastBand = &band;
        lastBandPage = pageNo;
        lastBandTop = pageNo == startPage ? top : report_.marginTop();
        lastBandBottom = y;
    }
    if (listener) listener(band, *this);
}

// A page that starts inside groups begins with their headers again, marked as continued, for the
// groups that already showed something: the group of the band that opens the page and those
// around it. The page stays "empty" for the break rule, so the band always follows them. However
// tall a layout makes them, they leave at least half of the body to what goes on, so that every
// page carries the report forward.
void Filler::Impl::continueGroups(int level) {
    const double limit = y + (bodyBottom - y) / 2;
    for (int k = 0; k <= level && k < static_cast<int>(groups.size()); ++k) {
        const Group* g = groups[static_cast<size_t>(k)];
        const Level& l = levels[static_cast<size_t>(k)];
        if (!l.open || !l.shown || !g->repeatsHeader()) continue;
        const Band& header = g->header();
        continuing = true;
        try {
            if (header.beforePrint) header.beforePrint(*this);
            BandRun& br = run(header);
            if (br.visible) {
                auto& plan = br.plan;
                chooseReminders(plan);
                const double h = bandHeight(header, plan);
                const size_t firstItem = page->items.size();
                emitBand(header, plan, y);
                if (y + h > limit + 1e-9) {
                    auto below = [limit](const Item& it) {
                        return std::max(it.y, it.y + it.h) > limit + 1e-3;  // single-precision positions
                    };
                    page->items.erase(
                        std::remove_if(page->items.begin() + static_cast<std::ptrdiff_t>(firstItem),
                                       page->items.end(), below),
                        page->items.end());
                    y = limit;
                    continuing = false;
                    return;
                }
                y += h;
            }
        } catch (...) {
            continuing = false;
            throw;
        }
        continuing = false;
    }
}

// Something of the groups up to level prints at y: they are shown, and each gets its outline entry
// where it first shows.
void Filler::Impl::showGroups(int level) {
    int parent = -1;
    for (int k = 0; k <= level && k < static_cast<int>(groups.size()); ++k) {
        Level& l = levels[static_cast<size_t>(k)];
        if (!l.open) continue;
        l.shown = true;
        const std::vector<int>& fields = outlineFields[static_cast<size_t>(k)];
        if (l.entry < 0 && !fields.empty() && contextRow) {
            scratch.resize(0);
            static const DisplayFormat plain;
            for (int f : fields) {
                const qsizetype before = scratch.size();
                if (before > 0) scratch.append(QStringLiteral(" - "));
                const qsizetype start = scratch.size();
                plain.append((*contextRow)[static_cast<size_t>(f)], scratch);
                if (QStringView(scratch).mid(start).trimmed().isEmpty()) scratch.resize(before);
            }
            const qsizetype titleEnd = scratch.size();
            const int keyField = groupFields[static_cast<size_t>(k)];
            if (keyField >= 0) plain.append((*contextRow)[static_cast<size_t>(keyField)], scratch);
            l.entry = outline.begin(k, parent, pageNo, y, QStringView(scratch).left(titleEnd),
                                    QStringView(scratch).mid(titleEnd));
        }
        if (l.entry >= 0) parent = l.entry;
    }
}

void Filler::Impl::beginGroup(int level) {
    levels[static_cast<size_t>(level)] = Level{true, false, -1};
}

// The group of a level ended (its footer's turn passed): its entry takes its totals.
void Filler::Impl::endGroup(int level) {
    Level& l = levels[static_cast<size_t>(level)];
    if (l.entry >= 0) {
        std::vector<Money> totals;
        for (const Element* e : outlineTotals[static_cast<size_t>(level)]) {
            const ElementRun& er = run(*e);
            if (e->kind() == ElementKind::DBCalc) {
                totals.push_back(static_cast<const DBCalc*>(e)->calcType() == DBCalc::Type::Count
                                     ? Money::fromRaw(er.count * Money::kScale)
                                     : er.money);
            } else if (e->kind() == ElementKind::Variable) {
                totals.push_back(er.isMoney ? er.money : Money::fromVariant(er.value));
            } else {
                totals.push_back(Money{});
            }
        }
        outline.close(l.entry, totals);
        if (lastBand == &groups[static_cast<size_t>(level)]->footer())
            outline.setFooter(l.entry, lastBandPage, lastBandTop, lastBandBottom);
    }
    l = Level();
}

void Filler::Impl::emitBand(const Band& band, const std::vector<Plan>& plan, double top) {
    const double left = report_.marginLeft();
    for (const Plan& p : plan) {
        if (!printsNow(p)) continue;
        emitElement(p, left + p.element->left(), top + p.element->top(), band.stretches());
    }
}

// A stretching band taller than the rest of a page body: its wrapped text goes on over the next
// pages (each beginning with the headers of the groups it continues), cut between the lines of its
// longest text, so that nothing of it is lost.
void Filler::Impl::emitSplit(const Band& band, const std::vector<Plan>& plan, double height, int level) {
    double lineTop = 0, lineHeight = 0, longest = -1;
    for (const Plan& p : plan) {
        const TextElement* t = p.text;
        if (!t || !printsNow(p) || !t->wordWrap()) continue;
        scratch.resize(0);
        if (!appendText(p, scratch)) continue;
        p.metrics->wrap(scratch, t->width(), lines, lineLimit(p));
        const double bottom = t->top() + static_cast<double>(lines.size()) * p.metrics->lineHeight();
        if (bottom > longest) {
            longest = bottom;
            lineTop = t->top();
            lineHeight = p.metrics->lineHeight();
        }
    }
    // The part of the band on each page runs from `from` to `to`, in band coordinates.
    double from = 0;
    for (bool first = true;; first = false) {
        if (!first) {
            finishPage();
            beginPage();
            // A group's own band goes on below the headers of the groups around it, not its own.
            const bool own = band.type() == BandType::GroupHeader || band.type() == BandType::GroupFooter;
            continueGroups(own ? level - 1 : level);
        }
        const double space = bodyBottom - y;
        double to = height + 1;  // the rest of the band
        if (from + space < height - 1e-9) {
            const double limit = from + space;
            to = limit;
            if (lineHeight > 0 && limit > lineTop)
                to = lineTop + std::floor((limit - lineTop) / lineHeight + 1e-9) * lineHeight;
            if (to <= from + 1e-6) to = limit;  // no whole line fits: cut where the page ends
            if (to <= from + 1e-6)
                to = from + std::max(1.0, lineHeight);  // a page without room still takes a part
        }
        const double top = y - from;
        const size_t firstItem = page->items.size();
        emitBand(band, plan, top);
        auto keep = [&](const Item& it) {
            const double offset = it.y - top + 1e-3;  // items hold single-precision positions
            return offset >= from && offset < to;
        };
        page->items.erase(std::remove_if(page->items.begin() + static_cast<std::ptrdiff_t>(firstItem),
                                         page->items.end(), [&](const Item& it) { return !keep(it); }),
                          page->items.end());
        y = top + std::min(to, height);
        if (to > height) break;
        from = to;
    }
}

bool Filler::Impl::appendText(const Plan& p, QString& out) {
    const Element* e = p.element;
    const ElementRun& er = elements[static_cast<size_t>(p.slot)];
    switch (e->kind()) {
        case ElementKind::Label:
            out.append(er.caption);
            return true;
        case ElementKind::DBText: {
            auto* t = static_cast<const DBText*>(e);
            if (p.field >= 0 && contextRow) t->displayFormat().append((*contextRow)[p.field], out);
            return true;
        }
        case ElementKind::DBCalc: {
            auto* c = static_cast<const DBCalc*>(e);
            if (c->calcType() == DBCalc::Type::Count)
                c->displayFormat().appendInteger(er.count, out);
            else
                c->displayFormat().appendMoney(er.money, out);
            return true;
        }
        case ElementKind::Variable: {
            auto* v = static_cast<const Variable*>(e);
            if (er.isMoney)
                v->displayFormat().appendMoney(er.money, out);
            else
                v->displayFormat().append(er.value, out);
            return true;
        }
        case ElementKind::SystemVariable: {
            auto* s = static_cast<const SystemVariable*>(e);
            const DisplayFormat* f = &s->displayFormat();
            switch (s->variableType()) {
                case SystemVariable::Type::PrintDateTime:
                    if (f->isEmpty()) f = &defaultDateTime;
                    f->appendDateTime(printDateTime_, out);
                    return true;
                case SystemVariable::Type::PrintDate:
                    if (f->isEmpty()) f = &defaultDate;
                    f->appendDateTime(printDateTime_, out);
                    return true;
                case SystemVariable::Type::PrintTime:
                    if (f->isEmpty()) f = &defaultTime;
                    f->appendDateTime(printDateTime_, out);
                    return true;
                case SystemVariable::Type::PageNumber: {
                    QString t = s->pageTemplate().isEmpty() ? QStringLiteral("%1") : s->pageTemplate();
                    out.append(t.replace(QLatin1String("%1"), QString::number(pageNo)));
                    return true;
                }
                case SystemVariable::Type::PageNofM:
                    return false;  // resolved by the device
            }
            return true;
        }
        default:
            return false;
    }
}

void Filler::Impl::emitText(const Plan& p, int start, double x0, double y0, bool stretching, bool clip) {
    const TextElement* t = p.text;
    const FontMetrics& fm = *p.metrics;
    const uint32_t color = argb(t->color());
    const Align align = t->alignment();
    int len = static_cast<int>(page->text.size()) - start;
    if (len == 0) return;
    Item item;
    item.kind = ItemKind::Text;
    item.align = align;
    item.font = static_cast<uint16_t>(p.font);
    item.color = color;
    const int limit = lineLimit(p);
    if (t->wordWrap()) {
        const bool more = fm.wrap(QStringView(page->text).mid(start, len), t->width(), lines, limit);
        const double lh = fm.lineHeight();
        size_t shown = lines.size();
        if (!stretching)
            shown = std::min(shown,
                             std::max<size_t>(1, static_cast<size_t>(std::floor(t->height() / lh + 1e-6))));
        // A reminder that does not hold the whole text ends in an ellipsis; the rest of the text is
        // not kept.
        const bool elide = limit > 0 && (more || shown < lines.size());
        for (size_t i = 0; i < shown; ++i) {
            const int ls = start + lines[i].first;
            int ll = lines[i].second;
            if (elide && i + 1 == shown) {
                ll = fm.elide(QStringView(page->text).mid(ls, ll), t->width());
                page->text.resize(ls + ll);
                page->text.append(QChar(0x2026));
                ++ll;
            }
            if (ll == 0) continue;
            const double w = fm.width(QStringView(page->text).mid(ls, ll));
            item.x = static_cast<float>(x0);
            item.y = static_cast<float>(y0 + i * lh);
            item.w = static_cast<float>(t->width());
            item.h = static_cast<float>(lh);
            item.tx = static_cast<float>(align == Align::Left    ? x0
                                         : align == Align::Right ? x0 + t->width() - w
                                                                 : x0 + (t->width() - w) / 2);
            item.ty = static_cast<float>(y0 + i * lh + fm.ascent());
            item.text = ls;
            item.length = ll;
            page->items.push_back(item);
        }
        return;
    }
    const char16_t* s = reinterpret_cast<const char16_t*>(page->text.constData()) + start;
    double w = fm.width(QStringView(s, len));
    double boxX = x0;
    double boxW = t->width();
    if (t->autoSize()) {
        if (align == Align::Right)
            boxX = x0 + t->width() - w;
        else if (align == Align::Center)
            boxX = x0 + (t->width() - w) / 2;
        boxW = w;
    } else if (clip && w > boxW + kFitTolerance) {
        // Cut the text at the box's edge, on the side away from the alignment; a reminder's cut is
        // marked with an ellipsis.
        if (limit > 0 && align != Align::Right) {
            len = fm.elide(QStringView(s, len), boxW);
            page->text.resize(start + len);
            page->text.append(QChar(0x2026));
            ++len;
            s = reinterpret_cast<const char16_t*>(page->text.constData()) + start;
            w = fm.width(QStringView(s, len));
        } else if (align == Align::Right) {
            int skip = 0;
            while (skip < len && w > boxW + kFitTolerance) w -= fm.charWidth(s[skip++]);
            start += skip;
            len -= skip;
        } else {
            while (len > 0 && w > boxW + kFitTolerance) w -= fm.charWidth(s[--len]);
        }
        if (len == 0) return;
    } else if (p.smallerCount > 0 && w > boxW + 1e-6) {
        for (int i = 0; i < p.smallerCount; ++i) {
            const int f = smaller[static_cast<size_t>(p.smallerFirst + i)];
            item.font = static_cast<uint16_t>(f);
            w = report_.fonts().metrics(f).width(QStringView(s, len));
            if (w <= boxW + 1e-6) break;
        }
    }
    item.x = static_cast<float>(boxX);
    item.y = static_cast<float>(y0);
    item.w = static_cast<float>(boxW);
    item.h = static_cast<float>(t->height());
    item.tx = static_cast<float>(align == Align::Left    ? boxX
                                 : align == Align::Right ? boxX + boxW - w
                                                         : boxX + (boxW - w) / 2);
    item.ty = static_cast<float>(y0 + fm.ascent());
    item.text = start;
    item.length = len;
    page->items.push_back(item);
}

void Filler::Impl::emitElement(const Plan& p, double x0, double y0, bool stretching) {
    const Element* e = p.element;
    Item item;
    item.x = static_cast<float>(x0);
    item.y = static_cast<float>(y0);
    item.w = static_cast<float>(e->width());
    item.h = static_cast<float>(e->height());
    switch (e->kind()) {
        case ElementKind::Label:
        case ElementKind::DBText:
        case ElementKind::DBCalc:
        case ElementKind::Variable:
        case ElementKind::SystemVariable: {
            auto* s =
                e->kind() == ElementKind::SystemVariable ? static_cast<const SystemVariable*>(e) : nullptr;
            if (s && s->variableType() == SystemVariable::Type::PageNofM) {
                const TextElement* t = p.text;
                item.kind = ItemKind::PageTotal;
                item.align = t->alignment();
                item.font = static_cast<uint16_t>(p.font);
                item.color = argb(t->color());
                item.ty = static_cast<float>(y0 + p.metrics->ascent());
                item.text = static_cast<int32_t>(page->text.size());
                page->text.append(s->pageTemplate().isEmpty() ? QStringLiteral("Página %1 de %2")
                                                              : s->pageTemplate());
                item.length = static_cast<int32_t>(page->text.size()) - item.text;
                page->items.push_back(item);
                return;
            }
            // Text from the data is cut at its box; captions and numbers never are (a cut amount
            // would read as another amount).
            const bool clip = e->kind() == ElementKind::DBText && p.field >= 0 && contextRow &&
                              (*contextRow)[p.field].typeId() == QMetaType::QString;
            const int start = static_cast<int>(page->text.size());
            appendText(p, page->text);
            emitText(p, start, x0, y0, stretching, clip);
            return;
        }
        case ElementKind::Image: {
            const QImage& img = elements[static_cast<size_t>(p.slot)].image;
            if (img.isNull()) return;
            int index = -1;
            for (size_t i = 0; i < page->images.size(); ++i)
                if (page->images[i].cacheKey() == img.cacheKey()) index = static_cast<int>(i);
            if (index < 0) {
                page->images.push_back(img);
                index = static_cast<int>(page->images.size() - 1);
            }
            item.kind = ItemKind::Image;
            item.text = index;
            page->items.push_back(item);
            return;
        }
        case ElementKind::Line: {
            auto* l = static_cast<const Line*>(e);
            const double half = l->weight() * kMmPerPoint / 2;
            item.kind = ItemKind::Line;
            item.pen = static_cast<float>(l->weight());
            item.color = argb(l->color());
            switch (l->position()) {
                case Line::Position::Top:
                    item.y = static_cast<float>(y0 + half);
                    item.h = 0;
                    break;
                case Line::Position::Bottom:
                    item.y = static_cast<float>(y0 + e->height() - half);
                    item.h = 0;
                    break;
                case Line::Position::Left:
                    item.x = static_cast<float>(x0 + half);
                    item.w = 0;
                    break;
                case Line::Position::Right:
                    item.x = static_cast<float>(x0 + e->width() - half);
                    item.w = 0;
                    break;
            }
            page->items.push_back(item);
            return;
        }
        case ElementKind::Shape: {
            auto* s = static_cast<const Shape*>(e);
            item.kind = s->shapeType() == Shape::Type::Ellipse ? ItemKind::Ellipse : ItemKind::Rect;
            item.fill = argb(s->brushColor());
            item.pen = static_cast<float>(s->penWidth());
            item.color = argb(s->penColor());
            page->items.push_back(item);
            return;
        }
        case ElementKind::CheckMark: {
            item.kind = ItemKind::Rect;
            item.pen = 0.75f;
            page->items.push_back(item);
            if (elements[static_cast<size_t>(p.slot)].checked) {
                const double inset = std::min(e->width(), e->height()) * 0.2;
                Item x = item;
                x.kind = ItemKind::Line;
                x.x = static_cast<float>(x0 + inset);
                x.y = static_cast<float>(y0 + inset);
                x.w = static_cast<float>(e->width() - 2 * inset);
                x.h = static_cast<float>(e->height() - 2 * inset);
                page->items.push_back(x);
                x.y = static_cast<float>(y0 + e->height() - inset);
                x.h = -x.h;
                page->items.push_back(x);
            }
            return;
        }
    }
}

void Filler::Impl::step() {
    if (!pipeline || pipeline->eof()) {
        if (!pipeline && firstRow) {
            // A report without a pipeline prints its detail band once.
            firstRow = false;
            if (paging) beginPage();
            printBand(report_.detail());
        }
        finish();
        return;
    }
    std::swap(cur, prev);
    readRow(*cur);
    ++rowsRead;
    const int levelCount = static_cast<int>(groups.size());
    int breakLevel = levelCount;
    if (firstRow) {
        breakLevel = 0;
    } else {
        for (int i = 0; i < levelCount; ++i) {
            const int f = groupFields[i];
            if (f >= 0 && (*cur)[f] != (*prev)[f]) {
                breakLevel = i;
                break;
            }
        }
        // The footers of the groups that end see the rows of their group: the previous row.
        contextRow = prev;
        for (int i = levelCount - 1; i >= breakLevel; --i) {
            printBand(groups[i]->footer());
            endGroup(i);
        }
    }
    contextRow = cur;
    if (!page && paging) beginPage();  // the first page's header sees the first row
    for (const CalcRef& c : calcs)
        if (c.resetLevel >= breakLevel) {
            ElementRun& er = elements[static_cast<size_t>(c.slot)];
            er.money = {};
            er.count = 0;
        }
    for (int i = breakLevel; i < levelCount; ++i) {
        beginGroup(i);
        printBand(groups[i]->header());
    }
    for (const CalcRef& c : calcs)
        if (c.field >= 0)
            addTo(c, (*cur)[c.field]);
        else if (c.calc->calcType() == DBCalc::Type::Count)
            addTo(c, QVariant(1));
    printBand(report_.detail());
    firstRow = false;
    anyRow = true;
    pipeline->next();
}

// A sum takes a value of its row; Null is not counted.
void Filler::Impl::addTo(const CalcRef& c, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return;
    ElementRun& er = elements[static_cast<size_t>(c.slot)];
    ++er.count;
    if (!er.money.tryAdd(Money::fromVariant(v))) Money::throwSumOutOfRange(c.calc->dataField());
}

void Filler::Impl::finish() {
    if (anyRow) {
        contextRow = cur;
        for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) {
            printBand(groups[i]->footer());
            endGroup(i);
        }
    }
    if (!page && paging) beginPage();
    printBand(report_.summary());
    if (paging) finishPage();
    done = true;
    close();
}

void Filler::Impl::close() {
    contextRow = nullptr;
    if (opened) {
        opened = false;
        pipeline->close();
    }
}

Filler::Filler(const Report& report, DataPipeline* rows) : d(std::make_unique<Impl>(report, rows)) {}

Filler::~Filler() {
    try {
        d->close();
    } catch (...) {
        // Closing after a failed run must not hide the failure.
    }
}

void Filler::start() {
    const Report& r = d->report_;
    d->started = true;
    d->printDateTime_ = core::documentDateTime();
    d->begin();
    if (r.beforePrint) r.beforePrint(*d);
    d->pipeline = d->rows_ ? d->rows_ : r.pipeline();
    if (d->pipeline) {
        d->pipeline->open();
        d->opened = true;
        const int n = d->pipeline->fieldCount();
        d->rowA.assign(n, QVariant());
        d->rowB.assign(n, QVariant());
    }
    d->prepare();
    if (d->paging && r.frontPages)
        for (auto& front : r.frontPages()) {
            front->number = ++d->pageNo;
            d->ready.push_back(std::move(front));
        }
}

const Page* Filler::nextPage() {
    if (!d->started) start();
    if (d->handed) d->spare.push_back(std::move(d->handed));
    while (d->ready.empty() && !d->done) d->step();
    if (d->ready.empty()) return nullptr;
    d->handed = std::move(d->ready.front());
    d->ready.pop_front();
    return d->handed.get();
}

bool Filler::finished() const {
    return d->done && d->ready.empty();
}
int Filler::pageCount() const {
    return d->pageNo;
}
qint64 Filler::rowsRead() const {
    return d->rowsRead;
}

DocumentInfo Filler::documentInfo() const {
    const Report& r = d->report_;
    const DocumentProperties& p = r.properties();
    DocumentInfo info;
    info.name = r.documentName();
    info.pageWidth = r.pageWidth();
    info.pageHeight = r.pageHeight();
    info.fonts = &r.fonts();
    info.title = p.title.isEmpty() ? r.documentName() : p.title;
    info.subject = p.subject;
    info.author = p.author;
    info.creator = p.creator;
    info.outline = &d->outline;
    return info;
}

const FillContext& Filler::context() const {
    return *d;
}

const Outline& Filler::outline() const {
    return d->outline;
}

Outline Filler::takeOutline() {
    return std::move(d->outline);
}

void Filler::setBandListener(std::function<void(const Band&, const FillContext&)> listener) {
    d->listener = std::move(listener);
}

void Filler::fillWithoutPages() {
    d->paging = false;
    if (!d->started) start();
    while (!d->done) d->step();
}

Money FillContext::sum(const QString& calc) const {
    return sum(report().element<DBCalc>(calc));
}

void FillContext::setValue(const QString& variable, Money value) {
    setValue(report().element<Variable>(variable), value);
}

void FillContext::setBandVisible(const QString& band, bool visible) {
    setVisible(report().band(band), visible);
}

void FillContext::setCaption(const QString& label, const QString& caption) {
    setCaption(report().element<Label>(label), caption);
}

}  // namespace report
