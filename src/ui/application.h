// The application: its title, the hidden application window, the hint settings shared by
// every window of the program, the help file, the message loop and the standard display of
// an exception.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/platform.h"
#include "ui/timer.h"

namespace ui {

class Control;
class Form;

// The framework's exception class: raised by toolkit and system code, shown by the loop.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Application {
public:
    explicit Application(Platform& platform);
    ~Application();

    [[nodiscard]] Platform& platform() const { return platform_; }

    void setTitle(const std::string& title);
    [[nodiscard]] const std::string& title() const { return title_; }
    void hideWindow();  // the application's own window, so no taskbar button shows

    // Hints: pause before a hint shows, time it stays, background colour (may be a system colour).
    void setHintPause(unsigned ms) { hintPause_ = ms; }
    [[nodiscard]] unsigned hintPause() const { return hintPause_; }
    void setHintHidePause(unsigned ms) { hintHidePause_ = ms; }
    [[nodiscard]] unsigned hintHidePause() const { return hintHidePause_; }
    void setHintColor(Color color) { hintColor_ = color; }
    [[nodiscard]] Color hintColor() const { return hintColor_; }

    void setHelpFile(const std::string& path) { helpFile_ = path; }
    [[nodiscard]] const std::string& helpFile() const { return helpFile_; }

    void setMainForm(Form* form) { mainForm_ = form; }
    [[nodiscard]] Form* mainForm() const { return mainForm_; }

    // Runs the message loop until terminate(); returns the exit code.
    int run();
    void terminate(int exitCode = 0);
    [[nodiscard]] bool terminated() const { return terminated_; }
    // The standard display of an exception: a message box with its text.
    void showException(const std::exception& e);

    // Hint tracking, fed by the forms: the control under the pointer and its screen point.
    // A hint shows hintPause ms after the pointer came to rest on a control with a hint, a
    // little below the pointer, and goes after hintHidePause ms (0: it stays), when the
    // pointer reaches another control or leaves the form, or on a mouse press; it does not
    // come back until the pointer has been on another control.
    // `scale`: the screen pixels of one of the form's own pixels, which the hint's distance
    // below the pointer follows.
    void pointerOver(Control* control, Point screen, int scale = 1);
    void pointerLeft();
    void pointerPressed();
    [[nodiscard]] const std::string& shownHint() const { return shownHint_; }
    [[nodiscard]] Control* hintControl() const { return hintControl_; }

    // How far below the pointer's hot spot a hint's top-left corner lies, clear of the arrow.
    static constexpr int kHintCursorMargin = 20;

private:
    enum class HintState { Idle, Pending, Shown, Done };
    void hintTimerFired();
    void startHintTimer(unsigned ms);
    void showHintNow();
    void hideShownHint();

    Platform& platform_;
    std::string title_;
    unsigned hintPause_ = 500;
    unsigned hintHidePause_ = 2500;
    Color hintColor_ = kClInfoBk;
    std::string helpFile_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    Timer hintTimer_;
    HintState hintState_ = HintState::Idle;
    Control* hintControl_ = nullptr;
    Point hintPoint_;
    int hintScale_ = 1;
    std::string shownHint_;
};

}  // namespace ui
