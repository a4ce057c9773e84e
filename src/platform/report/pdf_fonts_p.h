#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/pdf_syntax_p.h"

namespace report {

class FontFaces;
class FontTable;

// The fonts of a PDF document: each font file that draws some text is embedded once, as a subset
// of the glyphs used, in a composite font (Type 0) with codes of its own: a character of ASCII is
// its own one-byte code, the others take codes in the order they first appear, the bytes ASCII
// leaves free and then two bytes. A code stands for one character, so that the ToUnicode map gives every
// character back as it was, also where two characters share a glyph (a box for those no installed font has).
// The pages are written as they come; what the fonts need is gathered meanwhile and written after the last
// page.
class PdfFonts {
  public:
    explicit PdfFonts(const FontTable* table);
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // Appends text shown in the table's font at size points to a content stream: a Tf where the font
    // drawn with changes (current and currentSize: what is in effect, -1 for nothing) and each run's
    // codes shown with Tj.
    void show(std::string& out, QStringView text, int font, double size, int& current, double& currentSize);

    // Writes the fonts used and the resource dictionary that names them (object resources).
    void write(pdf::ObjectWriter& writer, int resources);

  private:
    struct Use {
        char32_t unicode;
        uint32_t glyph;  // in the source face
        float advance;   // in ems
        uint32_t code;
    };
    struct Embedded {
        const FontFaces* faces;
        int face;
        std::vector<Use> uses;                         // in the order the characters first came
        std::unordered_map<char32_t, uint32_t> codes;  // character -> its use
        uint32_t freeCodes = 0;                        // codes given to characters beyond ASCII
    };
    struct Style {
        const FontFaces* faces;
        uint32_t latin[256];                            // font << 16 | code, kUnknown until first drawn
        std::unordered_map<char32_t, uint32_t> others;  // the same for the characters beyond
    };
    uint32_t lookup(Style& style, char32_t c);
    Style& style(int font);
    void writeFont(pdf::ObjectWriter& writer, const Embedded& font, int object, int index);

    const FontTable* table_;
    std::vector<std::unique_ptr<Embedded>> fonts_;  // resource /F<i> draws fonts_[i]
    std::vector<std::unique_ptr<Style>> styles_;
    std::vector<Style*> byTableFont_;
    std::map<std::pair<QByteArray, int>, int> open_;  // font file -> the font that takes new codes
};

}  // namespace report
