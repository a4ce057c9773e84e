// demonstrativo-demo: makes a SQLite database folder with every host table the module reads, empty
// or filled with generated data.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "data/host_database.h"
#include "demo_generator.h"
#include "platform/core/error.h"

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: demonstrativo-demo --empty DIR\n"
                 "       demonstrativo-demo --out DIR [--movements N] [--seed S] [--year YYYY]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    // The companies' logos are drawn: a display is not needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString empty, out;
    DemoOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--empty") && hasValue) {
            empty = args[++i];
        } else if (a == QLatin1String("--out") && hasValue) {
            out = args[++i];
        } else if (a == QLatin1String("--movements") && hasValue) {
            options.movements = args[++i].toInt(&ok);
            ok = ok && options.movements >= 0;
        } else if (a == QLatin1String("--seed") && hasValue) {
            options.seed = args[++i].toULongLong(&ok);
        } else if (a == QLatin1String("--year") && hasValue) {
            options.year = args[++i].toInt(&ok);
            ok = ok && options.year > 1900 && options.year < 3000;
        } else {
            return usage();
        }
        if (!ok) return usage();
    }
    if (empty.isEmpty() == out.isEmpty()) return usage();
    try {
        const QString folder = empty.isEmpty() ? out : empty;
        if (QDir(folder).exists(QStringLiteral("kavel.db"))) {
            std::fprintf(stderr, "demonstrativo-demo: %s already holds a database\n", qPrintable(folder));
            return 1;
        }
        if (!empty.isEmpty()) {
            host_database::createSchema(empty);
        } else {
            options.folder = out;
            generateDemoDatabase(options);
        }
        std::printf("%s\n", qPrintable(QDir(folder).absolutePath()));
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "demonstrativo-demo: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
