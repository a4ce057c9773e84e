#pragma once

#include <QString>

// The installation's settings for a connection the module opens by itself (before the host
// attaches it): driver, server alias, user, password and the password of the database role.
// They are read from an INI file: the path in DEMONSTRATIVO_SETTINGS, or demonstrativo.ini next to
// the host's executable. The passwords are never logged or shown.
struct InstallationSettings {
    QString driver = QStringLiteral("QSQLITE");
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;

    static QString defaultPath();
    static InstallationSettings load();
    static InstallationSettings loadFrom(const QString& path);
};
