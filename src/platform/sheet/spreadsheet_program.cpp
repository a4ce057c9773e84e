/*
 * Opens a spreadsheet file with the desktop's own handler or, failing that, with LibreOffice Calc.
 * The steps that touch the system are functions in a SpreadsheetDesktop: system() fills in the
 * real ones, and openSpreadsheet() tries them in order until one reports success.
 */
#include "platform/sheet/spreadsheet_program.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace sheet {

const char* const kCalcName = "LibreOffice Calc";

namespace {

const QString kXlsxType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// Whether the desktop names a program for xlsx files. QDesktopServices hands any file to xdg-open
// and calls that a success, so a desktop without a handler is asked first.
bool desktopHasHandler() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), kXlsxType});
    // Blocks the caller for up to 5 seconds. A query that can't start or finish counts as no
    // handler; it is killed and waited for so that the QProcess isn't destroyed while it runs.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

SpreadsheetDesktop SpreadsheetDesktop::system() {
    SpreadsheetDesktop d;
    d.openWithHandler = [](const QString& file) {
        return desktopHasHandler() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    d.findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); };
    // The detached program outlives this process, and true says only that it started, not that it
    // opened the file.
    d.start = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return d;
}

// The result's name is empty when the handler took the file, and Calc's both when Calc started and
// when nothing did.
SpreadsheetLaunch openSpreadsheet(const QString& file, const SpreadsheetDesktop& desktop) {
    const QString path = QFileInfo(file).absoluteFilePath();
    if (desktop.openWithHandler && desktop.openWithHandler(path)) return {true, QString()};
    // LibreOffice Calc by any of the names Debian installs it under.
    const std::pair<const char*, QStringList> calcs[] = {
        {"localc", {path}},
        {"libreoffice", {QStringLiteral("--calc"), path}},
        {"soffice", {QStringLiteral("--calc"), path}},
    };
    for (const auto& [name, arguments] : calcs) {
        const QString program =
            desktop.findProgram ? desktop.findProgram(QString::fromLatin1(name)) : QString();
        // An unset function counts as a failure, and a program that is found but doesn't start
        // lets the next name be tried.
        if (!program.isEmpty() && desktop.start && desktop.start(program, arguments))
            return {true, QString::fromLatin1(kCalcName)};
    }
    return {false, QString::fromLatin1(kCalcName)};
}

}  // namespace sheet
