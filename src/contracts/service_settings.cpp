/*
 * Builds the service namespaces and addresses by laying INI values over built-in defaults. load()
 * takes the path from the environment and hands it to fromFile(), which starts from defaults() and
 * overwrites a field where the file has text for it. A failed file check returns the untouched
 * defaults with a message, so no half-read result comes back.
 */
#include "contracts/service_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QtGlobal>

namespace contracts {

namespace {

// Trimming comes before the emptiness test, so a key holding just blanks leaves value as it was.
void take(const QSettings& ini, const char* key, QString& value) {
    const QString read = ini.value(QLatin1String(key)).toString().trimmed();
    if (!read.isEmpty()) value = read;
}

}  // namespace

ServiceSettings ServiceSettings::defaults() {
    ServiceSettings s;
    s.ravexNamespace = QStringLiteral("http://ravex.example.invalid/SiviraFullWebService");
    s.safeTraceUri = QStringLiteral("http://safetrace.example.invalid/LeitorCarnesWS");
    s.pamCardUri = QStringLiteral("http://pamcard.example.invalid/webservice");
    s.pamCardNamespace = QStringLiteral("http://webservice.pamcard.example.invalid/");
    return s;
}

ServiceSettings ServiceSettings::fromFile(const QString& path, QString* problem) {
    ServiceSettings s = defaults();
    const QFileInfo file(path);
    // QSettings treats a missing file as empty settings, not as an error, so without this test a
    // wrong path would go unreported.
    if (!file.isFile() || !file.isReadable()) {
        if (problem)
            *problem =
                QStringLiteral("Settings file %1 cannot be read; the default service addresses are used.")
                    .arg(path);
        return s;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        if (problem)
            *problem =
                QStringLiteral(
                    "Settings file %1 is not a valid INI file; the default service addresses are used.")
                    .arg(path);
        return s;
    }
    ini.beginGroup(QStringLiteral("WebServices"));
    take(ini, "RavexNamespace", s.ravexNamespace);
    take(ini, "SafeTraceUri", s.safeTraceUri);
    take(ini, "PamCardUri", s.pamCardUri);
    take(ini, "PamCardNamespace", s.pamCardNamespace);
    ini.endGroup();
    return s;
}

ServiceSettings ServiceSettings::load() {
    const QString path = qEnvironmentVariable("DEMONSTRATIVO_SETTINGS");
    if (path.isEmpty()) return defaults();
    QString problem;
    ServiceSettings s = fromFile(path, &problem);
    // The fixed %s format keeps a percent sign in the path from being read as a conversion.
    if (!problem.isEmpty()) qWarning("%s", qPrintable(problem));
    return s;
}

}  // namespace contracts
