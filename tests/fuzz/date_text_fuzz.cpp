// Dates read from text: the ISO text the embedded engine stores, the dd/mm/yyyy text of the
// filter fields and of a Variant holding text, and the date formats that write them back.
#include "fuzz_support.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/variant.h"

#include <cmath>

namespace {
constexpr double kSecond = 1.0 / 86400.0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Split input = fuzz::split(data, size);
    const QString text = QString::fromUtf8(input.rest.isEmpty() ? input.head : input.rest);

    core::DateTime iso = 0;
    if (core::parseIsoText(text, &iso)) {
        // What it read is written back in the same form and reads as the same instant.
        core::DateTime again = 0;
        const QString written = core::toIsoText(iso);
        FUZZ_CHECK(core::parseIsoText(written, &again), text + QStringLiteral(" -> ") + written);
        FUZZ_CHECK(std::fabs(again - iso) < kSecond / 2, text + QStringLiteral(" -> ") + written);
    }

    try {
        const core::DateTime value = core::parseDateTimeText(text);
        const QString written = core::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
        const core::DateTime again = core::parseDateTimeText(written);
        FUZZ_CHECK(std::fabs(again - value) < kSecond / 2, text + QStringLiteral(" -> ") + written);
    } catch (const core::ConvertError&) {
    }

    try {
        (void)core::Variant::ustring(text).toDate();
    } catch (const core::ConvertError&) {
    }

    // The head, when there is a rest, is a date format written by a layout.
    if (!input.rest.isEmpty()) {
        const QString format = QString::fromUtf8(input.head);
        (void)core::formatDateTime(format, iso);
        (void)core::formatDateTime(format, -693593.75);  // the first of January of year 1
    }
    return 0;
}
