/*
 * Writes a report as a PDF file, page by page, through a buffer that goes to the file in chunks.
 * begin() opens the file; addPage() turns a page's items into drawing operators and leaves them
 * pending while a worker thread compresses them; the next addPage() or end() writes them out. Page
 * totals, fonts, page tree, bookmarks and the cross-reference table need the whole document and
 * follow in end(). Objects refer to each other by number, so a number can be used before its
 * object is written, as long as the object's offset is recorded by the time the table is.
 */
#include "platform/report/pdf_device.h"

#include <QByteArray>
#include <QDateTime>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/file_publish.h"
#include "platform/report/deflate_p.h"
#include "platform/report/font.h"
#include "platform/report/outline.h"
#include "platform/report/page.h"
#include "platform/report/pdf_fonts_p.h"
#include "platform/report/pdf_syntax_p.h"

namespace report {

namespace {

// PDF measures in points of 1/72 inch: a page 297 mm high is 297 * 72 / 25.4 = 841.89 points.
constexpr double kPtPerMm = 72.0 / 25.4;

using pdf::integer;
using pdf::num;

// Appends the operator that sets the stroke or fill colour. Equal components take the shorter grey
// form, so 0xff000000 becomes one operand of 0 instead of three. The alpha byte is not read here;
// the caller for boxes tests it beforehand to decide whether to fill at all.
void color(std::string& out, uint32_t argbValue, bool stroke) {
    const int r = (argbValue >> 16) & 0xff, g = (argbValue >> 8) & 0xff, b = argbValue & 0xff;
    if (r == g && g == b) {
        num(out, r / 255.0);
        out.append(stroke ? " G\n" : " g\n");
    } else {
        num(out, r / 255.0);
        out.push_back(' ');
        num(out, g / 255.0);
        out.push_back(' ');
        num(out, b / 255.0);
        out.append(stroke ? " RG\n" : " rg\n");
    }
}

// Compresses a page's contents on a thread of its own while the next page is filled: the zlib
// work of a long report then costs no time of its own where a second processor is free. One page
// at a time; the thread lives from the first page to the end of the document.
class PagePacker {
  public:
    PagePacker() = default;
    // The running thread holds this object's address, so the object must not be copied.
    PagePacker(const PagePacker&) = delete;
    PagePacker& operator=(const PagePacker&) = delete;
    ~PagePacker() { stop(); }

    // Starts compressing raw into packed, ok telling whether zlib succeeded once wait() returns;
    // false when no thread could be had.
    bool start(const std::string& raw, std::string& packed, int level, bool& ok) {
        // The thread is created with the first job and reused after that. Only the addresses of
        // raw, packed and ok are kept: the three must stay alive, and the caller must leave them
        // alone, until wait() returns.
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread(&PagePacker::run, this);
            } catch (const std::system_error&) {
                return false;
            }
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        raw_ = &raw;
        packed_ = &packed;
        ok_ = &ok;
        level_ = level;
        job_ = true;
        cv_.notify_all();
        return true;
    }
    // Returns at once when no job is set, which is also the case after a start() that returned
    // false. A caller can therefore wait without knowing which way its page was compressed.
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return !job_; });
    }
    // Waits for the page in hand and ends the thread.
    void stop() {
        // Without a thread there is nothing to end, so a second call, such as the destructor's
        // after end(), does nothing.
        if (!thread_.joinable()) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
            cv_.notify_all();
        }
        thread_.join();
        // Cleared after the join, so that a later start() can bring up a new thread that doesn't
        // quit at once.
        quit_ = false;
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return job_ || quit_; });
            // The job is tested rather than quit_: when both are set, the job is still done, and
            // the thread leaves on the next round.
            if (!job_) return;
            // Compression runs without the lock, so that the other thread isn't held up in start()
            // or stop() meanwhile. The job's fields can be read unlocked because they stay as they
            // are while job_ is set.
            lock.unlock();
            deflater_.setLevel(level_);
            // Nothing may leave the thread: a page that cannot be compressed is stored as it is.
            bool ok = false;
            try {
                ok = deflater_.compress(raw_->data(), raw_->size(), *packed_);
            } catch (...) {
                ok = false;
            }
            // The result and the end of the job are set under the same lock, so whoever returns
            // from wait() sees the final ok and the finished bytes.
            lock.lock();
            *ok_ = ok;
            job_ = false;
            cv_.notify_all();
        }
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    const std::string* raw_ = nullptr;
    std::string* packed_ = nullptr;
    bool* ok_ = nullptr;
    int level_ = 6;
    // Set by start() and cleared by run(): while it is true, the buffers of the job belong to the
    // thread.
    bool job_ = false;
    bool quit_ = false;
    Deflater deflater_;
};

}  // namespace

// The state of the document being written. A position in the file is offset plus the size of buf,
// a sum that flush() leaves unchanged, so flushing between two appends does no harm to recorded
// offsets. A new object must not begin inside another one, which is why a page's dictionary and
// contents are gathered in strings of their own while images go straight to buf.
struct PdfDevice::Impl {
    QString fileName;
    int level = 6;
    std::optional<core::PendingFile> file;  // while a document is being written
    std::string buf;                        // bytes not yet handed to the file
    qint64 offset = 0;
    std::vector<qint64> offsets{0};  // by object number; 0 is the free entry
    // In page order: the page tree lists its pages from here, and a bookmark to page 3 takes
    // element 2.
    std::vector<int> pageObjects;
    DocumentInfo info;
    double pageHeightPt = 0;
    std::string content;
    std::unordered_map<qint64, int> imageObjects;  // image cache key -> object
    // Page totals, written after the last page: which object draws which template on which page.
    struct TotalSpec {
        Item item;
        QString text;
    };
    // One placeholder drawn on one page: the object reserved for it, the page's number and the
    // index of its template in totalSpecs.
    struct Total {
        int object;
        int page;
        int totalForm;
    };
    std::vector<TotalSpec> totalSpecs;
    std::vector<Total> totals;
    Deflater deflater;
    std::string packed;
    // The last page added: written once its contents are compressed, before anything else.
    struct PendingPage {
        bool active = false;
        // packing says that compression was asked for, packed whether it succeeded. The contents
        // go out compressed only if both hold, since packed may still carry the result of an
        // earlier page.
        bool packing = false;
        bool packed = false;
        int contentObj = 0;
        int pageObj = 0;
        std::string raw;
        std::string compressed;
        std::string dictionary;
    } pending;
    PagePacker packer;  // after pending: it stops before the page it works on goes
    std::unique_ptr<PdfFonts> fonts;

    static constexpr int kCatalog = 1, kPages = 2, kFonts = 3;

    // Gives out the next object number, with -1 as its offset until beginObject() fills it in.
    // Each number handed out needs its object written before the cross-reference table, which
    // lists them all.
    int reserve() {
        offsets.push_back(-1);
        return static_cast<int>(offsets.size() - 1);
    }
    void flush() {
        if (buf.empty()) return;
        file->write(buf.data(), static_cast<qint64>(buf.size()));
        offset += static_cast<qint64>(buf.size());
        buf.clear();
    }
    // Hands the bytes to the file once enough have gathered.
    void sync() {
        // The limit is 262,144 bytes. Callers come here between objects, so the buffer can exceed
        // it by the size of the last object.
        if (buf.size() >= (1u << 18)) flush();
    }
    // Must be called right before the object's first byte is appended, as the offset recorded is
    // where the buffer ends now.
    void beginObject(int n) {
        offsets[n] = offset + static_cast<qint64>(buf.size());
        integer(buf, n);
        buf.append(" 0 obj\n");
    }
    void endObject() { buf.append("endobj\n"); }
    // At 64 bytes or fewer, data is stored plain: the filter's entry and zlib's own framing would
    // eat up the gain.
    bool worthCompressing(const std::string& data) const { return level > 0 && data.size() > 64; }
    // Compresses on the calling thread at the current level. If zlib fails, the data is written as
    // it is and without the filter entry, so the stream stays readable.
    void writeStream(int n, const std::string& data, const char* extraDict) {
        const bool flate = worthCompressing(data) &&
                           (deflater.setLevel(level), deflater.compress(data.data(), data.size(), packed));
        writeStreamBytes(n, flate ? packed : data, flate, extraDict);
    }
    // extraDict is appended right after the other entries, so it has to begin with a space. The
    // length covers the stored bytes alone; the line break before endstream is not part of it.
    void writeStreamBytes(int n, const std::string& stored, bool flate, const char* extraDict) {
        const char* bytes = stored.data();
        const size_t size = stored.size();
        beginObject(n);
        buf.append("<< /Length ");
        integer(buf, static_cast<long long>(size));
        if (flate) buf.append(" /Filter /FlateDecode");
        if (extraDict) buf.append(extraDict);
        buf.append(" >>\nstream\n");
        buf.append(bytes, size);
        buf.append("\nendstream\n");
        endObject();
    }
    // Writes the page left by the last addPage(), waiting for the worker if need be. It has to run
    // before the pending buffers are reused and before other objects of the next page are written.
    // Contents and page dictionary are written as two objects, and the page then takes its place
    // in pageObjects. With no page pending it does nothing.
    void finishPendingPage() {
        PendingPage& p = pending;
        if (!p.active) return;
        p.active = false;
        if (p.packing) packer.wait();
        const bool flate = p.packing && p.packed;
        writeStreamBytes(p.contentObj, flate ? p.compressed : p.raw, flate, nullptr);
        beginObject(p.pageObj);
        buf.append(p.dictionary);
        endObject();
        pageObjects.push_back(p.pageObj);
        sync();
    }
    int imageObject(const QImage& image);
    void drawText(std::string& out, double x, double baseline, QStringView text, int font, uint32_t argbValue,
                  int& curFont, double& curSize, uint32_t& curFill, bool& inText, double& lx, double& ly,
                  double scale = 1);
    void writeOutline(int root);
    void writeInfo(int object);
};

// Returns the object of an image and writes it on first use. The cache key is the same for copies
// of a QImage that share their data, so a logo repeated on many pages is stored once.
int PdfDevice::Impl::imageObject(const QImage& image) {
    auto it = imageObjects.find(image.cacheKey());
    if (it != imageObjects.end()) return it->second;
    QImage rgb = image;
    // The image is written as plain RGB with no mask, so transparency is blended onto white here.
    if (rgb.hasAlphaChannel()) {
        QImage flat(rgb.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        QImage src = rgb.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < src.height(); ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            uchar* d = flat.scanLine(y);
            for (int x = 0; x < src.width(); ++x) {
                const int a = qAlpha(s[x]);
                // A component of 100 at alpha 128 gives (100 * 128 + 255 * 127) / 255 = 177; alpha
                // 0 gives 255, plain white.
                d[3 * x] = static_cast<uchar>((qRed(s[x]) * a + 255 * (255 - a)) / 255);
                d[3 * x + 1] = static_cast<uchar>((qGreen(s[x]) * a + 255 * (255 - a)) / 255);
                d[3 * x + 2] = static_cast<uchar>((qBlue(s[x]) * a + 255 * (255 - a)) / 255);
            }
        }
        rgb = flat;
    } else {
        rgb = rgb.convertToFormat(QImage::Format_RGB888);
    }
    std::string data;
    data.reserve(static_cast<size_t>(rgb.width()) * rgb.height() * 3);
    // Copied row by row, because QImage pads its rows to four bytes: at a width of 5 a row has 15
    // bytes of pixels but takes 16, and PDF expects no padding.
    for (int y = 0; y < rgb.height(); ++y)
        data.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                    static_cast<size_t>(rgb.width()) * 3);
    const int n = reserve();
    std::string dict = " /Type /XObject /Subtype /Image /Width " + std::to_string(rgb.width()) + " /Height " +
                       std::to_string(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    const int saved = level;
    if (level == 0) level = 6;  // images are always worth compressing
    writeStream(n, data, dict.c_str());
    level = saved;
    sync();
    // Filed under the key of the image passed in, since the converted copy has a key of its own.
    imageObjects.emplace(image.cacheKey(), n);
    return n;
}

// Appends one text at a baseline given in millimetres from the top. The reference parameters carry
// the state of the content stream from one text to the next, so that the text object is opened and
// the colour set only when needed. The caller closes the text object, and must start from fresh
// values for each new stream.
void PdfDevice::Impl::drawText(std::string& out, double x, double baseline, QStringView text, int font,
                               uint32_t argbValue, int& curFont, double& curSize, uint32_t& curFill,
                               bool& inText, double& lx, double& ly, double scale) {
    if (!inText) {
        out.append("BT\n");
        inText = true;
        // BT puts the line start back at the origin, so the position remembered goes back with it.
        lx = ly = 0;
    }
    if (argbValue != curFill) {
        color(out, argbValue, false);
        curFill = argbValue;
    }
    const double px = x * kPtPerMm;
    const double py = pageHeightPt - baseline * kPtPerMm;
    // Positions are relative to the previous line start; rounding is carried, not accumulated.
    const double rx = std::round(px * 100) / 100, ry = std::round(py * 100) / 100;
    // Both ends are rounded to hundredths before subtracting: after 10.004 (kept as 10.00), a text
    // at 20.008 moves by 10.01 and lands on 20.01. Rounding the moves themselves would let the
    // errors add up along the page.
    num(out, rx - lx);
    out.push_back(' ');
    num(out, ry - ly);
    out.append(" Td");
    lx = rx;
    ly = ry;
    fonts->show(out, text, font, info.fonts->font(font).size * scale, curFont, curSize);
}

namespace {

// A text string of the document's structure (titles, information) in UTF-16 with its byte-order
// mark, so that any character survives.
void textString(std::string& out, QStringView text) {
    out.append("<FEFF");
    char hex[8];
    for (QChar c : text) {
        // Written as hexadecimal, a title needs no escaping of brackets or backslashes. A code
        // unit has at most four digits, so "A" gives 0041, and a surrogate pair comes out as two
        // groups.
        std::snprintf(hex, sizeof hex, "%04X", c.unicode());
        out.append(hex, 4);
    }
    out.push_back('>');
}

}  // namespace

// The bookmarks: one item per outline entry, nested as its groups, each opening its page at the
// height where its group begins; all closed but the top level. Written after the pages from the
// record of the filling, so nothing of a page is held for it.
void PdfDevice::Impl::writeOutline(int root) {
    const Outline& outline = *info.outline;
    const int n = outline.size();
    std::vector<int> object(static_cast<size_t>(n));
    // Numbers for all entries come first, since an entry refers to siblings and children that are
    // written after it.
    for (int i = 0; i < n; ++i) object[static_cast<size_t>(i)] = reserve();
    // Children by parent (the root is n): first, last, and each entry's next and previous sibling.
    std::vector<int> first(static_cast<size_t>(n) + 1, -1), last(static_cast<size_t>(n) + 1, -1);
    std::vector<int> next(static_cast<size_t>(n), -1), prev(static_cast<size_t>(n), -1),
        children(static_cast<size_t>(n) + 1, 0);
    // Links the entries in one pass. With the parents -1, 0, 0, -1 (n is 4), the root gets first
    // 0, last 3 and two children; entry 0 gets first 1, last 2 and two children; 0 and 3 are
    // siblings, as are 1 and 2.
    for (int i = 0; i < n; ++i) {
        const int parent = outline.entry(i).parent;
        const size_t p = parent < 0 ? static_cast<size_t>(n) : static_cast<size_t>(parent);
        if (first[p] < 0) first[p] = i;
        if (last[p] >= 0) {
            next[static_cast<size_t>(last[p])] = i;
            prev[static_cast<size_t>(i)] = last[p];
        }
        last[p] = i;
        ++children[p];
    }
    auto ref = [this](int obj) {
        integer(buf, obj);
        buf.append(" 0 R");
    };
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const Outline::Entry& e = outline.entry(i);
        beginObject(object[k]);
        buf.append("<< /Title ");
        textString(buf, outline.title(i));
        buf.append(" /Parent ");
        ref(e.parent < 0 ? root : object[static_cast<size_t>(e.parent)]);
        if (prev[k] >= 0) buf.append(" /Prev "), ref(object[static_cast<size_t>(prev[k])]);
        if (next[k] >= 0) buf.append(" /Next "), ref(object[static_cast<size_t>(next[k])]);
        if (first[k] >= 0) {
            buf.append(" /First ");
            ref(object[static_cast<size_t>(first[k])]);
            buf.append(" /Last ");
            ref(object[static_cast<size_t>(last[k])]);
            // Closed: the negative count of what opening it shows.
            buf.append(" /Count -");
            // Direct children are enough, as they are closed themselves: a group of three that
            // have subgroups of their own gets -3.
            integer(buf, children[k]);
        }
        // Entry pages count from 1. One outside the pages written gets no destination, and its
        // title still appears.
        if (e.page >= 1 && e.page <= static_cast<int>(pageObjects.size())) {
            buf.append(" /Dest [");
            ref(pageObjects[static_cast<size_t>(e.page - 1)]);
            buf.append(" /XYZ 0 ");
            // The destination is measured from the bottom of the page, e.top from its top. The
            // null after it leaves the reader's zoom as it is.
            num(buf, pageHeightPt - e.top * kPtPerMm);
            buf.append(" null]");
        }
        buf.append(" >>\n");
        endObject();
        sync();
    }
    beginObject(root);
    buf.append("<< /Type /Outlines");
    if (n > 0) {
        buf.append(" /First ");
        ref(object[static_cast<size_t>(first[static_cast<size_t>(n)])]);
        buf.append(" /Last ");
        ref(object[static_cast<size_t>(last[static_cast<size_t>(n)])]);
        buf.append(" /Count ");
        integer(buf, children[static_cast<size_t>(n)]);
    }
    buf.append(" >>\n");
    endObject();
}

void PdfDevice::Impl::writeInfo(int object) {
    beginObject(object);
    buf.append("<< /Producer (demonstrativo) /CreationDate (D:");
    // SOURCE_DATE_EPOCH, when set, gives the date (in UTC, so marked Z).
    const QDateTime made = core::documentDateTime();
    buf.append(made.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
    if (made.timeSpec() == Qt::UTC) buf.push_back('Z');
    buf.append(")");
    // A document without a title shows its name instead. Fields that are empty are left out below
    // rather than written as empty strings.
    const QString title = info.title.isEmpty() ? info.name : info.title;
    const std::pair<const char*, const QString*> fields[] = {{" /Title ", &title},
                                                             {" /Subject ", &info.subject},
                                                             {" /Author ", &info.author},
                                                             {" /Creator ", &info.creator}};
    for (const auto& [key, value] : fields) {
        if (value->isEmpty()) continue;
        buf.append(key);
        textString(buf, *value);
    }
    buf.append(" >>\n");
    endObject();
}

PdfDevice::PdfDevice(QString fileName) : d(std::make_unique<Impl>()) {
    d->fileName = std::move(fileName);
}

// Defined here, where Impl is complete, because the unique_ptr needs the full type to delete it.
PdfDevice::~PdfDevice() = default;

// Out of range values are clamped, so 12 becomes 9. At 0 the page contents are stored plain, while
// images and fonts still go out at level 6.
void PdfDevice::setCompressionLevel(int level) {
    d->level = std::clamp(level, 0, 9);
}

// Counts what is still in the buffer too, but not a page that is pending.
qint64 PdfDevice::bytesWritten() const {
    return d->offset + static_cast<qint64>(d->buf.size());
}

void PdfDevice::begin(const DocumentInfo& info) {
    d->info = info;
    d->pageHeightPt = info.pageHeight * kPtPerMm;
    d->fonts = std::make_unique<PdfFonts>(info.fonts);
    d->file.emplace(d->fileName);
    // Fixing these numbers now lets each page name its parent and its font resources long before
    // those objects exist. The first call of reserve() after this returns 4.
    d->offsets.assign(4, -1);  // 1 catalog, 2 page tree, 3 font resources: written at the end
    d->offsets[0] = 0;
    d->buf.reserve(1u << 19);
    d->content.reserve(1u << 16);
    d->buf.append("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

// Turns the items into operators in their order and leaves the page pending; its own two objects
// reach the buffer with the next addPage() or end(). An operator that sets a colour or pen width
// is written only when the value differs from the last one set, so any code that changes them in
// the stream must update the cur variables too.
void PdfDevice::addPage(const Page& page) {
    Impl& m = *d;
    m.finishPendingPage();
    std::string& out = m.content;
    out.clear();
    int curFont = -1;
    double curSize = -1;
    // Black is what a PDF page starts with, so black needs no operator at first. The impossible
    // values for font, size and width make sure that the first use sets them.
    uint32_t curFill = 0xff000000u, curStroke = 0xff000000u;
    double curWidth = -1;
    bool inText = false;
    double lx = 0, ly = 0;
    std::vector<std::pair<int, int>> xobjects;  // (name kind: 0 image / 1 total, object)
    const double H = m.pageHeightPt;
    // Paths and XObjects may not stand inside a text object, so the other kinds of item call this
    // before they draw.
    auto endText = [&] {
        if (inText) {
            out.append("ET\n");
            inText = false;
        }
    };
    for (const Item& it : page.items) {
        switch (it.kind) {
            case ItemKind::Text:
                m.drawText(out, it.tx, it.ty, page.textOf(it), it.font, it.color, curFont, curSize, curFill,
                           inText, lx, ly);
                break;
            case ItemKind::PageTotal: {
                endText();
                int totalForm = -1;
                for (size_t i = 0; i < m.totalSpecs.size(); ++i) {
                    const auto& s = m.totalSpecs[i];
                    // The same template normally comes back on each page, so it is stored once.
                    // The comparison takes the six floats that lie from x on in Item, bit by bit:
                    // a change to the order of its fields changes what counts as equal.
                    if (s.text == page.textOf(it) && std::memcmp(&s.item.x, &it.x, sizeof(float) * 6) == 0 &&
                        s.item.font == it.font && s.item.align == it.align && s.item.color == it.color)
                        totalForm = static_cast<int>(i);
                }
                if (totalForm < 0) {
                    m.totalSpecs.push_back({it, page.textOf(it).toString()});
                    totalForm = static_cast<int>(m.totalSpecs.size() - 1);
                }
                // Each placeholder gets an object of its own, even with a shared template, since
                // its text can depend on the page. The page draws it by name now, and end() writes
                // it once the count is known.
                const int obj = m.reserve();
                m.totals.push_back({obj, page.number, totalForm});
                xobjects.emplace_back(1, obj);
                out.append("/T");
                integer(out, obj);
                out.append(" Do\n");
                break;
            }
            case ItemKind::Line: {
                endText();
                if (it.pen != curWidth) {
                    num(out, it.pen);
                    out.append(" w\n");
                    curWidth = it.pen;
                }
                if (it.color != curStroke) {
                    color(out, it.color, true);
                    curStroke = it.color;
                }
                num(out, it.x * kPtPerMm);
                out.push_back(' ');
                // PDF's y axis runs upwards from the bottom edge, hence the subtraction from the
                // page height.
                num(out, H - it.y * kPtPerMm);
                out.append(" m ");
                num(out, (it.x + it.w) * kPtPerMm);
                out.push_back(' ');
                num(out, H - (it.y + it.h) * kPtPerMm);
                out.append(" l S\n");
                break;
            }
            case ItemKind::Rect:
            case ItemKind::Ellipse: {
                endText();
                const bool fill = (it.fill >> 24) != 0;
                const bool stroke = it.pen > 0;
                if (!fill && !stroke) break;
                // Texts and filled shapes share the fill colour of the stream, and so curFill.
                if (fill && it.fill != curFill) {
                    color(out, it.fill, false);
                    curFill = it.fill;
                }
                if (stroke) {
                    if (it.pen != curWidth) {
                        num(out, it.pen);
                        out.append(" w\n");
                        curWidth = it.pen;
                    }
                    if (it.color != curStroke) {
                        color(out, it.color, true);
                        curStroke = it.color;
                    }
                }
                const double x = it.x * kPtPerMm, w = it.w * kPtPerMm, h = it.h * kPtPerMm;
                // A rectangle is placed by its lower left corner: with a top of 20 mm and a height
                // of 10 mm on a 297 mm page, it lies 267 mm, or 756.85 points, above the bottom.
                const double y = H - (it.y + it.h) * kPtPerMm;
                if (it.kind == ItemKind::Rect) {
                    num(out, x);
                    out.push_back(' ');
                    num(out, y);
                    out.push_back(' ');
                    num(out, w);
                    out.push_back(' ');
                    num(out, h);
                    out.append(" re");
                } else {
                    // Four Bezier quarters.
                    const double k = 0.5523, cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
                    auto pt = [&](double a, double b) {
                        num(out, a);
                        out.push_back(' ');
                        num(out, b);
                        out.push_back(' ');
                    };
                    // Starts at the right end and runs over the top, the left end and the bottom
                    // back to it. The control points lie k times the radius from the axes: 5.523
                    // points for a radius of 10.
                    pt(cx + rx, cy);
                    out.append("m ");
                    pt(cx + rx, cy + k * ry), pt(cx + k * rx, cy + ry), pt(cx, cy + ry);
                    out.append("c ");
                    pt(cx - k * rx, cy + ry), pt(cx - rx, cy + k * ry), pt(cx - rx, cy);
                    out.append("c ");
                    pt(cx - rx, cy - k * ry), pt(cx - k * rx, cy - ry), pt(cx, cy - ry);
                    out.append("c ");
                    pt(cx + k * rx, cy - ry), pt(cx + rx, cy - k * ry), pt(cx + rx, cy);
                    out.append("c h");
                }
                // B fills and outlines in one step, f only fills and S only outlines; the case
                // with neither has left above.
                out.append(fill && stroke ? " B\n" : fill ? " f\n" : " S\n");
                break;
            }
            case ItemKind::Image: {
                endText();
                if (it.text < 0 || it.text >= static_cast<int>(page.images.size())) break;
                const int obj = m.imageObject(page.images[it.text]);
                bool listed = false;
                // An image drawn twice on a page keeps one object, and the resource dictionary
                // must not name it twice. Page totals don't need this test, as their objects are
                // new each time.
                for (const auto& x : xobjects)
                    if (x.second == obj) listed = true;
                if (!listed) xobjects.emplace_back(0, obj);
                // An image fills the unit square, which cm stretches to the item's size and moves
                // to its lower left corner. q and Q confine that matrix to the image, so the items
                // after it are not scaled.
                out.append("q ");
                num(out, it.w * kPtPerMm);
                out.append(" 0 0 ");
                num(out, it.h * kPtPerMm);
                out.push_back(' ');
                num(out, it.x * kPtPerMm);
                out.push_back(' ');
                num(out, H - (it.y + it.h) * kPtPerMm);
                out.append(" cm /I");
                integer(out, obj);
                out.append(" Do Q\n");
                break;
            }
        }
    }
    endText();

    Impl::PendingPage& p = m.pending;
    p.contentObj = m.reserve();
    p.pageObj = m.reserve();
    std::string& dict = p.dictionary;
    dict.clear();
    // The numbers 2 and 3 written out here and below are kPages and kFonts, and have to change
    // along with them.
    dict.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    num(dict, m.info.pageWidth * kPtPerMm);
    dict.push_back(' ');
    num(dict, m.pageHeightPt);
    dict.append("] /Contents ");
    integer(dict, p.contentObj);
    dict.append(" 0 R /Resources << /Font 3 0 R");
    if (!xobjects.empty()) {
        dict.append(" /XObject <<");
        for (const auto& x : xobjects) {
            dict.append(x.first == 0 ? " /I" : " /T");
            integer(dict, x.second);
            dict.push_back(' ');
            integer(dict, x.second);
            dict.append(" 0 R");
        }
        dict.append(" >>");
    }
    dict.append(" /ProcSet [/PDF /Text /ImageC] >> >>\n");
    // The page keeps these contents; the buffer of the page before serves the next one.
    p.raw.swap(out);
    p.packing = m.worthCompressing(p.raw);
    // Without a thread the page is compressed right here. packing stays true, and
    // finishPendingPage() then finds no job to wait for and takes the result from packed as usual.
    if (p.packing && !m.packer.start(p.raw, p.compressed, m.level, p.packed)) {
        m.deflater.setLevel(m.level);
        p.packed = m.deflater.compress(p.raw.data(), p.raw.size(), p.compressed);
    }
    p.active = true;
}

// Completes and publishes the file. The order counts: the last page goes first so that pageObjects
// is whole, the totals come before the fonts because drawing them can bring in further characters,
// and the cross-reference table comes after the last object because it needs every offset.
void PdfDevice::end(int pageCount) {
    Impl& m = *d;
    m.finishPendingPage();
    m.packer.stop();
    // The page totals, now that the count is known.
    for (const auto& t : m.totals) {
        const auto& totalForm = m.totalSpecs[t.totalForm];
        Page p;
        p.number = t.page;
        p.text = totalForm.text;
        Item it = totalForm.item;
        // The temporary page holds nothing but the template's text, so the item now starts at 0
        // rather than at its place in the original page's pool.
        it.text = 0;
        it.length = static_cast<int32_t>(totalForm.text.size());
        const QString text = pageTotalText(p, it, pageCount);
        const double scale = pageTotalScale(p, it, pageCount, *m.info.fonts);
        const double left = pageTotalLeft(it, text, *m.info.fonts, scale);
        std::string body;
        int curFont = -1;
        double curSize = -1;
        uint32_t curFill = 0xff000000u;
        bool inText = false;
        double lx = 0, ly = 0;
        m.drawText(body, left, it.ty, text, it.font, it.color, curFont, curSize, curFill, inText, lx, ly,
                   scale);
        body.append("ET\n");
        std::string dict = " /Type /XObject /Subtype /Form /BBox [0 0 ";
        // The form's box is the whole page, so the text keeps its page coordinates and the page
        // draws the form without a matrix.
        num(dict, m.info.pageWidth * kPtPerMm);
        dict.push_back(' ');
        num(dict, m.pageHeightPt);
        dict.append("] /Resources << /Font 3 0 R >>");
        const int saved = m.level;
        // Level 0 makes writeStream() store these few bytes plain; the document's level is put
        // back afterwards.
        m.level = 0;
        m.writeStream(t.object, body, dict.c_str());
        m.level = saved;
        m.sync();
    }
    // The fonts, now that every text was drawn.
    struct Writer : pdf::ObjectWriter {
        // Lets the fonts write their objects through the same numbering and buffer, without
        // knowing the device.
        Impl& m;
        explicit Writer(Impl& impl) : m(impl) {}
        int reserve() override { return m.reserve(); }
        void object(int n, const std::string& body) override {
            m.beginObject(n);
            m.buf.append(body);
            m.endObject();
            m.sync();
        }
        void stream(int n, const std::string& data, const std::string& dict) override {
            // Font programs and maps are always worth compressing, as images are.
            const int saved = m.level;
            if (m.level == 0) m.level = 6;
            m.writeStream(n, data, dict.c_str());
            m.level = saved;
            m.sync();
        }
    } writer(m);
    m.fonts->write(writer, Impl::kFonts);
    // Page tree and catalog.
    m.beginObject(Impl::kPages);
    m.buf.append("<< /Type /Pages /Count ");
    integer(m.buf, static_cast<long long>(m.pageObjects.size()));
    m.buf.append(" /Kids [");
    for (size_t i = 0; i < m.pageObjects.size(); ++i) {
        m.buf.append(i % 10 == 0 ? "\n" : " ");
        integer(m.buf, m.pageObjects[i]);
        m.buf.append(" 0 R");
    }
    m.buf.append("] >>\n");
    m.endObject();
    m.sync();
    const bool outlined = m.info.outline && !m.info.outline->isEmpty();
    const int outlineRoot = outlined ? m.reserve() : 0;
    if (outlined) m.writeOutline(outlineRoot);
    m.beginObject(Impl::kCatalog);
    m.buf.append("<< /Type /Catalog /Pages 2 0 R");
    if (outlined) {
        // The reader opens with the bookmarks shown.
        m.buf.append(" /Outlines ");
        integer(m.buf, outlineRoot);
        m.buf.append(" 0 R /PageMode /UseOutlines");
    }
    m.buf.append(" >>\n");
    m.endObject();
    const int infoObj = m.reserve();
    m.writeInfo(infoObj);
    // Cross-reference table.
    const qint64 xref = m.offset + static_cast<qint64>(m.buf.size());
    m.buf.append("xref\n0 ");
    // The size counts entry 0, the free one, which is written as fixed text above the loop.
    integer(m.buf, static_cast<long long>(m.offsets.size()));
    m.buf.append("\n0000000000 65535 f \n");
    for (size_t i = 1; i < m.offsets.size(); ++i) {
        char line[24];
        // Readers find an entry by multiplying its number by 20, so each must have exactly that
        // length: ten digits, a space, five digits, a space, the letter, a space and the line
        // break.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(m.offsets[i]));
        m.buf.append(line, 20);
        m.sync();
    }
    m.buf.append("trailer\n<< /Size ");
    integer(m.buf, static_cast<long long>(m.offsets.size()));
    m.buf.append(" /Root 1 0 R /Info ");
    integer(m.buf, infoObj);
    m.buf.append(" 0 R >>\nstartxref\n");
    integer(m.buf, xref);
    m.buf.append("\n%%EOF\n");
    // What is still buffered has to reach the file before it is published.
    m.flush();
    m.file->publish();
    m.file.reset();
    (void)pageCount;
}

void PdfDevice::abort() {
    // The worker is stopped first, since it may still be reading the pending page. That page is
    // then dropped, and the file is released without being published.
    d->packer.stop();
    d->pending.active = false;
    d->file.reset();
}

}  // namespace report
