#pragma once

#include <QSqlDatabase>
#include <QString>

// PostgreSQL as the host's database server. The host's tables live in schemas named as Oracle's
// (kavel, kavel_fin, ...); what Oracle keeps in packages are functions of those schemas, and what it
// keeps in package state lives in the database session: the current company in the setting
// `kavel.empresa`, the work table's lists in the session's temporary table pg_temp.clausula_in.
namespace db::postgres {

// Where a server database is: the text HOST[:PORT]/DATABASE (an IPv6 address in brackets).
struct ServerTarget {
    QString host;
    int port = -1;  // the driver's default when -1
    QString database;
};

// Reads HOST[:PORT]/DATABASE; throws a DatabaseError that names the expected form otherwise.
ServerTarget parseServer(const QString& text);

// Sets a QPSQL connection's host, port and database name.
void setTarget(QSqlDatabase& connection, const ServerTarget& target);

// Gives the session what the module's statements expect of it: amounts read as doubles (the exact
// decimal of a stored amount is the shortest text of the double read) and the temporary work table.
// Cheap on a session that has it already.
void prepareConnection(QSqlDatabase& connection);

// Opens a named QPSQL connection on a server database (HOST[:PORT]/DATABASE) and prepares it; throws
// a DatabaseError with the server's reason on failure. The password is never part of a message.
QSqlDatabase openServer(const QString& connectionName, const QString& server, const QString& user,
                        const QString& password);

// Makes a company the session's current one, as the host's own session set-up does on its server.
void setSessionCompany(QSqlDatabase& connection, double company);

}  // namespace db::postgres
