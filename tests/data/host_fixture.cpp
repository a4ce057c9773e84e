#include "host_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "data/host_database.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_engine.h"

void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_data";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

HostFixture::HostFixture()
    : name_(QStringLiteral("data_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    ensureCoreApplication();
    host_database::createSchema(dir_.path());
    db::sqlite::openFolder(name_, dir_.path());
    database_ = std::make_unique<db::Database>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->attachHandle({name_, db::Session::defaultSession().name()});
}

HostFixture::~HostFixture() {
    database_.reset();
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase HostFixture::connection() const {
    return QSqlDatabase::database(name_, false);
}

void HostFixture::exec(const QString& sql, const QVariantList& values) const {
    QSqlQuery q(connection());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QStringList HostFixture::rows(const QString& sql) const {
    QStringList out;
    QSqlQuery q(connection());
    if (!q.exec(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return out;
    }
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}
