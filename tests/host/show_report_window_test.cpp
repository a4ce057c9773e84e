#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>

#include "host/show_report_window.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"
#include "support/qt_app.h"

namespace {

const QString kWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
constexpr double kSecond = 1.0 / 86400.0;

class ClockGuard : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        saved = host::clocks();
        runner.script = [](QDialog& d) { return d.result(); };
    }
    void TearDown() override { host::clocks() = saved; }
    // Opens a window with the server's clock `offset` days away from the local one.
    QPointer<QDialog> open(double offset, bool modal) {
        const double local = 45000.5;
        serverReads = 0;
        host::clocks().server = [this, local, offset] {
            ++serverReads;
            return local + offset;
        };
        host::clocks().local = [local] { return local; };
        auto* window = new QDialog();
        ui::app().own(window);
        QPointer<QDialog> guard(window);
        host::ShowReportWindow(window, modal);
        return guard;
    }
    host::Clocks saved;
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogs dialogsInstalled{&dialogs};
    ui::ScriptedModalRunner runner;
    ui::ScopedModalRunner runnerInstalled{&runner};
    int serverReads = 0;
};

TEST_F(ClockGuard, ModalWindowsOpenUpToThreeHoursApartAndAreDestroyedAfterwards) {
    struct Case {
        const char* what;
        double offset;
        bool opens;
    };
    const Case cases[] = {
        {"same time", 0, true},
        {"server exactly three hours ahead", 0.125, true},
        {"server exactly three hours behind", -0.125, true},
        {"one second more ahead", 0.125 + kSecond, false},
        {"one second more behind", -0.125 - kSecond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        runner.shown.clear();
        const QPointer<QDialog> window = open(c.offset, true);
        EXPECT_EQ(runner.shown.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, kWarning);
            EXPECT_EQ(dialogs.shown[0].type, ui::MsgType::Warning);
            EXPECT_EQ(dialogs.shown[0].buttons, ui::mbOK);
        }
        EXPECT_TRUE(window.isNull());  // destroyed in both outcomes
        EXPECT_EQ(serverReads, 1);
    }
}

TEST_F(ClockGuard, NonModalWindowsOpenWithoutCheckButTheServerClockIsRead) {
    const QPointer<QDialog> window = open(1.0, false);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_EQ(serverReads, 1);
    ui::app().release(window.data());
}

}  // namespace
