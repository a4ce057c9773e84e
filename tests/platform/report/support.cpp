#include "support.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/core/format_settings.h"

namespace report_test {

const report::Item* CollectingDevice::find(int page, const QString& t) const {
    const report::Page& p = pages.at(page);
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text && p.textOf(item) == t) return &item;
    return nullptr;
}

void usePortugueseSeparators() {
    auto& fs = core::formatSettings();
    fs.decimalSeparator = QLatin1Char(',');
    fs.thousandSeparator = QLatin1Char('.');
    fs.dateSeparator = QLatin1Char('/');
    fs.timeSeparator = QLatin1Char(':');
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

namespace {

// Fonts and widgets need the application object; one for the whole test program.
class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_platform_report";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

  private:
    QApplication* app_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

}  // namespace report_test
