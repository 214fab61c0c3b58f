// Controls that live inside containers, as the settings dialog is built: a group box or a
// notebook page holds controls whose places are given in the container's own coordinates,
// and a control shows only while every container around it shows. `ChildControl` keeps the
// control's own visibility (what code sets and reads back) apart from whether it shows on the
// screen, which the toolkit's Control holds and the form uses for painting and hit testing.
//
// `WindowedControl` adds the native peer of a windowed control (see widget_backend.h). A
// control is created, configured, then `place`d; its peer is made when the form first shows
// (at once on a form that has shown), so the peer starts from the complete state and a form
// that stays hidden costs no native windows.
//
// Keyboard navigation walks the controls in tab order: the form's controls in the order
// they were placed, each container's own controls right after it (a group box, a notebook
// page). Tab stops at the windowed controls that are tab stops and can take the focus now
// (on the screen and enabled); controls on a hidden notebook page do not show, so Tab passes
// them by.
//
// The keyboard focus belongs to one windowed control of a form at a time (see Form::focused).
// Keys reach the focused control after the form's shortcuts: its OnKeyDown first, which may
// swallow the key by setting it to 0, then what the platform's control does with it; a typed
// character reaches its OnKeyPress the same way. OnEnter and OnExit mark the focus arriving
// and leaving within the form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/font.h"
#include "ui/widget_backend.h"

namespace ui {

class ChildControl : public Control {
public:
    using Control::Control;
    ~ChildControl() override;

    // Puts the control into `parent` (nullptr: straight on the form) at `local`, a rectangle in
    // the parent's coordinates in 96-DPI pixels. Its bounds() on the form are that place at the
    // form's scale (Form::dpi), each edge scaled on its own (ui::scaleRect) from where it lies
    // on the form at 96 DPI, so that controls touching at 96 DPI touch at every scale.
    void place(ChildControl* parent, const Rect& local);
    [[nodiscard]] ChildControl* parent() const { return parent_; }
    // The place given, in the parent's coordinates at 96 DPI.
    [[nodiscard]] const Rect& localBounds() const { return local_; }
    // The place on the form at 96 DPI: the local place moved by every container's.
    [[nodiscard]] Rect designBounds() const;
    // Takes the place given once more at the form's scale now (after a change of scale).
    void placeAgain();
    [[nodiscard]] const std::vector<ChildControl*>& children() const { return children_; }
    // Whether the control has been given its place (until then it is on no screen).
    [[nodiscard]] bool isPlaced() const { return placed_; }

    // The control's own visibility: a control on a hidden page stays visible() while it does
    // not show.
    [[nodiscard]] bool visible() const { return ownVisible_; }
    void setVisible(bool visible);
    // Whether the control is on the screen now.
    [[nodiscard]] bool showing() const { return Control::visible(); }

    [[nodiscard]] bool enabled() const { return Control::enabled(); }
    void setEnabled(bool enabled);

    [[nodiscard]] const Font& font() const { return font_; }
    void setFont(const Font& font);
    void setFontBold(bool bold);
    void setFontColor(Color color);

protected:
    // A container decides which of its children show (a notebook: the current page only).
    [[nodiscard]] virtual bool childShown(const ChildControl& child) const {
        (void)child;
        return true;
    }
    // Called once the control has its place; windowed controls make their peer here.
    virtual void placed() {}
    // Something the screen shows of the control changed.
    virtual void changed(WidgetAspect aspect) {
        (void)aspect;
        invalidate();
    }
    // Recomputes whether the control and everything inside it shows.
    void updateShowing();

private:
    ChildControl* parent_ = nullptr;
    Rect local_;
    bool ownVisible_ = true;
    bool placed_ = false;
    Font font_;
    std::vector<ChildControl*> children_;
};

class WindowedControl : public ChildControl {
public:
    WindowedControl(Form& owner, std::string name, WidgetKind kind);
    ~WindowedControl() override;

    [[nodiscard]] WidgetKind kind() const { return kind_; }
    [[nodiscard]] bool isGraphic() const override { return false; }
    // The peer, or nothing on a backend without native controls.
    [[nodiscard]] WidgetPeer* peer() const { return peer_.get(); }

    // The text a windowed control shows: a caption, or an edit's contents.
    [[nodiscard]] const std::string& text() const { return text_; }

    void realize() override;

    // Whether Tab stops at the control. By default the kinds that take the keyboard focus do
    // (buttons, check boxes, radio buttons, edits, memos, track bars); group boxes and
    // up-downs (whose edit is the stop) do not.
    [[nodiscard]] bool tabStop() const { return tabStop_; }
    void setTabStop(bool tabStop);
    // Whether Tab stops here as things are now; a radio button only while it is checked, so
    // that the checked one of a group is the group's stop.
    [[nodiscard]] virtual bool inTabOrder() const { return tabStop_; }
    // Whether the control can take the keyboard focus now: placed, on the screen, enabled.
    [[nodiscard]] bool canFocus() const { return isPlaced() && showing() && enabled(); }
    // Whether the control has the keyboard focus of its form.
    [[nodiscard]] bool focused() const;
    // Gives the control the keyboard focus (Form::setFocus); false when it cannot take it now.
    bool setFocus();

    // Files dropped onto the control from the file manager: while it accepts them, each drop
    // brings its window to the foreground and then raises OnFilesDropped once with every
    // dropped name, full paths in the platform's order. A control accepts none at first.
    [[nodiscard]] bool acceptsFiles() const { return acceptsFiles_; }
    void setAcceptsFiles(bool accept);
    // A drop arriving; a backend calls it. Ignored while the control accepts no files.
    void filesDropped(const std::vector<std::string>& paths);

    std::function<void(Control& sender)> onEnter;  // the focus arrived here
    std::function<void(Control& sender)> onExit;   // the focus left for another control or the form
    // A key pressed while the control has the focus; setting `key` to 0 swallows it.
    std::function<void(Control& sender, int& key, ShiftState shift)> onKeyDown;
    // A character typed while the control has the focus; setting `key` to 0 swallows it, and
    // another character replaces it.
    std::function<void(Control& sender, char32_t& key)> onKeyPress;
    std::function<void(Control& sender, const std::vector<std::string>& paths)> onFilesDropped;

    // What the platform's own control does with a key or a typed character that reached it
    // (an edit inserts the character, a drop-down list moves its selection); true when it
    // took it. Runs only where the control has no native peer to do it (the headless backend).
    virtual bool defaultKey(int key, ShiftState shift) {
        (void)key;
        (void)shift;
        return false;
    }
    virtual bool defaultChar(char32_t key) {
        (void)key;
        return false;
    }

protected:
    void placed() override;
    void changed(WidgetAspect aspect) override;
    // Stores the text and tells the peer; true when it changed.
    bool storeText(std::string text);

private:
    WidgetKind kind_;
    bool tabStop_;
    bool acceptsFiles_ = false;
    std::string text_;
    std::unique_ptr<WidgetPeer> peer_;
};

// The form's placed controls in tab order (see the top of this file).
[[nodiscard]] std::vector<ChildControl*> tabOrder(const Form& form);

// Where Tab (`forward`) or Shift+Tab moves the focus from `from` (nothing: the form itself
// has it): the next control in tab order, after the last one round to the first, that is in
// the tab order and can take the focus; `from` itself when it is the only one, nothing when
// there is none. `from` need not be a stop: Tab goes on from its place in the order.
[[nodiscard]] WindowedControl* nextTabStop(const Form& form, const Control* from, bool forward);

}  // namespace ui
