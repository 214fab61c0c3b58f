// The application object: title, loop, the standard exception display and the hint
// tracking every form of the program shares.
#include "ui/application.h"

#include <new>

#include "ui/control.h"

namespace ui {

Application::Application(Platform& platform)
    : platform_(platform), hintTimer_(platform.backend, "hintTimer", hintPause_, false) {
    hintTimer_.onTimer = [this](Timer&) { hintTimerFired(); };
    platform_.backend.setExceptionHandler([this](const std::exception& e) { showException(e); });
}

Application::~Application() {
    platform_.backend.setExceptionHandler(nullptr);
    if (hintState_ == HintState::Shown) platform_.backend.hideHint();
}

void Application::setTitle(const std::string& title) {
    title_ = title;
    platform_.backend.setApplicationTitle(title);
}

void Application::hideWindow() { platform_.backend.hideApplicationWindow(); }

int Application::run() { return platform_.backend.runMessageLoop(); }

void Application::terminate(int exitCode) {
    terminated_ = true;
    platform_.backend.quit(exitCode);
}

void Application::showException(const std::exception& e) {
    // The form library's display: the message ending in a full stop, the title as caption.
    // The standard library's own failures speak English; the one a user can meet is said in
    // the program's language.
    std::string text = dynamic_cast<const std::bad_alloc*>(&e) != nullptr ? "Недостаточно памяти" : e.what();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    platform_.messages.show(text, title_, kMbOk | kMbIconError, nullptr);
}

void Application::pointerOver(Control* control, Point screen) {
    hintPoint_ = screen;
    if (control == hintControl_) return;
    hideShownHint();
    hintTimer_.setEnabled(false);
    hintControl_ = control;
    hintState_ = HintState::Idle;
    if (control == nullptr || control->hint().empty()) return;
    hintState_ = HintState::Pending;
    if (hintPause_ == 0) {
        showHintNow();
    } else {
        startHintTimer(hintPause_);
    }
}

void Application::pointerLeft() {
    hideShownHint();
    hintTimer_.setEnabled(false);
    hintControl_ = nullptr;
    hintState_ = HintState::Idle;
}

void Application::pointerPressed() {
    if (hintControl_ == nullptr) return;
    hideShownHint();
    hintTimer_.setEnabled(false);
    hintState_ = HintState::Done;
}

void Application::hintTimerFired() {
    hintTimer_.setEnabled(false);
    if (hintState_ == HintState::Pending) {
        showHintNow();
    } else if (hintState_ == HintState::Shown) {
        hideShownHint();
        hintState_ = HintState::Done;
    }
}

void Application::startHintTimer(unsigned ms) {
    hintTimer_.setEnabled(false);
    hintTimer_.setInterval(ms);
    hintTimer_.setEnabled(true);
}

void Application::showHintNow() {
    // The text is read now: it may have changed while the pause ran.
    const std::string text = hintControl_ != nullptr ? hintControl_->hint() : std::string();
    if (text.empty()) {
        hintState_ = HintState::Done;
        return;
    }
    platform_.backend.showHint(text, {hintPoint_.x, hintPoint_.y + kHintCursorMargin}, hintColor_);
    shownHint_ = text;
    hintState_ = HintState::Shown;
    if (hintHidePause_ > 0) startHintTimer(hintHidePause_);
}

void Application::hideShownHint() {
    if (hintState_ != HintState::Shown) return;
    platform_.backend.hideHint();
    shownHint_.clear();
    hintState_ = HintState::Done;
}

}  // namespace ui
