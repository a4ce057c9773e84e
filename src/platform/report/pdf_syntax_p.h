#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace report::pdf {

// Appends a number with at most two decimals ("12.5", "-3", "0.25").
inline void num(std::string& out, double v) {
    long long c = std::llround(v * 100.0);
    if (c < 0) {
        out.push_back('-');
        c = -c;
    }
    char buf[32];
    int n = 0;
    long long ip = c / 100;
    do {
        buf[n++] = static_cast<char>('0' + ip % 10);
        ip /= 10;
    } while (ip != 0);
    while (n > 0) out.push_back(buf[--n]);
    const int f = static_cast<int>(c % 100);
    if (f != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + f / 10));
        if (f % 10 != 0) out.push_back(static_cast<char>('0' + f % 10));
    }
}

inline void integer(std::string& out, long long v) {
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%lld", v);
    out.append(buf, static_cast<size_t>(n));
}

// Where the objects of a document go: numbers are reserved first and written once.
class ObjectWriter {
  public:
    virtual ~ObjectWriter() = default;
    virtual int reserve() = 0;
    // The object's dictionary or value, without "n 0 obj" and "endobj".
    virtual void object(int n, const std::string& body) = 0;
    // A stream object; dict holds the entries besides /Length and /Filter.
    virtual void stream(int n, const std::string& data, const std::string& dict) = 0;
};

}  // namespace report::pdf
