#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/statement.h"

namespace db {

class Database;
class Query;

// The handle a host passes to attach the module to its open connection: the name of the host's
// open Qt SQL connection and the name of the database session it belongs to.
struct HostHandle {
    QString connectionName;
    QString sessionName;
};

// The database session: finds database components by name, without regard to case.
class Session {
  public:
    static Session& defaultSession();
    QString name() const { return name_; }

    Database* findDatabase(const QString& databaseName) const;
    // The component registered under the name; throws when there is none.
    Database& database(const QString& databaseName) const;

  private:
    friend class Database;
    explicit Session(QString name) : name_(std::move(name)) {}
    void add(Database* database);
    void remove(Database* database);

    QString name_;
    std::vector<Database*> databases_;
};

// A named database component: a parameter list, and either an attachment to a host's connection
// or a connection of its own, opened from its parameters the first time a query needs it.
class Database : public QObject {
    Q_OBJECT
  public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    void setDatabaseName(const QString& name);
    QString databaseName() const { return databaseName_; }

    // Qt SQL driver of a connection of its own: "QSQLITE", "QPSQL", "QOCI" or "QODBC". For QPSQL the
    // parameter SERVER NAME is HOST[:PORT]/DATABASE.
    void setDriverName(const QString& driver) { driverName_ = driver; }
    QString driverName() const { return driverName_; }

    // Parameter list: name=value lines. Lookups ignore case; the first matching line wins.
    void setParams(const QStringList& lines) { params_ = lines; }
    void setParamsText(const QString& text);
    const QStringList& params() const { return params_; }
    std::optional<QString> param(const QString& name) const;

    std::function<void(Database&)> onAfterConnect;

    // Attaches to the host's connection. Opens nothing and raises no after-connect event. A handle
    // of another session is refused with "Database handle owned by a different session".
    void attachHandle(const HostHandle& handle);
    // Drops the attachment; the host's connection stays open.
    void detachHandle();
    bool isAttached() const { return attached_; }
    // True while attached or while a connection of its own is open.
    bool connected() const;

    // Closes: an attachment is dropped, a connection of its own is closed.
    void close();
    // Closes every dataset opened on this component, the last opened first.
    void closeDatasets();

    // The connection queries run on; opens a connection of its own when needed.
    QSqlDatabase connection();
    Dialect dialect();

    // The host's connection name, or the name of the connection of its own.
    QString connectionName() const { return attached_ ? hostConnection_ : ownConnection_; }

  private:
    friend class Query;
    void addDataset(Query* query);
    void removeDataset(Query* query);
    void openOwnConnection();

    QString databaseName_;
    QString driverName_ = QStringLiteral("QSQLITE");
    QStringList params_;
    bool attached_ = false;
    QString hostConnection_;
    QString ownConnection_;
    std::vector<Query*> datasets_;
};

// The dialect of an open connection, from its driver.
Dialect dialectOf(const QSqlDatabase& connection);
// The dialect a Qt SQL driver speaks: QSQLITE, QPSQL, and Oracle for any other (QOCI, QODBC).
Dialect dialectOfDriver(const QString& driver);

}  // namespace db
