// The error dialog's statements on a PostgreSQL server: the user text of a failure the server raised,
// and the accounting package's two blocks over the session's pending inconsistencies.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "errors/error_dialog.h"
#include "forms/forms_test_support.h"
#include "forms/inconsistency_listing.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/query_model.h"
#include "support/host_db.h"

namespace {

using forms_test::ensureApp;

// Repeats the two paths of the dialog against a real server. The dialog and the temporary database
// are held by pointer, because they can be built only once the engine is chosen and the server is
// known to be there.
class ErrorDialogPostgres : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApp();
        currentEngine() = Engine::Postgres;
        // Skipping here still runs TearDown, with dialog_ and host_ null; resetting a null pointer
        // does nothing, and the engine goes back to SQLite for the tests that follow.
        if (!postgresServer()) GTEST_SKIP() << "PostgreSQL: " << postgresUnavailableReason().toStdString();
        host_ = std::make_unique<TempHostDb>();
        database_.setDatabaseName(QStringLiteral("Data_Base"));
        // The dialog's database works on the connection host_ already has. Temporary tables are
        // private to a session, so rows inserted through host_ would otherwise be invisible to
        // Translate.
        database_.attachHandle({host_->connectionName(), QStringLiteral("Default")});
        dialog_ = std::make_unique<TF_Erro>();
        ui_.runner.script = [this](QDialog& dialog) {
            if (&dialog == dialog_.get()) shownText_ << dialog_->Memo1->toPlainText();
            if (auto* listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&dialog))
                listed_ = listing->DS_Inconsistencia->rowCount();
            return int(QDialog::Accepted);
        };
    }
    void TearDown() override {
        // Windows go first, including those waiting for deletion, then the borrowed handle, and
        // last the database that owns the connection.
        dialog_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        database_.detachHandle();
        host_.reset();
        currentEngine() = Engine::SQLite;
    }
    // The failure a statement of the server raises.
    core::DatabaseError failureOf(const QString& sql) {
        QSqlQuery q(host_->connection());
        // A statement that unexpectedly succeeds fails the test here, instead of passing on an
        // empty message.
        EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
        return core::DatabaseError(q.lastError().databaseText());
    }
    int count(const QString& table) {
        return host_->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    forms_test::ScriptedUi ui_;
    std::unique_ptr<TempHostDb> host_;
    db::Database database_;
    std::unique_ptr<TF_Erro> dialog_;
    QStringList shownText_;
    // Stays at -1 while no listing has been shown, which differs from a listing with no rows.
    int listed_ = -1;
};

TEST_F(ErrorDialogPostgres, AUserErrorOfTheServerIsShownAsItsTextAndAnyOtherAsItIs) {
    struct Case {
        QString raised;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("SELECT kavel.raise_application_error(-20001, 'Título bloqueado para baixa')"),
         QStringLiteral("Título bloqueado para baixa")},
        {QStringLiteral("SELECT 1 / 0"), QStringLiteral("division by zero")},
    };
    for (const Case& c : cases) {
        // The dialog and this list are reused between cases, so the earlier text has to go before
        // the next comparison.
        shownText_.clear();
        const core::DatabaseError failure = failureOf(c.raised);
        dialog_->Translate(nullptr, failure);
        EXPECT_EQ(shownText_, QStringList{c.shown}) << failure.message().toStdString();
        EXPECT_EQ(dialog_->mensagemTecnica(), failure.message());
    }
}

TEST_F(ErrorDialogPostgres, TheAccountingFailureListsTheSessionsInconsistenciesThenClearsThem) {
    // Comes before the inserts, which need the session's temporary table to exist.
    host_->exec(QStringLiteral("SELECT kavel_fis.pkg_inconsistencia_contabil_pendentes()"));
    for (int chave : {7, 8})
        host_->exec(
            QStringLiteral("INSERT INTO pg_temp.pkg_inconsistencia_contabil VALUES (1, '2024-03-05', ?, "
                           "'NF', '55', 'Conta contábil não informada')"),
            {chave});
    // The pending rows must outlast the failing statement: PostgreSQL undoes a whole open
    // transaction on an error, and the listing would then find none of the two.
    dialog_->Translate(
        nullptr, failureOf(QStringLiteral(
                     "SELECT kavel.raise_application_error(-20900, 'CTB_ONLINE - lançamento recusado')")));
    EXPECT_EQ(listed_, 2);
    EXPECT_TRUE(shownText_.isEmpty()) << "the error dialog itself is not shown";
    EXPECT_EQ(count(QStringLiteral("kavel_fis.inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("pg_temp.pkg_inconsistencia_contabil")), 0);
}

}  // namespace
