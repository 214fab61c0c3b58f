// The painted controls of the settings dialog: a text label with its own font, alignment and
// word wrap, and a panel with a bevel, a background colour and a centred caption. Both are
// graphic controls: their form paints them into its picture and routes the mouse to them, so
// their clicks and hints work the same on every backend. Disabled text is drawn greyed, the
// way the platform draws a disabled label.
#pragma once

#include <string>

#include "ui/child_control.h"

namespace ui {

class TextLabel : public ChildControl {
public:
    using ChildControl::ChildControl;
    [[nodiscard]] const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    [[nodiscard]] TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign align);
    [[nodiscard]] bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    void paint(gfx::Bitmap& canvas) const override;

private:
    std::string caption_;
    TextAlign align_ = TextAlign::Left;
    bool wordWrap_ = false;
};

enum class Bevel { None, Lowered, Raised };

class BevelPanel : public ChildControl {
public:
    using ChildControl::ChildControl;
    [[nodiscard]] const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    [[nodiscard]] Color color() const { return color_; }
    void setColor(Color color);
    // The caption's place on its one line; centred unless told otherwise.
    [[nodiscard]] TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign align);
    void setBevels(Bevel outer, Bevel inner);
    [[nodiscard]] Bevel bevelOuter() const { return outer_; }
    [[nodiscard]] Bevel bevelInner() const { return inner_; }
    void paint(gfx::Bitmap& canvas) const override;

private:
    std::string caption_;
    Color color_ = kClBtnFace;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
    TextAlign align_ = TextAlign::Center;
};

}  // namespace ui
