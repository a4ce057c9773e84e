#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace sheet {

// The desktop program a spreadsheet file is opened in: the desktop's own handler for xlsx files
// when it has one, else LibreOffice Calc started directly (a desktop without a registered handler
// still has the office suite installed, more often than not).
struct SpreadsheetLaunch {
    bool started = false;
    QString program;  // the program last tried, for the user's warning
};

// How the desktop is reached; replaceable so that tests start no program.
struct SpreadsheetDesktop {
    // Opens a file in the desktop's handler for its type; false when the desktop has none.
    std::function<bool(const QString& file)> openWithHandler;
    // The full path of a program found on the PATH; empty when there is none.
    std::function<QString(const QString& name)> findProgram;
    // Starts a program without waiting for it; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> start;
    static SpreadsheetDesktop system();
};

// The name the warning gives LibreOffice Calc, the last program tried.
extern const char* const kCalcName;

SpreadsheetLaunch openSpreadsheet(const QString& file,
                                  const SpreadsheetDesktop& desktop = SpreadsheetDesktop::system());

}  // namespace sheet
