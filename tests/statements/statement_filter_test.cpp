// The filter panel of the cash statement window: company list, group and account checks, the
// work-table lists, the captions and the query's parameters.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "forms/controls/numedit.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "search/pesquisa_global5.h"
#include "statement_window_fixture.h"
#include "statements/f_rdespesas.h"

using statement_test::CashWindowTest;

namespace {
// Reads a label of the report by its name, as the caption stands at that moment. The tests call
// ResolveFilter first, because that is what writes the filter into the captions.
QString caption(TStatementWindow* w, const char* name) {
    return w->ppReport->element<report::Label>(QString::fromLatin1(name)).caption();
}
}  // namespace

// Pins the window as it is first shown, before any field is touched; the other tests here count on
// these starting values.
TEST_F(CashWindowTest, ShowListsPermittedCompaniesAndSelectsTheSessionCompany) {
    QStringList items;
    QList<int> codes;
    // Texts and codes are gathered in step, so the two lists show that each company's text carries
    // its own code.
    for (int i = 0; i < w->DBLookupComboBox1->count(); ++i) {
        items << w->DBLookupComboBox1->itemText(i);
        codes << w->DBLookupComboBox1->itemData(i).toInt();
    }
    EXPECT_EQ(items, QStringList({"( 01) KAVEL TRANSPORTES", "( 02) OUTRA EMPRESA", "<Todas>"}));
    // Code 0 stands for all companies and comes last, after the permitted ones.
    EXPECT_EQ(codes, QList<int>({1, 2, 0}));
    EXPECT_EQ(w->DBLookupComboBox1->currentText(), "( 01) KAVEL TRANSPORTES");
    EXPECT_EQ(w->companyCode(), 1);
    // The cash window starts with an empty period and the designed defaults.
    double d = 0;
    // With the field empty the function returns false, which is how a caller learns that there is
    // no date.
    EXPECT_FALSE(w->periodStart(&d));
    EXPECT_FALSE(w->periodEnd(&d));
    EXPECT_EQ(w->NumEdit1->text(), "0");
    EXPECT_TRUE(w->CheckBox3->isChecked());
    EXPECT_TRUE(w->CheckBox4->isChecked());
    EXPECT_TRUE(w->rbtnDespesas->isChecked());
    EXPECT_FALSE(w->rbtnReceitas->isChecked());
    EXPECT_FALSE(w->ckObjetosFilhos->isChecked());
    EXPECT_EQ(w->windowTitle(), "Demonstrativo  Financeiro (Regime Caixa)");
    // Sizes and positions are in pixels: a change to the window's layout shows here.
    EXPECT_EQ(w->size(), QSize(519, 459));
    EXPECT_EQ(w->NumEdit1->geometry(), QRect(122, 67, 45, 21));
    EXPECT_EQ(w->GroupBox1->geometry(), QRect(19, 310, 196, 129));
}

TEST_F(CashWindowTest, BlankGroupCountsAsAllGroups) {
    // An empty text, unlike the 0 the field starts with, has no number in it; both have to mean
    // all groups.
    w->NumEdit1->setText(QString());
    // The field's exit handler is called directly. The guard passes an exception on to the
    // application's error handler, whose messages the fixture gathers in failures.
    ui::app().guard(w, [&] { w->NumEdit1Exit(); });
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(w->Label5->text(), "< Todos >");
    EXPECT_FALSE(TStatementFilterPanel::accountSearchSql(w->groupCode()).contains("codigo_grupo_empenho"));

    // ResolveFilter checks the period first and stops without one, so the captions need valid
    // dates.
    setPeriod("01/01/2024", "31/01/2024");
    ui::app().guard(w, [&] { w->ResolveFilter(); });
    EXPECT_EQ(caption(w, "ppLabel15"), "Grupo: < Todos >");
    EXPECT_EQ(caption(w, "ppLabel16"), "Conta Contábil: < Todos >");
}

// A valid group comes first, so that the description has a text to lose when the unknown one is
// refused.
TEST_F(CashWindowTest, UnknownGroupFailsThroughTheErrorHandlerAndEmptiesItsDescription) {
    w->NumEdit1->setValue(2);
    ui::app().guard(w, [&] { w->NumEdit1Exit(); });
    EXPECT_EQ(w->Label5->text(), "RECEITAS");
    EXPECT_TRUE(failures.isEmpty());

    w->NumEdit1->setValue(9);
    ui::app().guard(w, [&] { w->NumEdit1Exit(); });
    // The refusal is an exception that reaches the error handler, not a message box: it is listed
    // in failures while the list of dialogs stays empty. The focus goes back to the field to be
    // corrected.
    EXPECT_EQ(failures, QStringList({"Grupo Financeiro inválido !"}));
    EXPECT_EQ(w->Label5->text(), "");
    EXPECT_EQ(w->focusWidget(), w->NumEdit1);
    EXPECT_TRUE(ui.dialogs.shown.empty());
}

// Descriptions come from the database and are shown as written: markup in them is text, not
// formatting (a "<p>" would otherwise swallow what follows it).
TEST_F(CashWindowTest, DescriptionsAreShownAsPlainText) {
    const QString grupo = QStringLiteral("Custos <b>fixos</b> <p>e variáveis");
    // Holds an entity as well as tags: it has to appear as typed, not as the accented letter.
    const QString conta = QStringLiteral("Energia <i>el&eacute;trica</i>");
    db.exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (3, ?)"), {grupo});
    // The account is active, financial and in group 3, so it passes the checks on leaving the
    // field and its description is shown.
    db.exec(
        QStringLiteral("INSERT INTO kavel_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, "
                       "ativo, tipo_empenho_financeiro, tipo_classificacao) VALUES (50, ?, 3, 1, 1, 'D')"),
        {conta});
    w->activateWindow();
    w->NumEdit1->setFocus();
    // Typed and left with Tab, so the descriptions are filled by the real change of focus and not
    // by a direct call of the exit handlers.
    QTest::keyClicks(w->NumEdit1, QStringLiteral("3"));
    QTest::keyClick(w->NumEdit1, Qt::Key_Tab);
    QTest::keyClicks(w->NumEdit2, QStringLiteral("50"));
    QTest::keyClick(w->NumEdit2, Qt::Key_Tab);
    ASSERT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    for (const auto& [label, text] : {std::pair{w->Label5, grupo}, std::pair{w->Label6, conta}}) {
        EXPECT_EQ(label->text(), text);
        // Shown whole: as wide as the text with its tags, which markup would have hidden.
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text));
    }
}

// Runs the account field's exit check over accounts it refuses and accounts it accepts. A refused
// account that exists still shows its description; only the one that does not exist leaves the
// label empty.
TEST_F(CashWindowTest, AccountChecksWarnInOrderWithThisWindowsWording) {
    struct Case {
        int account;
        int group;
        const char* box;  // nullptr: accepted
        const char* description;
    };
    // Account 20 appears twice: with group 1 it is refused as belonging elsewhere, with group 0
    // there is no group to compare and it is accepted. Account 0 means all accounts and needs no
    // record.
    const Case cases[] = {
        {99, 0, "Conta Contábil inexistente!!", ""},
        {30, 0, "Conta Contábil Desativada!!", "INATIVA"},
        {40, 0, "Conta Contábil não ativada para Financeiro!!", "NAO FINANCEIRA"},
        {20, 1, "Conta Contábil não pertence ao grupo financeiro informado!!", "VENDAS"},
        {10, 1, nullptr, "FORNECEDORES"},
        {20, 0, nullptr, "VENDAS"},
        {0, 1, nullptr, "< Todos >"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        // Leaving the account field runs its check on the earlier value: done before the case.
        w->DBLookupComboBox1->setFocus();
        // Cleared after the focus has moved, so that a box raised by leaving the field does not
        // count for this case.
        ui.dialogs.shown.clear();
        failures.clear();
        w->NumEdit1->setValue(c.group);
        w->NumEdit2->setValue(c.account);
        ui::app().guard(w, [&] { w->NumEdit2Exit(); });
        EXPECT_TRUE(failures.isEmpty());  // the box is the only message
        EXPECT_EQ(w->Label6->text(), QString::fromUtf8(c.description));
        if (c.box) {
            // Asserted and not just expected, because the lines below read the first box.
            ASSERT_EQ(ui.dialogs.shown.size(), 1u);
            EXPECT_EQ(ui.dialogs.shown[0].text, QString::fromUtf8(c.box));
            EXPECT_EQ(ui.dialogs.shown[0].type, ui::MsgType::Warning);
            EXPECT_EQ(ui.dialogs.shown[0].buttons, ui::mbOK);
            // The focus returns to the account field, which is why the next case has to move it
            // away before it starts.
            EXPECT_EQ(w->focusWidget(), w->NumEdit2);
        } else {
            EXPECT_TRUE(ui.dialogs.shown.empty());
        }
    }
}

// Follows the list of cost objects to the three places it ends up in: the work table's rows, the
// report's caption and the query's parameter.
TEST_F(CashWindowTest, CostObjectListGivesWorkTableRowsAndCaption) {
    setPeriod("01/01/2024", "31/01/2024");
    struct Case {
        const char* memo;
        QStringList rows;
        const char* caption;
        int parameter;
    };
    // Blank lines and lines of spaces are skipped, and a code given twice is kept twice. A single
    // code is captioned with its description, several with their codes alone. The parameter is 1
    // when there is a list and 0 when there is none, whatever the codes are.
    const Case cases[] = {
        {"", {}, "Objeto Custo: < Todos >", 0},
        {"  \n\n   \n", {}, "Objeto Custo: < Todos >", 0},
        {"200", {"200"}, "Objeto Custo: 200 - PRODUCAO", 1},
        {"\n100\n  \n200\n300\n", {"100", "200", "300"}, "Objeto Custo: 100 - 200 - 300", 1},
        {"100\n100", {"100", "100"}, "Objeto Custo: 100 - 100", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo);
        w->Memo1->setPlainText(QString::fromUtf8(c.memo));
        // Set only if ResolveFilter returns. The guard keeps an exception from reaching the test,
        // so without this flag the case would go on to check what an earlier run left.
        bool done = false;
        ui::app().guard(w, [&] {
            w->ResolveFilter();
            done = true;
        });
        ASSERT_TRUE(done) << failures.join("; ").toStdString();
        // Key 1 of the work table holds the cost objects. Each run replaces the rows of the one
        // before: after the case with 200 alone, the next one gives three rows and not four.
        EXPECT_EQ(workTable(1), c.rows);
        EXPECT_EQ(caption(w, "ppLabel11"), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->Q_Relatorio->paramByName("CODIGO_OBJETO_CUSTO").value().toInt(), c.parameter);
    }
    EXPECT_TRUE(ui.dialogs.shown.empty());
    EXPECT_TRUE(failures.isEmpty());
}

// The lines are checked and stored one at a time: 100 is already in the table when 999 stops the
// run, and 200 is not reached.
TEST_F(CashWindowTest, UnknownCostObjectStopsWithItsBoxKeepingEarlierRows) {
    setPeriod("01/01/2024", "31/01/2024");
    w->Memo1->setPlainText("100\n999\n200");
    ui::app().guard(w, [&] { w->ResolveFilter(); });
    EXPECT_EQ(boxTexts(), QStringList({"Objeto Custo (999) não cadastrado!"}));
    EXPECT_EQ(ui.dialogs.shown[0].type, ui::MsgType::Error);
    // The box is the only message; the error handler gets nothing to show.
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(workTable(1), QStringList({"100"}));
    EXPECT_EQ(w->focusWidget(), w->Memo1);
}

TEST_F(CashWindowTest, PeriodChecksStopBeforeTheWorkTableIsTouched) {
    // Marker rows under both keys. The lists filled in below would replace 555 by 100 and 777 by
    // 10, so finding the markers again shows that a refused period stopped the run before either
    // list was written.
    db.exec("INSERT INTO temp.clausula_in (chave, numero) VALUES (1, 555), (2, 777)");
    w->Memo1->setPlainText("100");
    w->memDesconsideraContas->setPlainText("10");
    struct Case {
        const char* from;
        const char* to;
        const char* box;
        // A pointer to a member of the window: each case names the date field that must have the
        // focus after its box.
        QLineEdit* TStatementWindow::*focus;
    };
    // A date that is missing and one that does not exist, such as 31 February, have boxes of their
    // own. In the first case the end is one day before the start.
    const Case cases[] = {
        {"02/01/2024", "01/01/2024", "A data final deve ser maior que a data inicial.",
         &TStatementWindow::AdrockDateTimeEdit2},
        {"", "31/01/2024", "Informe a data inicial do período.", &TStatementWindow::AdrockDateTimeEdit1},
        {"01/01/2024", "", "Informe a data final do período.", &TStatementWindow::AdrockDateTimeEdit2},
        {"31/02/2024", "31/03/2024", "Data inicial inválida.", &TStatementWindow::AdrockDateTimeEdit1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ui.dialogs.shown.clear();
        setPeriod(c.from, c.to);
        ui::app().guard(w, [&] { w->ResolveFilter(); });
        EXPECT_EQ(boxTexts(), QStringList({QString::fromUtf8(c.box)}));
        EXPECT_EQ(ui.dialogs.shown[0].type, ui::MsgType::Warning);
        EXPECT_EQ(w->focusWidget(), w->*(c.focus));
        EXPECT_EQ(workTable(1), QStringList({"555"}));
        EXPECT_EQ(workTable(2), QStringList({"777"}));
    }
    EXPECT_TRUE(failures.isEmpty());

    // Equal dates are a period of one day.
    ui.dialogs.shown.clear();
    // The same lists now reach the table: once the period is accepted, 100 takes the marker's
    // place.
    setPeriod("15/01/2024", "15/01/2024");
    ui::app().guard(w, [&] { w->ResolveFilter(); });
    EXPECT_TRUE(ui.dialogs.shown.empty());
    EXPECT_EQ(workTable(1), QStringList({"100"}));
}

// The accounts to disregard go under key 2. Blank lines are skipped and spaces around a number are
// dropped, so " 20 " is stored as 20.
TEST_F(CashWindowTest, AccountsToDisregardAreNumbersOrTheActionStops) {
    setPeriod("01/01/2024", "31/01/2024");
    w->memDesconsideraContas->setPlainText("10\n\n 20 \n");
    ui::app().guard(w, [&] { w->ResolveFilter(); });
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(workTable(2), QStringList({"10", "20"}));
    EXPECT_EQ(caption(w, "ppDesconsideraConta"), "Desconsidera Contas: 10 - 20");

    // The rows of the run before are gone and 11 is stored when abc fails to convert, so 11 is
    // what remains and 20 is not reached.
    w->memDesconsideraContas->setPlainText("11\nabc\n20");
    ui::app().guard(w, [&] { w->ResolveFilter(); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], "'abc' is not a valid floating point value");
    EXPECT_EQ(workTable(2), QStringList({"11"}));

    // Cleared so that the check below speaks of this run only.
    failures.clear();
    w->memDesconsideraContas->clear();
    ui::app().guard(w, [&] { w->ResolveFilter(); });
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(workTable(2).isEmpty());
    EXPECT_EQ(caption(w, "ppDesconsideraConta"), "");
}

// Sets the controls, then calls the handler that fills the parameters before the query opens. The
// query itself is not run.
TEST_F(CashWindowTest, ParametersFollowTheFilter) {
    setPeriod("01/01/2024", "31/01/2024");
    // Entry 0 is the one for all companies, and the parameter receives that 0.
    w->DBLookupComboBox1->setCurrentIndex(w->DBLookupComboBox1->findData(0));
    w->NumEdit1->setValue(1);
    w->NumEdit2->setValue(10);
    w->ckObjetosFilhos->setChecked(true);
    w->rbtnReceitas->setChecked(true);
    // This option starts ticked, so it has to be cleared to show that an option not ticked gives a
    // null parameter; a ticked one gives its letter.
    w->rbtnDespesas->setChecked(false);
    w->rbtnAtivo->setChecked(true);
    w->Q_RelatorioBeforeOpen();
    db::Query& q = *w->Q_Relatorio;
    EXPECT_EQ(q.paramByName("empresa").value().toInt(), 0);
    EXPECT_EQ(q.paramByName("grupo").value().toInt(), 1);
    EXPECT_EQ(q.paramByName("empenho").value().toInt(), 10);
    EXPECT_EQ(q.paramByName("incluir_filhos").asString(), "S");
    EXPECT_EQ(q.paramByName("receita").asString(), "R");
    EXPECT_EQ(q.paramByName("ativo").asString(), "A");
    EXPECT_TRUE(q.paramByName("despesa").isNull());
    EXPECT_TRUE(q.paramByName("tipo_custo").isNull());
    EXPECT_TRUE(q.paramByName("passivo").isNull());
    EXPECT_FALSE(q.paramByName("data_inicial").isNull());
    EXPECT_FALSE(q.paramByName("data_final").isNull());
}

TEST(StatementSearchSql, GroupRestrictionIsAWholeNumber) {
    // A group of four digits is needed to show the difference: formatted with a thousands
    // separator, 1234 would become 1.234 in the SQL.
    forms_test::PortugueseSettings portuguese;  // thousands separators must not reach the statement
    EXPECT_TRUE(TStatementFilterPanel::accountSearchSql(1234).endsWith("And codigo_grupo_empenho = 1234 "));
    EXPECT_TRUE(TStatementFilterPanel::accountSearchSql(1234).startsWith(
        "SELECT descricao \"Descrição\",        codigo_empenho \"Código\"   FROM "
        "KAVEL_GER.empenho  WHERE ativo = 1    And tipo_empenho_financeiro = 1 "));
    // Group 0 means all groups and adds no condition.
    EXPECT_FALSE(TStatementFilterPanel::accountSearchSql(0).contains("codigo_grupo_empenho"));
}

// Drives the four searches through one dialog. A script takes the place of the user: it notes the
// SQL of each search and confirms the row in pick, so pick must be set before each search is
// opened.
TEST_F(CashWindowTest, SearchesFillTheirFieldsAndF3OpensThemFromTheCodeFields) {
    // The searches use this shared dialog through its global pointer, so it has to exist before
    // the first F3.
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    QStringList sqls;
    int pick = 0;  // the row confirmed, -1 to cancel
    ui.runner.script = [&](QDialog& d) -> int {
        auto* s = qobject_cast<TF_PesquisaGlobal5*>(&d);
        // A dialog of another type is turned down and its SQL is not noted, so the counts of sqls
        // below count searches alone.
        if (!s) return QDialog::Rejected;
        sqls << s->Query->sql().text();
        if (pick < 0) {
            s->B_Cancela->click();
        } else {
            // OK takes the grid's current row, so the row is chosen before the click.
            s->DBGrid1->setCurrentIndex(s->DBGrid1->model()->index(pick, 0));
            s->B_OK->click();
        }
        return d.result();
    };

    // F3 in the group field: the groups by description; the second is RECEITAS (2).
    pick = 1;
    // F3 acts on the field that receives the key, so each search below starts by placing the
    // focus.
    w->NumEdit1->setFocus();
    QTest::keyClick(w->NumEdit1, Qt::Key_F3);
    ASSERT_EQ(sqls.size(), 1);
    EXPECT_TRUE(sqls[0].contains("FROM KAVEL_GER.grupo_empenho")) << sqls[0].toStdString();
    EXPECT_EQ(w->groupCode(), 2);
    EXPECT_EQ(w->Label5->text(), "RECEITAS");

    // F3 in the account field: the financial accounts of that group only.
    pick = 0;
    w->NumEdit2->setFocus();
    QTest::keyClick(w->NumEdit2, Qt::Key_F3);
    ASSERT_EQ(sqls.size(), 2);
    // The group chosen by the first search already narrows the second.
    EXPECT_TRUE(sqls[1].contains("codigo_grupo_empenho = 2")) << sqls[1].toStdString();
    EXPECT_EQ(w->accountCode(), 20);
    EXPECT_EQ(w->Label6->text(), "VENDAS");

    // The cost-object search appends lines, from its button or F3 in the list.
    pick = 2;  // ADMINISTRACAO, COMERCIAL, PRODUCAO
    w->SpeedButton2->click();
    pick = 0;
    w->Memo1->setFocus();
    QTest::keyClick(w->Memo1, Qt::Key_F3);
    EXPECT_EQ(sqls.size(), 4);
    EXPECT_TRUE(sqls[3].contains("FROM KAVEL_GER.objeto_custo")) << sqls[3].toStdString();
    // Lines are added in the order they were picked, 200 and then 100, not sorted by code.
    EXPECT_EQ(w->Memo1->toPlainText(), "200\n100");

    // A blank group field offers every account to disregard, F3 in that list too; a cancelled
    // search changes nothing.
    w->NumEdit1->setText(QString());
    pick = 0;
    w->memDesconsideraContas->setFocus();
    QTest::keyClick(w->memDesconsideraContas, Qt::Key_F3);
    ASSERT_EQ(sqls.size(), 5);
    EXPECT_FALSE(sqls[4].contains("codigo_grupo_empenho")) << sqls[4].toStdString();
    // The blank group field has become 0, the value for all groups, by the time the search is
    // over.
    EXPECT_EQ(w->NumEdit1->text(), "0");
    EXPECT_EQ(w->memDesconsideraContas->toPlainText(), "11");  // ENERGIA comes first
    pick = -1;
    // The button opens the same search as F3 did, this time to be cancelled.
    w->SpeedButton3->click();
    EXPECT_EQ(w->memDesconsideraContas->toPlainText(), "11");
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    EXPECT_TRUE(ui.dialogs.shown.empty());

    // The pointer is set to null with the deletion, so that a later test does not reach a dialog
    // that is gone.
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

// Tab has to leave the two multi-line lists as well. A QPlainTextEdit by default takes the key as
// text, so this fails if either list goes back to that.
TEST_F(CashWindowTest, TabWalksThePanelThenTheOptions) {
    w->activateWindow();
    w->DBLookupComboBox1->setFocus();
    // The order in which the focus must move, starting after the company list; the accounts to
    // disregard come before the cost objects.
    const QList<QWidget*> expected = {w->AdrockDateTimeEdit1,
                                      w->AdrockDateTimeEdit2,
                                      w->NumEdit1,
                                      w->NumEdit2,
                                      w->memDesconsideraContas,
                                      w->Memo1,
                                      w->ckObjetosFilhos,
                                      w->CheckBox3,
                                      w->CheckBox4,
                                      w->rbtnReceitas,
                                      w->rbtnDespesas,
                                      w->rbtnCusto,
                                      w->rbtnAtivo,
                                      w->rbtnPassivo};
    for (QWidget* next : expected) {
        // The key goes to whatever holds the focus at that moment, so one wrong step also upsets
        // the steps after it.
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), next) << next->objectName().toStdString();
    }
    // The walk passes through the group and account fields, whose exit checks must accept their
    // starting 0.
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(CashWindowTest, VisualizaWithAnUnknownGroupInTheFocusedFieldShowsTheErrorAndNoReport) {
    setPeriod("01/01/2024", "31/01/2024");
    int modals = 0;
    // Counts the dialogs that would open, a report's preview among them, and closes each at once
    // so the test cannot wait on one.
    ui.runner.script = [&](QDialog&) {
        ++modals;
        return int(QDialog::Rejected);
    };
    w->activateWindow();
    w->NumEdit1->setFocus();
    // The 9 is only in the field so far: its check has not run, because the focus has not left.
    w->NumEdit1->setText("9");
    QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
    // Exactly one message: the unknown group is reported once, though the click both leaves the
    // field and asks for the report.
    EXPECT_EQ(failures, QStringList({"Grupo Financeiro inválido !"}));
    EXPECT_EQ(modals, 0);
    EXPECT_EQ(w->focusWidget(), w->NumEdit1);
    // The button's flag must not stay set after the refused click.
    EXPECT_FALSE(w->BotaoClicado);
}
