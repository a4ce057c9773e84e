#include "platform/core/format_settings.h"

#include <QLocale>

namespace core {

FormatSettings& formatSettings() {
    static FormatSettings settings = [] {
        FormatSettings s;
        loadSystemSeparators(s);
        return s;
    }();
    return settings;
}

void loadSystemSeparators(FormatSettings& settings) {
    const QLocale locale = QLocale::system();
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (decimal.size() == 1) settings.decimalSeparator = decimal.at(0);
    if (group.size() == 1) settings.thousandSeparator = group.at(0);
}

}  // namespace core
