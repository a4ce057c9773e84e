#include "data/datamodule_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/library_statements.h"
#include "platform/core/error.h"
#include "platform/core/variant.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"
#include "platform/ui/localizer.h"

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* parent)
    : TDataModule_Library(InstallationSettings::load(), parent) {}

TDataModule_Library::TDataModule_Library(const InstallationSettings& settings, QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("DataModule_Library"));
    setup(settings);
    // A failure of the creation handler goes to the application's handler; the module is created all
    // the same.
    ui::app().guard(this, [this] { DataModuleCreate(); });
}

TDataModule_Library::~TDataModule_Library() {
    // The dispatcher takes the module's translators out of the host's application as it goes, which
    // it does only while it is still the main one.
    delete siLangDispatcher_Main;
    siLangDispatcher_Main = nullptr;
}

void TDataModule_Library::setup(const InstallationSettings& settings) {
    siLangDispatcher_Main = new ui::LanguageDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    ui::LanguageDispatcher::setMain(siLangDispatcher_Main);

    Database1 = new db::Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(kDataBase);
    Database1->setDriverName(settings.driver);
    Database1->setParams(defaultParams(settings));
    Database1->onAfterConnect = [this](db::Database&) { Database1AfterConnect(); };
    rolePassword_ = settings.rolePassword;
    db::postgres::setTimeouts(settings.postgres);
}

QStringList TDataModule_Library::defaultParams(const InstallationSettings& s) {
    return {
        QStringLiteral("SERVER NAME=") + s.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + s.userName,
        QStringLiteral("PASSWORD=") + s.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QString TDataModule_Library::translationFilePath() {
    const QString folder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = translationFilePath();
    if (!QFileInfo::exists(path)) return;
    ui::Localizer& loc = ui::localizer();
    loc.setActive(false);
    loc.loadFromFile(path);
    // The file's second language is the one used; a file of one language gives that one.
    loc.setLanguageIndex(loc.languages().size() >= 2 ? 1 : 0);
    loc.setActive(true);
}

void TDataModule_Library::Database1AfterConnect() {
    db::Query q;
    q.setDatabaseName(kDataBase);
    if (Database1->dialect() == db::Dialect::Oracle) {
        // The role statement takes no bind variable: the password is pasted, so it must be a plain
        // word and can never change what the statement does.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_$#]*$"));
        if (!plain.match(rolePassword_).hasMatch())
            throw core::Exception(
                QStringLiteral("The role password of the settings holds characters a password may not have"));
        q.sql().setText(QString::fromLatin1(library_sql::kSetRoleOraclePrefix) + rolePassword_);
    } else {
        q.setStatement(library_sql::kSetRoleSqlite);
    }
    q.execSQL();

    q.setStatement(library_sql::kSetNlsParameters);
    q.execSQL();

    double empresa = 1;
    if (const auto value = Database1->param(QStringLiteral("DEFAULT COMPANY"))) {
        double parsed = 0;
        if (core::tryStringToFloat(*value, &parsed)) empresa = parsed;
    }
    q.setStatement(library_sql::kSetEmpresa);
    q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.execSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(library_sql::kSetEmpresa);
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.execSQL();
}
