// The Win32 backend (see backend.h).
#include "ui/win32/backend.h"

#include <vector>

#include "ui/application.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/handles.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr wchar_t kApplicationClass[] = L"QimApplication";
constexpr wchar_t kMessageClass[] = L"QimMessageWindow";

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
    return defaultProcessing(message, wParam, lParam);
}

void ApplicationWindow::reportException(const std::exception& e) noexcept { backend_.showException(e); }

MessageWindow::MessageWindow(Win32Backend& backend) : backend_(backend) {
    create(kMessageClass, 0, 0, 0, L"", HWND_MESSAGE);
}

LRESULT MessageWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        backend_.timerMessage(wParam);
        return 0;
    case WM_HOTKEY:
        backend_.hotKeyMessage(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    default:
        return defaultProcessing(message, wParam, lParam);
    }
}

void MessageWindow::reportException(const std::exception& e) noexcept { backend_.showException(e); }

Win32Backend::Win32Backend()
    : appWindow_(*this), messageWindow_(*this), hint_([this](const std::exception& e) { showException(e); }) {}

Win32Backend::~Win32Backend() {
    for (const auto& [id, timer] : timersById_) KillTimer(messageWindow_.hwnd(), id);
}

std::unique_ptr<FormPeer> Win32Backend::createFormPeer(FormEvents& events, const FormStyle& style) {
    return std::make_unique<Win32FormPeer>(*this, events, style);
}

void Win32Backend::startTimer(Timer& timer, unsigned intervalMs) {
    auto found = idsByTimer_.find(&timer);
    UINT_PTR id;
    if (found != idsByTimer_.end()) {
        id = found->second;  // SetTimer on the same id restarts the countdown
    } else {
        id = nextTimerId_++;
        idsByTimer_.emplace(&timer, id);
        timersById_.emplace(id, &timer);
    }
    if (SetTimer(messageWindow_.hwnd(), id, intervalMs, nullptr) == 0) {
        idsByTimer_.erase(&timer);
        timersById_.erase(id);
        throw ui::Error("Not enough timers available");
    }
}

void Win32Backend::stopTimer(Timer& timer) {
    auto found = idsByTimer_.find(&timer);
    if (found == idsByTimer_.end()) return;
    KillTimer(messageWindow_.hwnd(), found->second);  // also drops a WM_TIMER already queued
    timersById_.erase(found->second);
    idsByTimer_.erase(found);
}

void Win32Backend::timerMessage(UINT_PTR id) {
    auto found = timersById_.find(id);
    if (found != timersById_.end()) found->second->fire();
}

void Win32Backend::hotKeyMessage(int id, unsigned modifiers, unsigned virtualKey) {
    if (hotKeyHandler_) hotKeyHandler_(id, modifiers, virtualKey);
}

HWND Win32Backend::mainWindow() const { return mainWindow_; }

void Win32Backend::formCreated(HWND hwnd) {
    if (mainWindow_ == nullptr) mainWindow_ = hwnd;
}

void Win32Backend::formDestroyed(HWND hwnd) {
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
    if (owner == nullptr) owner = appWindow_.hwnd();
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
    SetWindowTextW(appWindow_.hwnd(), title_.c_str());
}

void Win32Backend::hideApplicationWindow() { ShowWindow(appWindow_.hwnd(), SW_HIDE); }

int Win32Backend::runMessageLoop() {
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
        MessageBoxW(nullptr, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // The display itself failed (out of memory, a second fault): nothing more can be shown.
    }
}

}  // namespace ui::win32
