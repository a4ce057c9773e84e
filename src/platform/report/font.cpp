#include "platform/report/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include "platform/report/font_faces.h"

namespace report {

namespace {

// Advances are measured on a font this many pixels high, where hinting no longer rounds them.
constexpr double kMeasurePixels = 1000.0;

}  // namespace

QString resolveFamily(const QString& family) {
    static QHash<QString, QString> cache;
    const QString key = family.toLower();
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QString result = family;
    if (!QFontDatabase::hasFamily(family)) {
        static const struct {
            const char* name;
            const char* substitute;
        } table[] = {
            {"arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
            {"ms sans serif", "Liberation Sans"}, {"tahoma", "Liberation Sans"},
            {"verdana", "Liberation Sans"},       {"times new roman", "Liberation Serif"},
            {"times", "Liberation Serif"},        {"courier new", "Liberation Mono"},
            {"courier", "Liberation Mono"},
        };
        for (const auto& e : table) {
            if (key == QLatin1String(e.name) && QFontDatabase::hasFamily(QLatin1String(e.substitute))) {
                result = QLatin1String(e.substitute);
                break;
            }
        }
    }
    cache.insert(key, result);
    return result;
}

QFont toQFont(const Font& font, double pixelSize) {
    // A copy of its own: Qt's font cache keeps the family name for the life of the process, beyond
    // the module's unload, and a layout's literal text would go with the module's code.
    const QString family = resolveFamily(font.family);
    QFont f(QString(family.constData(), family.size()));
    f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

FontMetrics::FontMetrics(const Font& font, std::shared_ptr<const FontFaces> faces)
    : font_(font), faces_(faces ? std::move(faces) : std::make_shared<const FontFaces>(font)) {
    const QFontMetricsF fm(toQFont(font, kMeasurePixels));
    const double scale = font.size * kMmPerPoint / kMeasurePixels;
    for (int c = 0; c < 256; ++c) {
        latin_[c] = (c < 32) ? 0.0f : static_cast<float>(fm.horizontalAdvance(QChar(c)) * scale);
    }
    ascent_ = fm.ascent() * scale;
    descent_ = fm.descent() * scale;
}

FontMetrics::~FontMetrics() = default;

double FontMetrics::slowWidth(char16_t c) const {
    for (const auto& e : other_)
        if (e.first == c) return e.second;
    // A surrogate pair measures as one character in width(); alone, its first half stands for a box
    // and its second for nothing.
    const float w = QChar::isLowSurrogate(c) ? 0.0f : static_cast<float>(glyphWidth(c));
    other_.emplace_back(c, w);
    return w;
}

double FontMetrics::glyphWidth(char32_t c) const {
    return faces_->glyph(c).advance * font_.size * kMmPerPoint;
}

double FontMetrics::charWidth(char16_t c) const {
    return c < 256 ? latin_[c] : slowWidth(c);
}

double FontMetrics::width(QStringView text) const {
    float w = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 256) {
            w += latin_[c];
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            w += static_cast<float>(glyphWidth(QChar::surrogateToUcs4(c, text[i + 1].unicode())));
            ++i;
        } else {
            w += static_cast<float>(slowWidth(c));
        }
    }
    return w;
}

bool FontMetrics::wrap(QStringView text, double width, std::vector<std::pair<int, int>>& lines,
                       int maxLines) const {
    lines.clear();
    const int n = static_cast<int>(text.size());
    const size_t limit = maxLines > 0 ? static_cast<size_t>(maxLines) : SIZE_MAX;
    bool more = false;
    int lineStart = 0;
    while (lineStart <= n) {
        // Find the end of this paragraph.
        int paraEnd = lineStart;
        while (paraEnd < n && text[paraEnd] != u'\n') ++paraEnd;
        int pos = lineStart;
        if (lines.size() == limit) {
            // A long text read only for its first lines is not measured to its end.
            for (int i = pos; i < n && !more; ++i) more = !text[i].isSpace();
            break;
        }
        if (pos == paraEnd) lines.emplace_back(pos, 0);
        while (pos < paraEnd) {
            if (lines.size() == limit) break;
            double w = 0;
            int lastBreak = -1;
            int i = pos;
            for (; i < paraEnd; ++i) {
                const double cw = charWidth(text[i].unicode());
                if (text[i] == u' ') lastBreak = i;
                if (w + cw > width + 1e-6 && i > pos) break;
                w += cw;
            }
            int end = i;
            int next = i;
            if (i < paraEnd && lastBreak > pos) {
                end = lastBreak;
                next = lastBreak + 1;
            }
            // Trailing blanks do not count on a line.
            int e = end;
            while (e > pos && text[e - 1] == u' ') --e;
            lines.emplace_back(pos, e - pos);
            pos = next;
            // A continuation line does not start with the blanks it was broken at.
            while (pos < paraEnd && text[pos] == u' ') ++pos;
        }
        if (pos < paraEnd) {
            for (int i = pos; i < n && !more; ++i) more = !text[i].isSpace();
            break;
        }
        if (paraEnd >= n) break;
        lineStart = paraEnd + 1;
    }
    for (auto& l : lines) {
        // Drop a carriage return left at the end of a line.
        if (l.second > 0 && text[l.first + l.second - 1] == u'\r') --l.second;
    }
    return more;
}

int FontMetrics::elide(QStringView line, double width) const {
    const double room = width - charWidth(u'\u2026');
    int len = 0;
    double w = 0;
    for (; len < line.size(); ++len) {
        const double cw = charWidth(line[len].unicode());
        if (w + cw > room + 1e-6) break;
        w += cw;
    }
    while (len > 0 && line[len - 1].isSpace()) --len;
    return len;
}

FontTable::FontTable() = default;
FontTable::~FontTable() = default;

int FontTable::intern(const Font& font) {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i]->font == font) return static_cast<int>(i);
    // The sizes of one style share its font files.
    std::shared_ptr<const FontFaces> faces;
    for (const auto& other : fonts_)
        if (other->faces->sameStyle(font)) faces = other->faces;
    auto e = std::make_unique<Entry>();
    e->font = font;
    e->faces = faces ? faces : std::make_shared<const FontFaces>(font);
    e->metrics = std::make_unique<FontMetrics>(font, e->faces);
    fonts_.push_back(std::move(e));
    return static_cast<int>(fonts_.size() - 1);
}

}  // namespace report
