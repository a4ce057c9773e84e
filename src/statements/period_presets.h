#pragma once

#include <QDate>
#include <utility>

// The periods a statement's filter offers ready-made, counted from a day (the server's date).
enum class PeriodPreset { ThisMonth, LastMonth, ThisQuarter, ThisYear, LastYear };

// The first and the last day of the period.
std::pair<QDate, QDate> presetPeriod(PeriodPreset preset, const QDate& today);
