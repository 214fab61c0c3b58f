// Placing one row of a page's layout (see page_layout.h).
#include "dialog/page_layout.h"

#include "dialog/page_picture.h"
#include "ui/image_box.h"
#include "ui/widgets.h"

namespace dialog {

namespace {

// The pointer form of dynamic_cast gives null on a mismatch, so a row whose kind disagrees with
// its control stops with an error that carries the control's name.
template <typename T>
T& as(ui::ChildControl& control) {
    auto* typed = dynamic_cast<T*>(&control);
    if (typed == nullptr) throw std::logic_error(control.name() + " is not of the kind its layout row gives");
    return *typed;
}

// A null caption leaves the control's present caption alone, while an empty string is still set.
template <typename Captioned>
void setCaptionOf(ui::ChildControl& control, const char* caption) {
    if (caption != nullptr) as<Captioned>(control).setCaption(caption);
}

}  // namespace

// placeLayout calls this once a row, in table order. A throw on the way leaves the control without
// its place and ends the layout there, with the earlier rows already placed.
void placeControl(ui::ChildControl& control, ui::ChildControl* parent, ControlKind kind, const ui::Rect& bounds,
                  int tab, const char* caption, ui::TextAlign align, const ControlRange& range,
                  ui::ChildControl* previous, ControlKind nextKind) {
    // The number is used only as a yes or no: tab 3 and tab 7 both give a tab stop, 0 takes it
    // away. Controls that are not windowed are passed over.
    if (auto* windowed = dynamic_cast<ui::WindowedControl*>(&control)) windowed->setTabStop(tab > 0);
    switch (kind) {
    case ControlKind::GroupBox: setCaptionOf<ui::GroupBox>(control, caption); break;
    case ControlKind::Button: setCaptionOf<ui::Button>(control, caption); break;
    case ControlKind::CheckBox: setCaptionOf<ui::CheckBox>(control, caption); break;
    case ControlKind::RadioButton: setCaptionOf<ui::RadioButton>(control, caption); break;
    case ControlKind::Panel: setCaptionOf<ui::BevelPanel>(control, caption); break;
    case ControlKind::Label:
        as<ui::TextLabel>(control).setAlignment(align);
        setCaptionOf<ui::TextLabel>(control, caption);
        break;
    case ControlKind::Edit:
    case ControlKind::Memo: {
        // Both branches yield an Edit reference, so a memo shares the steps below. For the table's
        // last row placeLayout passes Notebook as nextKind, which leaves the field's read-only
        // state untouched.
        auto& edit = kind == ControlKind::Memo ? as<ui::Memo>(control) : as<ui::Edit>(control);
        // An up-down's edit shows only what the up-down sets.
        if (nextKind == ControlKind::UpDown) edit.setReadOnly(true);
        if (caption != nullptr) edit.setText(caption);
        break;
    }
    case ControlKind::UpDown: {
        auto& upDown = as<ui::UpDown>(control);
        if (previous == nullptr)
            throw std::logic_error(control.name() + ": an up-down needs its edit in the row before");
        // The edit is the control of the row directly before, so putting another row between the
        // two makes this cast throw.
        upDown.setAssociate(&as<ui::Edit>(*previous));
        upDown.setRange(range.min, range.max);
        upDown.setIncrement(range.step);
        upDown.setPosition(range.position);
        break;
    }
    case ControlKind::TrackBar: {
        auto& track = as<ui::TrackBar>(control);
        track.setRange(range.min, range.max);
        // The step column is the page size here, but the increment for an up-down.
        track.setPageSize(range.step);
        track.setPosition(range.position);
        break;
    }
    // For this and the next four kinds the cast serves only as a check of the type; caption and
    // range are ignored.
    case ControlKind::ComboBox: (void)as<ui::ComboBox>(control); break;
    case ControlKind::HotKeyField: (void)as<ui::HotKeyField>(control); break;
    case ControlKind::Picture: (void)as<PagePicture>(control); break;
    case ControlKind::Image: (void)as<ui::ImageBox>(control); break;
    case ControlKind::Notebook: (void)as<ui::Notebook>(control); break;
    }
    control.place(parent, bounds);
}

}  // namespace dialog
