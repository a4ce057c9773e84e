// The print modes without movement lines read sums computed by the database at the level of the
// printed lines: their pages, outline and spreadsheet are those of the report filled from every
// movement, on both statements.
#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "platform/report/outline.h"
#include "platform/ui/application.h"
#include "statement_window_fixture.h"
#include "statements/statement_window.h"
#include "support/xlsx_reader.h"

using statement_test::PageCollector;
using statement_test::StatementWindowTest;

namespace {

class SummaryRunTest : public StatementWindowTest, public ::testing::WithParamInterface<StatementKind> {
  protected:
    SummaryRunTest() : StatementWindowTest(GetParam()) {}

    // Beside the fixture's two groups: forty cost objects whose classification lists them in the
    // reverse of their codes, each with movements under accounts 10 and 20 (enough lines for several
    // pages with the accounts detailed), a long cost-object name, an account without a group, and
    // amounts of 0.10 that binary doubles do not sum exactly.
    void SetUp() override {
        StatementWindowTest::SetUp();
        twoGroupsOfJanuary();
        db.exec(
            "INSERT INTO kavel_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, "
            "tipo_empenho_financeiro, tipo_classificacao) VALUES (31, 'SEM GRUPO', NULL, 1, 1, 'D')");
        int seq = 100;
        for (int k = 0; k < 40; ++k) {
            const int code = 1000 + k;
            const QString name =
                k == 7 ? QString("CENTRO %1 ").arg(code).repeated(20) : QString("CENTRO %1").arg(code);
            db.exec(
                "INSERT INTO kavel_ger.objeto_custo (codigo_objeto_custo, descricao, classificacao) "
                "VALUES (?, ?, ?)",
                {code, name, QString("9.%1").arg(99 - k)});
            movimento(seq++, 1 + k % 28, 1, 0.10, 10, code);
            movimento(seq++, 2 + k % 27, 1, 0.10 * (k + 1), 10, code);
            movimento(seq++, 3 + k % 26, 2, 12.34 + k, 20, code);
        }
        for (int k = 0; k < 10; ++k) movimento(seq++, 9, 1, 0.10, 31, 100);
    }

    PageCollector run(bool conta, bool sumsInDatabase) {
        w->CheckBox3->setChecked(conta);
        w->CheckBox4->setChecked(false);
        w->sumsInDatabase = sumsInDatabase;
        db.statements.clear();
        PageCollector pages;
        EXPECT_TRUE(runReport(pages)) << failures.join("; ").toStdString();
        // The summed run read the database's sums; the other every movement.
        EXPECT_EQ(db.countStatementsContaining("dm_soma(") > 0, sumsInDatabase);
        return pages;
    }

    // Every text of the pages but the print time, page by page.
    static QStringList texts(const PageCollector& pages) {
        static const QRegularExpression when(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d"));
        QStringList out;
        for (const report::Page& p : pages.pages) {
            out << QStringLiteral("-- page");
            for (const QString& t : p.texts(pages.pageCount))
                if (!when.match(t).hasMatch()) out << t;
        }
        return out;
    }

    // Each outline entry whole: level, parent, where it and its total line stand, title, key, totals.
    static QStringList outline(const report::Outline& o) {
        QStringList out;
        for (int i = 0; i < o.size(); ++i) {
            const report::Outline::Entry& e = o.entry(i);
            QStringList totals;
            for (const report::Money& m : o.totals(i)) totals << QString::number(static_cast<qint64>(m.raw));
            out << QStringLiteral("%1 %2 p%3@%4 f%5@%6-%7 %8 [%9] %10")
                       .arg(e.level)
                       .arg(e.parent)
                       .arg(e.page)
                       .arg(e.top)
                       .arg(e.footerPage)
                       .arg(e.footerTop)
                       .arg(e.footerBottom)
                       .arg(o.title(i).toString(), o.key(i).toString(), totals.join(QLatin1Char(' ')));
        }
        return out;
    }
};

}  // namespace

TEST_P(SummaryRunTest, PagesOutlineAndSpreadsheetAreThoseOfTheReportSummingEveryMovement) {
    QTemporaryDir dir;
    for (bool conta : {false, true}) {
        SCOPED_TRACE(conta ? "by account" : "neither option");
        const PageCollector summed = run(conta, true);
        const PageCollector detailed = run(conta, false);
        ASSERT_EQ(summed.pageCount, detailed.pageCount);
        if (conta) {
            EXPECT_GT(summed.pageCount, 1);
        }
        EXPECT_EQ(texts(summed), texts(detailed));
        EXPECT_EQ(outline(summed.outline), outline(detailed.outline));
        EXPECT_GT(summed.outline.size(), conta ? 80 : 1);

        QStringList sheets[2];
        for (bool inDatabase : {true, false}) {
            w->sumsInDatabase = inDatabase;
            const QString file = dir.filePath(QStringLiteral("s%1.xlsx").arg(inDatabase));
            qint64 written = -1;
            ui::app().guard(w, [&] { written = w->SaveReportSheet(file); });
            ASSERT_GT(written, 0) << failures.join("; ").toStdString();
            for (const XlsxRow& row : readXlsxSheet(file).rows)
                sheets[inDatabase] << QString::number(row.level) + QLatin1Char(' ') +
                                          row.cells.values().join(QLatin1Char('|'));
        }
        EXPECT_EQ(sheets[1], sheets[0]);
        // The statement's own text is back for what reads it after a run (the command line's CSV).
        EXPECT_FALSE(w->Q_Relatorio->sql().text().contains(QStringLiteral("dm_soma(")));
    }
}

INSTANTIATE_TEST_SUITE_P(, SummaryRunTest, ::testing::Values(StatementKind::Cash, StatementKind::Accrual),
                         [](const auto& info) {
                             return std::string(info.param == StatementKind::Cash ? "Cash" : "Accrual");
                         });
