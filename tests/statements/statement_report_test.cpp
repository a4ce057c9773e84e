// The cash statement's report over a small fixture: the four print modes, the cost-object
// subtotals, the balances at every level and the grand total, on the page model.

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "forms/controls/numedit.h"
#include "forms/f_preview.h"
#include "platform/db/query.h"
#include "platform/report/display_format.h"
#include "platform/report/fill_context.h"
#include "platform/report/pdf_device.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "statement_window_fixture.h"
#include "statements/cash_statement_query.h"
#include "statements/f_rdespesas.h"
#include "statements/statement_report.h"
#include "support/qt_app.h"
#include "support/xlsx_reader.h"

using statement_test::CashWindowTest;
using statement_test::PageCollector;

namespace {

class CashReportTest : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        twoGroupsOfJanuary();
        // Outside the period.
        movimento(7, 1, 1, 999.99, 10, 100, 1);
        db.exec(
            "UPDATE kavel_fin.movimento_bancario SET data = '2023-12-31' WHERE sequencial_movimento_bancario "
            "= 7");
    }

    PageCollector run(bool conta, bool lancamentos) {
        w->CheckBox3->setChecked(conta);
        w->CheckBox4->setChecked(lancamentos);
        PageCollector pages;
        EXPECT_TRUE(runReport(pages)) << failures.join("; ").toStdString();
        return pages;
    }

    // The texts standing on the line of the first item whose text is t (same page, same height).
    static QStringList lineOf(const PageCollector& pages, const QString& t) {
        for (const report::Page& p : pages.pages)
            for (const report::Item& item : p.items)
                if (item.kind == report::ItemKind::Text && p.textOf(item) == t) {
                    QStringList line;
                    for (const report::Item& other : p.items)
                        if (other.kind == report::ItemKind::Text && std::abs(other.y - item.y) < 1.0)
                            line << p.textOf(other).toString();
                    return line;
                }
        return {};
    }
    // The texts of a page from the first below the column headings (the last heading given).
    static QStringList bodyOf(const PageCollector& pages, size_t page,
                              const QString& lastHeading = "Valor Total") {
        const QStringList t = pages.pages.at(page).texts(pages.pageCount);
        return t.mid(t.indexOf(lastHeading) + 1);
    }

    // The texts without the print time, which differs between runs.
    static QStringList stable(const PageCollector& pages) {
        static const QRegularExpression when(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d"));
        QStringList texts;
        for (const QString& t : pages.texts())
            if (!when.match(t).hasMatch()) texts << t;
        return texts;
    }
};

}  // namespace

TEST_F(CashReportTest, BothOptionsPrintEveryMovementWithSubtotalsOnlyWhereAnAccountHasSeveralCostObjects) {
    const PageCollector pages = run(true, true);
    const QStringList texts = pages.texts();
    for (const char* doc : {"DOC1", "DOC2", "DOC3", "DOC4", "DOC5", "DOC6"})
        EXPECT_TRUE(texts.contains(doc)) << doc;
    EXPECT_FALSE(texts.contains("DOC7"));
    EXPECT_TRUE(texts.contains("Emp"));
    EXPECT_TRUE(texts.contains("02/01/2024"));
    // Account 10 has cost objects 100 and 200: a subtotal each (credit minus debit).
    EXPECT_EQ(pages.items("(100,00)").size(), 1u);
    EXPECT_EQ(pages.items("(30,25)").size(), 1u);
    // Account 11 has one cost object besides movements without one: no subtotal, only its total.
    EXPECT_TRUE(pages.items("(1.234,56)").empty());
    EXPECT_TRUE(pages.items("(10,00)").empty());
    EXPECT_EQ(pages.items("(1.244,56)").size(), 1u);
    // The cost-object text is not repeated on the subtotal line in this mode.
    EXPECT_EQ(pages.items("200 - PRODUCAO").size(), 2u);  // the two detail lines only
    // Account, group and grand balances.
    EXPECT_EQ(pages.items("(130,25)").size(), 1u);
    EXPECT_EQ(pages.items("(1.374,81)").size(), 1u);
    EXPECT_EQ(pages.items("5.000,00").size(),
              6u);  // detail credit and amount; account and group credit and balance
    EXPECT_TRUE(texts.contains("Total Geral"));
    EXPECT_TRUE(texts.contains("3.625,19"));
}

TEST_F(CashReportTest, OnlyEntriesPrintsWhatBothOptionsPrint) {
    const QStringList both = stable(run(true, true));
    const QStringList entries = stable(run(false, true));
    EXPECT_EQ(both, entries);
}

TEST_F(CashReportTest, OnlyAccountPrintsOneLinePerCostObjectWithoutMovements) {
    const PageCollector pages = run(true, false);
    const QStringList texts = pages.texts();
    for (const char* doc : {"DOC1", "DOC4", "DOC6"}) EXPECT_FALSE(texts.contains(doc)) << doc;
    for (const char* heading : {"Emp", "Data", "Chave", "Documento", "Obj. Custo", "Descrição"})
        EXPECT_FALSE(texts.contains(heading)) << heading;
    for (const char* heading : {"Débito", "Crédito", "Valor Total"})
        EXPECT_TRUE(texts.contains(heading)) << heading;
    // One line per cost object of each account, its text at the left.
    EXPECT_EQ(pages.items("100 - ADMINISTRACAO").size(), 2u);  // under accounts 10 and 11
    EXPECT_EQ(pages.items("200 - PRODUCAO").size(), 1u);
    EXPECT_EQ(pages.items("0 - NENHUM").size(), 1u);
    EXPECT_EQ(pages.items("300 - COMERCIAL").size(), 1u);
    // Every cost object has its subtotal, also in an account with a single one.
    EXPECT_EQ(pages.items("(1.234,56)").size(), 1u);
    EXPECT_EQ(pages.items("(10,00)").size(), 1u);
    EXPECT_EQ(pages.items("(100,00)").size(), 1u);
    EXPECT_TRUE(texts.contains("Conta Contábil:"));
    EXPECT_TRUE(texts.contains("3.625,19"));
}

TEST_F(CashReportTest, NeitherOptionPrintsOneLinePerGroupAndTheGrandTotal) {
    const PageCollector pages = run(false, false);
    const QStringList texts = pages.texts();
    // No header: each group's line of sums names the group.
    EXPECT_EQ(lineOf(pages, "DESPESAS OPERACIONAIS"),
              (QStringList{"Grupo:", "1", "DESPESAS OPERACIONAIS", "1.394,81", "20,00", "(1.374,81)"}));
    EXPECT_EQ(lineOf(pages, "RECEITAS"),
              (QStringList{"Grupo:", "2", "RECEITAS", "0,00", "5.000,00", "5.000,00"}));
    EXPECT_EQ(texts.count("Grupo:"), 2);
    EXPECT_FALSE(texts.contains("Conta Contábil:"));
    EXPECT_FALSE(texts.contains("DOC1"));
    EXPECT_TRUE(pages.items("(130,25)").empty());  // no account totals
    EXPECT_TRUE(pages.items("100 - ADMINISTRACAO").empty());
    // Group 1: debit, credit, balance; group 2 likewise; then the grand total.
    EXPECT_EQ(pages.items("1.394,81").size(), 2u);  // group 1 and the grand total's debit
    EXPECT_EQ(pages.items("(1.374,81)").size(), 1u);
    EXPECT_EQ(pages.items("5.000,00").size(), 2u);  // group 2's credit and balance
    EXPECT_EQ(pages.items("5.020,00").size(), 1u);
    EXPECT_EQ(pages.items("3.625,19").size(), 1u);
}

TEST_F(CashReportTest, EveryRunSetsWhatPrintsFromTheOptionsAlone) {
    const QStringList fresh = stable(run(true, true));
    run(true, false);
    run(false, false);
    EXPECT_EQ(stable(run(true, true)), fresh);
}

TEST_F(CashReportTest, NegativeBalancesUseTheModulesSeparators) {
    core::formatSettings().decimalSeparator = QLatin1Char('.');
    core::formatSettings().thousandSeparator = QLatin1Char(',');
    const PageCollector pages = run(true, true);
    EXPECT_EQ(pages.items("(1,244.56)").size(), 1u);
    EXPECT_EQ(pages.items("(1,374.81)").size(), 1u);
    EXPECT_EQ(pages.items("3,625.19").size(), 1u);
}

TEST_F(CashReportTest, GrandTotalEqualsTheSumOfTheRows) {
    // Many small amounts whose sum a running double would drift on.
    for (int i = 0; i < 300; ++i) movimento(100 + i, 10 + i % 15, 1 + i % 2, 0.10 + (i % 7) * 0.01, 10, 100);
    const PageCollector pages = run(true, true);
    const double debit = db.scalar(
                               "SELECT round(sum(valor), 2) FROM kavel_fin.movimento_bancario "
                               "WHERE codigo_especie_movimento = 1 AND data >= '2024-01-01'")
                             .toDouble();
    const double credit = db.scalar(
                                "SELECT round(sum(valor), 2) FROM kavel_fin.movimento_bancario "
                                "WHERE codigo_especie_movimento = 2 AND data >= '2024-01-01'")
                              .toDouble();
    auto money = [](double v) {
        QString s = QString::number(std::abs(v), 'f', 2);
        s.replace('.', ',');
        if (s.size() > 6) s.insert(s.size() - 6, '.');
        return v < 0 ? "(" + s + ")" : s;
    };
    const report::Item* label = pages.items("Total Geral").at(0);
    // The summary's three amounts stand on the grand total's line.
    QStringList line;
    for (const report::Page& p : pages.pages)
        for (const report::Item& item : p.items)
            if (item.kind == report::ItemKind::Text && &p == &pages.pages.back() &&
                std::abs(item.y - label->y) < 1.0 && item.x > 100)
                line << p.textOf(item).toString();
    EXPECT_EQ(line, QStringList({money(debit), money(credit), money(credit - debit)}));
}

TEST_F(CashReportTest, HeaderShowsTheFilterAndTheUser) {
    w->NumEdit1->setValue(1);
    w->Memo1->setPlainText("100");
    w->memDesconsideraContas->setPlainText("11");
    w->ckObjetosFilhos->setChecked(true);
    const PageCollector pages = run(true, true);
    const QStringList texts = pages.texts();
    EXPECT_TRUE(texts.contains("Empresa: ( 01) KAVEL TRANSPORTES"));
    EXPECT_TRUE(texts.contains("Período: 01/01/2024 a 31/01/2024"));
    EXPECT_TRUE(texts.contains("Grupo: DESPESAS OPERACIONAIS"));
    EXPECT_TRUE(texts.contains("Objeto Custo: 100 - ADMINISTRACAO"));
    EXPECT_TRUE(texts.contains("Desconsidera Contas: 11"));
    EXPECT_TRUE(texts.contains("Usuário: FINANCEIRO"));
    EXPECT_TRUE(w->ppReport->element<report::CheckMark>("ppObjetosFilhos").isChecked());
    // Account 11 is left out, cost object 100 alone remains: DOC1 only.
    EXPECT_TRUE(texts.contains("DOC1"));
    EXPECT_FALSE(texts.contains("DOC4"));
    EXPECT_FALSE(texts.contains("DOC2"));
    EXPECT_FALSE(w->Q_Relatorio->isActive());
}

TEST_F(CashReportTest, InvalidAccountFoundBeforePrintingStopsTheReport) {
    w->NumEdit2->setValue(30);  // inactive
    PageCollector pages;
    EXPECT_FALSE(runReport(pages));
    EXPECT_EQ(boxTexts(), QStringList({"Conta Contábil Desativada!!"}));
    EXPECT_TRUE(pages.pages.empty());
}

TEST_F(CashReportTest, VisualizaPreviewsAndImprimePrintsThroughTheGuard) {
    int previews = 0, printDialogs = 0;
    ui.runner.script = [&](QDialog& dialog) {
        if (qobject_cast<TF_Preview*>(&dialog)) ++previews;
        if (qobject_cast<QPrintDialog*>(&dialog)) ++printDialogs;
        return int(QDialog::Rejected);
    };
    w->B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(w->Q_Relatorio->isActive());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();

    // A refused filter produces no preview.
    setPeriod("02/01/2024", "01/01/2024");
    w->B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(boxTexts(), QStringList({"A data final deve ser maior que a data inicial."}));

    setPeriod("01/01/2024", "31/01/2024");
    w->B_Imprime->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(w->BotaoClicado);
    EXPECT_FALSE(w->Q_Relatorio->isActive());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(CashReportTest, PrintToWritesAPdfFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("caixa.pdf");
    bool done = false;
    ui::app().guard(w, [&] {
        report::PdfDevice pdf(file);
        w->PrintTo(pdf);
        done = true;
    });
    ASSERT_TRUE(done) << failures.join("; ").toStdString();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_FALSE(w->Q_Relatorio->isActive());
}

TEST_F(CashReportTest, LogoIsReadOnceAndKeptForLaterRuns) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    db.exec("UPDATE kavel_fis.empresa SET logotipo = ? WHERE codigo_empresa = 1", {png});
    db.statements.clear();
    for (int run = 0; run < 3; ++run) {
        const PageCollector pages = this->run(true, true);
        ASSERT_FALSE(pages.pages.empty());
        ASSERT_EQ(pages.pages[0].images.size(), 1u) << run;
        EXPECT_EQ(pages.pages[0].images[0].size(), QSize(40, 20));
    }
    EXPECT_EQ(db.countStatementsContaining("SELECT LOGOTIPO"), 1);
}

TEST_F(CashReportTest, APageThatStartsInsideAGroupRepeatsItsHeadersMarkedAsContinued) {
    for (int i = 0; i < 80; ++i) movimento(100 + i, 1 + i % 28, 1, 1.0, 10, 100);
    const PageCollector pages = run(true, true);
    ASSERT_GE(pages.pages.size(), 2u);
    EXPECT_FALSE(pages.pages[0].texts(pages.pageCount).contains("(continuação)"));
    const QStringList continued = {"Grupo:",
                                   "1",
                                   "DESPESAS OPERACIONAIS",
                                   "(continuação)",
                                   "Conta Contábil:",
                                   "10",
                                   "FORNECEDORES",
                                   "(continuação)",
                                   "Objeto de Custo:",
                                   "100 - ADMINISTRACAO",
                                   "(continuação)"};
    EXPECT_EQ(bodyOf(pages, 1).mid(0, continued.size()), continued);
    // The mark is the session's language's.
    struct English {
        report::Report& r;
        explicit English(report::Report& report) : r(report) {
            ui::Catalogue::apply(3);
            TranslateStatementReport(r, StatementKind::Cash);
        }
        ~English() {
            ui::Catalogue::apply(1);
            TranslateStatementReport(r, StatementKind::Cash);
        }
    };
    PageCollector english;
    {
        English in(*w->ppReport);
        english = run(true, true);
    }
    EXPECT_EQ(bodyOf(english, 1, "Total Amount").mid(0, 4),
              (QStringList{"Group:", "1", "DESPESAS OPERACIONAIS", "(continued)"}));
}

TEST_F(CashReportTest, ALongCostObjectNameIsPrintedWholeOnTheLinesItNeeds) {
    const QString description = QString::fromUtf8(
        "CENTRO DE DISTRIBUIÇÃO REGIONAL DO NORDESTE - ARMAZÉM DE PRODUTOS ACABADOS E EMBALAGENS - "
        "EXPEDIÇÃO NOTURNA ZONA 1");
    db.exec(
        "INSERT INTO kavel_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_objeto_custo_pai, "
        "classificacao, ativo) VALUES (400, ?, NULL, '4', 1)",
        {description});
    const QString name = "400 - " + description;
    ASSERT_EQ(name.size(), 120);
    movimento(50, 9, 1, 77.77, 10, 400);
    // The movement line (6 points, 35.2 mm) and the cost object's line of the mode by account
    // (8 points, 93.7 mm): each line within the column, broken only between words.
    struct Case {
        bool conta, lancamentos;
        double left, width;
    } cases[] = {{true, true, 48.7, 35.2}, {true, false, 19.6, 93.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lancamentos ? "movements" : "by account");
        const PageCollector pages = run(c.conta, c.lancamentos);
        QStringList lines;
        double lastY = -1;
        for (const report::Page& p : pages.pages)
            for (const report::Item& item : p.items) {
                const QString t = p.textOf(item).toString();
                if (item.kind != report::ItemKind::Text || std::abs(item.x - (8.0 + c.left)) > 1e-3) continue;
                if (!(lines.isEmpty() ? name.startsWith(t) : item.y > lastY && lines.size() < 8)) continue;
                if (!lines.isEmpty() && item.y - lastY > 4.0) break;
                lines << t;
                lastY = item.y;
                EXPECT_LE(item.w, c.width + 1e-3);
                EXPECT_LE(w->ppReport->fonts().metrics(item.font).width(t), c.width + 1e-3)
                    << t.toStdString();
            }
        EXPECT_GE(lines.size(), 2);
        EXPECT_EQ(lines.join(' '), name);
        // The amounts keep to one line, the text's first: the movement's debit and amount, or the
        // cost object's debit sum.
        const double firstLine = pages.items(lines.first()).at(0)->y;
        int amounts = 0;
        for (const report::Item* amount : pages.items("77,77"))
            amounts += std::abs(amount->y - firstLine) < 0.5;
        EXPECT_EQ(amounts, c.lancamentos ? 2 : 1);
    }
}

// A text of 10,000 characters stands whole once, where its group, account or cost object first
// begins; a page that starts inside it begins with two lines of it ending in an ellipsis, and so do
// the cost object's later movements, under its account and another. The statement is longer by the
// pages of the whole texts alone.
TEST_F(CashReportTest, TextsOfTenThousandCharactersStandWholeOnceAndRemindInTwoLinesElsewhere) {
    // 10,000 characters of words that tell where they stand.
    auto longText = [](const char* word) {
        QString text;
        for (int i = 1; text.size() < 10000; ++i) text += QString("%1%2 ").arg(word).arg(i);
        return text.left(10000).trimmed();
    };
    struct Text {
        const char* name;
        const char* row;  // the row of the host table that holds it
        QString shortText, longText;
        double left;           // its column where it stands whole (movement line or header)
        double reminderWidth;  // its box in the repeated header
    };
    const Text grupo{"group",
                     "grupo_empenho WHERE codigo_grupo_empenho = 1",
                     "DESPESAS OPERACIONAIS",
                     longText("grp"),
                     21.7,
                     95.8};
    const Text conta{"account", "empenho WHERE codigo_empenho = 10", "FORNECEDORES", longText("cta"), 29.9,
                     101.3};
    const Text objeto{"cost object",
                      "objeto_custo WHERE codigo_objeto_custo = 400",
                      "400 - ALMOXARIFADO",
                      "400 - " + longText("obj"),
                      48.7,
                      150.0 - 1.0 - 29.9};
    db.exec(
        "INSERT INTO kavel_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_objeto_custo_pai, "
        "classificacao, ativo) VALUES (400, 'ALMOXARIFADO', NULL, '4', 1)");
    for (int i = 0; i < 60; ++i) movimento(100 + i, 1 + i % 28, 1, 1.0, i < 50 ? 10 : 11, 400);
    const int shortPages = run(true, true).pageCount;
    ASSERT_GE(shortPages, 2);

    const QChar ellipsis(0x2026);
    const double bodyTop = 6.35 + 46.6, bodyBottom = 297 - 6.35 - 5.3;
    const report::FontTable& fonts = w->ppReport->fonts();
    // The texts of the page bodies standing at a column, over all pages.
    auto column = [&](const PageCollector& pages, double left) {
        std::vector<std::pair<QString, const report::Item*>> found;
        for (const report::Page& p : pages.pages)
            for (const report::Item& item : p.items)
                if (item.kind == report::ItemKind::Text && std::abs(item.x - (8.0 + left)) < 1e-3 &&
                    item.y > bodyTop && item.y < bodyBottom)
                    found.emplace_back(p.textOf(item).toString(), &item);
        return found;
    };
    struct Case {
        const char* name;
        std::vector<const Text*> longTexts;
    } cases[] = {{"a long cost object", {&objeto}},
                 {"a long group, account and cost object", {&objeto, &grupo, &conta}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto isLong = [&c](const Text& t) {
            return std::find(c.longTexts.begin(), c.longTexts.end(), &t) != c.longTexts.end();
        };
        for (const Text* t : c.longTexts)
            db.exec(QString("UPDATE kavel_ger.%1").arg(t->row).replace(" WHERE", " SET descricao = ? WHERE"),
                    {t == &objeto ? t->longText.mid(6) : t->longText});
        const PageCollector pages = run(true, true);

        // Whole, once: its lines one under the other in its column, over as many pages as they need;
        // further on only reminders.
        double wholeHeight = 0;
        for (const Text* t : c.longTexts) {
            SCOPED_TRACE(t->name);
            QStringList whole;
            int reminders = 0;
            for (const auto& [text, item] : column(pages, t->left)) {
                if (whole.isEmpty() && !t->longText.startsWith(text + ' ')) continue;  // what comes before
                if (whole.join(' ').size() < t->longText.size()) {
                    whole << text;
                    wholeHeight += fonts.metrics(item->font).lineHeight();
                } else {
                    reminders += text.endsWith(ellipsis);
                }
            }
            EXPECT_TRUE(whole.join(' ') == t->longText);
            if (t == &objeto) {
                EXPECT_EQ(reminders, 59) << "the movements after the first";
            }
            const QString lastWord = ' ' + t->longText.section(' ', -1);
            int found = 0;
            // (the last line may hold the last word alone)
            for (const QString& s : pages.texts()) found += s.endsWith(lastWord) || s == lastWord.mid(1);
            EXPECT_EQ(found, 1);
        }

        // A page that starts inside the cost object begins with the three headers, each text in two
        // lines at most, a long one cut with an ellipsis.
        int continuedPages = 0;
        for (size_t i = 1; i < pages.pages.size(); ++i) {
            const QStringList b = bodyOf(pages, i);
            const qsizetype contaAt = b.indexOf("Conta Contábil:"), objetoAt = b.indexOf("Objeto de Custo:");
            if (b.value(0) != "Grupo:" || b.value(contaAt + 1) != "10" || objetoAt < 0 ||
                !b.value(objetoAt + 1).startsWith("400 - "))
                continue;
            ++continuedPages;
            SCOPED_TRACE(i);
            EXPECT_EQ(b.value(contaAt - 1), "(continuação)");
            EXPECT_EQ(b.value(objetoAt - 1), "(continuação)");
            const std::pair<const Text*, QStringList> headers[] = {
                {&grupo, b.mid(2, contaAt - 3)},
                {&conta, b.mid(contaAt + 2, objetoAt - contaAt - 3)},
                {&objeto, b.mid(objetoAt + 1, b.indexOf("(continuação)", objetoAt) - objetoAt - 1)}};
            for (const auto& [t, lines] : headers) {
                SCOPED_TRACE(t->name);
                if (!isLong(*t)) {
                    EXPECT_EQ(lines, QStringList{t->shortText});
                    continue;
                }
                ASSERT_FALSE(lines.isEmpty());
                EXPECT_LE(lines.size(), 2);
                ASSERT_TRUE(lines.last().endsWith(ellipsis));
                const QString shown = (lines.mid(0, lines.size() - 1) << lines.last().chopped(1)).join(' ');
                EXPECT_TRUE(t->longText.startsWith(shown)) << shown.toStdString();
                for (const QString& line : lines)
                    EXPECT_LE(fonts.metrics(pages.items(line).at(0)->font).width(line),
                              t->reminderWidth + 1e-3);
            }
        }
        EXPECT_GE(continuedPages, 1);

        // Longer only by the pages of the whole texts, a page part each where they begin and end, and
        // a page at most for the movements' second lines.
        const int textPages = static_cast<int>(std::ceil(wholeHeight / (bodyBottom - bodyTop)));
        EXPECT_LE(pages.pageCount, shortPages + textPages + static_cast<int>(c.longTexts.size()) + 1)
            << shortPages << " pages with short texts, " << textPages << " of whole texts";
    }
}

TEST_F(CashReportTest, ThePageBoxStaysWithinTheMarginUpToFiveDigits) {
    const PageCollector pages = run(true, true);
    const report::Page& page = pages.pages.at(0);
    const report::FontTable& fonts = w->ppReport->fonts();
    const report::Item* total = nullptr;
    double dateEnd = 0;
    for (const report::Item& item : page.items) {
        if (item.kind == report::ItemKind::PageTotal) total = &item;
        if (item.kind == report::ItemKind::Text && page.textOf(item).contains(QStringLiteral(":")) &&
            item.tx > 150)
            dateEnd = std::max(dateEnd, item.tx + fonts.metrics(item.font).width(page.textOf(item)));
    }
    ASSERT_TRUE(total);
    ASSERT_GT(dateEnd, 0);
    const double rightMargin = 210 - 6.35;
    for (int count : {1, 99, 999, 9999, 99999}) {
        report::Page last = page;
        last.number = count;
        const QString text = report::pageTotalText(last, *total, count);
        const double scale = report::pageTotalScale(last, *total, count, fonts);
        const double left = report::pageTotalLeft(*total, text, fonts, scale);
        EXPECT_GT(left, dateEnd) << text.toStdString();
        EXPECT_NEAR(left + fonts.metrics(total->font).width(text) * scale, rightMargin, 1e-3)
            << text.toStdString();
        if (count <= 999) {
            EXPECT_EQ(scale, 1.0) << text.toStdString();
        }
        EXPECT_GE(fonts.font(total->font).size * scale, 6.0) << text.toStdString();
    }
}

TEST_F(CashReportTest, TheOutlineNamesGroupsAccountsAndCostObjectsWithThePrintedTotals) {
    const PageCollector pages = run(true, true);
    const report::Outline& o = pages.outline;
    QStringList entries;
    for (int i = 0; i < o.size(); ++i) {
        const std::vector<report::Money> t = o.totals(i);
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[2], t[1] - t[0]);  // the balance
        entries << QString("%1%2 %3").arg(QString(o.entry(i).level * 2, ' '), o.title(i).toString(),
                                          QString::number(t[2].toDouble(), 'f', 2));
    }
    EXPECT_EQ(entries, (QStringList{"1 - DESPESAS OPERACIONAIS -1374.81", "  10 - FORNECEDORES -130.25",
                                    "    100 - ADMINISTRACAO -100.00", "    200 - PRODUCAO -30.25",
                                    "  11 - ENERGIA -1244.56", "    100 - ADMINISTRACAO -1234.56",
                                    "    0 - NENHUM -10.00", "2 - RECEITAS 5000.00", "  20 - VENDAS 5000.00",
                                    "    300 - COMERCIAL 5000.00"}));
}

// The spreadsheet of the statement, in each print mode, has the report's amounts: its debit,
// credit and amount columns read top to bottom as the report's do, movements and totals alike.
TEST_F(CashReportTest, TheSpreadsheetHasTheRowsOfTheReportInOutlineLevelsWithItsAmounts) {
    QTemporaryDir dir;
    const report::DisplayFormat amount("#,0.00;(#,0.00)");
    struct Case {
        bool conta, lancamentos;
        int rows;  // below the headings
        std::vector<int> levels;
    } cases[] = {
        // group, account, cost object (and its movements, its subtotal), account total...
        {true, true, 24, {0, 1, 2, 3, 2, 2, 3, 3, 2, 1, 1, 2, 3, 2, 3, 1, 0, 0, 1, 2, 3, 1, 0, 0}},
        {true, false, 16, {0, 1, 2, 2, 1, 1, 2, 2, 1, 0, 0, 1, 2, 1, 0, 0}},
        {false, true, 24, {}},
        {false, false, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("conta %1 lançamentos %2").arg(c.conta).arg(c.lancamentos).toStdString());
        const PageCollector pages = run(c.conta, c.lancamentos);
        const QString file = dir.filePath("planilha.xlsx");
        qint64 written = -1;
        ui::app().guard(w, [&] { written = w->SaveReportSheet(file); });
        ASSERT_EQ(written, c.rows) << failures.join("; ").toStdString();
        EXPECT_FALSE(w->Q_Relatorio->isActive());
        const XlsxSheet sheet = readXlsxSheet(file);
        ASSERT_EQ(sheet.rows.size(), static_cast<size_t>(c.rows) + 1);
        EXPECT_EQ(sheet.rows[0].cells.values(),
                  (QStringList{"Grupo", "Conta Contábil", "Objeto de Custo", "Emp", "Data", "Chave",
                               "Documento", "Descrição", "Débito", "Crédito", "Valor Total"}));
        if (!c.levels.empty()) {
            std::vector<int> levels;
            for (size_t i = 1; i < sheet.rows.size(); ++i) levels.push_back(sheet.rows[i].level);
            EXPECT_EQ(levels, c.levels);
        }
        EXPECT_EQ(sheet.rows.back().cell(0), "Total Geral");
        // Each amount column of the report, between the page header and footer, top to bottom.
        const double rights[] = {8 + 140.7, 8 + 168.1, 8 + 195.5};
        for (int k = 0; k < 3; ++k) {
            QStringList printed, cells;
            for (const report::Page& p : pages.pages)
                for (const report::Item& item : p.items)
                    if (item.kind == report::ItemKind::Text && item.y > 6.35 + 46.6 &&
                        item.y < 297 - 6.35 - 5.3 && std::abs(item.x + item.w - rights[k]) < 0.25)
                        printed << p.textOf(item).toString();
            for (const XlsxRow& row : sheet.rows)
                if (row.number > 1 && row.cells.contains(8 + k))
                    cells << amount.formatMoney(report::Money::fromDouble(row.cell(8 + k).toDouble()));
            EXPECT_EQ(cells, printed) << k;
            EXPECT_FALSE(printed.isEmpty());
        }
    }
}

// The accrual statement reuses the layout: its own header and footer, and in the mode that details
// only the accounts the cost-object line names the account.
TEST(StatementLayout, AccrualVariantNamesTheAccountOnTheCostObjectLine) {
    qtApp();  // text is measured with the application's fonts
    forms_test::PortugueseSettings portuguese;
    report::Report r;
    LayoutStatementReport(r, StatementKind::Accrual);
    const QStringList fields = statement_row::fieldNames();
    auto row = [&](qint64 grupo, qint64 conta, const char* objeto, const char* tipo, double valor) {
        std::vector<QVariant> v(fields.size());
        v[fields.indexOf("TESTE")] = "P";
        v[fields.indexOf("CHAVE")] = 1;
        v[fields.indexOf("CODIGO_GRUPO_EMPENHO")] = grupo;
        v[fields.indexOf("DESCRICAO_GRUPO")] = "GRUPO";
        v[fields.indexOf("CODIGO_EMPENHO")] = conta;
        v[fields.indexOf("DESCRICAO_EMPENHO")] = "CONTA";
        v[fields.indexOf("CODIGO_EMPRESA")] = 1;
        v[fields.indexOf("DOCUMENTO")] = "T1";
        v[fields.indexOf("DESCRICAO")] = "FORNECEDOR";
        v[fields.indexOf("DATA")] = QDateTime(QDate(2024, 1, 2), QTime());
        v[fields.indexOf("TIPO")] = tipo;
        v[fields.indexOf("VALOR_DEBITO")] = QString(tipo) == "D" ? valor : 0.0;
        v[fields.indexOf("VALOR_CREDITO")] = QString(tipo) == "C" ? valor : 0.0;
        v[fields.indexOf("VALOR")] = valor;
        v[fields.indexOf("OBJETO_CUSTO")] = objeto;
        v[fields.indexOf("QTDE_OBJCUSTO")] = 2;
        return v;
    };
    report::MemoryPipeline rows(fields,
                                {row(1, 77, "100 - ADM", "D", 10.0), row(1, 77, "200 - PROD", "C", 4.5)});
    r.setPipeline(&rows);
    r.band("ppRodapeObjCusto").beforePrint = [](report::FillContext& fill) {
        SetCostObjectBalance(fill, false);
    };
    r.band("ppGroupFooterBand2").beforePrint = SetAccountBalance;
    r.summary().beforePrint = SetGrandBalance;

    ApplyStatementPrintMode(r, true, false);
    PageCollector pages;
    r.run(pages);
    const QStringList texts = pages.texts();
    EXPECT_TRUE(texts.contains("Demonstrativo  Financeiro (Regime Competência)"));
    EXPECT_TRUE(texts.contains("VELTRANO Software"));
    EXPECT_EQ(pages.items("Conta:").size(), 2u);
    EXPECT_EQ(pages.items("77").size(), 3u);  // the account header and both cost-object lines
    EXPECT_EQ(pages.items("(10,00)").size(), 1u);
    EXPECT_EQ(pages.items("4,50").size(), 5u);    // PROD credit and balance; account, group, total credit
    EXPECT_EQ(pages.items("(5,50)").size(), 2u);  // the account's balance and the grand total's

    ApplyStatementPrintMode(r, true, true);
    PageCollector detailed;
    r.run(detailed);
    EXPECT_TRUE(detailed.items("Conta:").empty());
    EXPECT_EQ(detailed.items("T1").size(), 2u);
}
