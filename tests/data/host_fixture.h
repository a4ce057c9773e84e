#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "support/host_db.h"
#include "support/qt_print.h"

namespace db {
class Database;
}

// An empty host database for one test, on the running test's engine, with the database component
// "Data_Base" attached to a connection on it, as the module runs after the host attached it.
class HostFixture {
  public:
    HostFixture();
    ~HostFixture();
    HostFixture(const HostFixture&) = delete;
    HostFixture& operator=(const HostFixture&) = delete;

    QSqlDatabase connection() const { return host_->connection(); }
    const TempHostDb& db() const { return *host_; }
    // Runs a statement with positional values; fails the test on an error.
    void exec(const QString& sql, const QVariantList& values = {}) const { host_->exec(sql, values); }
    // Every row of a statement, each row's columns joined by '|' (Null as "<null>").
    QStringList rows(const QString& sql) const;

  private:
    std::unique_ptr<TempHostDb> host_;
    std::unique_ptr<db::Database> database_;
};
