#include "support/host_db.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "data/host_database.h"
#include "platform/db/sqlite_engine.h"

TempHostDb::TempHostDb()
    : name_(QStringLiteral("test_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    host_database::createSchema(dir_.path());
    db::sqlite::openFolder(name_, dir_.path());
}

TempHostDb::~TempHostDb() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase TempHostDb::connection() const {
    return QSqlDatabase::database(name_, false);
}

void TempHostDb::exec(const QString& sql, const QVariantList& values) const {
    QSqlQuery q(connection());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QVariant TempHostDb::scalar(const QString& sql, const QVariantList& values) const {
    QSqlQuery q(connection());
    if (!q.prepare(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return {};
    }
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << "no row from " << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}
