#pragma once

#include <QChar>
#include <QString>

namespace core {

// The module's formatting settings: the system's regional separators, with the short date format
// forced to dd/mm/yyyy at load. Every conversion between numbers or dates and text reads them.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The module-wide settings object.
FormatSettings& formatSettings();

// Fills the separators from the system locale (LC_NUMERIC / LANG); leaves the date formats alone.
void loadSystemSeparators(FormatSettings& settings);

}  // namespace core
