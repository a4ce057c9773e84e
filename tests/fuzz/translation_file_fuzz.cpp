// The toolkit's translation file (traducaodevexpress.ini): one section per language, built-in
// text=translation lines. A file that cannot be read is refused with a message, never a crash.
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_support.h"
#include "platform/core/error.h"
#include "platform/ui/localizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    ui::Localizer localizer;
    try {
        localizer.loadFromFile(path);
    } catch (const core::Exception& e) {
        FUZZ_CHECK(!e.message().isEmpty(), path);
        return 0;
    }
    for (int i = -1; i <= localizer.languages().size(); ++i) {
        localizer.setLanguageIndex(i);
        localizer.setActive(true);
        (void)localizer.text(QStringLiteral("Group By Box"));
    }
    return 0;
}
