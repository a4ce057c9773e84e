/*
 * Brings the module into the host's session in a fixed order: attach, read and delete the host's
 * parameter rows, attach again with those parameters set, then choose the language. DBSync throws
 * unless the data module has been created before it.
 */
#include "host/dbsync.h"

#include <QStringList>

#include "data/datamodule_library.h"
#include "data/library_statements.h"
#include "host/failure_handler.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"

namespace host {

QString GetParametrosSessao() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("data_base"));
    q.setStatement(library_sql::kSelectSessionParameters);
    q.open();
    QStringList lines;
    const int name = q.fieldIndex(QStringLiteral("name"));
    const int value = q.fieldIndex(QStringLiteral("c_value"));
    while (!q.eof()) {
        QString parameter = q.field(name).asString();
        // The marker is cut out wherever it stands in the name: "*BDE*LANGUAGE" becomes
        // "LANGUAGE".
        parameter.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << parameter + QLatin1Char('=') + q.field(value).asString();
        q.next();
    }
    // The values are already copied into `lines`, so the same query object can now run the delete.
    q.close();
    q.setStatement(library_sql::kDeleteSessionParameters);
    q.execSQL();
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

void DBSync(const db::HostHandle& handle) {
    if (!DataModule_Library) throw core::Exception(QStringLiteral("The module is not loaded"));
    ui::app().handleWindow();
    InstallFailureHandler();

    db::Database& database = *DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.attachHandle(handle);

    const QString parameters = GetParametrosSessao();

    // The handle comes off while the parameter text is replaced, and is attached anew with the
    // parameters in place.
    database.detachHandle();
    database.setParamsText(parameters);
    database.attachHandle(handle);

    // Language 1 stands when LANGUAGE is absent or not an integer: " 2 " gives 2, "x" keeps 1.
    int language = 1;
    if (const auto value = database.param(QStringLiteral("LANGUAGE"))) {
        bool ok = false;
        const int parsed = value->trimmed().toInt(&ok);
        if (ok) language = parsed;
    }
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
}

}  // namespace host
