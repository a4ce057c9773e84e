#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "support/qt_print.h"

// A host database folder made for one test: every host table, no rows, and a Qt SQL connection on
// it under a name of its own.
class TempHostDb {
  public:
    TempHostDb();
    ~TempHostDb();
    TempHostDb(const TempHostDb&) = delete;
    TempHostDb& operator=(const TempHostDb&) = delete;

    QString folder() const { return dir_.path(); }
    QString connectionName() const { return name_; }
    QSqlDatabase connection() const;

    // Runs a statement with positional values; fails the test on an error.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

  private:
    QTemporaryDir dir_;
    QString name_;
};
