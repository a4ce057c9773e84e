#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>

namespace db {
class Database;
}

// Lets the test framework print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// An empty host database folder for one test, with the database component "Data_Base" attached to
// a connection on it, as the module runs after the host attached it.
class HostFixture {
  public:
    HostFixture();
    ~HostFixture();
    HostFixture(const HostFixture&) = delete;
    HostFixture& operator=(const HostFixture&) = delete;

    QSqlDatabase connection() const;
    // Runs a statement with positional values; fails the test on an error.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // Every row of a statement, each row's columns joined by '|' (Null as "<null>").
    QStringList rows(const QString& sql) const;

  private:
    QTemporaryDir dir_;
    QString name_;
    std::unique_ptr<db::Database> database_;
};

// The process's Qt application object (the SQL drivers are plugins and need one).
void ensureCoreApplication();
