// The filter a user last ran comes back in the next window of the same statement and session
// company; ready-made periods come from F4 or the button beside the period.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "forms/controls/numedit.h"
#include "platform/report/pdf_device.h"
#include "platform/ui/application.h"
#include "statement_window_fixture.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"
#include "statements/period_presets.h"
#include "support/server_clock.h"

using statement_test::CashWindowTest;

namespace {

TEST(PeriodPresets, EachPeriodFromADay) {
    struct Case {
        QDate today;
        PeriodPreset preset;
        QDate from, to;
    };
    const Case cases[] = {
        {{2024, 2, 15}, PeriodPreset::ThisMonth, {2024, 2, 1}, {2024, 2, 29}},
        {{2024, 2, 15}, PeriodPreset::LastMonth, {2024, 1, 1}, {2024, 1, 31}},
        {{2024, 1, 10}, PeriodPreset::LastMonth, {2023, 12, 1}, {2023, 12, 31}},
        {{2024, 2, 15}, PeriodPreset::ThisQuarter, {2024, 1, 1}, {2024, 3, 31}},
        {{2024, 11, 30}, PeriodPreset::ThisQuarter, {2024, 10, 1}, {2024, 12, 31}},
        {{2024, 6, 30}, PeriodPreset::ThisQuarter, {2024, 4, 1}, {2024, 6, 30}},
        {{2024, 2, 15}, PeriodPreset::ThisYear, {2024, 1, 1}, {2024, 12, 31}},
        {{2024, 1, 1}, PeriodPreset::LastYear, {2023, 1, 1}, {2023, 12, 31}},
    };
    for (const Case& c : cases) {
        const auto [from, to] = presetPeriod(c.preset, c.today);
        EXPECT_EQ(from, c.from) << c.today.toString(Qt::ISODate).toStdString() << " " << int(c.preset);
        EXPECT_EQ(to, c.to) << c.today.toString(Qt::ISODate).toStdString() << " " << int(c.preset);
    }
}

class RememberedFilterTest : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        // The user's settings in a folder of the tests' own, empty at the start and at the end of
        // each test, so that no other test meets what one remembered.
        static QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        forget();
        movimento(1, 2, 1, 100.00, 10, 100);
    }
    void TearDown() override {
        windows.clear();
        forget();
        CashWindowTest::TearDown();
    }
    static void forget() {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "demonstrativo", "filtros");
        s.clear();
        s.sync();
    }

    // A window that remembers, as the host opens them.
    TStatementWindow& open(StatementKind kind = StatementKind::Cash) {
        std::unique_ptr<TStatementWindow> window;
        if (kind == StatementKind::Cash)
            window = std::make_unique<TF_RDespesas>();
        else
            window = std::make_unique<TF_RDespesasEmissao>();
        window->setRememberFilter(true);
        window->show();
        QApplication::processEvents();
        windows.push_back(std::move(window));
        return *windows.back();
    }

    // Runs the statement as the print action does (here into a PDF file).
    void run(TStatementWindow& window) {
        ui::app().guard(&window, [&] {
            report::PdfDevice pdf(out.filePath("caixa.pdf"));
            window.PrintTo(pdf);
        });
    }

    static void fill(TStatementWindow& v) {
        v.DBLookupComboBox1->setCurrentIndex(v.DBLookupComboBox1->findData(2));
        v.AdrockDateTimeEdit1->setText("01/01/2024");
        v.AdrockDateTimeEdit2->setText("31/01/2024");
        v.NumEdit1->setValue(1);
        v.NumEdit2->setValue(10);
        v.Memo1->setPlainText("100\n200");
        v.ckObjetosFilhos->setChecked(true);
        v.memDesconsideraContas->setPlainText("11");
        v.rbtnReceitas->setChecked(true);
        v.rbtnCusto->setChecked(true);
        v.CheckBox4->setChecked(false);
    }

    QTemporaryDir out;
    std::vector<std::unique_ptr<TStatementWindow>> windows;
};

TEST_F(RememberedFilterTest, TheNextWindowOpensWithTheFilterLastRun) {
    TStatementWindow& first = open();
    fill(first);
    run(first);
    ASSERT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();

    TStatementWindow& next = open();
    EXPECT_EQ(next.companyCode(), 2);
    EXPECT_EQ(next.AdrockDateTimeEdit1->text(), "01/01/2024");
    EXPECT_EQ(next.AdrockDateTimeEdit2->text(), "31/01/2024");
    EXPECT_EQ(next.groupCode(), 1);
    EXPECT_EQ(next.accountCode(), 10);
    EXPECT_EQ(next.Label6->text(), "FORNECEDORES");
    EXPECT_EQ(next.Memo1->toPlainText(), "100\n200");
    EXPECT_TRUE(next.ckObjetosFilhos->isChecked());
    EXPECT_EQ(next.memDesconsideraContas->toPlainText(), "11");
    EXPECT_TRUE(next.rbtnReceitas->isChecked() && next.rbtnDespesas->isChecked() &&
                next.rbtnCusto->isChecked());
    EXPECT_FALSE(next.rbtnAtivo->isChecked() || next.rbtnPassivo->isChecked());
    EXPECT_TRUE(next.CheckBox3->isChecked());
    EXPECT_FALSE(next.CheckBox4->isChecked());

    // Another statement, or a window that does not remember (the command line's), starts as designed.
    TStatementWindow& accrual = open(StatementKind::Accrual);
    EXPECT_EQ(accrual.groupCode(), 0);
    EXPECT_TRUE(accrual.Memo1->toPlainText().isEmpty());
    TF_RDespesas plain;
    plain.show();
    EXPECT_EQ(plain.companyCode(), 1);
    EXPECT_EQ(plain.accountCode(), 0);
    EXPECT_TRUE(plain.AdrockDateTimeEdit1->text().remove('/').trimmed().isEmpty());
    EXPECT_TRUE(ui.dialogs.shown.empty());
}

TEST_F(RememberedFilterTest, TheSummaryOptionIsRememberedWithTheFilter) {
    TStatementWindow& first = open();
    EXPECT_FALSE(first.ckResumo->isChecked());
    fill(first);
    first.ckResumo->setChecked(true);
    run(first);
    ASSERT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    TStatementWindow& second = open();
    EXPECT_TRUE(second.ckResumo->isChecked());
    second.ckResumo->setChecked(false);
    run(second);
    EXPECT_FALSE(open().ckResumo->isChecked());
    // The other statement keeps its own.
    EXPECT_FALSE(open(StatementKind::Accrual).ckResumo->isChecked());
}

// What no longer exists is left blank, and the window says which codes it left out: a deleted cost
// object and disregarded account, an account deactivated since, a company no longer permitted.
TEST_F(RememberedFilterTest, ARememberedCodeThatNoLongerExistsIsLeftBlankAndNamed) {
    TStatementWindow& first = open();
    fill(first);
    run(first);
    ASSERT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    db.exec("DELETE FROM kavel_ger.objeto_custo WHERE codigo_objeto_custo = 200");
    db.exec("UPDATE kavel_ger.empenho SET ativo = 0 WHERE codigo_empenho = 10");
    db.exec("DELETE FROM kavel_ger.empenho WHERE codigo_empenho = 11");
    db.exec("DELETE FROM kavel.empresas_permitidas WHERE codigo_empresa = 2");

    TStatementWindow& next = open();
    EXPECT_EQ(next.companyCode(), 1) << "the session's company, as designed";
    EXPECT_EQ(next.groupCode(), 1);
    EXPECT_EQ(next.accountCode(), 0);
    EXPECT_EQ(next.Label6->text(), "< Todos >");
    EXPECT_EQ(next.Memo1->toPlainText(), "100");
    EXPECT_TRUE(next.memDesconsideraContas->toPlainText().isEmpty());
    ASSERT_EQ(ui.dialogs.shown.size(), 1u) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(ui.dialogs.shown[0].text,
              "O último filtro foi restaurado sem estes códigos, que não existem mais ou estão inativos:\n"
              "Empresa: 2\nConta contábil: 10\nObjeto de custo: 200\nDesconsidera contas: 11\n"
              "Verifique o filtro antes de imprimir.");
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    // And it runs as it stands; the filter it ran comes back whole, without a word.
    run(next);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    ui.dialogs.shown.clear();
    TStatementWindow& again = open();
    EXPECT_EQ(again.Memo1->toPlainText(), "100");
    EXPECT_TRUE(ui.dialogs.shown.empty()) << boxTexts().join("; ").toStdString();
}

// The filter is kept per session company: a session of another company does not see it.
TEST_F(RememberedFilterTest, EachSessionCompanyHasItsOwnFilter) {
    TStatementWindow& first = open();
    fill(first);
    run(first);
    QSqlDatabase c = db.connection();
    db::sqlite::setSessionCompany(c, 2);
    TStatementWindow& other = open();
    EXPECT_EQ(other.companyCode(), 2);
    EXPECT_EQ(other.groupCode(), 0);
    EXPECT_TRUE(other.Memo1->toPlainText().isEmpty());
}

TEST_F(RememberedFilterTest, F4OrTheButtonOffersTheReadyMadePeriods) {
    // The periods count from the server's day, which stays 10/02/2031 however long the test takes.
    fixServerClock(db.handle(), QDateTime(QDate(2031, 2, 10), QTime(23, 59, 59)));
    auto dates = [this] {
        return QStringList{w->AdrockDateTimeEdit1->text(), w->AdrockDateTimeEdit2->text()};
    };
    // F4 in a date field, then the keys of the menu: down to "Mês passado", Enter.
    w->AdrockDateTimeEdit1->setFocus();
    QTest::keyClick(w->AdrockDateTimeEdit1, Qt::Key_F4);
    ASSERT_TRUE(w->PopupPeriodo->isVisible());
    QTest::keyClick(w->PopupPeriodo, Qt::Key_Down);
    QTest::keyClick(w->PopupPeriodo, Qt::Key_Return);
    EXPECT_FALSE(w->PopupPeriodo->isVisible());
    EXPECT_EQ(dates(), (QStringList{"01/01/2031", "31/01/2031"}));

    // The button beside the period, then the menu's accelerator for "Este &ano".
    QTest::mouseClick(w->SpeedButtonPeriodo, Qt::LeftButton);
    ASSERT_TRUE(w->PopupPeriodo->isVisible());
    QTest::keyClick(w->PopupPeriodo, Qt::Key_A);
    EXPECT_EQ(dates(), (QStringList{"01/01/2031", "31/12/2031"}));

    // A mouse click on an item: "Este &trimestre".
    QTest::keyClick(w->AdrockDateTimeEdit2, Qt::Key_F4);
    QAction* quarter = w->PopupPeriodo->findChild<QAction*>("EsteTrimestre1");
    ASSERT_NE(quarter, nullptr);
    QTest::mouseClick(w->PopupPeriodo, Qt::LeftButton, {}, w->PopupPeriodo->actionGeometry(quarter).center());
    EXPECT_EQ(dates(), (QStringList{"01/01/2031", "31/03/2031"}));
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

}  // namespace
