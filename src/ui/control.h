// Controls: the base every control shares, and the graphic controls (Image, Label) that have
// no window of their own. A form paints its graphic controls in z-order into one bitmap and
// routes mouse events to the topmost visible, enabled one under the pointer.
#pragma once

#include <functional>
#include <string>

#include "gfx/bitmap.h"
#include "ui/geometry.h"

namespace ui {

class Form;

// The mouse pointer's shape over a control. `Hand` is the program's own hand cursor (the
// cursor resource "myHand"); where that resource is missing it shows as the default one.
enum class Cursor { Default, Hand };

class Control {
public:
    Control(Form& owner, std::string name);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Form& form() const { return owner_; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Place and size in the form's client coordinates.
    [[nodiscard]] const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    [[nodiscard]] int left() const { return bounds_.left; }
    [[nodiscard]] int top() const { return bounds_.top; }
    [[nodiscard]] int width() const { return bounds_.width; }
    [[nodiscard]] int height() const { return bounds_.height; }
    void setLeft(int left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
    void setTop(int top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
    void setWidth(int width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
    void setHeight(int height) { setBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool visible);
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The text the application's hint window shows while the pointer rests on the control.
    [[nodiscard]] const std::string& hint() const { return hint_; }
    void setHint(std::string hint) { hint_ = std::move(hint); }

    // The pointer's shape while it is over the control.
    [[nodiscard]] Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor) { cursor_ = cursor; }

    // Events, each receiving the control as Sender. x, y are the control's own coordinates.
    std::function<void(Control& sender)> onClick;
    std::function<void(Control& sender)> onDblClick;
    std::function<void(Control& sender, MouseButton, ShiftState, int x, int y)> onMouseDown;
    std::function<void(Control& sender, MouseButton, ShiftState, int x, int y)> onMouseUp;
    std::function<void(Control& sender, ShiftState, int x, int y)> onMouseMove;

    // Paints the control into the form's picture; graphic controls only.
    virtual void paint(gfx::Bitmap& canvas) const { (void)canvas; }
    [[nodiscard]] virtual bool isGraphic() const { return true; }
    // Makes the control's native peer, if it has one to make (see Form::realizeOnShow).
    virtual void realize() {}

protected:
    // Asks the form to paint the control's rectangle again, when the control shows.
    void invalidate() const;

private:
    Form& owner_;
    std::string name_;
    int tag_ = 0;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    Cursor cursor_ = Cursor::Default;
};

// A picture, stretched over its bounds or drawn at its natural size from the top-left.
class Image : public Control {
public:
    using Control::Control;
    [[nodiscard]] const gfx::Bitmap& picture() const { return picture_; }
    // The picture shares its pixels with the one handed over (see gfx::Bitmap), so one picture
    // shown by many images is held once; changing either copy later leaves the other as it was.
    void setPicture(const gfx::Bitmap& picture);
    void clearPicture();
    [[nodiscard]] bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    void paint(gfx::Bitmap& canvas) const override;

private:
    gfx::Bitmap picture_;
    bool stretch_ = false;
};

// A text label; a transparent label without text is an invisible sensor that still takes
// the mouse events over its bounds.
class Label : public Control {
public:
    using Control::Control;
    [[nodiscard]] const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    [[nodiscard]] bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    [[nodiscard]] Color color() const { return color_; }
    void setColor(Color color);
    [[nodiscard]] Color fontColor() const { return fontColor_; }
    void setFontColor(Color color);
    void paint(gfx::Bitmap& canvas) const override;

private:
    std::string caption_;
    bool transparent_ = false;
    Color color_ = kClBtnFace;
    Color fontColor_ = kClWindowText;
};

}  // namespace ui
