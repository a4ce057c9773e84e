#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cctype>

#include "platform/sheet/package_check_p.h"

namespace sheet {

namespace {

quint32 u16(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8;
}
quint32 u32(const uchar* p) {
    return u16(p) | u16(p + 2) << 16;
}

// The beginning and the end of a part's text, which is all the check looks at; parts can be large.
class Ends {
  public:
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
        const QByteArray root = head_.mid(i + 1, j - i - 1);
        if (root.isEmpty()) return false;
        const QByteArray end = tail_.trimmed();
        if (end.endsWith("</" + root + '>')) return true;
        const qsizetype close = head_.indexOf('>', j);
        return total_ == quint64(head_.size()) && close > 0 && head_[close - 1] == '/' &&
               head_.mid(close + 1).trimmed().isEmpty();
    }

  private:
    static constexpr qsizetype kHead = 1024, kTail = 256;
    QByteArray head_, tail_;
    quint64 total_ = 0;
};

bool inflateInto(const uchar* data, size_t size, Ends& ends) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    char out[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = sizeof out;
        status = inflate(&z, Z_NO_FLUSH);
        ends.add(out, sizeof out - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

}  // namespace

QString incompletePart(const QString& package) {
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const qint64 size = file.size();
    constexpr qint64 kEnd = 22;  // the end-of-directory record without its comment
    const uchar* bytes = size >= kEnd ? file.map(0, size) : nullptr;
    if (!bytes) return QStringLiteral("pacote vazio");

    qint64 end = size - kEnd;
    while (end >= 0 && end >= size - kEnd - 0xffff && u32(bytes + end) != 0x06054b50) --end;
    if (end < 0 || u32(bytes + end) != 0x06054b50) return QStringLiteral("pacote sem diretório");
    const quint32 entries = u16(bytes + end + 10);
    qint64 at = u32(bytes + end + 16);
    for (quint32 n = 0; n < entries; ++n) {
        if (at + 46 > end || u32(bytes + at) != 0x02014b50) return QStringLiteral("diretório do pacote");
        const quint32 method = u16(bytes + at + 10);
        const quint32 packed = u32(bytes + at + 20), unpacked = u32(bytes + at + 24);
        const quint32 nameLength = u16(bytes + at + 28);
        const qint64 local = u32(bytes + at + 42);
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(bytes + at + 46), nameLength);
        at += 46 + nameLength + u16(bytes + at + 30) + u16(bytes + at + 32);

        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) continue;
        if (local + 30 > size || u32(bytes + local) != 0x04034b50) return name;
        const qint64 data = local + 30 + u16(bytes + local + 26) + u16(bytes + local + 28);
        if (data + packed > size) return name;
        Ends ends;
        if (method == 0)
            ends.add(reinterpret_cast<const char*>(bytes + data), packed);
        else if (method != Z_DEFLATED || !inflateInto(bytes + data, packed, ends))
            return name;
        if (ends.total() != unpacked || !ends.whole()) return name;
    }
    return QString();
}

}  // namespace sheet
