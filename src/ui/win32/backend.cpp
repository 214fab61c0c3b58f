// The Win32 backend (see backend.h).
#include "ui/win32/backend.h"

#include <algorithm>
#include <vector>

#include "ui/application.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/handles.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr wchar_t kApplicationClass[] = L"QimApplication";
// The leave watch's own timer; the toolkit's timers count their ids up from 1.
constexpr UINT_PTR kLeaveWatchId = ~UINT_PTR{0};
// How soon a leave is seen: as soon as the system's own tracking sees it under Wine (the
// mouse hover time).
constexpr unsigned kLeaveWatchMs = 400;

// Appends the visible items of `item` to `menu`; command ids are positions in `commands`
// plus one, so that 0 stays "nothing chosen".
void buildMenu(HMENU menu, const MenuItem& item, std::vector<MenuItem*>& commands) {
    for (const auto& childPtr : item.items()) {
        MenuItem& child = *childPtr;
        if (!child.visible()) continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        if (child.isSeparator()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
            InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
            continue;
        }
        commands.push_back(&child);
        const UINT id = static_cast<UINT>(commands.size());
        const std::wstring caption = wide(child.caption());
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = MFT_STRING;
        if (child.radioItem()) info.fType |= MFT_RADIOCHECK;
        info.fState = (child.checked() ? MFS_CHECKED : MFS_UNCHECKED) | (child.enabled() ? MFS_ENABLED : MFS_GRAYED);
        info.wID = id;
        info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
        if (!child.items().empty()) {
            HMENU sub = CreatePopupMenu();
            buildMenu(sub, child, commands);
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = sub;  // destroyed with its parent menu
        }
        InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
        if (child.isDefault()) SetMenuDefaultItem(menu, id, FALSE);
    }
}

}  // namespace

ApplicationWindow::ApplicationWindow(Win32Backend& backend) : backend_(backend) {
    create(kApplicationClass, 0, WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, L"", nullptr);
}

LRESULT ApplicationWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER: backend_.timerMessage(wParam); return 0;
    case WM_HOTKEY: backend_.hotKeyMessage(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    default: return defaultProcessing(message, wParam, lParam);
    }
}

void ApplicationWindow::reportException(const std::exception& e) noexcept { backend_.showException(e); }

Win32Backend::Win32Backend()
    : hint_([this](const std::exception& e) { showException(e); }), leaveSchedule_(kLeaveWatchMs) {}

Win32Backend::~Win32Backend() {
    if (!appWindow_) return;
    for (const auto& [id, period] : periodsById_) KillTimer(appWindow_->hwnd(), id);
    if (ownLeaveTimer_) KillTimer(appWindow_->hwnd(), kLeaveWatchId);
}

HWND Win32Backend::applicationWindow() {
    if (!appWindow_) makeApplicationWindow();
    return appWindow_->hwnd();
}

void Win32Backend::makeApplicationWindow() {
    appWindow_.emplace(*this);
    const HWND window = appWindow_->hwnd();
    if (!title_.empty()) SetWindowTextW(window, title_.c_str());
    for (HWND form : formsAwaitingOwner_) SetWindowLongPtrW(form, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));
    formsAwaitingOwner_.clear();
    // The timers started so far; their countdown starts now. A refusal is reported once the
    // timers are in order again (the report's message box runs the others).
    std::vector<UINT_PTR> refused;
    for (const auto& [id, period] : periodsById_) {
        if (SetTimer(window, id, period, nullptr) == 0) refused.push_back(id);
    }
    timers_.restartAll(GetTickCount64());
    for (UINT_PTR id : refused) {
        const unsigned period = periodsById_.at(id);
        timers_.dropPeriod(period);
        idsByPeriod_.erase(period);
        periodsById_.erase(id);
    }
    updateLeaveTimer();
    if (!refused.empty()) showException(ui::Error("Недостаточно системных таймеров для работы программы"));
}

void Win32Backend::beforeModalLoop() {
    if (!appWindow_ && !timers_.empty()) makeApplicationWindow();
}

std::unique_ptr<FormPeer> Win32Backend::createFormPeer(FormEvents& events, const FormStyle& style) {
    return std::make_unique<Win32FormPeer>(*this, events, style);
}

UINT_PTR Win32Backend::systemTimerOf(unsigned periodMs) {
    auto found = idsByPeriod_.find(periodMs);
    if (found != idsByPeriod_.end()) return found->second;
    const UINT_PTR id = nextTimerId_++;
    idsByPeriod_.emplace(periodMs, id);
    periodsById_.emplace(id, periodMs);
    return id;
}

void Win32Backend::startTimer(Timer& timer, unsigned intervalMs) {
    if (timers_.running(timer)) stopTimer(timer);
    if (timers_.start(timer, intervalMs, GetTickCount64()) == TimerGroups::SystemTimer::Start) {
        const UINT_PTR id = systemTimerOf(intervalMs);
        // Without the application window the system timer starts with it.
        if (appWindow_ && SetTimer(appWindow_->hwnd(), id, intervalMs, nullptr) == 0) {
            (void)timers_.stop(timer);
            idsByPeriod_.erase(intervalMs);
            periodsById_.erase(id);
            updateLeaveTimer();
            throw ui::Error("Недостаточно системных таймеров для работы программы");
        }
    }
    updateLeaveTimer();
}

void Win32Backend::stopTimer(Timer& timer) {
    unsigned period = 0;
    if (timers_.stop(timer, &period) != TimerGroups::SystemTimer::Stop) return;
    const UINT_PTR id = idsByPeriod_.at(period);
    // Also drops a WM_TIMER already queued.
    if (appWindow_) KillTimer(appWindow_->hwnd(), id);
    idsByPeriod_.erase(period);
    periodsById_.erase(id);
    updateLeaveTimer();
}

void Win32Backend::timerMessage(UINT_PTR id) {
    // Everything this wake-up does reads the pointer once (see cursorPos).
    struct TickScope {
        explicit TickScope(Win32Backend& b) : backend(b) { backend.inTick_ = true; }
        ~TickScope() {
            backend.inTick_ = false;
            backend.tickCursor_.reset();
        }
        Win32Backend& backend;
    } scope(*this);
    if (id == kLeaveWatchId) {
        leaveSchedule_.looked(GetTickCount64());
        lookForLeaves();
        return;
    }
    if (!leaveWatchers_.empty() && leaveSchedule_.looksOnOtherWakeUp(GetTickCount64())) lookForLeaves();
    // Found only now: a form's leave may have stopped the timers of the period.
    const auto found = periodsById_.find(id);
    if (found == periodsById_.end()) return;
    timers_.wake(found->second, GetTickCount64(), [this](Timer& timer) {
        try {
            timer.fire();
        } catch (const std::exception& e) {
            showException(e);  // the other timers of this wake-up still fire
        }
    });
}

std::optional<POINT> Win32Backend::cursorPos() {
    // Only within the same millisecond too: a handler of the wake-up may run a modal loop
    // (a message box), whose own messages must see the pointer move on.
    const std::uint64_t now = GetTickCount64();
    if (inTick_ && tickCursor_ && tickCursorAt_ == now) return tickCursor_;
    POINT p{};
    if (!GetCursorPos(&p)) return std::nullopt;
    if (inTick_) {
        tickCursor_ = p;
        tickCursorAt_ = now;
    }
    return p;
}

void Win32Backend::watchLeave(Win32FormPeer& peer) {
    if (std::find(leaveWatchers_.begin(), leaveWatchers_.end(), &peer) != leaveWatchers_.end()) return;
    if (leaveWatchers_.empty()) leaveSchedule_.looked(GetTickCount64());
    leaveWatchers_.push_back(&peer);
    updateLeaveTimer();
}

void Win32Backend::unwatchLeave(Win32FormPeer& peer) {
    const auto found = std::find(leaveWatchers_.begin(), leaveWatchers_.end(), &peer);
    if (found == leaveWatchers_.end()) return;
    leaveWatchers_.erase(found);
    updateLeaveTimer();
}

void Win32Backend::updateLeaveTimer() {
    bool carried = false;
    for (const unsigned period : timers_.periods()) carried = carried || leaveSchedule_.carries(period);
    const bool wanted = !leaveWatchers_.empty() && !carried;
    // Forms watch the pointer once they show, after the loop has made the window.
    if (wanted == ownLeaveTimer_ || !appWindow_) return;
    if (wanted) {
        // Without a timer of its own the watch looks on the next carrying wake-up, or on the
        // form's next mouse move.
        ownLeaveTimer_ = SetTimer(appWindow_->hwnd(), kLeaveWatchId, leaveSchedule_.period(), nullptr) != 0;
    } else {
        KillTimer(appWindow_->hwnd(), kLeaveWatchId);
        ownLeaveTimer_ = false;
    }
}

void Win32Backend::lookForLeaves() {
    const std::optional<POINT> p = cursorPos();
    if (!p) return;
    // A copy: the handlers of a leave may start or end watches, or destroy forms.
    const std::vector<Win32FormPeer*> watchers = leaveWatchers_;
    for (Win32FormPeer* peer : watchers) {
        if (std::find(leaveWatchers_.begin(), leaveWatchers_.end(), peer) == leaveWatchers_.end()) continue;
        if (peer->pointerOver(*p)) continue;
        unwatchLeave(*peer);
        try {
            peer->pointerLeft();
        } catch (const std::exception& e) {
            showException(e);  // the timer of this wake-up still fires
        }
    }
}

void Win32Backend::hotKeyMessage(int id, unsigned modifiers, unsigned virtualKey) {
    if (hotKeyHandler_) hotKeyHandler_(id, modifiers, virtualKey);
}

HWND Win32Backend::mainWindow() const { return mainWindow_; }

void Win32Backend::formCreated(HWND hwnd) {
    if (mainWindow_ == nullptr) mainWindow_ = hwnd;
    if (!appWindow_) formsAwaitingOwner_.push_back(hwnd);
}

void Win32Backend::formDestroyed(HWND hwnd) {
    formsAwaitingOwner_.erase(std::remove(formsAwaitingOwner_.begin(), formsAwaitingOwner_.end(), hwnd),
                              formsAwaitingOwner_.end());
    if (mainWindow_ == hwnd) mainWindow_ = nullptr;
    if (lastInputWindow_ == hwnd) lastInputWindow_ = nullptr;
}

MenuItem* Win32Backend::trackPopupMenu(MenuItem& root, Point screen) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return nullptr;
    std::vector<MenuItem*> commands;
    buildMenu(menu.get(), root, commands);
    if (commands.empty()) return nullptr;

    HWND owner = lastInputWindow_ != nullptr ? lastInputWindow_ : mainWindow_;
    if (owner == nullptr) owner = applicationWindow();
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen == 0 || chosen > commands.size()) return nullptr;
    return commands[chosen - 1];
}

void Win32Backend::showHint(const std::string& text, Point screen, Color background) {
    hint_.show(wide(text), screen, background);
}

void Win32Backend::hideHint() { hint_.hide(); }

void Win32Backend::setApplicationTitle(const std::string& title) {
    title_ = wide(title);
    if (appWindow_) SetWindowTextW(appWindow_->hwnd(), title_.c_str());
}

// Made hidden, it needs no hiding until it is there.
void Win32Backend::hideApplicationWindow() {
    if (appWindow_) ShowWindow(appWindow_->hwnd(), SW_HIDE);
}

int Win32Backend::runMessageLoop() {
    (void)applicationWindow();
    MSG msg;
    BOOL result;
    while ((result = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (result == -1) break;
        // Tab moves the focus in a form with controls; translated, it would also reach the
        // focused control as a typed tab character.
        if (widgets_.tabKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return result == 0 ? static_cast<int>(msg.wParam) : exitCode_;
}

void Win32Backend::quit(int exitCode) {
    exitCode_ = exitCode;
    PostQuitMessage(exitCode);
}

Color Win32Backend::systemColor(Color color) {
    if (!isSystemColor(color)) return color;
    return static_cast<Color>(GetSysColor(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF)));
}

void Win32Backend::setExceptionHandler(std::function<void(const std::exception&)> handler) {
    exceptionHandler_ = std::move(handler);
}

void Win32Backend::showException(const std::exception& e) noexcept {
    try {
        if (exceptionHandler_) {
            exceptionHandler_(e);
            return;
        }
        std::wstring text = wide(e.what());
        beforeModalLoop();
        activateManifest();  // the box's buttons in the look of the controls
        MessageBoxW(nullptr, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // The display itself failed (out of memory, a second fault): nothing more can be shown.
    }
}

}  // namespace ui::win32
