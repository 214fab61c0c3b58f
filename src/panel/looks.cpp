// The looks of the fifteen buttons and the hide button: idle, hover and pressed, copied from
// the hidden template images as the pointer moves. `hoverItem` names the lit item and
// `buttonPressed` freezes the looks while the left button is held on a button. The panel gets
// no mouse move once the pointer has left it, so `t_out` is what clears a highlight then.
#include "panel/mainframe.h"

namespace panel {

void Tqimpa::resetHighlight(int item) {
    if (item == kAllItems) {
        i_hide.setPicture(j_of.picture());
        for (int n = 1; n <= settings::kButtonCount; ++n) b(n).setPicture(i_of.picture());
    } else if (item == kHideItem) {
        i_hide.setPicture(j_of.picture());
    } else if (item >= 1 && item <= settings::kButtonCount) {
        b(item).setPicture(i_of.picture());
    }
}

void Tqimpa::buttonMouseMove(ui::Control& sender) {
    if (buttonPressed) return;
    const int n = sender.tag();
    if (n < 1 || n > settings::kButtonCount) return;
    if (n != hoverItem) resetHighlight(hoverItem);
    // Also on every further move over the same button: the picture is small.
    b(n).setPicture(i_on.picture());
    t_out.setEnabled(true);
    hoverItem = n;
}

void Tqimpa::buttonMouseDown(ui::Control& sender, ui::MouseButton button) {
    if (button != ui::MouseButton::Left) return;
    const int n = sender.tag();
    if (n < 1 || n > settings::kButtonCount) return;
    t_out.setEnabled(false);
    b(n).setPicture(i_dn.picture());
    buttonPressed = true;
}

void Tqimpa::buttonMouseUp() {
    buttonPressed = false;
    resetHighlight(kAllItems);
}

void Tqimpa::i_hideMouseMove() {
    if (hoverItem != kHideItem) resetHighlight(hoverItem);
    i_hide.setPicture(j_on.picture());
    t_out.setEnabled(true);
    hoverItem = kHideItem;
}

void Tqimpa::i_hideMouseDown() {
    t_out.setEnabled(false);
    i_hide.setPicture(j_dn.picture());
}

void Tqimpa::i_hideMouseUp() { i_hide.setPicture(j_of.picture()); }

void Tqimpa::i_faceMouseMove() {
    if (buttonPressed) return;
    if (hoverItem != kNoItem) resetHighlight(hoverItem);
    t_out.setEnabled(false);
    hoverItem = kNoItem;
}

void Tqimpa::t_outTimer() {
    const std::optional<ui::Point> pos = platform().screen.cursorPos();
    if (!pos) return;
    // Inclusive bounds: a pointer at Left + Width still counts as over the panel.
    if (pos->x < left() || pos->x > left() + width()) i_faceMouseMove();
    if (pos->y < top() || pos->y > top() + height()) i_faceMouseMove();
}

}  // namespace panel
