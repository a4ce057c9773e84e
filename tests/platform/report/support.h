#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/report/device.h"
#include "platform/report/outline.h"
#include "platform/report/page.h"

namespace report_test {

// A text value of a field.
inline QVariant s(const char* t) {
    return QVariant(QString::fromUtf8(t));
}

// The amount format the statements print with.
inline const QString kAmount = QStringLiteral("#,0.00;(#,0.00)");

// Keeps a copy of every finished page, as a device sees them.
class CollectingDevice : public report::Device {
  public:
    void begin(const report::DocumentInfo& info) override { this->info = info; }
    void addPage(const report::Page& page) override { pages.push_back(page); }
    void end(int count) override {
        pageCount = count;
        if (info.outline) outline = *info.outline;
    }
    void abort() override { aborted = true; }

    report::DocumentInfo info;
    std::vector<report::Page> pages;
    int pageCount = -1;
    report::Outline outline;  // as the filling recorded it, when the document ended
    bool aborted = false;

    QStringList texts(int page) const { return pages.at(page).texts(pageCount); }
    QStringList allTexts() const {
        QStringList all;
        for (size_t i = 0; i < pages.size(); ++i) all += texts(static_cast<int>(i));
        return all;
    }
    // The first text item on a page whose text is exactly t; nullptr when none.
    const report::Item* find(int page, const QString& t) const;
};

// Portuguese separators for the duration of a test.
void usePortugueseSeparators();

}  // namespace report_test
