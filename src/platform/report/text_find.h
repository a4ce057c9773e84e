#pragma once

#include <QString>
#include <QStringView>

namespace report {

class Page;

// How a text is looked for in the pages: by default "acao" finds "AÇÃO".
struct FindOptions {
    bool matchCase = false;
    bool matchAccents = false;
};

// Folds a text for finding: lower case unless the case counts, accents taken off unless they
// count. One character stands for one, so a position in the folded text is the position in the text.
void foldForFind(QStringView text, const FindOptions& options, QString& out);

// Where a text was found: the page (0-based, as the page store counts), the text run among the
// page's items, and the characters of the run.
struct FindHit {
    int page = -1;
    int item = -1;
    int start = 0;
    int length = 0;
    bool isValid() const { return page >= 0; }
};

// Looks for one text in the text runs of finished pages, a page at a time: nothing of a page is
// kept once it was searched. A match lies within one run (a line of a field or label).
class TextFinder {
  public:
    TextFinder(const QString& text, const FindOptions& options);
    bool isEmpty() const { return needle_.isEmpty(); }

    // The first match in the page going forward from (item, start), or the last one before it going
    // backward; item -1 searches the whole page. The hit's page is left for the caller to set.
    bool findInPage(const Page& page, int item, int start, bool backward, FindHit& hit);

  private:
    FindOptions options_;
    QString needle_;
    QString folded_;  // the page's text pool, folded
};

}  // namespace report
