// Both statements with amounts of ten to sixteen integer digits, negative balances of the same size,
// in every print mode and language: each text of a page draws within its box and the margins, clear
// of every other, at 6 pt or more, and each amount reads whole, on the page model and in the PDF as a
// reader's program extracts its words.

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/report/display_format.h"
#include "platform/report/font.h"
#include "platform/report/money.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "statement_window_fixture.h"
#include "statements/f_rdespesas.h"
#include "support/pdf_reader.h"

using statement_test::PageCollector;
using statement_test::StatementWindowTest;

namespace {

constexpr double kMinPoints = 6.0;
constexpr double kMmPerPoint = 25.4 / 72.0;

// A text as drawn on a page: its box in millimetres and its size.
struct Drawn {
    QString text;
    double left, right, top, bottom;
    double points;
    double boxLeft, boxRight;  // the box it was given (equal to the text's where it has none)
};

std::vector<Drawn> drawnTexts(const report::Page& page, int pageCount, const report::FontTable& fonts) {
    std::vector<Drawn> out;
    for (const report::Item& item : page.items) {
        if (item.kind != report::ItemKind::Text && item.kind != report::ItemKind::PageTotal) continue;
        const report::FontMetrics& m = fonts.metrics(item.font);
        Drawn d;
        double scale = 1;
        if (item.kind == report::ItemKind::PageTotal) {
            d.text = report::pageTotalText(page, item, pageCount);
            scale = report::pageTotalScale(page, item, pageCount, fonts);
            d.left = report::pageTotalLeft(item, d.text, fonts, scale);
        } else {
            d.text = page.textOf(item).toString();
            d.left = item.tx;
        }
        d.right = d.left + m.width(d.text) * scale;
        d.top = item.ty - m.ascent() * scale;
        d.bottom = item.ty + m.descent() * scale;
        d.points = fonts.font(item.font).size * scale;
        d.boxLeft = item.w > 0 ? item.x : d.left;
        d.boxRight = item.w > 0 ? item.x + item.w : d.right;
        out.push_back(d);
    }
    return out;
}

// What is wrong with the texts of the pages: a text below the smallest size, out of its box (past
// the rounding the engine allows) or the margins, or over another text.
QStringList layoutFaults(const PageCollector& pages, const report::Report& r) {
    const double tolerance = 0.31;
    const double marginLeft = r.marginLeft();
    const double marginRight = r.pageWidth() - r.marginRight();
    QStringList faults;
    for (const report::Page& page : pages.pages) {
        const std::vector<Drawn> texts = drawnTexts(page, pages.pageCount, r.fonts());
        for (size_t i = 0; i < texts.size(); ++i) {
            const Drawn& a = texts[i];
            const QString where = QStringLiteral("page %1: \"%2\"").arg(page.number).arg(a.text);
            if (a.points < kMinPoints - 1e-9) faults << where + QStringLiteral(" at %1 pt").arg(a.points);
            if (a.left < a.boxLeft - tolerance || a.right > a.boxRight + tolerance)
                faults << where + QStringLiteral(" %1-%2 outside its box %3-%4")
                                      .arg(a.left)
                                      .arg(a.right)
                                      .arg(a.boxLeft)
                                      .arg(a.boxRight);
            if (a.left < marginLeft - 1e-3 || a.right > marginRight + 1e-3)
                faults << where + QStringLiteral(" %1-%2 past the margins").arg(a.left).arg(a.right);
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Drawn& b = texts[j];
                const bool across = std::min(a.right, b.right) - std::max(a.left, b.left) > 0.05;
                const bool down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.05;
                if (across && down) faults << where + QStringLiteral(" over \"%1\"").arg(b.text);
            }
        }
    }
    return faults;
}

// An amount in cents as the statements print it.
QString printed(qint64 cents) {
    static const report::DisplayFormat amount(QStringLiteral("#,0.00;(#,0.00)"));
    return amount.formatMoney(report::Money::fromRaw(static_cast<report::Money::Raw>(cents) * 100));
}

struct Magnitude {
    const char* name;
    qint64 cents;  // the unit of the movements, in cents
};
const Magnitude kMagnitudes[] = {
    {"10^9", 100'000'000'000LL}, {"10^12", 100'000'000'000'000LL}, {"10^15", 100'000'000'000'000'000LL}};

struct Mode {
    bool conta, lancamentos;
};
const Mode kModes[] = {{true, true}, {false, true}, {true, false}, {false, false}};

struct Language {
    int number;
    const char* name;
};
const Language kLanguages[] = {{1, "pt"}, {2, "es"}, {3, "en"}};

class LargeAmountTest : public StatementWindowTest, public ::testing::WithParamInterface<StatementKind> {
  protected:
    LargeAmountTest() : StatementWindowTest(GetParam()) {}

    void SetUp() override {
        StatementWindowTest::SetUp();
        setPeriod("01/01/2024", "31/01/2024");
        w->rbtnReceitas->setChecked(true);
    }

    void TearDown() override {
        setLanguage(1);
        StatementWindowTest::TearDown();
    }

    void setLanguage(int language) {
        ui::Catalogue::apply(language);
        TranslateStatementReport(*w->ppReport, GetParam());
    }

    // The six movements of the fixture's two groups at a magnitude: account 10 debits of three
    // quarters and a quarter of it over a small credit, account 11 a debit of the whole, account 20 a
    // credit of twice it. The first group's balance is a negative of twice the magnitude, the second's
    // a positive. The large amounts are whole: a stored double holds no cents at 10^15.
    struct Figures {
        QStringList movements;  // each movement's amount
        QStringList totals;     // grand debit, grand credit, the first group's balance
        QStringList all() const { return movements + totals; }
    };
    Figures movements(const Magnitude& m) {
        db.exec("DELETE FROM kavel_fin.movimento_bancario");
        struct Row {
            int seq, day, especie;
            qint64 cents;
            int conta;
            QVariant objeto;
        };
        const Row rows[] = {
            {1, 2, 1, m.cents / 4 * 3 + 100, 10, 100},
            {2, 3, 1, m.cents / 4 + 200, 10, 200},
            {3, 4, 2, 2025, 10, 200},
            {4, 5, 1, m.cents - 100, 11, 100},
            {5, 6, 1, 1050, 11, {}},
            {6, 7, 2, 2 * m.cents + 300, 20, 300},
        };
        qint64 debit = 0, credit = 0, group1 = 0;
        Figures figures;
        for (const Row& r : rows) {
            movimento(r.seq, r.day, r.especie, static_cast<double>(r.cents) / 100.0, r.conta, r.objeto);
            (r.especie == 1 ? debit : credit) += r.cents;
            if (r.conta != 20) group1 += r.especie == 1 ? -r.cents : r.cents;
            figures.movements << printed(r.cents);
        }
        figures.totals << printed(debit) << printed(credit) << printed(group1);
        return figures;
    }

    PageCollector run(const Mode& mode) {
        w->CheckBox3->setChecked(mode.conta);
        w->CheckBox4->setChecked(mode.lancamentos);
        PageCollector pages;
        EXPECT_TRUE(runReport(pages)) << failures.join("; ").toStdString();
        return pages;
    }

    std::optional<QString> writePdf(const Mode& mode, const QString& file) {
        w->CheckBox3->setChecked(mode.conta);
        w->CheckBox4->setChecked(mode.lancamentos);
        bool done = false;
        ui::app().guard(w, [&] {
            report::PdfDevice pdf(file);
            w->PrintTo(pdf);
            done = true;
        });
        if (!done) return failures.join("; ");
        return std::nullopt;
    }
};

QString describe(const Magnitude& m, const Mode& mode, const Language& l) {
    return QStringLiteral("%1, by account %2, by entries %3, %4")
        .arg(QString::fromLatin1(m.name))
        .arg(mode.conta)
        .arg(mode.lancamentos)
        .arg(QString::fromLatin1(l.name));
}

}  // namespace

TEST_P(LargeAmountTest, EveryTextStandsClearInItsBoxAndEveryAmountWholeOnThePages) {
    for (const Language& language : kLanguages) {
        setLanguage(language.number);
        for (const Magnitude& m : kMagnitudes) {
            const Figures figures = movements(m);
            for (const Mode& mode : kModes) {
                const QString what = describe(m, mode, language);
                const PageCollector pages = run(mode);
                ASSERT_FALSE(pages.pages.empty()) << what.toStdString();
                EXPECT_EQ(layoutFaults(pages, *w->ppReport), QStringList()) << what.toStdString();
                const QStringList texts = pages.texts();
                // The movements' amounts print with the entries; the totals in every mode.
                const QStringList expected = mode.lancamentos ? figures.all() : figures.totals;
                for (const QString& figure : expected)
                    EXPECT_TRUE(texts.contains(figure)) << what.toStdString() << ": " << figure.toStdString();
            }
        }
    }
}

TEST_P(LargeAmountTest, AmountsThatFitKeepTheirSizeAndTheWidestDrawSmallerOnTheSameBaseline) {
    const report::FontTable& fonts = w->ppReport->fonts();
    const Magnitude thousand = {"10^3", 100'000};
    const QString smallCredit = movements(thousand).totals[1];
    const PageCollector small = run(kModes[0]);
    const QString largeCredit = movements(kMagnitudes[2]).totals[1];
    const PageCollector large = run(kModes[0]);
    ASSERT_EQ(small.items(smallCredit).size(), 1u) << smallCredit.toStdString();
    ASSERT_EQ(large.items(largeCredit).size(), 1u) << largeCredit.toStdString();
    const report::Item& fits = *small.items(smallCredit)[0];
    const report::Item& widest = *large.items(largeCredit)[0];
    EXPECT_EQ(fonts.font(fits.font).size, 9.0);
    EXPECT_LT(fonts.font(widest.font).size, 9.0);
    EXPECT_GE(fonts.font(widest.font).size, kMinPoints);
    EXPECT_EQ(fonts.font(widest.font).bold, fonts.font(fits.font).bold);
    EXPECT_FLOAT_EQ(widest.ty, fits.ty);
    // The Portuguese captions fit their boxes at their own size (a heading's, a group's).
    const std::pair<const char*, std::vector<double>> captions[] = {
        {"Conta Contábil:", {8.0}}, {"Grupo:", {8.0, 10.0}}, {"Débito", {8.0}}, {"Valor Total", {8.0}}};
    for (const auto& [caption, sizes] : captions) {
        const std::vector<const report::Item*> found = large.items(QString::fromUtf8(caption));
        ASSERT_FALSE(found.empty()) << caption;
        for (const report::Item* item : found)
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), fonts.font(item->font).size), sizes.end())
                << caption << " at " << fonts.font(item->font).size;
    }
}

TEST_P(LargeAmountTest, ThePdfsWordsNeverOverlapAndEachAmountIsOneWord) {
    QTemporaryDir dir;
    const Figures figures = movements(kMagnitudes[2]);
    for (const Language& language : kLanguages) {
        setLanguage(language.number);
        for (const Mode& mode : kModes) {
            const QString what = describe(kMagnitudes[2], mode, language);
            const QString file = dir.filePath(QStringLiteral("statement.pdf"));
            const std::optional<QString> failed = writePdf(mode, file);
            ASSERT_FALSE(failed) << what.toStdString() << ": " << failed->toStdString();
            const std::vector<PdfWord> words = readPdfWords(file);
            ASSERT_FALSE(words.empty()) << what.toStdString();
            QStringList texts;
            for (size_t i = 0; i < words.size(); ++i) {
                const PdfWord& a = words[i];
                texts << a.text;
                EXPECT_GE(a.xMin, 6.35 / kMmPerPoint - 0.5)
                    << what.toStdString() << ": " << a.text.toStdString();
                EXPECT_LE(a.xMax, (210 - 6.35) / kMmPerPoint + 0.5)
                    << what.toStdString() << ": " << a.text.toStdString();
                for (size_t j = i + 1; j < words.size(); ++j) {
                    const PdfWord& b = words[j];
                    if (a.page != b.page) continue;
                    const bool across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > 0.1;
                    const bool down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > 0.1;
                    EXPECT_FALSE(across && down) << what.toStdString() << ": \"" << a.text.toStdString()
                                                 << "\" over \"" << b.text.toStdString() << "\"";
                }
            }
            const QStringList expected = mode.lancamentos ? figures.all() : figures.totals;
            for (const QString& figure : expected)
                EXPECT_TRUE(texts.contains(figure)) << what.toStdString() << ": " << figure.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, LargeAmountTest,
                         ::testing::Values(StatementKind::Cash, StatementKind::Accrual),
                         [](const ::testing::TestParamInfo<StatementKind>& info) {
                             return info.param == StatementKind::Cash ? "Cash" : "Accrual";
                         });

namespace {

class AccrualFooterTest : public StatementWindowTest {
  protected:
    AccrualFooterTest() : StatementWindowTest(StatementKind::Accrual) {}
};

}  // namespace

// The accrual's page number has no count to size it by, as the cash's page box has: its box runs to
// the margin after its caption and holds five digits at 6 points or more, in every language.
TEST_F(AccrualFooterTest, ThePageNumberHoldsFiveDigitsBetweenItsCaptionAndTheMargin) {
    const report::Report& r = *w->ppReport;
    const auto& number = r.element<report::SystemVariable>(QStringLiteral("ppSystemVariable2"));
    const auto& caption = r.element<report::Label>(QStringLiteral("ppLabel19"));
    EXPECT_LE(number.left() + number.width(), r.printableWidth() + 1e-6);
    EXPECT_FALSE(number.autoSize());
    EXPECT_GE(number.shrinkLimit(), kMinPoints);
    report::Font smallest = number.font();
    smallest.size = number.shrinkLimit();
    EXPECT_LE(report::FontMetrics(smallest).width(QStringLiteral("99999")), number.width());
    EXPECT_LE(report::FontMetrics(number.font()).width(QStringLiteral("99999")), number.width())
        << "five digits at the footer's own size";
    for (const Language& language : kLanguages) {
        ui::Catalogue::apply(language.number);
        TranslateStatementReport(*w->ppReport, StatementKind::Accrual);
        const double captionWidth = report::FontMetrics(caption.font()).width(caption.caption());
        EXPECT_LE(captionWidth, caption.width()) << language.name;
        EXPECT_LT(caption.left() + caption.width(), number.left()) << language.name;
    }
    ui::Catalogue::apply(1);
    TranslateStatementReport(*w->ppReport, StatementKind::Accrual);
}
