/*
 * Turns report text into PDF show operators and, once the pages are drawn, defines the fonts those
 * operators name. show() gets a font number and a code for a character from a cache per style; on
 * a miss, lookup() asks the style's faces for a glyph and records the character in the uses of an
 * embedded font. Those uses, in order of first appearance, link the two phases: write() goes
 * through them to subset the face and to emit widths, the code map and the map back to Unicode.
 * Codes already on a page cannot change, so write() has to follow the last show().
 */
#include <ft2build.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/error.h"
#include "platform/report/font.h"
#include "platform/report/font_faces.h"
#include "platform/report/pdf_fonts_p.h"
#include "platform/ui/catalogue.h"
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_TRUETYPE_TABLES_H

namespace report {

namespace {

// Marks a character not looked up yet. Zero cannot serve: code 00 of font 0 packs to 0 and is a
// real answer.
constexpr uint32_t kUnknown = 0xffffffffu;
// Codes 00..7F take one byte, 8000..FFFF two. A character of ASCII is its own code, so that the
// pages' texts compress as plain text; the other characters take the bytes ASCII leaves free (the
// controls), then two bytes.
constexpr uint32_t kTwoByteCodes = 0x8000;
constexpr uint32_t kFreeBytes = 33;  // 00..1F and 7F
// How many characters beyond ASCII one font can hold: 33 + 32768 = 32801. After that lookup()
// starts another font on the same face.
constexpr uint32_t kFreeCodes = kFreeBytes + kTwoByteCodes;

// The code of the n-th character beyond ASCII in a font, counted from 0: n = 0 gives 01, n = 32
// gives 0D, n = 33 gives 8000 and n = 32800 gives FFFF. The caller keeps n below kFreeCodes; one
// more would leave the two-byte range.
uint32_t freeCode(uint32_t n) {
    if (n < kFreeBytes) {
        // Line ends last: in a string they take an escape.
        static constexpr unsigned char order[kFreeBytes] = {
            0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0b, 0x0c,
            0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
            0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x7f, 0x00, 0x0a, 0x0d};
        return order[n];
    }
    return kTwoByteCodes + (n - kFreeBytes);
}

// The number of digits tells a CMap reader how long the code is, so it has to agree with the
// codespace ranges of cmapHeader(): 41 is written <41>, not <0041>, and 8003 is written <8003>.
void hexCode(std::string& out, uint32_t code) {
    char buf[8];
    const int n = std::snprintf(buf, sizeof buf, code < 0x80 ? "<%02X>" : "<%04X>", code);
    out.append(buf, static_cast<size_t>(n));
}

// A ToUnicode map holds UTF-16BE, so a character past U+FFFF becomes a surrogate pair. U+1F600
// leaves v = F600, whose upper bits give D83D and lower ten bits DE00: <D83DDE00>.
void utf16Hex(std::string& out, char32_t c) {
    char buf[16];
    int n;
    if (c >= 0x10000) {
        const char32_t v = c - 0x10000;
        n = std::snprintf(buf, sizeof buf, "<%04X%04X>", 0xd800 + (v >> 10), 0xdc00 + (v & 0x3ff));
    } else {
        n = std::snprintf(buf, sizeof buf, "<%04X>", static_cast<unsigned>(c));
    }
    out.append(buf, static_cast<size_t>(n));
}

// Adds one byte of a code to a literal string. Both halves of a two-byte code come through here
// too, since the second may equal a delimiter: 8028 is written as 80, a backslash and 28, and the
// reader drops the backslash before it splits the string into codes.
void appendByte(std::string& out, unsigned char b) {
    switch (b) {
        case '(':
        case ')':
        case '\\':
            out.push_back('\\');
            out.push_back(static_cast<char>(b));
            break;
        case '\r':  // a reader takes a bare CR in a string for an end of line
            out.append("\\r");
            break;
        case '\n':
            out.append("\\n");
            break;
        default:
            out.push_back(static_cast<char>(b));
    }
}

// A PostScript name as a PDF name: anything but regular characters written as #XX.
std::string pdfName(const char* name) {
    std::string out;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // The number sign is in the list because it starts an escape itself. A space in a name
        // comes out as #20; bytes above 7E are escaped one by one, whatever their encoding.
        if (c <= ' ' || c > '~' || std::strchr("()<>[]{}/%#", c)) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "#%02X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out.empty() ? std::string("Font") : out;
}

// The six capitals that mark a subset, from its face and glyphs: the same text gives the same name.
std::string subsetTag(const std::string& name, const std::vector<uint32_t>& glyphs) {
    // An xor-and-multiply hash over the name and the four bytes of each glyph number. writeFont()
    // passes the glyphs sorted and without duplicates, so the order in which the text first used
    // them does not change the tag.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (char c : name) mix(static_cast<unsigned char>(c));
    for (uint32_t g : glyphs)
        for (int s = 0; s < 32; s += 8) mix(static_cast<unsigned char>(g >> s));
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // Takes the hash as a number in base 26, lowest digit first, one capital a digit.
        tag.push_back(static_cast<char>('A' + h % 26));
        h /= 26;
    }
    return tag;
}

// Opens a CMap of either kind: type 2 for the map to Unicode, type 1 for the map from codes to
// CIDs. The two codespace ranges are what lets a reader cut a string into codes: a byte up to 7F
// stands alone, one from 80 takes the next with it. They must change together with freeCode() and
// the test for short codes in show().
void cmapHeader(std::string& out, const char* registry, const char* ordering, int supplement,
                const std::string& name, int type) {
    out.append(
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (");
    out.append(registry);
    out.append(") /Ordering (");
    out.append(ordering);
    out.append(") /Supplement ");
    pdf::integer(out, supplement);
    out.append(" >> def\n/CMapName /");
    out.append(name);
    out.append(" def\n/CMapType ");
    pdf::integer(out, type);
    out.append(" def\n2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n");
}

// Closes what cmapHeader() opened: endcmap for begincmap, then one end for the CMap's dictionary
// and one for the CIDInit procedures.
void cmapFooter(std::string& out) {
    out.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
}

// A subset of a face: its bytes and where each glyph went.
struct Subset {
    std::string program;             // the font file (TrueType) or its CFF table
    std::string file;                // the whole subset font
    std::vector<uint32_t> newGlyph;  // by the glyphs given
};

// Cuts the face down to the given glyphs. On success newGlyph runs parallel to glyphs, entry i
// being the new number of glyphs[i]; on false the contents of out are not to be used.
bool subsetFace(const FontFaces::Face& face, const std::vector<uint32_t>& glyphs, Subset& out) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(face.file.constData());
    if (!blob) return false;
    hb_face_t* source = hb_face_create(blob, static_cast<unsigned>(face.index));
    // The face holds its own reference to the blob, so this one can go at once.
    hb_blob_destroy(blob);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    bool ok = false;
    if (input) {
        hb_set_t* set = hb_subset_input_glyph_set(input);
        for (uint32_t g : glyphs) hb_set_add(set, g);
        // The PDF gives every glyph by its number: no glyph of a substitution or a ligature is
        // needed, and the outline of .notdef draws the box of a character no font has.
        hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (hb_tag_t tag :
             {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
              HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
              HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'), HB_TAG('k', 'e', 'r', 'x'),
              HB_TAG('D', 'S', 'I', 'G')})
            hb_set_add(drop, tag);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
        hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(source, input);
        if (plan) {
            // The map belongs to the plan, so it is copied into newGlyph before the plan is
            // destroyed. A glyph the plan does not hold makes the whole subset fail, as a page
            // would otherwise point at nothing.
            const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan);
            out.newGlyph.clear();
            ok = true;
            for (uint32_t g : glyphs) {
                const hb_codepoint_t n = hb_map_get(map, g);
                if (n == HB_MAP_VALUE_INVALID) ok = false;
                out.newGlyph.push_back(n);
            }
            hb_face_t* subset = ok ? hb_subset_plan_execute_or_fail(plan) : nullptr;
            if (subset) {
                unsigned length = 0;
                hb_blob_t* whole = hb_face_reference_blob(subset);
                const char* data = hb_blob_get_data(whole, &length);
                out.file.assign(data ? data : "", data ? length : 0);
                hb_blob_destroy(whole);
                // A CFF face is embedded as its bare table, the form that CIDFontType0C asks for,
                // while the whole font is kept in file because writeFont() opens it with FreeType.
                // Where the subset has no such table the blob is empty, and the test below turns
                // that into a failure.
                if (face.cff) {
                    hb_blob_t* cff = hb_face_reference_table(subset, HB_TAG('C', 'F', 'F', ' '));
                    data = hb_blob_get_data(cff, &length);
                    out.program.assign(data ? data : "", data ? length : 0);
                    hb_blob_destroy(cff);
                } else {
                    out.program = out.file;
                }
                ok = !out.program.empty();
                hb_face_destroy(subset);
            } else {
                ok = false;
            }
            hb_subset_plan_destroy(plan);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(source);
    return ok;
}

}  // namespace

PdfFonts::PdfFonts(const FontTable* table) : table_(table) {}
PdfFonts::~PdfFonts() = default;

// The cache of a font in the report's table. Fonts whose metrics share one FontFaces object,
// compared by address, share one Style, so a character found for one of them is known to the
// others. The styles are held by pointer, so growing styles_ does not move those that byTableFont_
// points to.
PdfFonts::Style& PdfFonts::style(int font) {
    if (font < static_cast<int>(byTableFont_.size()) && byTableFont_[static_cast<size_t>(font)])
        return *byTableFont_[static_cast<size_t>(font)];
    if (font >= static_cast<int>(byTableFont_.size())) byTableFont_.resize(static_cast<size_t>(font) + 1);
    const FontFaces* faces = &table_->metrics(font).faces();
    Style* found = nullptr;
    for (const auto& s : styles_)
        if (s->faces == faces) found = s.get();
    if (!found) {
        auto s = std::make_unique<Style>();
        s->faces = faces;
        std::fill(std::begin(s->latin), std::end(s->latin), kUnknown);
        found = s.get();
        styles_.push_back(std::move(s));
    }
    byTableFont_[static_cast<size_t>(font)] = found;
    return *found;
}

// Finds or assigns the code of c and returns it packed with its font: font number in the upper 16
// bits, code in the lower 16, so code 41 in font 2 is 00020041. Throws when no face has a glyph to
// offer, rather than dropping the character silently.
uint32_t PdfFonts::lookup(Style& style, char32_t c) {
    // Control characters stand where the layout left a blank.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0)) c = U' ';
    const FontFaces::Glyph g = style.faces->glyph(c);
    if (g.face < 0)
        throw core::Exception(
            DM_TR("report::PdfDevice", "Nenhuma fonte instalada desenha o texto do relatório (fontconfig).")
                .text());
    const FontFaces::Face& face = style.faces->face(g.face);
    // The key is the file and its index, not the style, so two styles that fall back on the same
    // face draw from one embedded font.
    const std::pair<QByteArray, int> key(face.file, face.index);
    auto open = open_.find(key);
    if (open != open_.end()) {
        Embedded& e = *fonts_[static_cast<size_t>(open->second)];
        auto it = e.codes.find(c);
        if (it != e.codes.end()) return static_cast<uint32_t>(open->second) << 16 | e.uses[it->second].code;
    }
    if (open == open_.end() ||
        (c >= 0x80 && fonts_[static_cast<size_t>(open->second)]->freeCodes == kFreeCodes)) {
        // A face drawn for the first time, or whose codes are all given: a font of its own.
        auto e = std::make_unique<Embedded>();
        e->faces = style.faces;
        e->face = g.face;
        fonts_.push_back(std::move(e));
        // From here on the key leads to the new font. The full one stays in fonts_ under its
        // number, since pages already written name it and the style caches still hold its codes.
        open = open_.insert_or_assign(key, static_cast<int>(fonts_.size() - 1)).first;
    }
    Embedded& e = *fonts_[static_cast<size_t>(open->second)];
    const uint32_t code = c < 0x80 ? static_cast<uint32_t>(c) : freeCode(e.freeCodes++);
    // Stores the position in uses, so this has to come before the push_back below.
    e.codes.emplace(c, static_cast<uint32_t>(e.uses.size()));
    // A surrogate alone is no character: it reads back as the replacement character.
    const char32_t stored = c >= 0xd800 && c <= 0xdfff ? U'\ufffd' : c;
    e.uses.push_back({stored, g.index, g.advance, code});
    return static_cast<uint32_t>(open->second) << 16 | code;
}

// Writes text as one or more strings with Tj, and Tf only where the font or size changes. current
// and currentSize carry the last Tf from call to call; a new content stream starts without a font,
// so the caller has to reset them there. With "Aé" in a fresh font 0, A keeps code 41 and é takes
// 01: one Tf for /F0, then one string of two bytes.
void PdfFonts::show(std::string& out, QStringView text, int font, double size, int& current,
                    double& currentSize) {
    if (text.isEmpty()) return;
    Style& st = style(font);
    bool inString = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        uint32_t v;
        if (c < 256) {
            v = st.latin[c];
            if (v == kUnknown) v = st.latin[c] = lookup(st, c);
        } else {
            // A high surrogate with no partner goes on to lookup() as it is; a complete pair is
            // joined and counts as one character.
            char32_t u = c;
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
                u = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                ++i;
            } else if (QChar::isLowSurrogate(c)) {
                continue;  // the layout gave it no width: nothing is drawn
            }
            auto known = st.others.find(u);
            if (known != st.others.end()) {
                v = known->second;
            } else {
                v = lookup(st, u);
                st.others.emplace(u, v);
            }
        }
        const int f = static_cast<int>(v >> 16);
        if (f != current || size != currentSize) {
            // An open string must be shown before Tf, or its codes would be read with the next
            // font.
            out.append(inString ? ")Tj\n/F" : "\n/F");
            inString = false;
            pdf::integer(out, f);
            out.push_back(' ');
            pdf::num(out, size);
            out.append(" Tf\n");
            current = f;
            currentSize = size;
        }
        if (!inString) {
            out.push_back('(');
            inString = true;
        }
        const uint32_t code = v & 0xffff;
        if (code < 0x80) {
            appendByte(out, static_cast<unsigned char>(code));
        } else {
            appendByte(out, static_cast<unsigned char>(code >> 8));
            appendByte(out, static_cast<unsigned char>(code & 0xff));
        }
    }
    if (inString) out.append(")Tj\n");
}

// Writes the objects of one embedded font. font.uses, cids and the CIDToGIDMap are matched by
// position, so uses must not be reordered in here. The program comes from the subset, the name and
// the metrics from the original face.
void PdfFonts::writeFont(pdf::ObjectWriter& w, const Embedded& font, int object, int index) {
    const FontFaces::Face& face = font.faces->face(font.face);
    FT_Face ft = face.ft;
    // Glyph 0 is always included, as CID 0 falls to it. Sorting and removing duplicates is needed
    // by the binary search in newGlyph, which is valid only for glyphs of this list.
    std::vector<uint32_t> glyphs{0};
    for (const Use& u : font.uses) glyphs.push_back(u.glyph);
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    Subset subset;
    if (!subsetFace(face, glyphs, subset))
        throw core::Exception(DM_TR("report::PdfDevice", "Não foi possível incorporar a fonte \"%1\" ao PDF.")
                                  .text()
                                  .arg(QString::fromLocal8Bit(face.file)));
    auto newGlyph = [&](uint32_t g) {
        return subset.newGlyph[static_cast<size_t>(std::lower_bound(glyphs.begin(), glyphs.end(), g) -
                                                   glyphs.begin())];
    };

    // CIDs: in a TrueType font one a character, mapped to its glyph, so that each takes the width
    // the layout gave it (a box may stand in for another face's missing .notdef, with that face's
    // advance); in a CFF font the subset's own CIDs, or its glyph numbers where it has none.
    std::string registry = "Adobe", ordering = "Identity";
    int supplement = 0;
    std::vector<uint32_t> cids;
    cids.reserve(font.uses.size());
    FT_Library library = nullptr;
    FT_Face cffFace = nullptr;
    FT_Bool cidKeyed = 0;
    // Opens the subset rather than the original, because CIDs are asked for by new glyph number.
    // If a step fails, cidKeyed stays 0 and glyph numbers serve as CIDs. The memory face reads
    // subset.file in place, so that string must outlive it.
    if (face.cff && FT_Init_FreeType(&library) == 0 &&
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(subset.file.data()),
                           static_cast<FT_Long>(subset.file.size()), 0, &cffFace) == 0 &&
        FT_Get_CID_Is_Internally_CID_Keyed(cffFace, &cidKeyed) == 0 && cidKeyed) {
        const char *r = nullptr, *o = nullptr;
        FT_Int s = 0;
        if (FT_Get_CID_Registry_Ordering_Supplement(cffFace, &r, &o, &s) == 0 && r && o) {
            // These strings belong to cffFace, so they are copied before it is closed.
            registry = r;
            ordering = o;
            supplement = s;
        }
    }
    std::string cidToGid;
    if (!face.cff) cidToGid.assign(2, '\0');  // CID 0: .notdef
    for (const Use& u : font.uses) {
        const uint32_t g = newGlyph(u.glyph);
        FT_UInt cid = g;
        if (!face.cff) {
            // CIDs count from 1 in the order of uses, and the map holds two bytes a CID, high byte
            // first. If the third character's glyph becomes 300 (012C), it has CID 3 and bytes 6
            // and 7 of the map are 01 2C.
            cid = static_cast<FT_UInt>(cids.size() + 1);
            cidToGid.push_back(static_cast<char>(g >> 8));
            cidToGid.push_back(static_cast<char>(g & 0xff));
        } else if (cidKeyed && FT_Get_CID_From_Glyph_Index(cffFace, g, &cid) != 0) {
            cid = g;
        }
        cids.push_back(cid);
    }
    if (cffFace) FT_Done_Face(cffFace);
    if (library) FT_Done_FreeType(library);

    const char* psName = FT_Get_Postscript_Name(ft);
    const std::string base = pdfName(psName ? psName : "Font");
    const std::string name = subsetTag(base, glyphs) + "+" + base;
    // Font units to thousandths of an em, the unit of the descriptor: with 2048 units an em, an
    // ascender of 1900 becomes 928.
    const double k = 1000.0 / ft->units_per_EM;
    // The numbers are reserved first because the dictionaries refer to one another before their
    // targets are written. A CFF font has no CIDToGIDMap, so no number is taken for it.
    const int type0 = object, cidFont = w.reserve(), descriptor = w.reserve(), program = w.reserve(),
              toUnicode = w.reserve(), encoding = w.reserve(), cidMap = face.cff ? 0 : w.reserve();
    std::string rosDict = "<< /Registry (" + registry + ") /Ordering (" + ordering + ") /Supplement " +
                          std::to_string(supplement) + " >>";
    // The index keeps the names apart when two fonts on one face end up with the same tag.
    const std::string cmapName = "DM-" + name.substr(0, 6) + "-" + std::to_string(index);

    std::string body = "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding ";
    pdf::integer(body, encoding);
    body.append(" 0 R /DescendantFonts [");
    pdf::integer(body, cidFont);
    body.append(" 0 R] /ToUnicode ");
    pdf::integer(body, toUnicode);
    body.append(" 0 R >>\n");
    w.object(type0, body);

    // Widths by CID, consecutive CIDs in one array.
    std::vector<std::pair<uint32_t, float>> widths;
    // The sort below works on this copy, so cids keeps its match with font.uses for the CMaps.
    for (size_t i = 0; i < cids.size(); ++i) widths.emplace_back(cids[i], font.uses[i].advance);
    std::sort(widths.begin(), widths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    body = "<< /Type /Font /Subtype /";
    body.append(face.cff ? "CIDFontType0" : "CIDFontType2");
    body.append(" /BaseFont /" + name + " /CIDSystemInfo " + rosDict + " /FontDescriptor ");
    pdf::integer(body, descriptor);
    body.append(" 0 R /DW 1000 /W [");
    for (size_t i = 0; i < widths.size(); ++i) {
        // In a CFF font, characters that share a glyph share a CID, which may have only one width.
        // CIDs 3, 4, 4, 9 give "3 [a b]" and "9 [c]": the second 4 is skipped, and 9 starts a new
        // array because it does not follow 4.
        if (i > 0 && widths[i].first == widths[i - 1].first) continue;
        if (i == 0 || widths[i].first != widths[i - 1].first + 1) {
            if (i > 0) body.append("]");
            body.push_back('\n');
            pdf::integer(body, widths[i].first);
            body.append(" [");
        } else {
            body.push_back(' ');
        }
        // The advance is a fraction of the em: 0.5 is written as 500.
        pdf::num(body, widths[i].second * 1000.0);
    }
    if (!widths.empty()) body.append("]");
    body.append("]");
    if (!face.cff) {
        body.append(" /CIDToGIDMap ");
        pdf::integer(body, cidMap);
        body.append(" 0 R");
    }
    body.append(" >>\n");
    w.object(cidFont, body);

    // FreeType returns null for a table the face lacks, so each value read from these two has a
    // fallback.
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    const double weight = os2 ? os2->usWeightClass : (ft->style_flags & FT_STYLE_FLAG_BOLD ? 700 : 400);
    const bool italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    int flags = 4;  // symbolic: the glyphs are outside the standard Latin set's names
    if (FT_IS_FIXED_WIDTH(ft)) flags |= 1;
    if (italic) flags |= 64;
    body = "<< /Type /FontDescriptor /FontName /" + name + " /Flags ";
    pdf::integer(body, flags);
    body.append(" /FontBBox [");
    for (FT_Pos v : {ft->bbox.xMin, ft->bbox.yMin, ft->bbox.xMax, ft->bbox.yMax}) {
        pdf::integer(body, std::lround(v * k));
        body.push_back(' ');
    }
    // The blank after the last number becomes the closing bracket.
    body.back() = ']';
    body.append(" /ItalicAngle ");
    // The angle is stored as 16.16 fixed point: -786432 is -12 degrees.
    pdf::num(body, post ? post->italicAngle / 65536.0 : 0);
    body.append(" /Ascent ");
    pdf::integer(body, std::lround(ft->ascender * k));
    body.append(" /Descent ");
    pdf::integer(body, std::lround(ft->descender * k));
    body.append(" /CapHeight ");
    // The cap height exists only from version 2 of the OS/2 table; before that the ascender stands
    // in.
    pdf::integer(body, std::lround((os2 && os2->version >= 2 ? os2->sCapHeight : ft->ascender) * k));
    body.append(" /StemV ");
    // An estimate of the stem width from the weight: 400 gives 88 and 700 gives 166.
    pdf::integer(body, std::lround(50 + (weight / 65) * (weight / 65)));
    body.append(face.cff ? " /FontFile3 " : " /FontFile2 ");
    pdf::integer(body, program);
    body.append(" 0 R >>\n");
    w.object(descriptor, body);

    if (!face.cff) w.stream(cidMap, cidToGid, "");
    w.stream(program, subset.program,
             face.cff ? std::string(" /Subtype /CIDFontType0C")
                      : " /Length1 " + std::to_string(subset.program.size()));

    std::string cmap;
    cmapHeader(cmap, "Adobe", "UCS", 0, "Adobe-Identity-UCS", 2);
    // A bfchar block may hold at most 100 entries, so 250 characters go out as 100, 100 and 50.
    // The map is keyed by code, not by CID, so two characters drawn with the same glyph still read
    // back as themselves.
    for (size_t i = 0; i < font.uses.size(); i += 100) {
        const size_t end = std::min(font.uses.size(), i + 100);
        pdf::integer(cmap, static_cast<long long>(end - i));
        cmap.append(" beginbfchar\n");
        for (size_t j = i; j < end; ++j) {
            hexCode(cmap, font.uses[j].code);
            cmap.push_back(' ');
            utf16Hex(cmap, font.uses[j].unicode);
            cmap.push_back('\n');
        }
        cmap.append("endbfchar\n");
    }
    cmapFooter(cmap);
    w.stream(toUnicode, cmap, "");

    cmap.clear();
    // The Encoding: it takes each code to its CID. Registry, ordering and supplement must be those
    // of the CIDFont, or the two do not belong together; hence the same values here and in
    // rosDict.
    cmapHeader(cmap, registry.c_str(), ordering.c_str(), supplement, cmapName, 1);
    for (size_t i = 0; i < cids.size(); i += 100) {
        const size_t end = std::min(cids.size(), i + 100);
        pdf::integer(cmap, static_cast<long long>(end - i));
        cmap.append(" begincidchar\n");
        for (size_t j = i; j < end; ++j) {
            hexCode(cmap, font.uses[j].code);
            cmap.push_back(' ');
            pdf::integer(cmap, cids[j]);
            cmap.push_back('\n');
        }
        cmap.append("endcidchar\n");
    }
    cmapFooter(cmap);
    w.stream(encoding, cmap, " /Type /CMap /CMapName /" + cmapName + " /CIDSystemInfo " + rosDict);
}

// Writes the fonts and then the dictionary that names them, under the number given in resources,
// which pages can refer to before it exists. The name /F and position in fonts_ is the one show()
// put in the pages, so fonts_ must keep its order. With no text drawn the dictionary is empty.
void PdfFonts::write(pdf::ObjectWriter& w, int resources) {
    std::vector<int> objects;
    for (size_t i = 0; i < fonts_.size(); ++i) {
        objects.push_back(w.reserve());
        writeFont(w, *fonts_[i], objects.back(), static_cast<int>(i));
    }
    std::string body = "<<";
    for (size_t i = 0; i < objects.size(); ++i) {
        body.append(" /F");
        pdf::integer(body, static_cast<long long>(i));
        body.push_back(' ');
        pdf::integer(body, objects[i]);
        body.append(" 0 R");
    }
    body.append(" >>\n");
    w.object(resources, body);
}

}  // namespace report
