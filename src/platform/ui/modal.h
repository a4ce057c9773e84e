#pragma once

#include <functional>
#include <vector>

#include <QString>

class QDialog;

namespace ui {

// Shows a window modally and returns its result. The module shows every modal window through it, so
// tests can drive a modal window without a nested event loop.
class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
    // Shows a window that leaves every other window usable (a window of its own, not modal) and
    // returns its result once it is closed. By default as run().
    virtual int runModeless(QDialog& dialog) { return run(dialog); }
};

ModalRunner& modalRunner();
// Installs another runner; nullptr restores the desktop one. Not owned.
void setModalRunner(ModalRunner* runner);

class DesktopModalRunner : public ModalRunner {
  public:
    int run(QDialog& dialog) override;
    // Turns the events in a loop of its own until the window is closed; windows shown meanwhile
    // the same way run in loops inside it.
    int runModeless(QDialog& dialog) override;
};

// Shows the window, hands it to the script and returns what the script returns; the window is
// hidden afterwards. Without a script the window is closed at once with its current result.
class ScriptedModalRunner : public ModalRunner {
  public:
    int run(QDialog& dialog) override;
    std::function<int(QDialog&)> script;
    std::vector<QString> shown;  // object names of the windows shown, in order
};

// Refuses every modal window: where nothing may wait for a person (the command line).
class RefusingModalRunner : public ModalRunner {
  public:
    int run(QDialog& dialog) override;
};

class ScopedModalRunner {
  public:
    explicit ScopedModalRunner(ModalRunner* runner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

  private:
    ModalRunner* previous_;
};

}  // namespace ui
