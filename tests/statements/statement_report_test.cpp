// The cash statement's report over a small fixture: the four print modes, the cost-object
// subtotals, the balances at every level and the grand total, on the page model.

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "forms/controls/numedit.h"
#include "forms/f_preview.h"
#include "platform/db/query.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/application.h"
#include "statement_window_fixture.h"
#include "statements/cash_statement_query.h"
#include "statements/f_rdespesas.h"
#include "statements/statement_report.h"
#include "support/qt_app.h"

using statement_test::CashWindowTest;
using statement_test::PageCollector;

namespace {

class CashReportTest : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        // Group 1, account 10: two cost objects; account 11: one cost object and movements without.
        movimento(1, 2, 1, 100.00, 10, 100);
        movimento(2, 3, 1, 50.25, 10, 200);
        movimento(3, 4, 2, 20.00, 10, 200);
        movimento(4, 5, 1, 1234.56, 11, 100);
        movimento(5, 6, 1, 10.00, 11);
        // Group 2, account 20 (a revenue account).
        movimento(6, 7, 2, 5000.00, 20, 300);
        // Outside the period.
        movimento(7, 1, 1, 999.99, 10, 100, 1);
        db.exec(
            "UPDATE kavel_fin.movimento_bancario SET data = '2023-12-31' WHERE sequencial_movimento_bancario "
            "= 7");
        setPeriod("01/01/2024", "31/01/2024");
        w->rbtnReceitas->setChecked(true);
    }

    PageCollector run(bool conta, bool lancamentos) {
        w->CheckBox3->setChecked(conta);
        w->CheckBox4->setChecked(lancamentos);
        PageCollector pages;
        EXPECT_TRUE(runReport(pages)) << failures.join("; ").toStdString();
        return pages;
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
    EXPECT_FALSE(texts.contains("Grupo:"));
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
    int previews = 0;
    ui.runner.script = [&](QDialog& dialog) {
        if (qobject_cast<TF_Preview*>(&dialog)) ++previews;
        return int(QDialog::Rejected);
    };
    w->B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(w->ppReport->deviceType(), "Screen");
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
    EXPECT_EQ(w->ppReport->deviceType(), "Printer");
    EXPECT_FALSE(w->BotaoClicado);
    EXPECT_FALSE(w->Q_Relatorio->isActive());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(CashReportTest, PrintToWritesAPdfFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("caixa.pdf");
    bool done = false;
    ui::app().guard(w, [&] {
        w->PrintTo("PDFFile", file);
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
    r.band("ppRodapeObjCusto").beforePrint = [&r] { SetCostObjectBalance(r, false); };
    r.band("ppGroupFooterBand2").beforePrint = [&r] { SetAccountBalance(r); };
    r.summary().beforePrint = [&r] { SetGrandBalance(r); };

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
