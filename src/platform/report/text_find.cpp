#include "platform/report/text_find.h"

#include <array>

#include "platform/report/page.h"

namespace report {

namespace {

// The folded forms of the characters a statement mostly holds (Latin, with the accented letters
// of Portuguese and Spanish), worked out once: [0] lower case without accents, [1] without
// accents, [2] lower case.
constexpr char16_t kTableSize = 0x250;
using Table = std::array<char16_t, kTableSize>;

char16_t withoutAccent(char16_t c) {
    const QChar ch(c);
    if (ch.decompositionTag() != QChar::Canonical) return c;
    const QString d = ch.decomposition();
    return d.isEmpty() ? c : d.at(0).unicode();
}

char16_t fold(char16_t c, bool lower, bool strip) {
    if (QChar::isSurrogate(c)) return c;
    if (strip) c = withoutAccent(c);
    if (lower) c = QChar::toLower(c);
    return c;
}

const std::array<Table, 3>& tables() {
    static const std::array<Table, 3> t = [] {
        std::array<Table, 3> out{};
        for (char16_t c = 0; c < kTableSize; ++c) {
            out[0][c] = fold(c, true, true);
            out[1][c] = fold(c, false, true);
            out[2][c] = fold(c, true, false);
        }
        return out;
    }();
    return t;
}

}  // namespace

void foldForFind(QStringView text, const FindOptions& options, QString& out) {
    out.resize(text.size());
    if (options.matchCase && options.matchAccents) {
        std::copy(text.begin(), text.end(), out.begin());
        return;
    }
    const bool lower = !options.matchCase, strip = !options.matchAccents;
    const Table& table = tables()[lower && strip ? 0 : strip ? 1 : 2];
    const char16_t* in = text.utf16();
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = in[i];
        o[i] = c < kTableSize ? table[c] : fold(c, lower, strip);
    }
}

TextFinder::TextFinder(const QString& text, const FindOptions& options) : options_(options) {
    foldForFind(text, options, needle_);
}

bool TextFinder::findInPage(const Page& page, int item, int start, bool backward, FindHit& hit) {
    if (needle_.isEmpty()) return false;
    foldForFind(page.text, options_, folded_);
    const QStringView pool(folded_);
    const int count = static_cast<int>(page.items.size());
    auto runAt = [&](int i) {
        const Item& it = page.items[static_cast<size_t>(i)];
        return pool.mid(it.text, it.length);
    };
    auto found = [&](int i, qsizetype at) {
        hit.item = i;
        hit.start = static_cast<int>(at);
        hit.length = static_cast<int>(needle_.size());
        return true;
    };
    if (!backward) {
        for (int i = item < 0 ? 0 : item; i < count; ++i) {
            if (page.items[static_cast<size_t>(i)].kind != ItemKind::Text) continue;
            const qsizetype from = i == item ? start : 0;
            const qsizetype at = runAt(i).indexOf(needle_, from);
            if (at >= 0) return found(i, at);
        }
        return false;
    }
    for (int i = item < 0 ? count - 1 : item; i >= 0; --i) {
        if (page.items[static_cast<size_t>(i)].kind != ItemKind::Text) continue;
        const QStringView run = runAt(i);
        qsizetype at = -1;
        if (i != item || item < 0)
            at = run.lastIndexOf(needle_);
        else if (start > 0)
            at = run.lastIndexOf(needle_, start - 1);
        if (at >= 0) return found(i, at);
    }
    return false;
}

}  // namespace report
