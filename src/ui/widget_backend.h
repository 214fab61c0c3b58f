// The narrow interface between the windowed controls of the toolkit (buttons, check boxes,
// edits, track bars, ...) and a backend that gives them native peers. The portable control
// holds all state and all event rules; a peer only mirrors that state on the screen and
// reports what the user did by calling the control's own setters, so a user's change and a
// change from code run the same code.
//
// Without a WidgetBackend (the headless backend) the windowed controls are plain state.
#pragma once

#include <memory>

namespace ui {

class WindowedControl;

// The native kind of control a peer stands for.
enum class WidgetKind { GroupBox, Button, CheckBox, RadioButton, Edit, Memo, UpDown, TrackBar, ComboBox, HotKey };

// Which part of a control's state changed; the peer reads the new value from the control.
// TabStop: whether Tab stops at the control (a radio button's also follows its Checked).
// Focus: the control took the form's focus from code. Items: a list's items or its shown
// item count. Value: a list's item index, a hot-key field's value or rules. AcceptFiles:
// whether dropped files are taken.
enum class WidgetAspect {
    Bounds,
    Visible,
    Enabled,
    Text,
    Checked,
    Font,
    Range,
    Position,
    ReadOnly,
    TabStop,
    Focus,
    Items,
    Value,
    AcceptFiles
};

class WidgetPeer {
public:
    virtual ~WidgetPeer() = default;
    virtual void update(WidgetAspect aspect) = 0;
};

class WidgetBackend {
public:
    virtual ~WidgetBackend() = default;
    // A native control for `control`, already placed; the peer reads every aspect once.
    [[nodiscard]] virtual std::unique_ptr<WidgetPeer> createPeer(WindowedControl& control) = 0;
};

}  // namespace ui
