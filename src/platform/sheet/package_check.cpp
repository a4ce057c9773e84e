/*
 * Reads a zip package back from disk and returns the name of the first XML part that is damaged,
 * or a message when the package itself can't be read. The end record leads to the directory, and
 * each directory entry to a part's data, which is copied or inflated in pieces into an Ends. That
 * object keeps only the length and both ends of the text, and judges from them whether the root
 * element was closed. The first failure ends the check, and an empty string means that none was
 * found.
 */
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cctype>

#include "platform/sheet/package_check_p.h"

namespace sheet {

namespace {

// Zip numbers are little-endian: the bytes 50 4b 05 06 read as 0x4b50 here and as 0x06054b50
// through u32. The caller must have checked that the bytes are there.
quint32 u16(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8;
}
quint32 u32(const uchar* p) {
    return u16(p) | u16(p + 2) << 16;
}

// The beginning and the end of a part's text, which is all the check looks at; parts can be large.
class Ends {
  public:
    // The head fills once, up to 1024 bytes, while the tail is cut back to its last 256 bytes
    // whenever it passes 1024. A 65536-byte piece leaves 256 bytes; 500 more make 756, which stay
    // uncut.
    void add(const char* data, size_t size) {
        total_ += size;
        if (head_.size() < kHead) head_.append(data, qsizetype(std::min(size, size_t(kHead - head_.size()))));
        tail_.append(data, qsizetype(size));
        if (tail_.size() > 4 * kTail) tail_ = tail_.right(kTail);
    }
    quint64 total() const { return total_; }

    // A whole document: the root element's end tag closes it, or the root closes itself.
    bool whole() const {
        qsizetype i = 0;
        if (head_.startsWith("<?xml")) {
            i = head_.indexOf("?>");
            if (i < 0) return false;
            i += 2;
        }
        while (i < head_.size() && std::isspace(uchar(head_[i]))) ++i;
        if (i >= head_.size() || head_[i] != '<') return false;
        qsizetype j = i + 1;
        while (j < head_.size() && !std::isspace(uchar(head_[j])) && head_[j] != '>' && head_[j] != '/') ++j;
        // The root's name ends at a space, '>' or '/', so both "<a x='1'>" and "<a/>" give "a".
        const QByteArray root = head_.mid(i + 1, j - i - 1);
        if (root.isEmpty()) return false;
        const QByteArray end = tail_.trimmed();
        if (end.endsWith("</" + root + '>')) return true;
        const qsizetype close = head_.indexOf('>', j);
        // A self-closed root is accepted only when the head holds the entire text. For "<a/>" the
        // total and the head are both 4 bytes, '>' is at 3 with '/' before it, and nothing
        // follows.
        return total_ == quint64(head_.size()) && close > 0 && head_[close - 1] == '/' &&
               head_.mid(close + 1).trimmed().isEmpty();
    }

  private:
    static constexpr qsizetype kHead = 1024, kTail = 256;
    QByteArray head_, tail_;
    quint64 total_ = 0;
};

// Inflates a part read from the file in pieces, so that a large part costs no more memory than a
// small one (the package is read, never mapped whole: its pages would count as the process's own).
bool inflateInto(QFile& file, qint64 at, quint64 size, Ends& ends) {
    if (!file.seek(at)) return false;
    z_stream z{};
    // Negative window bits select raw deflate data, since a zip part has no zlib header or
    // checksum around it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    static constexpr qint64 kChunk = 1 << 16;
    QByteArray in(kChunk, Qt::Uninitialized);
    char out[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.avail_in == 0 && size > 0) {
            const qint64 got = file.read(in.data(), qint64(std::min<quint64>(size, kChunk)));
            // A failed or short read leaves status at Z_OK, so the result is false: only
            // Z_STREAM_END, the stream's own end mark, counts as success.
            if (got <= 0) break;
            size -= quint64(got);
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = sizeof out;
        status = inflate(&z, Z_NO_FLUSH);
        ends.add(out, sizeof out - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0 && size == 0) break;
    }
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

bool storedInto(QFile& file, qint64 at, quint64 size, Ends& ends) {
    if (!file.seek(at)) return false;
    char buffer[1 << 16];
    while (size > 0) {
        const qint64 got = file.read(buffer, qint64(std::min<quint64>(size, sizeof buffer)));
        if (got <= 0) return false;
        ends.add(buffer, size_t(got));
        size -= quint64(got);
    }
    return true;
}

}  // namespace

QString incompletePart(const QString& package) {
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const qint64 size = file.size();
    constexpr qint64 kEnd = 22;  // the end-of-directory record without its comment
    if (size < kEnd) return QStringLiteral("pacote vazio");

    // The end-of-directory record stands in the last 22 bytes, or before a comment of up to 64 KiB.
    const qint64 tailStart = std::max<qint64>(0, size - kEnd - 0xffff);
    if (!file.seek(tailStart)) return file.errorString();
    const QByteArray tail = file.read(size - tailStart);
    const auto* t = reinterpret_cast<const uchar*>(tail.constData());
    // The search runs backward from the last place where a full record fits; without a comment it
    // matches at once.
    qint64 end = tail.size() - kEnd;
    while (end >= 0 && u32(t + end) != 0x06054b50) --end;
    if (end < 0) return QStringLiteral("pacote sem diretório");
    const quint32 entries = u16(t + end + 10);
    const qint64 directorySize = u32(t + end + 12), directoryAt = u32(t + end + 16);
    // The directory must end at or before the end record. The sum is taken in 64 bits, as two
    // 32-bit values could overflow.
    if (directoryAt + directorySize > tailStart + end) return QStringLiteral("diretório do pacote");
    if (!file.seek(directoryAt)) return file.errorString();
    const QByteArray directory = file.read(directorySize);
    if (directory.size() != directorySize) return QStringLiteral("diretório do pacote");
    const auto* d = reinterpret_cast<const uchar*>(directory.constData());

    qint64 at = 0;
    for (quint32 n = 0; n < entries; ++n) {
        if (at + 46 > directorySize || u32(d + at) != 0x02014b50)
            return QStringLiteral("diretório do pacote");
        const quint32 method = u16(d + at + 10);
        const quint32 packed = u32(d + at + 20), unpacked = u32(d + at + 24);
        const quint32 nameLength = u16(d + at + 28);
        const qint64 local = u32(d + at + 42);
        if (at + 46 + nameLength > directorySize) return QStringLiteral("diretório do pacote");
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(d + at + 46), nameLength);
        // Moves past the name, extra field and comment before any part is skipped, so that the
        // next round starts at the next entry.
        at += 46 + nameLength + u16(d + at + 30) + u16(d + at + 32);

        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) continue;
        uchar header[30];
        if (local + 30 > size || !file.seek(local) || file.read(reinterpret_cast<char*>(header), 30) != 30 ||
            u32(header) != 0x04034b50)
            return name;
        // The local header has its own name and extra lengths, and the data starts after those.
        // With lengths 19 and 0 it starts 49 bytes after the header's start.
        const qint64 data = local + 30 + u16(header + 26) + u16(header + 28);
        if (data + packed > size) return name;
        Ends ends;
        if (method == 0) {
            if (!storedInto(file, data, packed, ends)) return name;
        } else if (method != Z_DEFLATED || !inflateInto(file, data, packed, ends)) {
            return name;
        }
        // An empty part fails here even if its stated size is 0, as it has no root element.
        if (ends.total() != unpacked || !ends.whole()) return name;
    }
    return QString();
}

}  // namespace sheet
