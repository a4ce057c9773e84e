#include "platform/report/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace report {

namespace {

bool hasTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

}  // namespace

FontFaces::FontFaces(const Font& font) : style_(font) {}

FontFaces::~FontFaces() {
    for (auto& f : faces_)
        if (f->ft) FT_Done_Face(f->ft);
    if (library_) FT_Done_FreeType(library_);
    if (fallbacks_) FcFontSetDestroy(fallbacks_);
    if (pattern_) FcPatternDestroy(pattern_);
    if (config_) FcConfigDestroy(config_);
}

bool FontFaces::sameStyle(const Font& font) const {
    return font.bold == style_.bold && font.italic == style_.italic &&
           font.family.compare(style_.family, Qt::CaseInsensitive) == 0;
}

// Opens the fallback candidate's face once; -2 when it is no font a PDF can embed.
int FontFaces::openCandidate(size_t candidate) const {
    int& slot = candidateFace_[candidate];
    if (slot != -1) return slot;
    slot = -2;
    FcPattern* p = fallbacks_->fonts[candidate];
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) return slot;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    const QByteArray path(reinterpret_cast<const char*>(file));
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->file == path && faces_[i]->index == index) return slot = static_cast<int>(i);
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, path.constData(), index, &ft) != 0) return slot;
    // HarfBuzz subsets TrueType and CFF outlines; bitmap-only and CFF2 faces stay out.
    const bool glyf = hasTable(ft, TTAG_glyf), cff = hasTable(ft, TTAG_CFF);
    if (!FT_IS_SFNT(ft) || !FT_IS_SCALABLE(ft) || (!glyf && !cff) || ft->units_per_EM == 0) {
        FT_Done_Face(ft);
        return slot;
    }
    auto face = std::make_unique<Face>();
    face->file = path;
    face->index = index;
    face->ft = ft;
    face->cff = !glyf;
    faces_.push_back(std::move(face));
    return slot = static_cast<int>(faces_.size() - 1);
}

bool FontFaces::loadMain() const {
    if (loaded_) return !faces_.empty();
    loaded_ = true;
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return false;
    }
    config_ = FcConfigReference(nullptr);
    if (!config_) return false;
    pattern_ = FcPatternCreate();
    const QByteArray family = resolveFamily(style_.family).toUtf8();
    FcPatternAddString(pattern_, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern_, FC_WEIGHT, style_.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern_, FC_SLANT, style_.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config_, pattern_, FcMatchPattern);
    FcDefaultSubstitute(pattern_);
    // The candidates in fontconfig's order for the family: the first usable one is the main face (the
    // one Qt draws the family with), the others are the fallbacks.
    FcResult result = FcResultNoMatch;
    fallbacks_ = FcFontSort(config_, pattern_, FcTrue, nullptr, &result);
    if (!fallbacks_) return false;
    candidateFace_.assign(static_cast<size_t>(fallbacks_->nfont), -1);
    for (size_t i = 0; i < candidateFace_.size(); ++i)
        if (openCandidate(i) >= 0) break;
    return !faces_.empty();
}

namespace {

float advanceOf(FT_Face face, FT_UInt index) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<float>(static_cast<double>(advance) / face->units_per_EM);
}

bool drawsSomething(FT_Face face, FT_UInt index) {
    return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0;
}

}  // namespace

// The first face in fontconfig's order whose .notdef is a visible box.
int FontFaces::boxFace() const {
    if (boxFace_ >= 0) return boxFace_;
    boxFace_ = 0;
    if (drawsSomething(faces_[0]->ft, 0)) return boxFace_;
    for (size_t i = 0; i < candidateFace_.size(); ++i) {
        const int f = openCandidate(i);
        if (f > 0 && drawsSomething(faces_[static_cast<size_t>(f)]->ft, 0)) return boxFace_ = f;
    }
    return boxFace_;
}

FontFaces::Glyph FontFaces::find(char32_t c) const {
    Glyph g;
    if (!loadMain()) return g;
    FT_Face main = faces_[0]->ft;
    g.face = 0;
    const bool surrogate = c >= 0xd800 && c <= 0xdfff;
    g.index = surrogate ? 0 : FT_Get_Char_Index(main, c);
    for (size_t i = 0; g.index == 0 && !surrogate && c > 0x20 && i < candidateFace_.size(); ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(fallbacks_->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, c))
            continue;
        const int f = openCandidate(i);
        if (f <= 0) continue;
        const FT_UInt index = FT_Get_Char_Index(faces_[static_cast<size_t>(f)]->ft, c);
        if (index != 0) {
            g.face = f;
            g.index = index;
        }
    }
    if (g.index == 0) {
        g.missing = true;
        g.advance = advanceOf(main, 0);
        g.face = boxFace();
        return g;
    }
    g.advance = advanceOf(faces_[static_cast<size_t>(g.face)]->ft, g.index);
    return g;
}

FontFaces::Glyph FontFaces::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    const Glyph g = find(c);
    glyphs_.emplace(c, g);
    return g;
}

}  // namespace report
