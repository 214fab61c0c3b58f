// The Win32 backend: the hidden application window, which also carries the timers and the
// global hot keys, the hint window, popup menus, the forms' windows and
// the message loop. Logic stays in the portable toolkit; this only calls the platform.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/ports.h"
#include "ui/backend.h"
#include "ui/timer_groups.h"
#include "ui/watch_schedule.h"
#include "ui/win32/dialogs_win32.h"
#include "ui/win32/hint_window.h"
#include "ui/win32/text_win32.h"
#include "ui/win32/widgets_win32.h"
#include "ui/win32/window.h"

namespace ui::win32 {

class Win32Backend;
class Win32FormPeer;

// The application's own top-level window: never shown, it carries the program's title and
// owns the forms, so that no form gets a taskbar button of its own. It also takes WM_TIMER
// for the toolkit's timers (one system timer for each period in use) and WM_HOTKEY for every
// hot key: one window less to create at
// start-up than a message-only window of their own.
//
// It is made at its first need, at the latest when the message loop starts: the main form's
// window is then the process's first, and the first form is seen without waiting for a
// second window (each costs the system milliseconds under Wine). Timers started before it
// run from its making on; forms made before it get it as their owner then.
class ApplicationWindow final : public Window {
public:
    explicit ApplicationWindow(Win32Backend& backend);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void reportException(const std::exception& e) noexcept override;
    Win32Backend& backend_;
};

class Win32Backend final : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;

    std::unique_ptr<FormPeer> createFormPeer(FormEvents& events, const FormStyle& style) override;
    void startTimer(Timer& timer, unsigned intervalMs) override;
    void stopTimer(Timer& timer) override;
    MenuItem* trackPopupMenu(MenuItem& root, Point screen) override;
    void showHint(const std::string& text, Point screen, Color background) override;
    void hideHint() override;
    void setApplicationTitle(const std::string& title) override;
    void hideApplicationWindow() override;
    Color systemColor(Color color) override;
    void setExceptionHandler(std::function<void(const std::exception&)> handler) override;
    int runMessageLoop() override;
    void quit(int exitCode) override;
    // The dialog's native controls, label text and common dialogs.
    WidgetBackend* widgetBackend() override { return &widgets_; }
    TextRenderer* textRenderer() override { return &text_; }
    CommonDialogs* commonDialogs() override { return &dialogs_; }

    // An exception that reached a window procedure goes to the application's standard
    // display (or, before there is an application, to a plain message box).
    void showException(const std::exception& e) noexcept;

    // Also the window of the timers and hot keys; made here when it is not there yet.
    [[nodiscard]] HWND applicationWindow();
    // The same, or nothing while it has not been made.
    [[nodiscard]] HWND applicationWindowIfMade() const { return appWindow_ ? appWindow_->hwnd() : nullptr; }
    // Before a modal loop of the system's own (a message box): timers waiting for the
    // application window start, so that they run in the loop as in the program's.
    void beforeModalLoop();
    // The first form's window (the main form), or nothing while there is none.
    [[nodiscard]] HWND mainWindow() const;
    // Forms tell the backend about their windows, for the main window and menu owners.
    void formCreated(HWND hwnd);
    void formDestroyed(HWND hwnd);
    void formInput(HWND hwnd) { lastInputWindow_ = hwnd; }

    // From the application window.
    void timerMessage(UINT_PTR id);
    // The pointer's place. Everything one timer's wake-up does (the pointer watches of the
    // forms, the leave watch) shares one reading: under Wine each reading asks the X server.
    [[nodiscard]] std::optional<POINT> cursorPos();
    void hotKeyMessage(int id, unsigned modifiers, unsigned virtualKey);
    void setHotKeyHandler(HotKeys::Handler handler) { hotKeyHandler_ = std::move(handler); }

    // A form's window wants to know when the pointer has left it (it calls pointerLeft once,
    // then the watch ends). Under Wine the system's own tracking polls with a timer of its
    // own, which wakes the program beside the forms' pointer watches; this watch looks on
    // their wake-ups instead and wakes the program itself only while no other timer does
    // (see ui/watch_schedule.h).
    void watchLeave(Win32FormPeer& peer);
    void unwatchLeave(Win32FormPeer& peer);

private:
    void lookForLeaves();
    // Starts or ends the leave watch's own timer: wanted while some form is watched and no
    // running timer carries the watch.
    void updateLeaveTimer();

    // The system timer of a period: started, and made known, when its first timer starts.
    UINT_PTR systemTimerOf(unsigned periodMs);

    void makeApplicationWindow();

    std::optional<ApplicationWindow> appWindow_;
    std::vector<HWND> formsAwaitingOwner_;
    HintWindow hint_;
    std::wstring title_;
    // The toolkit's timers: one system timer for each period in use, serving every running
    // timer of that period (see ui/timer_groups.h).
    TimerGroups timers_;
    std::map<unsigned, UINT_PTR> idsByPeriod_;
    std::map<UINT_PTR, unsigned> periodsById_;
    UINT_PTR nextTimerId_ = 1;
    bool inTick_ = false;
    std::optional<POINT> tickCursor_;
    std::uint64_t tickCursorAt_ = 0;
    std::vector<Win32FormPeer*> leaveWatchers_;
    WatchSchedule leaveSchedule_;
    bool ownLeaveTimer_ = false;
    HotKeys::Handler hotKeyHandler_;
    std::function<void(const std::exception&)> exceptionHandler_;
    HWND mainWindow_ = nullptr;
    HWND lastInputWindow_ = nullptr;
    int exitCode_ = 0;
    Win32Widgets widgets_{[this](const std::exception& e) { showException(e); }};
    Win32TextRenderer text_{widgets_.fonts()};
    Win32CommonDialogs dialogs_;
};

}  // namespace ui::win32
