/*
 * Feeds failures to the error dialog's Translate and checks what is shown, which statements run
 * and what stays in the database. An ordinary message is looked up with one query and shown in the
 * dialog, while the raw text is kept for the technical copy. A message containing CTB_ONLINE
 * instead stores the session's pending inconsistencies, lists them in another window and clears
 * them, leaving the error dialog untouched. The fixture's script answers for the user whenever a
 * window is shown, so tests act on an open window through onShow. The last tests cover the
 * keyboard, the buttons and the look.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "errors/error_dialog.h"
#include "forms/forms_test_support.h"
#include "forms/inconsistency_listing.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/query_model.h"

namespace {

using forms_test::ensureApp;

// Holds one dialog over an embedded database, with recorded statements and scripted windows. Since
// the same dialog serves the whole test, a test calling Translate twice sees what the first call
// left in it.
class ErrorDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApp();
        database_.exec(QStringLiteral(
            "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Kavel')"));
        db::sqlite::setSessionCompany(connection_, 1);
        // Runs for each window the runner shows. The memo is read before onShow is called, so
        // shownText_ holds what Translate put there even if the hook then closes the dialog or
        // throws.
        ui_.runner.script = [this](QDialog& dialog) {
            if (&dialog == &dialog_) shownText_ << dialog_.Memo1->toPlainText();
            if (onShow) return onShow(dialog);
            return int(QDialog::Accepted);
        };
        // Drops the statements of the setup itself, so that a test's counts start at zero.
        database_.statements.clear();
    }
    void TearDown() override {
        // A handler set by a test captures this fixture, so it must be gone before the fixture is
        // destroyed.
        ui::app().clearOnException();
        // No event loop runs here to carry out deferred deletions, so they are forced while the
        // database and the dialog still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the on-line accounting leaves pending in the session when a posting fails.
    void pending(int chave, const QString& descricao) {
        // A temporary table belongs to its connection. IF NOT EXISTS lets a test call this once
        // per inconsistency.
        database_.exec(QStringLiteral(
            "CREATE TEMP TABLE IF NOT EXISTS pkg_inconsistencia_contabil (codigo_empresa NUMBER, data DATE, "
            "chave NUMBER, especie TEXT, documento TEXT, descricao_erro TEXT)"));
        database_.exec(
            QStringLiteral("INSERT INTO temp.pkg_inconsistencia_contabil VALUES (1, '2024-03-05', ?, "
                           "'NF', '55', ?)"),
            {chave, descricao});
    }
    int count(const QString& table) {
        return database_.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // Counts executions, not rows: the INSERT counts as one run even when nothing was pending and
    // it stored nothing.
    int ranGrava() {
        return database_.countStatementsContaining(
            QStringLiteral("INSERT INTO kavel_fis.inconsistencia_contabilizacao"));
    }
    int ranZera() {
        return database_.countStatementsContaining(
            QStringLiteral("DELETE FROM kavel_fis.inconsistencia_contabilizacao"));
    }

    // Members are built in this order and destroyed in reverse. The application has to precede
    // dialog_, because Qt allows no widget without it, and the database outlives the dialog.
    QApplication& app_ = ensureApp();  // before any window member
    forms_test::ScriptedUi ui_;
    forms_test::HostDatabase database_;
    QSqlDatabase connection_ = database_.connection();
    TF_Erro dialog_;
    QStringList shownText_;
    // Left empty, a shown window is simply accepted. A test sets it to inspect or operate the
    // window, and its return value becomes the script's answer.
    std::function<int(QDialog&)> onShow;
};

// The user sees neither the ORA-20001 prefix nor the ORA-06512 line, while mensagemTecnica keeps
// both.
TEST_F(ErrorDialog, AMessageWithoutTheMarkerMakesOneQueryAndShowsItsResult) {
    const QString raw = QStringLiteral("ORA-20001: Grupo financeiro inválido!\nORA-06512: at line 4");
    dialog_.Translate(nullptr, core::DatabaseError(raw));
    EXPECT_EQ(ui_.runner.shown, std::vector<QString>{QStringLiteral("F_Erro")});
    EXPECT_EQ(shownText_, QStringList{QStringLiteral("Grupo financeiro inválido!")});
    // Fatal on a mismatch, because the next line indexes the first statement.
    ASSERT_EQ(database_.statements.size(), 1) << database_.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(database_.statements[0].contains(QStringLiteral("kavel_mensagem_erro(")));
    EXPECT_EQ(dialog_.mensagemTecnica(), raw);
    EXPECT_FALSE(dialog_.isVisible()) << "hidden again, kept for the next failure";
}

TEST_F(ErrorDialog, TheMarkerInLowerCaseIsAnOrdinaryMessage) {
    // The pending row gives the accounting blocks something to move, so finding it still there
    // proves that the match is case-sensitive and neither block ran.
    pending(1, QStringLiteral("Conta não informada"));
    dialog_.Translate(nullptr, core::DatabaseError(QStringLiteral("falha ctb_online na contabilização")));
    EXPECT_EQ(ui_.runner.shown, std::vector<QString>{QStringLiteral("F_Erro")});
    EXPECT_EQ(shownText_, QStringList{QStringLiteral("falha ctb_online na contabilização")});
    EXPECT_EQ(ranGrava(), 0);
    EXPECT_EQ(count(QStringLiteral("temp.pkg_inconsistencia_contabil")), 1);
}

TEST_F(ErrorDialog, TheMarkerWithoutInconsistenciesShowsNothingAndRunsBothBlocks) {
    // Gives mensagemTecnica a known value first; the marked failure below must leave it as it is.
    dialog_.Translate(nullptr, core::DatabaseError(QStringLiteral("ORA-20001: mensagem anterior")));
    database_.statements.clear();
    ui_.runner.shown.clear();

    dialog_.Translate(nullptr,
                      core::DatabaseError(QStringLiteral("ORA-20900: CTB_ONLINE - lançamento recusado")));
    EXPECT_TRUE(ui_.runner.shown.empty());
    EXPECT_TRUE(ui_.dialogs.shown.empty());
    EXPECT_EQ(ranGrava(), 1);
    EXPECT_EQ(ranZera(), 1);
    const QString all = database_.statements.join(QLatin1Char('\n'));
    // Both statements are known to have run once, so neither indexOf is -1 and comparing positions
    // in the joined text proves that storing comes before clearing.
    EXPECT_LT(all.indexOf(QStringLiteral("INSERT INTO kavel_fis")),
              all.indexOf(QStringLiteral("DELETE FROM kavel_fis")));
    EXPECT_EQ(dialog_.mensagemTecnica(), QStringLiteral("ORA-20001: mensagem anterior"));
    EXPECT_EQ(database_.countStatementsContaining(QStringLiteral("kavel_mensagem_erro")), 0);
    // The listing goes away by deferred deletion, so the global pointer turns null only after
    // these events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull()) << "the listing is released";
}

TEST_F(ErrorDialog, TheMarkerWithInconsistenciesListsThemThenClearsThem) {
    pending(7, QStringLiteral("Conta contábil não informada"));
    pending(8, QStringLiteral("Centro de custo inativo"));
    int rows = -1;
    // Rows are counted while the listing is open, as they are cleared once it closes. It starts at
    // -1 to tell a listing never shown from an empty one. Answering Rejected shows that the
    // clearing does not depend on how the user leaves.
    onShow = [&](QDialog& dialog) {
        auto* listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&dialog);
        EXPECT_NE(listing, nullptr);
        if (listing) rows = listing->DS_Inconsistencia->rowCount();
        return int(QDialog::Rejected);
    };
    dialog_.Translate(nullptr, core::DatabaseError(QStringLiteral("ORA-20900: CTB_ONLINE")));
    EXPECT_EQ(ui_.runner.shown,
              std::vector<QString>{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(count(QStringLiteral("kavel_fis.inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("temp.pkg_inconsistencia_contabil")), 0);
}

TEST_F(ErrorDialog, AFailingListingStillClearsTheInconsistenciesAndTheFailureGoesOn) {
    pending(7, QStringLiteral("Conta contábil não informada"));
    // Throws from inside the shown listing. Translate must still clear the stored rows and then
    // let this same exception out, not replace it or swallow it.
    onShow = [](QDialog&) -> int { throw core::Exception(QStringLiteral("falha ao mostrar")); };
    try {
        dialog_.Translate(nullptr, core::DatabaseError(QStringLiteral("CTB_ONLINE")));
        ADD_FAILURE() << "the listing's failure must reach the caller";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("falha ao mostrar"));
    }
    EXPECT_EQ(ranZera(), 1);
    EXPECT_EQ(count(QStringLiteral("kavel_fis.inconsistencia_contabilizacao")), 0);
}

TEST_F(ErrorDialog, AFailingAccountingBlockIsNotCaughtAndShowsNothing) {
    // Without its table the storing block fails first, so Translate throws before any window
    // opens.
    database_.exec(QStringLiteral("DROP TABLE kavel_fis.inconsistencia_contabilizacao"));
    EXPECT_THROW(dialog_.Translate(nullptr, core::DatabaseError(QStringLiteral("CTB_ONLINE"))),
                 core::DatabaseError);
    EXPECT_TRUE(ui_.runner.shown.empty());
}

TEST_F(ErrorDialog, TheTechnicalInformationHasTheFiveItemsWithTheRawMessageLast) {
    const QString raw = QStringLiteral("Primeira linha\r\nSegunda linha");
    dialog_.Translate(nullptr, core::Exception(raw));
    // The memo turns CR LF into a plain line feed, so the copied text has to rebuild the line ends
    // of its first section, while the technical section uses the raw message.
    ASSERT_EQ(dialog_.Memo1->toPlainText(), QStringLiteral("Primeira linha\nSegunda linha"));
    dialog_.Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("****** Mensagem Exibida ******\r\n"
                                                                   "Primeira linha\r\nSegunda linha\r\n"
                                                                   "\r\n"
                                                                   "\r\n"
                                                                   "****** Mensagem Técnica ******\r\n"
                                                                   "Primeira linha\r\nSegunda linha\r\n"));
}

TEST(TechnicalInformation, EachLineOfTheMessageShownEndsWithCrLf) {
    struct Case {
        QString shown;
        QString memoPart;
    };
    // A final line feed adds no extra line, so "um" and "um\n" give the same text. An empty
    // message adds no line at all, but a blank line in the middle is kept.
    for (const Case& c : {Case{QString(), QString()}, Case{QStringLiteral("um"), QStringLiteral("um\r\n")},
                          Case{QStringLiteral("um\n"), QStringLiteral("um\r\n")},
                          Case{QStringLiteral("um\n\ndois"), QStringLiteral("um\r\n\r\ndois\r\n")}}) {
        EXPECT_EQ(TF_Erro::TechnicalInformation(c.shown, QStringLiteral("ORA-1")),
                  QStringLiteral("****** Mensagem Exibida ******\r\n") + c.memoPart +
                      QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\nORA-1\r\n"))
            << c.shown.toStdString();
    }
}

TEST_F(ErrorDialog, AsTheFailureHandlerItNeverSeesASilentAbort) {
    ui::app().setOnException(
        [this](QObject* sender, const core::Exception& e) { dialog_.Translate(sender, e); });
    // A silent abort ends the action without reaching the handler, hence no window and no query.
    // The second guard shows that the same handler does receive a real failure.
    ui::app().guard(nullptr, [] { core::abort(); });
    EXPECT_TRUE(ui_.runner.shown.empty());
    EXPECT_TRUE(database_.statements.isEmpty());

    ui::app().guard(nullptr,
                    [] { throw core::DatabaseError(QStringLiteral("ORA-20005: Período inválido!")); });
    EXPECT_EQ(ui_.runner.shown, std::vector<QString>{QStringLiteral("F_Erro")});
    EXPECT_EQ(shownText_, QStringList{QStringLiteral("Período inválido!")});
}

TEST_F(ErrorDialog, EnterOnTheMessageClosesTheDialogAsFecharDoes) {
    // Both values start opposite to what is expected, so the test cannot pass if the hook never
    // runs.
    bool visibleAfterEnter = true;
    int result = -1;
    onShow = [&](QDialog& dialog) {
        dialog.activateWindow();
        // Qt matches a shortcut only in the active window, so the key is sent after activation. It
        // goes to the focused memo, where Fechar1's Return shortcut must win over the text.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_TRUE(dialog_.Memo1->hasFocus());
        QTest::keyClick(dialog_.Memo1, Qt::Key_Return);
        visibleAfterEnter = dialog.isVisible();
        result = dialog.result();
        return dialog.result();
    };
    dialog_.Translate(nullptr, core::Exception(QStringLiteral("Falha")));
    EXPECT_FALSE(visibleAfterEnter);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(dialog_.Memo1->toPlainText(), QStringLiteral("Falha")) << "Enter did not reach the text";
}

TEST_F(ErrorDialog, OkClosesTheDialogWithOk) {
    onShow = [&](QDialog& dialog) {
        QTest::mouseClick(dialog_.SpeedButton1, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // Returns the result the click produced, so Accepted comes from the button and not from
        // the script's default.
        return dialog.result();
    };
    dialog_.Translate(nullptr, core::Exception(QStringLiteral("Falha")));
    EXPECT_EQ(dialog_.result(), int(QDialog::Accepted));
}

TEST(ErrorDialogWindow, LooksAsDesigned) {
    // This test has no fixture, so it must create the application itself before building the
    // dialog.
    ensureApp();
    TF_Erro dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("F_Erro"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_EQ(dialog.size(), QSize(479, 208));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.SpeedButton1->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(dialog.Memo1->isReadOnly());
    EXPECT_EQ(dialog.Copiarinformaestcnicas1->text(), QStringLiteral("Copiar informações técnicas"));
    EXPECT_EQ(dialog.Fechar1->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(dialog.Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
}

}  // namespace
