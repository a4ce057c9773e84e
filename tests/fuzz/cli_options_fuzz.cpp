// The command line's options: the arguments are the input split at NUL bytes.
#include <QStringList>

#include "fuzz_support.h"
#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList args;
    for (const QByteArray& arg :
         QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0'))
        args << QString::fromLocal8Bit(arg);

    const int language = cliLanguage(args);
    FUZZ_CHECK(language >= 1, args.join(QLatin1Char(' ')));

    QString error;
    const auto options = parseCliOptions(args, &error);
    if (!options) {
        FUZZ_CHECK(!error.isEmpty(), args.join(QLatin1Char(' ')));
        return 0;
    }
    // What the parser accepts is a complete request: one database, a period, one destination.
    FUZZ_CHECK(options->db.isEmpty() != options->driver.isEmpty(), args.join(QLatin1Char(' ')));
    FUZZ_CHECK(!options->from.isEmpty() && !options->to.isEmpty(), args.join(QLatin1Char(' ')));
    FUZZ_CHECK(options->output == CliOptions::Output::Print || !options->file.isEmpty(),
               args.join(QLatin1Char(' ')));
    FUZZ_CHECK(options->language >= 1 && options->language <= 3, args.join(QLatin1Char(' ')));
    return 0;
}
