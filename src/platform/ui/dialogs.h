#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;

namespace ui {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a message box, combinable.
enum MsgButton : int {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
};

// Results of a modal window or a message box.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Captions of the standard message boxes: titles per kind and button texts, in the current
// language (the catalogues give the Spanish and English wordings).
struct MessageTexts {
    QString warning;
    QString error;
    QString information;
    QString confirm;
    QStringList buttons;  // Yes, No, OK, Cancel, Abort, Retry, Ignore, All, No to All, Yes to All, Help
    QString titleFor(MsgType type) const;
};
MessageTexts messageTexts();

// The one service through which the module shows message boxes and beeps.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows a message box; an empty caption takes the standard title of its kind. Returns a ModalResult.
    virtual int message(const QString& text, MsgType type, int buttons, const QString& caption = {}) = 0;
    virtual void beep() = 0;
};

Dialogs& dialogs();
// Installs another service (tests, the command line); nullptr restores the desktop one. Not owned.
void setDialogs(Dialogs* replacement);

// Message boxes on the desktop.
class DesktopDialogs : public Dialogs {
  public:
    int message(const QString& text, MsgType type, int buttons, const QString& caption) override;
    void beep() override;

    // The box message() shows, built but not shown; each button carries its ModalResult in the
    // property "modalResult". The box is wide enough for its title to stand whole in the title bar.
    static std::unique_ptr<QMessageBox> build(const QString& text, MsgType type, int buttons,
                                              const QString& caption = {});
    // What a title bar keeps beside its title: the window's icon and its buttons.
    static constexpr int kTitleBarReserve = 120;
    // The width a title needs in a title bar, drawn bold as most window managers draw titles.
    static int titleWidth(const QString& title);
};

// Records every box and beep and answers from a script; for tests.
class ScriptedDialogs : public Dialogs {
  public:
    struct Shown {
        QString text;
        MsgType type;
        int buttons;
        QString caption;
    };
    int message(const QString& text, MsgType type, int buttons, const QString& caption) override;
    void beep() override { ++beeps; }

    // Answers given in order; when none is left: OK for a box with OK, else No, else Cancel.
    std::deque<int> answers;
    std::vector<Shown> shown;
    int beeps = 0;
    // Called with each box before it is answered (a test may act on the window behind it).
    std::function<void(const Shown&)> onShow;
};

// Writes every box to a stream (the command line's standard error) and answers by a policy.
class StreamDialogs : public Dialogs {
  public:
    explicit StreamDialogs(std::function<int(const QString& text, int buttons)> answer)
        : answer_(std::move(answer)) {}
    int message(const QString& text, MsgType type, int buttons, const QString& caption) override;
    void beep() override {}
    std::vector<QString> messages;

  private:
    std::function<int(const QString&, int)> answer_;
};

// Installs a replacement for the lifetime of a scope.
class ScopedDialogs {
  public:
    explicit ScopedDialogs(Dialogs* replacement);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

  private:
    Dialogs* previous_;
};

}  // namespace ui
