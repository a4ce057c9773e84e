// demonstrativo: produces a statement without a display, for scheduled jobs and servers. It drives
// the very same statement window off-screen; message boxes go to standard error, and a question a
// batch run cannot answer (overwriting a file) is answered by --force or refused.
//
// Exit status: 0 the statement was produced; 1 the filter or the request was refused (the message
// as the window shows it); 2 usage error; 3 database or file failure; 128 + the signal's number
// when Ctrl+C, SIGTERM or SIGHUP ends the run (130, 143, 129), after removing what it was writing; a
// signal that comes once the file is in place no longer stops the run, which ends as produced.
#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "data/datamodule_library.h"
#include "data/installation_settings.h"
#include "forms/controls/numedit.h"
#include "host/module.h"
#include "options.h"
#include "platform/core/error.h"
#include "platform/core/file_publish.h"
#include "platform/core/test_hold.h"
#include "platform/db/database.h"
#include "platform/db/postgres_engine.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_engine.h"
#include "platform/report/csv_writer.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/query_pipeline.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/ui/modal.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"

namespace {

enum Exit { kProduced = 0, kRefused = 1, kUsage = 2, kFailure = 3 };

// The runtime folder made for this run, if any, for the end of the run and the signal thread.
char runtimeFolder[PATH_MAX] = {};

// Where the session has no runtime folder (XDG_RUNTIME_DIR), Qt looks for one while the application
// is made and, missing it, makes $TMPDIR/runtime-USER for good and says so on standard error. A
// private folder of the run's own stands in for that moment only; where the session has one,
// nothing is made.
void standInForTheRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/demonstrativo-runtime-XXXXXX"));
    if (path.size() >= PATH_MAX || !::mkdtemp(path.data())) return;
    std::memcpy(runtimeFolder, path.constData(), static_cast<size_t>(path.size()) + 1);
    qputenv("XDG_RUNTIME_DIR", path);
}

// Ctrl+C, SIGTERM and SIGHUP are taken by a thread of their own, every other thread having them
// blocked: they inherit the mask of the first, set before any starts.
sigset_t blockInterrupts() {
    sigset_t interrupting;
    sigemptyset(&interrupting);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupting, signal);
    ::pthread_sigmask(SIG_BLOCK, &interrupting, nullptr);
    return interrupting;
}

sigset_t interruptingSignals;

// Ends an interrupted run: the files being written go, the old ones stay, and the status says why.
[[noreturn]] void endInterrupted(int signal) {
    core::removePendingFiles();
    if (runtimeFolder[0]) ::rmdir(runtimeFolder);
    ::_exit(128 + signal);
}

// The thread waits until no output is halfway through taking its name; if the output is in place the
// run goes on to its end as produced, else it ends as interrupted.
void* takeInterrupts(void*) {
    for (;;) {
        int signal = 0;
        if (::sigwait(&interruptingSignals, &signal) != 0) continue;
        const auto publications = core::holdPublications();
        if (core::publishedFiles() == 0) endInterrupted(signal);
    }
}

void endCleanlyOnInterrupt(const sigset_t& interrupting) {
    interruptingSignals = interrupting;
    // A small stack: it only waits. Where even that cannot be had (a process short of memory), a
    // handler ends the run as interrupted at once, whatever the publication's state.
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstacksize(&attributes, PTHREAD_STACK_MIN + 64 * 1024);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool started = ::pthread_create(&thread, &attributes, takeInterrupts, nullptr) == 0;
    ::pthread_attr_destroy(&attributes);
    if (!started) {
        struct sigaction action {};
        action.sa_handler = endInterrupted;
        action.sa_mask = interrupting;
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
        ::pthread_sigmask(SIG_UNBLOCK, &interrupting, nullptr);
    }
    // A file-size limit makes a write fail with EFBIG, which is then told like any failed write,
    // instead of ending the run without a word.
    ::signal(SIGXFSZ, SIG_IGN);
    // Standard output read by a program that stops early (`| head`): the file is produced all the
    // same, and printing its path fails with EPIPE, which is no failure of the run.
    ::signal(SIGPIPE, SIG_IGN);
}

// A failure of the database or of a file, as against a refused request.
bool isFailure(const core::Exception& e) {
    return dynamic_cast<const core::DatabaseError*>(&e) || dynamic_cast<const core::FileError*>(&e) ||
           dynamic_cast<const core::OutOfMemory*>(&e);
}

void printError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// The path of the file produced, on standard output. The file is in place whatever becomes of the
// line: a reader that went away is no failure of the run.
void printProduced(const QString& file) {
    std::printf("%s\n", QFileInfo(file).absoluteFilePath().toUtf8().constData());
    std::fflush(stdout);
}

// The window's messages on standard error. Nothing here waits for a person: a question is refused, a
// message is acknowledged; with --force the question whether to replace a file is answered yes, and
// not shown, since the command line asked for it.
class BatchDialogs : public ui::StreamDialogs {
  public:
    explicit BatchDialogs(bool force)
        : StreamDialogs(
              [](const QString&, int buttons) { return (buttons & ui::mbOK) ? ui::mrOk : ui::mrNo; }),
          force_(force) {}
    int message(const QString& text, ui::MsgType type, int buttons, const QString& caption) override {
        if (force_ && (buttons & ui::mbYes) && text == TF_Print_Form5::PerguntaSobrescrever())
            return ui::mrYes;
        return StreamDialogs::message(text, type, buttons, caption);
    }
    // A file found at the target when the output was to take its name, where none was when the run
    // began: refused as a file that was there from the start would have been.
    void refuseExistingFile() {
        StreamDialogs::message(TF_Print_Form5::PerguntaSobrescrever(), ui::MsgType::Warning,
                               ui::mbYes | ui::mbNo, QString());
    }

  private:
    bool force_;
};

// Opens the host's connection the module attaches to: a SQLite database folder or a server (for
// QPSQL, --server is HOST[:PORT]/DATABASE).
void openConnection(const CliOptions& o) {
    const QString name = QStringLiteral("demonstrativo_cli");
    if (!o.db.isEmpty()) {
        if (!QFileInfo::exists(QDir(o.db).filePath(QStringLiteral("kavel.db"))))
            throw core::DatabaseError(DM_TR("cli", "Nenhum banco de dados do host em %1").text().arg(o.db));
        QSqlDatabase c = db::sqlite::openFolder(name, o.db);
        db::sqlite::setSessionCompany(c, o.sessionCompany);
        return;
    }
    const QString password =
        o.passwordEnv.isEmpty() ? QString() : qEnvironmentVariable(o.passwordEnv.toUtf8().constData());
    if (db::dialectOfDriver(o.driver) == db::Dialect::Postgres) {
        // The server's session has the company a host's own session set-up would give it.
        QSqlDatabase c = db::postgres::openServer(name, o.server, o.user, password);
        db::postgres::setSessionCompany(c, o.sessionCompany);
        return;
    }
    QSqlDatabase c = QSqlDatabase::addDatabase(o.driver, name);
    if (!c.isValid())
        throw core::DatabaseError(
            DM_TR("cli", "O driver Qt SQL %1 não está instalado aqui").text().arg(o.driver));
    c.setDatabaseName(o.server);
    c.setUserName(o.user);
    if (!o.passwordEnv.isEmpty()) c.setPassword(password);
    if (!c.open()) throw core::DatabaseError(c.lastError().text());
}

// Sets the window's filter as a user would type it.
void fillFilter(TStatementFilterPanel& panel, const CliOptions& o) {
    if (o.company) {
        const int index = panel.DBLookupComboBox1->findData(*o.company);
        if (index < 0)
            throw core::Exception(DM_TR("cli", "Empresa %1 não encontrada").text().arg(*o.company));
        panel.DBLookupComboBox1->setCurrentIndex(index);
    }
    panel.AdrockDateTimeEdit1->setText(o.from);
    panel.AdrockDateTimeEdit2->setText(o.to);
    panel.NumEdit1->setValue(o.group);
    panel.NumEdit2->setValue(o.account);
    panel.Memo1->setPlainText(o.costObjects.join(QLatin1Char('\n')));
    panel.ckObjetosFilhos->setChecked(o.includeChildren);
    if (panel.memDesconsideraContas)
        panel.memDesconsideraContas->setPlainText(o.skipAccounts.join(QLatin1Char('\n')));
    panel.rbtnReceitas->setChecked(o.classes.contains(QStringLiteral("R")));
    panel.rbtnDespesas->setChecked(o.classes.contains(QStringLiteral("D")));
    panel.rbtnCusto->setChecked(o.classes.contains(QStringLiteral("C")));
    panel.rbtnAtivo->setChecked(o.classes.contains(QStringLiteral("A")));
    panel.rbtnPassivo->setChecked(o.classes.contains(QStringLiteral("P")));
    panel.CheckBox3->setChecked(o.detailAccount);
    panel.CheckBox4->setChecked(o.detailEntries);
}

// An existing output file is replaced only with --force. Every output is written beside its
// target and takes its place only when complete, so a refusal or a failure leaves the old file.
bool mayWrite(const QString& file, bool force) {
    return force || TF_Print_Form5::PodeSobrescrever(file);
}

int produce(const CliOptions& o) {
    // The accrual's spreadsheet is the name given with ".xlsx" when it has none.
    const bool accrualXlsx =
        o.statement == CliOptions::Statement::Accrual && o.output == CliOptions::Output::Xlsx;
    const QString target = accrualXlsx ? TF_RDespesasEmissao::xlsxFileName(o.file) : o.file;
    if (!target.isEmpty()) {
        const QFileInfo folder(QFileInfo(target).absolutePath());
        if (!folder.isDir() || !folder.isWritable())
            throw core::FileError(
                DM_TR("cli", "Não é possível gravar %1: a pasta não existe ou não permite gravar")
                    .text()
                    .arg(target));
        // A link, a folder or a device is refused before the statement runs; the writing refuses it
        // again should one take the name meanwhile.
        core::checkTarget(target);
    }
    TStatementWindow* window = nullptr;
    if (o.statement == CliOptions::Statement::Cash)
        window = new TF_RDespesas();
    else
        window = new TF_RDespesasEmissao();
    ui::app().own(window);
    window->show();  // runs the window's show step: the companies, the session's company
    fillFilter(*window, o);
    window->ckResumo->setChecked(o.summary);

    switch (o.output) {
        case CliOptions::Output::Pdf:
            if (!mayWrite(o.file, o.force)) return kRefused;
            {
                report::PdfDevice pdf(o.file);
                window->PrintTo(pdf);
            }
            break;
        case CliOptions::Output::Csv: {
            if (!mayWrite(o.file, o.force)) return kRefused;
            window->ResolveFilter();
            db::Query& q = *window->Q_Relatorio;
            q.setUniDirectional(true);  // read once, row by row: memory stays flat at any length
            q.open();
            report::QueryPipeline rows(q);  // read from the row the query stands on
            report::writeCsv(rows, o.file);
            q.close();
            break;
        }
        case CliOptions::Output::ReportXlsx:
            // The statement as the report shows it, in rows a spreadsheet can collapse and filter.
            if (!mayWrite(o.file, o.force)) return kRefused;
            window->SaveReportSheet(o.file);
            break;
        case CliOptions::Output::Print: {
            report::PrintOptions options;
            options.showDialog = false;  // nobody is there to answer it
            report::PrinterDevice printer(options);
            window->PrintTo(printer);
            break;
        }
        case CliOptions::Output::Xlsx: {
            if (auto* accrual = qobject_cast<TF_RDespesasEmissao*>(window)) {
                // The window's own export: it asks before replacing a file and stops with its
                // own message. The earlier file stays until the new one is complete.
                if (!mayWrite(target, o.force)) return kRefused;
                switch (accrual->ExportTo(o.file)) {
                    case TF_RDespesasEmissao::ExportResult::Written:
                        printProduced(target);
                        return kProduced;
                    case TF_RDespesasEmissao::ExportResult::Kept:
                        return kRefused;
                    case TF_RDespesasEmissao::ExportResult::Failed:
                        return kFailure;  // its warning was written
                }
                return kFailure;
            }
            if (!mayWrite(o.file, o.force)) return kRefused;
            window->ResolveFilter();
            db::Query& q = *window->Q_Relatorio;
            q.setUniDirectional(true);
            q.open();
            // What the print form's spreadsheet export writes, with its failures raised rather
            // than shown as the window's one message, which would hide the reason.
            window->gravar_excel2(q, o.file);
            q.close();
            break;
        }
    }
    if (!target.isEmpty()) printProduced(target);
    return kProduced;
}

QString outOfMemory() {
    return DM_TR("cli", "Memória insuficiente para produzir o demonstrativo").text();
}

int run(int argc, char** argv) {
    // The window is drawn off-screen whatever the machine has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Looked at only while the application was made: gone now, so that a run killed from here on
    // leaves nothing behind. Should anything make it again, the end of the run removes it.
    if (runtimeFolder[0]) ::rmdir(runtimeFolder);

    // The command line's own messages speak the language asked for, usage errors included.
    ui::Catalogue::apply(cliLanguage(app.arguments().mid(1)));
    QString error;
    const auto options = parseCliOptions(app.arguments().mid(1), &error);
    if (!options) {
        printError(QStringLiteral("demonstrativo: ") + error);
        std::fputs(cliUsage().toUtf8().constData(), stderr);
        return kUsage;
    }
    const CliOptions& o = *options;

    BatchDialogs dialogs(o.force);
    ui::ScopedDialogs dialogsInstalled(&dialogs);
    // Without --force no file is replaced, also none that appears while the statement runs.
    core::PendingFile::setDefaultExisting(o.force ? core::PendingFile::Existing::Replace
                                                  : core::PendingFile::Existing::Keep);
    ui::RefusingModalRunner modal;
    ui::ScopedModalRunner modalInstalled(&modal);

    int status = kProduced;
    // Failures inside the window's own handlers are written as the error dialog would show them.
    ui::app().setOnException([&status, &dialogs](QObject*, const core::Exception& failure) {
        if (dynamic_cast<const core::FileExists*>(&failure)) {
            dialogs.refuseExistingFile();
            status = kRefused;
            return;
        }
        printError(failure.message());
        status = isFailure(failure) ? kFailure : kRefused;
    });
    try {
        // The command line's own server connection waits as the installation's settings say.
        db::postgres::setTimeouts(InstallationSettings::load().postgres);
        openConnection(o);
        core::holdForTest("connected");
        host::InitializeModule();
        DataModule_Library->Database1->attachHandle(
            {QStringLiteral("demonstrativo_cli"), QStringLiteral("Default")});
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(o.language);
        const int produced = produce(o);
        if (status == kProduced) status = produced;
    } catch (const core::Abort&) {
        // The message was written where it was shown. A failure a window's handler met before (its
        // list of companies unreadable) stays the run's status: what stops after it is its consequence.
        if (status != kFailure) status = kRefused;
    } catch (const core::FileExists&) {
        dialogs.refuseExistingFile();
        if (status != kFailure) status = kRefused;
    } catch (const core::Exception& e) {
        printError(e.message());
        if (status != kFailure) status = isFailure(e) ? kFailure : kRefused;
    } catch (const std::bad_alloc&) {
        printError(outOfMemory());
        status = kFailure;
    } catch (const std::exception& e) {
        printError(QString::fromUtf8(e.what()));
        status = kFailure;
    }
    host::LibExit();
    ui::app().releaseAll();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const sigset_t interrupting = blockInterrupts();
    standInForTheRuntimeFolder();
    endCleanlyOnInterrupt(interrupting);
    int status = kFailure;
    try {
        status = run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Short of memory before the statement began.
        printError(outOfMemory());
    }
    if (runtimeFolder[0]) ::rmdir(runtimeFolder);
    return status;
}
