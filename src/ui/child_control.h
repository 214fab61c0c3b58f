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
#pragma once

#include <memory>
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
    // the parent's coordinates.
    void place(ChildControl* parent, const Rect& local);
    [[nodiscard]] ChildControl* parent() const { return parent_; }
    [[nodiscard]] const Rect& localBounds() const { return local_; }
    [[nodiscard]] const std::vector<ChildControl*>& children() const { return children_; }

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

protected:
    void placed() override;
    void changed(WidgetAspect aspect) override;
    // Stores the text and tells the peer; true when it changed.
    bool storeText(std::string text);

private:
    WidgetKind kind_;
    std::string text_;
    std::unique_ptr<WidgetPeer> peer_;
};

}  // namespace ui
