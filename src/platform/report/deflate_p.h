#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace report {

// zlib streams for page contents. One deflate stream is kept and reset for each piece: setting
// one up per page costs more than compressing the page.
class Deflater {
  public:
    explicit Deflater(int level = 6) : level_(level) {}
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void setLevel(int level) { level_ = level; }
    int level() const { return level_; }
    // Compresses data into out (a zlib stream), with the preset dictionary when one is given (the
    // same must be given to inflate it); false when zlib fails.
    bool compress(const char* data, size_t size, std::string& out, std::string_view dictionary = {});

  private:
    void* stream_ = nullptr;
    int streamLevel_ = -1;
    int level_;
};

// Inflates a zlib stream whose inflated size is known, with the dictionary it was compressed with;
// false when it does not inflate to that size.
bool inflateExact(const char* data, size_t size, char* out, size_t outSize, std::string_view dictionary = {});

}  // namespace report
