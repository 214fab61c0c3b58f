// Clicks and drops on the headless windowed controls.
#include "ui/headless/widgets_headless.h"

#include "ui/form.h"
#include "ui/widgets.h"

namespace ui::headless {

// User actions are checked against the state of the control or form first, and only then run
// through the backend's dispatch. An action that fails its check calls no handler. For the drop
// and drag functions, true says the event was dispatched, not what the handler did with it.
void clickControl(HeadlessBackend& backend, WindowedControl& control) {
    if (!control.canFocus() || !control.form().visible()) return;
    backend.dispatch([&control] {
        // A group box takes no focus from a click; every other windowed control does.
        if (control.kind() != WidgetKind::GroupBox) control.setFocus();
        // The focus has already moved, so the handlers of that change run before the control acts.
        if (auto* button = dynamic_cast<Button*>(&control)) {
            button->click();
        } else if (auto* box = dynamic_cast<CheckBox*>(&control)) {
            // The state is read after the focus change, so a handler that altered the box is taken
            // into account.
            box->setChecked(!box->checked());
        } else if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
            radio->setChecked(true);
        }
    });
}

bool dropFiles(HeadlessBackend& backend, WindowedControl& target, const std::vector<std::string>& paths) {
    if (!target.acceptsFiles() || !target.isPlaced() || !target.showing() || !target.form().visible()) return false;
    // The control learns the paths but no position, unlike a form, which also gets the client
    // point.
    backend.dispatch([&] { target.filesDropped(paths); });
    return true;
}

bool dropFiles(HeadlessBackend& backend, Form& target, Point client, const std::vector<std::string>& paths) {
    // The cast is unchecked, so the form's peer must come from the headless backend.
    auto& peer = static_cast<HeadlessFormPeer&>(target.peer());
    if (!peer.acceptsFiles() || !target.visible()) return false;
    backend.dispatch([&] { target.peerFilesDropped(paths, client); });
    return true;
}

bool dragFilesOver(HeadlessBackend& backend, Form& target, Point client) {
    auto& peer = static_cast<HeadlessFormPeer&>(target.peer());
    // A form that accepts files without watching drags can take a drop yet hears nothing of the
    // hover.
    if (!peer.acceptsFiles() || !peer.watchesFileDrags() || !target.visible()) return false;
    backend.dispatch([&] { target.peerFileDragOver(client); });
    return true;
}

}  // namespace ui::headless
