#include "data/installation_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

QString InstallationSettings::defaultPath() {
    const QString fromEnvironment = qEnvironmentVariable("DEMONSTRATIVO_SETTINGS");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QString folder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("demonstrativo.ini"));
}

InstallationSettings InstallationSettings::load() {
    return loadFrom(defaultPath());
}

InstallationSettings InstallationSettings::loadFrom(const QString& path) {
    InstallationSettings s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("connection"));
    s.driver = ini.value(QStringLiteral("driver"), s.driver).toString();
    s.serverName = ini.value(QStringLiteral("server_name")).toString();
    s.userName = ini.value(QStringLiteral("user_name")).toString();
    s.password = ini.value(QStringLiteral("password")).toString();
    s.rolePassword = ini.value(QStringLiteral("role_password")).toString();
    ini.endGroup();
    return s;
}
