#include "host_fixture.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/database.h"
#include "support/qt_app.h"

HostFixture::HostFixture() {
    qtApp();  // the SQL drivers are plugins: they need the application object
    host_ = std::make_unique<TempHostDb>();
    database_ = std::make_unique<db::Database>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->attachHandle({host_->connectionName(), db::Session::defaultSession().name()});
}

HostFixture::~HostFixture() {
    database_.reset();
    host_.reset();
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
