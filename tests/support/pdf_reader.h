#pragma once

#include <QMap>
#include <QString>
#include <vector>

// A written PDF read back through poppler's tools, as a reader's program sees it.

// One bookmark: its depth (0 at the top), title and the page (1-based) it opens.
struct PdfBookmark {
    int level = 0;
    QString title;
    int page = 0;
};
std::vector<PdfBookmark> readPdfOutline(const QString& file);
// The document information and page count as pdfinfo prints them ("Title", "Author", "Pages").
QMap<QString, QString> readPdfInfo(const QString& file);
// The text of one page (1-based) laid out as on the page.
QString readPdfPageText(const QString& file, int page);

// A word of a page as pdftotext -bbox finds it: its text and box, in points from the page's top
// left corner.
struct PdfWord {
    int page = 0;  // 1-based
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PdfWord> readPdfWords(const QString& file);
