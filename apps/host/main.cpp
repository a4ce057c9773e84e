// demonstrativo-host: a small ERP host. It opens the company's database, leaves the session
// parameters for the module, loads libdemonstrativo.so, attaches it to its connection (DBSync),
// opens the statements on request and releases the module (LibExit) before unloading it.
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "demonstrativo/module.h"
#include "platform/core/error.h"
#include "platform/db/postgres_engine.h"
#include "platform/db/sqlite_engine.h"

namespace {

struct Module {
    void* library = nullptr;
    decltype(&DBSync) dbSync = nullptr;
    decltype(&Ex_F_RDespesas) cash = nullptr;
    decltype(&Ex_F_RDespesasEmissao) accrual = nullptr;
    decltype(&LibExit) libExit = nullptr;
    decltype(&dm_last_error) lastError = nullptr;

    bool load(const QString& path, QString* error) {
        library = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            *error = QString::fromUtf8(dlerror());
            return false;
        }
        dbSync = reinterpret_cast<decltype(dbSync)>(dlsym(library, "DBSync"));
        cash = reinterpret_cast<decltype(cash)>(dlsym(library, "Ex_F_RDespesas"));
        accrual = reinterpret_cast<decltype(accrual)>(dlsym(library, "Ex_F_RDespesasEmissao"));
        libExit = reinterpret_cast<decltype(libExit)>(dlsym(library, "LibExit"));
        lastError = reinterpret_cast<decltype(lastError)>(dlsym(library, "dm_last_error"));
        if (!dbSync || !cash || !accrual || !libExit || !lastError) {
            *error = QStringLiteral("%1 lacks the module's exports").arg(path);
            return false;
        }
        return true;
    }
    void unload() {
        if (libExit) libExit();
        if (library) dlclose(library);
        library = nullptr;
    }
};

QString defaultDatabaseFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("demonstrativo/demo"));
}

bool ensureDemoDatabase(const QString& folder, QString* error) {
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kavel.db")))) return true;
    const QString generator =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("demonstrativo-demo"));
    QProcess p;
    p.start(generator, {QStringLiteral("--out"), folder, QStringLiteral("--movements"),
                        QStringLiteral("3000"), QStringLiteral("--seed"), QStringLiteral("7")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QStringLiteral("Could not create the demo database: %1")
                     .arg(QString::fromUtf8(p.readAllStandardError()));
        return false;
    }
    return true;
}

// The session parameters the module takes over when it attaches.
void writeSessionParameters(QSqlDatabase& db, int language, int company, const QString& folder) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM kavel.kavel_session WHERE name LIKE '*BDE*%'"));
    q.prepare(QStringLiteral("INSERT INTO kavel.kavel_session (name, c_value, n_value) VALUES (?, ?, ?)"));
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
        {QStringLiteral("SERVER NAME"), folder},
        {QStringLiteral("USER NAME"), QStringLiteral("ERP")}};
    int order = 1;
    for (const auto& [name, value] : rows) {
        q.addBindValue(QStringLiteral("*BDE*") + name);
        q.addBindValue(value);
        q.addBindValue(order++);
        if (!q.exec()) throw core::DatabaseError(q.lastError().databaseText());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = qEnvironmentVariableIsEmpty("DISPLAY") &&
                          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                          qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (headless) {
        std::fprintf(
            stderr,
            "demonstrativo-host: no display here (DISPLAY and WAYLAND_DISPLAY are unset); the host window "
            "needs one. Use the command line 'demonstrativo' to produce statements without a display.\n");
        return 0;
    }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Demonstrativo host: opens the financial statements of the ERP."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("db"), QStringLiteral("Database folder (default: the demo database)."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                      QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("company"), QStringLiteral("The session's company."),
                      QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("driver"),
                      QStringLiteral("Qt SQL driver of a server database instead of a folder: QPSQL."),
                      QStringLiteral("DRIVER")});
    parser.addOption({QStringLiteral("server"), QStringLiteral("The server database: HOST[:PORT]/DATABASE."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("The server's user."), QStringLiteral("USER")});
    parser.addOption({QStringLiteral("password-env"),
                      QStringLiteral("The environment variable that holds the user's password."),
                      QStringLiteral("VAR")});
    parser.addOption({QStringLiteral("library"), QStringLiteral("Path of libdemonstrativo.so."),
                      QStringLiteral("FILE"),
                      QDir(QStringLiteral(DM_LIBRARY_DIR)).filePath(QStringLiteral("libdemonstrativo.so"))});
    parser.process(app);

    const bool onServer = parser.isSet(QStringLiteral("driver"));
    if (onServer && (parser.value(QStringLiteral("driver")) != QLatin1String("QPSQL") ||
                     !parser.isSet(QStringLiteral("server")) || parser.isSet(QStringLiteral("db")))) {
        std::fprintf(stderr,
                     "demonstrativo-host: a server database is --driver QPSQL --server "
                     "HOST[:PORT]/DATABASE [--user USER] [--password-env VAR], without --db\n");
        return 2;
    }
    const QString folder = onServer                             ? parser.value(QStringLiteral("server"))
                           : parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db"))
                                                                : defaultDatabaseFolder();
    QString error;
    if (!onServer && !parser.isSet(QStringLiteral("db")) && !ensureDemoDatabase(folder, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Demonstrativo"), error);
        return 1;
    }

    Module module;
    try {
        const double company = parser.value(QStringLiteral("company")).toDouble();
        QSqlDatabase db;
        if (onServer) {
            const QString variable = parser.value(QStringLiteral("password-env"));
            const QString password =
                variable.isEmpty() ? QString() : qEnvironmentVariable(variable.toUtf8().constData());
            db = db::postgres::openServer(QStringLiteral("erp"), folder, parser.value(QStringLiteral("user")),
                                          password);
            db::postgres::setSessionCompany(db, company);
        } else {
            db = db::sqlite::openFolder(QStringLiteral("erp"), folder);
            db::sqlite::setSessionCompany(db, company);
        }
        writeSessionParameters(db, parser.value(QStringLiteral("language")).toInt(),
                               parser.value(QStringLiteral("company")).toInt(), folder);
    } catch (const core::Exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Demonstrativo"), e.message());
        return 1;
    }
    if (!module.load(parser.value(QStringLiteral("library")), &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Demonstrativo"), error);
        return 1;
    }
    const dm_db_handle handle{"erp", "Default"};
    if (module.dbSync(nullptr, &handle, nullptr) != DM_OK) {
        QMessageBox::critical(nullptr, QStringLiteral("Demonstrativo"),
                              QString::fromUtf8(module.lastError()));
        module.unload();
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("ERP - Financeiro"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(
        QStringLiteral("Banco de dados: %1").arg(onServer ? folder : QDir(folder).absolutePath())));
    auto* modal = new QCheckBox(QStringLiteral("Abrir em janela modal"));
    modal->setChecked(true);
    layout->addWidget(modal);
    auto open = [&](decltype(&Ex_F_RDespesas) entry) {
        if (entry(nullptr, modal->isChecked() ? 1 : 0) != DM_OK)
            QMessageBox::warning(&window, QStringLiteral("Demonstrativo"),
                                 QString::fromUtf8(module.lastError()));
    };
    auto* cash = new QPushButton(QStringLiteral("Demonstrativo  Financeiro (Regime Caixa)"));
    auto* accrual = new QPushButton(QStringLiteral("Demonstrativo  Financeiro (Regime Competência)"));
    QObject::connect(cash, &QPushButton::clicked, [&] { open(module.cash); });
    QObject::connect(accrual, &QPushButton::clicked, [&] { open(module.accrual); });
    layout->addWidget(cash);
    layout->addWidget(accrual);
    window.show();
    const int rc = app.exec();
    module.unload();
    QSqlDatabase::database(QStringLiteral("erp"), false).close();
    return rc;
}
