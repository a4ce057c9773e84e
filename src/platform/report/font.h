#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

class QFont;

namespace report {

// Millimetres in a typographic point.
inline constexpr double kMmPerPoint = 25.4 / 72.0;

class FontFaces;

// A font as a layout names it: family and point size. "Arial" resolves to an installed
// metric-compatible family (Liberation Sans) when Arial itself is not there.
struct Font {
    QString family = QStringLiteral("Arial");
    double size = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font& a, const Font& b) {
        return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.family.compare(b.family, Qt::CaseInsensitive) == 0;
    }
};

// The installed family that stands for a layout's family name.
QString resolveFamily(const QString& family);
// A QFont for the layout font at the given pixel size (no hinting, no kerning: the advances match
// the measurement below at any size).
QFont toQFont(const Font& font, double pixelSize);

// Text measurement of one font in millimetres. Advances are taken once, at a fixed resolution,
// and cached per character, so layouts never depend on the screen and measuring is cheap. Beyond
// Latin-1 a character measures as the glyph the PDF draws for it (the font's own or a fallback's).
class FontMetrics {
  public:
    // faces: the font files of the font's style, shared by its sizes; its own when null.
    explicit FontMetrics(const Font& font, std::shared_ptr<const FontFaces> faces = nullptr);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;
    double width(QStringView text) const;
    double charWidth(char16_t c) const;
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double lineHeight() const { return ascent_ + descent_; }

    // Splits text into lines no wider than width (at blanks; a word wider than the line is cut),
    // honouring line breaks; each line as (start, length) into text. With maxLines above 0 it stops
    // after that many lines and tells whether text other than blanks was left over.
    bool wrap(QStringView text, double width, std::vector<std::pair<int, int>>& lines,
              int maxLines = 0) const;
    // How much of the start of a line fits width with an ellipsis after it (the blanks before the
    // ellipsis left out).
    int elide(QStringView line, double width) const;

    const FontFaces& faces() const { return *faces_; }

  private:
    double slowWidth(char16_t c) const;
    double glyphWidth(char32_t c) const;
    Font font_;
    float latin_[256];
    mutable std::vector<std::pair<char16_t, float>> other_;
    double ascent_ = 0;
    double descent_ = 0;
    std::shared_ptr<const FontFaces> faces_;
};

// The fonts of one report, interned: page items name a font by its index here.
class FontTable {
  public:
    FontTable();
    ~FontTable();
    int intern(const Font& font);
    int count() const { return static_cast<int>(fonts_.size()); }
    const Font& font(int index) const { return fonts_[index]->font; }
    const FontMetrics& metrics(int index) const { return *fonts_[index]->metrics; }

  private:
    struct Entry {
        Font font;
        std::shared_ptr<const FontFaces> faces;
        std::unique_ptr<FontMetrics> metrics;
    };
    std::vector<std::unique_ptr<Entry>> fonts_;
};

}  // namespace report
