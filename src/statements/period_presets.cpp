#include "statements/period_presets.h"

std::pair<QDate, QDate> presetPeriod(PeriodPreset preset, const QDate& today) {
    const QDate month(today.year(), today.month(), 1);
    switch (preset) {
        case PeriodPreset::ThisMonth:
            return {month, month.addMonths(1).addDays(-1)};
        case PeriodPreset::LastMonth:
            return {month.addMonths(-1), month.addDays(-1)};
        case PeriodPreset::ThisQuarter: {
            const QDate first(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
            return {first, first.addMonths(3).addDays(-1)};
        }
        case PeriodPreset::ThisYear:
            return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
        case PeriodPreset::LastYear:
            break;
    }
    return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
}
