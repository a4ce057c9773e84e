#pragma once

// What every fuzz target shares: the input as text, a failed property reported as a crash (so
// that libFuzzer keeps the input), and the application object for those that need one.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The bytes as the text a user or a file would give: UTF-8, invalid sequences replaced.
inline QString text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input split at its first NUL byte: a short head (a format, a choice) and the rest.
struct Split {
    QByteArray head;
    QByteArray rest;
};
inline Split split(const uint8_t* data, size_t size) {
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nul = all.indexOf('\0');
    if (nul < 0) return {all, {}};
    return {all.left(nul), all.mid(nul + 1)};
}

// A property the code promises and the input broke.
[[noreturn]] inline void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                         \
    do {                                                      \
        if (!(condition)) ::fuzz::fail(#condition, (detail)); \
    } while (false)

}  // namespace fuzz
