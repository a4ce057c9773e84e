#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The embedded SQLite engine that stands in for the host's Oracle database: one file per schema in
// a folder, attached under the schema's name, plus the functions and per-connection package state
// the host's database keeps.
namespace db::sqlite {

// The schemas of the host's database, one file each in the database folder.
const QStringList& schemaNames();

// The file a connection opens for a database folder (a path ending in ".db" is taken as the file).
QString mainFileOf(const QString& folderOrFile);

// Opens a named Qt SQL connection on a database folder and prepares it; throws on failure.
QSqlDatabase openFolder(const QString& connectionName, const QString& folder);

// Attaches the schema files beside the connection's main file that are not attached yet, turns on
// case-sensitive LIKE, registers the stand-in functions and creates the session state. Cheap when
// the connection is prepared already.
void prepareConnection(QSqlDatabase& connection);

// The database user the session reports (`user` in Oracle); empty keeps the login name.
void setSessionUser(QSqlDatabase& connection, const QString& user);

}  // namespace db::sqlite

namespace db::sqlite {
// Makes a company the session's current one, as the host's own session set-up does on its server.
void setSessionCompany(QSqlDatabase& connection, double company);
}  // namespace db::sqlite
