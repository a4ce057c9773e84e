#include <zlib.h>

#include "platform/report/deflate_p.h"

namespace report {

Deflater::~Deflater() {
    if (stream_) {
        deflateEnd(static_cast<z_stream*>(stream_));
        delete static_cast<z_stream*>(stream_);
    }
}

bool Deflater::compress(const char* data, size_t size, std::string& out, std::string_view dictionary) {
    auto* zs = static_cast<z_stream*>(stream_);
    if (streamLevel_ != level_) {
        if (zs) {
            deflateEnd(zs);
        } else {
            zs = new z_stream;
            stream_ = zs;
        }
        *zs = z_stream{};
        streamLevel_ = -1;
        if (deflateInit(zs, level_) != Z_OK) return false;
        streamLevel_ = level_;
    } else if (deflateReset(zs) != Z_OK) {
        return false;
    }
    if (!dictionary.empty() && deflateSetDictionary(zs, reinterpret_cast<const Bytef*>(dictionary.data()),
                                                    static_cast<uInt>(dictionary.size())) != Z_OK)
        return false;
    out.resize(deflateBound(zs, static_cast<uLong>(size)));
    zs->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs->avail_in = static_cast<uInt>(size);
    zs->next_out = reinterpret_cast<Bytef*>(out.data());
    zs->avail_out = static_cast<uInt>(out.size());
    if (deflate(zs, Z_FINISH) != Z_STREAM_END) return false;
    out.resize(out.size() - zs->avail_out);
    return true;
}

bool inflateExact(const char* data, size_t size, char* out, size_t outSize, std::string_view dictionary) {
    if (dictionary.empty()) {
        uLongf len = static_cast<uLongf>(outSize);
        return uncompress(reinterpret_cast<Bytef*>(out), &len, reinterpret_cast<const Bytef*>(data),
                          static_cast<uLong>(size)) == Z_OK &&
               len == outSize;
    }
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = reinterpret_cast<Bytef*>(out);
    zs.avail_out = static_cast<uInt>(outSize);
    int status = inflate(&zs, Z_FINISH);
    if (status == Z_NEED_DICT && inflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.data()),
                                                      static_cast<uInt>(dictionary.size())) == Z_OK)
        status = inflate(&zs, Z_FINISH);
    const bool whole = status == Z_STREAM_END && zs.total_out == outSize;
    inflateEnd(&zs);
    return whole;
}

}  // namespace report
