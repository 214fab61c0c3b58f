// The headless backend: forms as recorded state, timers on a virtual clock, popup menus
// answered from a script, and recorders for the hint window and the application window. It
// calls the toolkit back exactly where a real backend does, so the portable code under test
// runs unchanged.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/headless/form_peer_headless.h"
#include "ui/headless/scripted_dialogs.h"
#include "ui/headless/virtual_clock.h"

namespace ui {
class Form;
}

namespace ui::headless {

// One visible line of a popup menu as it was shown.
struct MenuLine {
    std::string name;
    std::string caption;
    int depth = 0;  // 0 for the menu itself, 1 for a submenu's items, ...
    bool checked = false;
    bool radio = false;
    bool isDefault = false;
    bool enabled = true;
    friend bool operator==(const MenuLine&, const MenuLine&) = default;
};

struct MenuShown {
    std::string menu;  // the popup menu's name
    Point screen;
    std::vector<MenuLine> lines;
    std::string chosen;  // empty when the menu was dismissed
};

struct HintEvent {
    bool shown = false;  // false: the hint window was hidden
    std::string text;
    Point screen;
    Color background = 0;
    std::int64_t time = 0;  // on the virtual clock
};

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend() = default;
    ~HeadlessBackend() override;

    // Backend
    std::unique_ptr<FormPeer> createFormPeer(FormEvents& events, const FormStyle& style) override;
    void startTimer(Timer& timer, unsigned intervalMs) override {
        // As the system refuses a timer when none is left, and the Win32 backend reports it.
        if (failTimers) throw Error("Недостаточно системных таймеров для работы программы");
        clock_.start(timer, intervalMs);
    }
    void stopTimer(Timer& timer) override { clock_.stop(timer); }
    MenuItem* trackPopupMenu(MenuItem& root, Point screen) override;
    void showHint(const std::string& text, Point screen, Color background) override;
    void hideHint() override;
    void setApplicationTitle(const std::string& title) override { title_ = title; }
    void hideApplicationWindow() override { ++applicationWindowHides_; }
    void setExceptionHandler(std::function<void(const std::exception&)> handler) override {
        exceptionHandler_ = std::move(handler);
    }
    int runMessageLoop() override;
    void quit(int exitCode) override;
    CommonDialogs* commonDialogs() override { return &dialogs_; }

    // The open-file and colour dialogs, answered from a script.
    [[nodiscard]] ScriptedDialogs& dialogs() { return dialogs_; }

    // Time.
    [[nodiscard]] VirtualClock& clock() { return clock_; }
    [[nodiscard]] std::int64_t now() const { return clock_.now(); }
    void advance(std::int64_t ms);
    [[nodiscard]] bool timerRunning(const Timer& timer) const { return clock_.running(timer); }

    // Windows.
    [[nodiscard]] HeadlessFormPeer& peerOf(Form& form);
    // The peers from bottom to top of the z-order; a peer brought to the front or shown goes on top.
    [[nodiscard]] const std::vector<HeadlessFormPeer*>& zOrder() const { return zOrder_; }
    // Whether the system offers layered windows (SetLayeredWindowAttributes).
    bool layeredAvailable = true;
    // Makes every setAlpha fail with ui::Error, as a failing SetLayeredWindowAttributes.
    bool failSetAlpha = false;
    // Makes every timer start fail with ui::Error, as SetTimer does when no timer is left.
    bool failTimers = false;

    // Popup menus: the names of the items a test will choose, in order; "" dismisses a menu.
    void scriptMenuChoice(std::string itemName) { menuScript_.push_back(std::move(itemName)); }
    [[nodiscard]] const std::vector<MenuShown>& menusShown() const { return menusShown_; }
    [[nodiscard]] bool menuScriptEmpty() const { return menuScript_.empty(); }

    // The hint window.
    [[nodiscard]] const std::vector<HintEvent>& hintLog() const { return hintLog_; }
    [[nodiscard]] const std::optional<HintEvent>& currentHint() const { return currentHint_; }

    // The application window and the loop.
    [[nodiscard]] const std::string& applicationTitle() const { return title_; }
    [[nodiscard]] bool applicationWindowHidden() const { return applicationWindowHides_ > 0; }
    // How often the application window was told to hide: each show of the panel does it again.
    [[nodiscard]] int applicationWindowHides() const { return applicationWindowHides_; }
    // A test's widget backend, which gives the windowed controls peers it can watch (made
    // when their form first shows); none by default, as the controls are plain state here.
    void setWidgetBackend(WidgetBackend* widgets) { widgets_ = widgets; }
    WidgetBackend* widgetBackend() override { return widgets_; }
    // A test's text renderer, which sees the labels' texts as the form paints them (their
    // fonts, their areas); none by default, so labels paint no text here.
    void setTextRenderer(TextRenderer* renderer) { textRenderer_ = renderer; }
    TextRenderer* textRenderer() override { return textRenderer_; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    [[nodiscard]] int quitCode() const { return quitCode_; }
    [[nodiscard]] int loopRuns() const { return loopRuns_; }

    // Runs a piece of event handling as the message loop does: an exception it raises goes to
    // the exception handler (the application's display); without one it propagates.
    void dispatch(const std::function<void()>& handling);

    // For the peers.
    void peerDestroyed(HeadlessFormPeer& peer);
    void peerToFront(HeadlessFormPeer& peer);

private:
    VirtualClock clock_;
    std::vector<HeadlessFormPeer*> zOrder_;
    int nextHandle_ = 0x10000;
    std::deque<std::string> menuScript_;
    std::vector<MenuShown> menusShown_;
    std::vector<HintEvent> hintLog_;
    std::optional<HintEvent> currentHint_;
    std::string title_;
    int applicationWindowHides_ = 0;
    WidgetBackend* widgets_ = nullptr;
    TextRenderer* textRenderer_ = nullptr;
    bool quitRequested_ = false;
    int quitCode_ = 0;
    int loopRuns_ = 0;
    std::function<void(const std::exception&)> exceptionHandler_;
    ScriptedDialogs dialogs_;
};

}  // namespace ui::headless
