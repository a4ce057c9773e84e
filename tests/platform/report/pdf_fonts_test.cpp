#include <gtest/gtest.h>

#include <ft2build.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/report/font.h"
#include "platform/report/font_faces.h"
#include "platform/report/page_painter.h"
#include "platform/report/pdf_device.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"
#include FT_FREETYPE_H

using namespace report;

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;

struct Output {
    int exit = -1;
    QString text;
};

Output run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput())};
}

QStringList pdfLines(const QString& file) {
    return run("pdftotext", {file, "-"}).text.split('\n');
}

struct PdfFont {
    QString name, type;
    bool embedded = false, subset = false, unicode = false;
};

// pdffonts' table: name, type, encoding, then emb, sub, uni, object and generation.
std::vector<PdfFont> pdfFonts(const QString& file) {
    std::vector<PdfFont> fonts;
    const QStringList lines = run("pdffonts", {file}).text.split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList t = lines[i].split(' ', Qt::SkipEmptyParts);
        if (t.size() < 8) continue;
        const int n = static_cast<int>(t.size());
        fonts.push_back(
            {t[0], t.mid(1, n - 7).join(' '), t[n - 5] == "yes", t[n - 4] == "yes", t[n - 3] == "yes"});
    }
    return fonts;
}

// Every font embedded as a subset of a real font with its ToUnicode map, and a file qpdf finds
// sound.
void expectWellFormed(const QString& file) {
    const std::vector<PdfFont> fonts = pdfFonts(file);
    EXPECT_FALSE(fonts.empty());
    for (const PdfFont& f : fonts) {
        EXPECT_TRUE(f.embedded && f.subset && f.unicode) << f.name.toStdString();
        EXPECT_TRUE(f.type.startsWith("CID")) << f.name.toStdString() << " " << f.type.toStdString();
        EXPECT_TRUE(QRegularExpression("^[A-Z]{6}\\+").match(f.name).hasMatch()) << f.name.toStdString();
    }
    const Output check = run("qpdf", {"--check", file});
    EXPECT_EQ(check.exit, 0) << check.text.toStdString();
    EXPECT_TRUE(check.text.contains("No syntax or stream encoding errors found")) << check.text.toStdString();
}

// Whether some installed font draws c (not the box of a character no font has).
bool installedFontHas(char32_t c) {
    return FontFaces(Font{}).glyph(c).index != 0;
}

// One name a row, shown in the styles the statements use: Arial 8 regular, bold and italic.
void writeNames(const QStringList& names, const QString& file) {
    MemoryPipeline data({"NOME"});
    for (const QString& n : names) data.addRow({n});
    Report r;
    r.setPipeline(&data);
    r.setPaperSize(210, 297);
    r.setMargins(10, 10, 10, 10);
    r.detail().setHeight(18);
    r.detail().addDBText("regular", "NOME", 0, 0, 150, 5);
    r.detail().addDBText("negrito", "NOME", 0, 6, 150, 5).setFont("Arial", 8, true);
    r.detail().addDBText("italico", "NOME", 0, 12, 150, 5).setFont("Arial", 8, false, true);
    PdfDevice device(file);
    r.run(device);
}

TEST(PdfText, ASupplierNameExtractsAsStoredInEveryStyle) {
    QTemporaryDir dir;
    const QString file = dir.filePath("nomes.pdf");
    // Liberation Sans has all of the first; DejaVu Sans draws the check mark and the face (a
    // character beyond the 16-bit range) of the second.
    const QStringList names = {"Energia Łódź – ő € Ω Ж", "Conferido ✓ 😀 Ŀ ẞ", "Açaí & Cia (Matriz) \\ 100%"};
    writeNames(names, file);
    const QStringList lines = pdfLines(file);
    for (const QString& n : names)
        EXPECT_EQ(lines.count(n), 3) << n.toStdString() << "\n" << lines.join('\n').toStdString();
    expectWellFormed(file);
    // Each font file once, whatever styles fall back to it.
    const std::vector<PdfFont> fonts = pdfFonts(file);
    QSet<QString> faces;
    for (const PdfFont& f : fonts) faces.insert(f.name.section('+', 1));
    EXPECT_EQ(faces.size(), static_cast<qsizetype>(fonts.size()));
    for (const char* face : {"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic", "DejaVuSans",
                             "DejaVuSans-Bold", "DejaVuSans-Oblique"})
        EXPECT_TRUE(faces.contains(face)) << face;
}

TEST(PdfText, ChineseExtractsAsStoredWhereAFontHasIt) {
    if (!installedFontHas(U'東') || !installedFontHas(U'京'))
        GTEST_SKIP() << "no installed font draws 東京 (fonts-noto-cjk is not installed)";
    QTemporaryDir dir;
    const QString file = dir.filePath("cjk.pdf");
    const QString name = "Energia Łódź – ő € 東京";
    writeNames({name}, file);
    EXPECT_EQ(pdfLines(file).count(name), 3);
    expectWellFormed(file);
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// A page with one text at 40 points and nothing else, rendered from the PDF and by the painter of the
// preview and the printer: how many pixels are dark in each.
std::pair<int, int> darkPixels(const QString& text, bool italic, const QString& dir) {
    MemoryPipeline data({"X"}, {{1}});
    Report r;
    r.setPipeline(&data);
    r.setPaperSize(100, 50);
    r.setMargins(10, 10, 10, 10);
    r.detail().setHeight(25);
    r.detail().addLabel("texto", text, 0, 0, 60, 20).setFont("Arial", 40, false, italic);
    const QString file = dir + "/caixa.pdf";
    PdfDevice device(file);
    r.run(device);
    run("pdftoppm", {"-gray", "-r", "36", "-singlefile", file, dir + "/caixa"});
    const QImage pdf(dir + "/caixa.pgm");

    report_test::CollectingDevice pages;
    r.run(pages);
    QImage painted(pdf.size().isEmpty() ? QSize(142, 71) : pdf.size(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter painter(&painted);
    PagePainter(r.fonts()).paint(painter, pages.pages.at(0), pages.pageCount, 36 / 25.4, QPointF(0, 0));
    painter.end();
    return {pdf.isNull() ? -1 : darkPixels(pdf), darkPixels(painted)};
}

TEST(PdfText, ACharacterNoInstalledFontHasIsABoxAndExtractsAsItself) {
    QTemporaryDir dir;
    const QString unknown = QString::fromUcs4(U"\U0010FFFD");  // private use: no font draws it
    ASSERT_FALSE(installedFontHas(U'\U0010FFFD'));
    // Liberation Sans Italic's own .notdef is empty: the box is another face's, on paper as in the PDF.
    for (bool italic : {false, true}) {
        const auto [pdfBlank, paintedBlank] = darkPixels(" ", italic, dir.path());
        EXPECT_EQ(pdfBlank, 0);
        EXPECT_EQ(paintedBlank, 0);
        const auto [pdfBox, paintedBox] = darkPixels(unknown, italic, dir.path());
        EXPECT_GT(pdfBox, 20) << "italic " << italic;
        EXPECT_GT(paintedBox, 20) << "italic " << italic;
    }

    const QString file = dir.filePath("nomes.pdf");
    const QString name = "Fornecedor " + unknown + " \u0378 Ltda";  // and a code point not assigned
    writeNames({name}, file);
    EXPECT_EQ(pdfLines(file).count(name), 3);
    expectWellFormed(file);
}

// Where the layout put a right-aligned text, the PDF's glyphs end: the layout measured each
// character as the glyph the PDF draws, from its own font or a fallback.
TEST(PdfText, ARightAlignedTextEndsAtItsEdgeWhateverFontDrawsIt) {
    QTemporaryDir dir;
    const QString file = dir.filePath("direita.pdf");
    QStringList texts = {"Energia Łódź",    "Ωmega Жук", "✓ ✓ ✓", "😀😀 ok", QString::fromUcs4(U"x\U0010FFFD"),
                         "1.500.000.000,00"};
    // Halves of a surrogate pair alone (a broken text): the first a box, the second nothing.
    texts << QString("lone ") + QChar(0xdc00) + QChar(0xd800) + "x";
    // A CJK face (CFF outlines, its own character ids) where one is installed.
    if (installedFontHas(U'東') && installedFontHas(U'京')) texts << "abc 東京";
    MemoryPipeline data({"T"});
    for (const QString& t : texts) data.addRow({t});
    Report r;
    r.setPipeline(&data);
    r.setPaperSize(210, 297);
    r.setMargins(10, 10, 10, 10);
    r.detail().setHeight(8);
    r.detail().addDBText("t", "T", 20, 0, 130, 5).setAlignment(Align::Right);
    PdfDevice device(file);
    r.run(device);

    // Each line ends at the field's right edge, 160 mm from the page's left.
    const QString html = run("pdftotext", {"-bbox-layout", file, "-"}).text;
    const QRegularExpression line(R"re(<line xMin="[0-9.]+" yMin="[0-9.]+" xMax="([0-9.]+)")re");
    int lines = 0;
    for (auto m = line.globalMatch(html); m.hasNext(); ++lines)
        EXPECT_NEAR(m.next().captured(1).toDouble(), 160 * kPtPerMm, 0.1) << texts.value(lines).toStdString();
    EXPECT_EQ(lines, texts.size()) << html.toStdString();
}

// The layout measures Latin-1 through Qt, the PDF gives the font file's widths: both are the same
// face's advances.
TEST(PdfText, TheLayoutMeasuresLatinTextAsThePdfDrawsIt) {
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
        const Font font{"Arial", 10, bold, italic, false};
        const FontMetrics metrics(font);
        for (char16_t c = 0x20; c <= 0xff; ++c) {
            if (c >= 0x7f && c < 0xa0) continue;
            const FontFaces::Glyph g = metrics.faces().glyph(c);
            EXPECT_EQ(g.face, 0);
            EXPECT_NE(g.index, 0u) << int(c);
            EXPECT_NEAR(metrics.charWidth(c), g.advance * 10 * 25.4 / 72, 1e-4) << int(c) << " bold " << bold;
        }
        const FT_Face face = metrics.faces().face(0).ft;
        EXPECT_STREQ(face->family_name, "Liberation Sans");
        EXPECT_STREQ(face->style_name, bold ? "Bold" : italic ? "Italic" : "Regular");
    }
}

// The same data gives the same bytes but for the creation date; with SOURCE_DATE_EPOCH set, as
// reproducible builds set it, that date too.
TEST(PdfText, TheSameDataGivesTheSameFile) {
    QTemporaryDir dir;
    const QStringList names = {"Energia Łódź – ő € Ω Ж", "Conferido ✓ 😀", "Zürich Straße"};
    const QByteArray saved = qgetenv("SOURCE_DATE_EPOCH");
    const bool wasSet = qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH");
    for (const char* epoch : {"", "1700000000"}) {
        if (*epoch)
            qputenv("SOURCE_DATE_EPOCH", epoch);
        else
            qunsetenv("SOURCE_DATE_EPOCH");
        QByteArray bytes[2];
        QByteArray dates[2];
        for (int i = 0; i < 2; ++i) {
            const QString file = dir.filePath(QString("vez%1.pdf").arg(i));
            writeNames(names, file);
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            bytes[i] = f.readAll();
            const qsizetype date = bytes[i].indexOf("/CreationDate (D:");
            ASSERT_GE(date, 0);
            dates[i] = bytes[i].mid(date, bytes[i].indexOf(')', date) + 1 - date);
            if (!*epoch) bytes[i].remove(date, dates[i].size());
        }
        EXPECT_EQ(bytes[0], bytes[1]) << "SOURCE_DATE_EPOCH=" << epoch;
        if (*epoch) {
            EXPECT_EQ(dates[0], "/CreationDate (D:20231114221320Z)");
        }
    }
    if (wasSet)
        qputenv("SOURCE_DATE_EPOCH", saved);
    else
        qunsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
