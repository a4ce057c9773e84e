#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/ui/catalogue.h"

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

MessageTexts messageTexts() {
    MessageTexts texts;
    texts.warning = DM_TR("ui::Dialogs", "Aviso").text();
    texts.error = DM_TR("ui::Dialogs", "Erro").text();
    texts.information = DM_TR("ui::Dialogs", "Informação").text();
    texts.confirm = DM_TR("ui::Dialogs", "Confirmação").text();
    texts.buttons = {DM_TR("ui::Dialogs", "&Sim").text(),
                     DM_TR("ui::Dialogs", "&Não").text(),
                     DM_TR("ui::Dialogs", "OK").text(),
                     DM_TR("ui::Dialogs", "Cancelar").text(),
                     DM_TR("ui::Dialogs", "&Anular").text(),
                     DM_TR("ui::Dialogs", "&Repetir").text(),
                     DM_TR("ui::Dialogs", "&Ignorar").text(),
                     DM_TR("ui::Dialogs", "&Todos").text(),
                     DM_TR("ui::Dialogs", "Nã&o para todos").text(),
                     DM_TR("ui::Dialogs", "Sim &para todos").text(),
                     DM_TR("ui::Dialogs", "A&juda").text()};
    return texts;
}

Dialogs& dialogs() {
    static DesktopDialogs desktop;
    return g_current ? *g_current : desktop;
}

void setDialogs(Dialogs* replacement) {
    g_current = replacement;
}

int DesktopDialogs::titleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}

std::unique_ptr<QMessageBox> DesktopDialogs::build(const QString& text, MsgType type, int buttons,
                                                   const QString& caption) {
    auto box = std::make_unique<QMessageBox>();
    // The text comes from the module or the database: shown as it is, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    const QString title = caption.isEmpty() ? messageTexts().titleFor(type) : caption;
    box->setWindowTitle(title);
    switch (type) {
        case MsgType::Warning:
            box->setIcon(QMessageBox::Warning);
            break;
        case MsgType::Error:
            box->setIcon(QMessageBox::Critical);
            break;
        case MsgType::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case MsgType::Confirmation:
            box->setIcon(QMessageBox::Question);
            break;
        default:
            break;
    }
    int index = 0;
    const MessageTexts texts = messageTexts();
    for (const ButtonInfo& b : kButtons) {
        if (buttons & b.button) {
            QPushButton* button = box->addButton(texts.buttons.value(index), b.role);
            button->setProperty("modalResult", int(b.result));
        }
        ++index;
    }
    if (box->buttons().isEmpty()) box->addButton(QMessageBox::Ok)->setProperty("modalResult", int(mrOk));
    // A box sized to a short text would cut its own title (".:: Proces... ncluído ::."): a strut
    // across the box's grid keeps it as wide as the title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int width = titleWidth(title) + kTitleBarReserve;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

int DesktopDialogs::message(const QString& text, MsgType type, int buttons, const QString& caption) {
    const std::unique_ptr<QMessageBox> box = build(text, type, buttons, caption);
    box->exec();
    if (QAbstractButton* clicked = box->clickedButton()) {
        const QVariant result = clicked->property("modalResult");
        if (result.isValid()) return result.toInt();
    }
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
