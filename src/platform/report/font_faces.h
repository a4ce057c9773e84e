#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/report/font.h"

struct FT_FaceRec_;
struct _FcConfig;
struct _FcFontSet;
struct _FcPattern;
struct FT_LibraryRec_;

namespace report {

// The font files that draw one style of a layout font (family, bold, italic): the installed face
// fontconfig matches to the family, and for a character that face lacks, the first of fontconfig's
// fallbacks for the family that has it. A character no installed font has takes the main face's
// .notdef advance, as Qt draws it, and is drawn as the first box in that order (some faces' .notdef
// is empty). The measuring of the layout and the glyphs of the PDF both come from here, so that a
// text takes on paper the width the layout gave it.
//
// Everything is loaded on first use and released with the object: a host process keeps nothing of
// it once the reports are gone (fontconfig's configuration is the one Qt uses too; it is referenced,
// never finalised).
class FontFaces {
  public:
    struct Face {
        QByteArray file;  // path as fontconfig gives it
        int index = 0;    // face in a collection
        FT_FaceRec_* ft = nullptr;
        bool cff = false;  // CFF outlines (else TrueType's glyf)
    };
    struct Glyph {
        int face = -1;         // -1: no installed font draws text at all
        uint32_t index = 0;    // glyph of that face (0 is .notdef)
        float advance = 0;     // in ems
        bool missing = false;  // no installed font has the character: a box stands for it
    };

    explicit FontFaces(const Font& font);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // Whether a layout font of this style is drawn by these faces.
    bool sameStyle(const Font& font) const;
    Glyph glyph(char32_t c) const;
    int faceCount() const { return static_cast<int>(faces_.size()); }
    const Face& face(int i) const { return *faces_[static_cast<size_t>(i)]; }

  private:
    bool loadMain() const;
    int openCandidate(size_t candidate) const;
    Glyph find(char32_t c) const;
    int boxFace() const;

    Font style_;
    mutable bool loaded_ = false;
    mutable FT_LibraryRec_* library_ = nullptr;
    mutable _FcConfig* config_ = nullptr;
    mutable _FcPattern* pattern_ = nullptr;
    mutable _FcFontSet* fallbacks_ = nullptr;  // fontconfig's order for the family, once needed
    mutable bool sorted_ = false;
    mutable std::vector<int> candidateFace_;  // by fallback: the face opened for it, -1 none, -2 unusable
    mutable std::vector<std::unique_ptr<Face>> faces_;
    mutable int boxFace_ = -1;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace report
