// The headless backend's recorders, scripted menus and the clock's dispatch.
#include "ui/headless/backend_headless.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/headless/test_failure.h"
#include "ui/menu.h"
#include "ui/timer.h"

namespace ui::headless {

namespace {

// Records what the toolkit asks of a window system and feeds scripted answers back, so tests can
// check both. A popup menu is flattened into visible lines, logged, then answered with the next
// scripted name, which counts only if a user could have picked it. Hints go to a log and a current
// state, both stamped from the virtual clock. Timer callbacks run through the same exception
// routing as other dispatched events.
void collectLines(const MenuItem& item, int depth, std::vector<MenuLine>& lines) {
    for (const auto& child : item.items()) {
        if (!child->visible()) continue;
        lines.push_back({child->name(), child->caption(), depth, child->checked(), child->radioItem(),
                         child->isDefault(), child->enabled()});
        collectLines(*child, depth + 1, lines);
    }
}

// Whether a user could choose the item in the menu as shown: every item on its way visible,
// the item itself enabled, a command and not a separator or a submenu.
[[nodiscard]] bool choosable(const MenuItem& item, const MenuItem& root) {
    // The root is refused because it stands for the menu itself, not for a line in it.
    if (!item.enabled() || item.isSeparator() || !item.items().empty() || &item == &root) return false;
    // A hidden submenu hides its whole branch, so one invisible ancestor below the root rules the
    // item out.
    for (const MenuItem* it = &item; it != nullptr && it != &root; it = it->parent()) {
        if (!it->visible()) return false;
    }
    return true;
}

}  // namespace

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<FormPeer> HeadlessBackend::createFormPeer(FormEvents& events, const FormStyle& style) {
    auto peer = std::make_unique<HeadlessFormPeer>(*this, events, style, nextHandle_++);
    // The list holds plain pointers while the caller owns the peer, so peerDestroyed must run
    // before a peer's memory goes.
    zOrder_.push_back(peer.get());
    return peer;
}

MenuItem* HeadlessBackend::trackPopupMenu(MenuItem& root, Point screen) {
    MenuShown shown{root.name(), screen, {}, {}};
    collectLines(root, 0, shown.lines);
    if (menuScript_.empty()) {
        // The menu is logged even when the script has run out, so the record stays complete beside
        // the reported failure.
        menusShown_.push_back(std::move(shown));
        reportFailure("popup menu \"" + root.name() + "\" shown with no choice scripted");
        return nullptr;
    }
    std::string choice = std::move(menuScript_.front());
    menuScript_.pop_front();
    shown.chosen = choice;
    menusShown_.push_back(std::move(shown));
    if (choice.empty()) return nullptr;
    MenuItem* item = root.find(choice);
    if (item == nullptr || !choosable(*item, root)) {
        reportFailure("popup menu \"" + root.name() + "\": the scripted item \"" + choice +
                      "\" cannot be chosen in the menu as shown");
        return nullptr;
    }
    return item;
}

void HeadlessBackend::showHint(const std::string& text, Point screen, Color background) {
    HintEvent event{true, text, screen, background, clock_.now()};
    hintLog_.push_back(event);
    currentHint_ = event;
}

void HeadlessBackend::hideHint() {
    hintLog_.push_back({false, {}, {}, 0, clock_.now()});
    currentHint_.reset();
}

int HeadlessBackend::runMessageLoop() {
    // Tests drive the events themselves; the loop only hands back what quit() asked for.
    ++loopRuns_;
    return quitCode_;
}

void HeadlessBackend::quit(int exitCode) {
    quitRequested_ = true;
    quitCode_ = exitCode;
}

void HeadlessBackend::advance(std::int64_t ms) {
    clock_.advance(ms, [this](Timer& timer) { dispatch([&timer] { timer.fire(); }); });
}

// The cast is unchecked: the form's peer must have come from a headless backend.
HeadlessFormPeer& HeadlessBackend::peerOf(Form& form) { return static_cast<HeadlessFormPeer&>(form.peer()); }

void HeadlessBackend::dispatch(const std::function<void()>& handling) {
    if (!exceptionHandler_) {
        handling();
        return;
    }
    try {
        handling();
    } catch (const std::exception& e) {
        exceptionHandler_(e);
    }
}

void HeadlessBackend::peerDestroyed(HeadlessFormPeer& peer) { std::erase(zOrder_, &peer); }

void HeadlessBackend::peerToFront(HeadlessFormPeer& peer) {
    // Erasing first keeps each peer in the list once, whether it was there or not.
    std::erase(zOrder_, &peer);
    zOrder_.push_back(&peer);
}

}  // namespace ui::headless
