#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace ui {

namespace {
Dialogs* g_current = nullptr;

struct ButtonInfo {
    MsgButton button;
    ModalResult result;
    QMessageBox::ButtonRole role;
};
constexpr ButtonInfo kButtons[] = {
    {mbYes, mrYes, QMessageBox::YesRole},          {mbNo, mrNo, QMessageBox::NoRole},
    {mbOK, mrOk, QMessageBox::AcceptRole},         {mbCancel, mrCancel, QMessageBox::RejectRole},
    {mbAbort, mrAbort, QMessageBox::RejectRole},   {mbRetry, mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, mrIgnore, QMessageBox::AcceptRole}, {mbAll, mrAll, QMessageBox::AcceptRole},
    {mbNoToAll, mrNoToAll, QMessageBox::NoRole},   {mbYesToAll, mrYesToAll, QMessageBox::YesRole},
    {mbHelp, mrNone, QMessageBox::HelpRole},
};

int defaultAnswer(int buttons) {
    if (buttons & mbOK) return mrOk;
    if (buttons & mbNo) return mrNo;
    return mrCancel;
}
}  // namespace

QString MessageTexts::titleFor(MsgType type) const {
    switch (type) {
        case MsgType::Warning:
            return warning;
        case MsgType::Error:
            return error;
        case MsgType::Information:
            return information;
        case MsgType::Confirmation:
            return confirm;
        default:
            return QString();
    }
}

MessageTexts& messageTexts() {
    static MessageTexts texts;
    return texts;
}

Dialogs& dialogs() {
    static DesktopDialogs desktop;
    return g_current ? *g_current : desktop;
}

void setDialogs(Dialogs* replacement) {
    g_current = replacement;
}

int DesktopDialogs::message(const QString& text, MsgType type, int buttons, const QString& caption) {
    QMessageBox box;
    box.setText(text);
    box.setWindowTitle(caption.isEmpty() ? messageTexts().titleFor(type) : caption);
    switch (type) {
        case MsgType::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgType::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgType::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgType::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        default:
            break;
    }
    std::vector<std::pair<QAbstractButton*, ModalResult>> added;
    int index = 0;
    for (const ButtonInfo& b : kButtons) {
        if (buttons & b.button) {
            QPushButton* button = box.addButton(messageTexts().buttons.value(index), b.role);
            added.emplace_back(button, b.result);
        }
        ++index;
    }
    if (added.empty()) added.emplace_back(box.addButton(QMessageBox::Ok), mrOk);
    box.exec();
    for (const auto& [button, result] : added)
        if (box.clickedButton() == button) return result;
    return mrCancel;
}

void DesktopDialogs::beep() {
    QApplication::beep();
}

int ScriptedDialogs::message(const QString& text, MsgType type, int buttons, const QString& caption) {
    shown.push_back({text, type, buttons, caption});
    if (onShow) onShow(shown.back());
    if (answers.empty()) return defaultAnswer(buttons);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

int StreamDialogs::message(const QString& text, MsgType type, int buttons, const QString& caption) {
    messages.push_back(text);
    const QString title = caption.isEmpty() ? messageTexts().titleFor(type) : caption;
    const QByteArray line = ((title.isEmpty() ? QString() : title + QStringLiteral(": ")) + text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    return answer_ ? answer_(text, buttons) : defaultAnswer(buttons);
}

ScopedDialogs::ScopedDialogs(Dialogs* replacement) : previous_(g_current) {
    g_current = replacement;
}

ScopedDialogs::~ScopedDialogs() {
    g_current = previous_;
}

}  // namespace ui
