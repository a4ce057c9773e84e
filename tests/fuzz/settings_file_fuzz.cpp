// The installation's settings file (demonstrativo.ini): whatever it holds gives settings, or the
// defaults, never a crash; the server name it gives reads as HOST[:PORT]/DATABASE for PostgreSQL or
// is refused with a message that names that form, as the module's own connection does.
#include <QFile>
#include <QTemporaryDir>

#include "data/installation_settings.h"
#include "fuzz_support.h"
#include "platform/core/error.h"
#include "platform/db/postgres_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static int count = 0;
    // A new name each time: the settings reader caches a file it has read by its name.
    const QString path = dir.filePath(QStringLiteral("demonstrativo-%1.ini").arg(++count));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const InstallationSettings settings = InstallationSettings::loadFrom(path);
    QFile::remove(path);

    try {
        const db::postgres::ServerTarget target = db::postgres::parseServer(settings.serverName);
        FUZZ_CHECK(!target.host.isEmpty() && !target.database.isEmpty(), settings.serverName);
        FUZZ_CHECK(target.port == -1 || (target.port > 0 && target.port <= 65535), settings.serverName);
    } catch (const core::DatabaseError& e) {
        FUZZ_CHECK(e.message().contains(QStringLiteral("HOST[:PORT]/DATABASE")), settings.serverName);
    }
    return 0;
}
