// Small helpers the dialog's pages lay their controls out with. Each sets what a control
// shows and then gives it its place in a container, in that order, so that the native peer
// made when the dialog first shows starts from the complete state.
#pragma once

#include <string>

#include "ui/text_label.h"
#include "ui/widgets.h"

namespace dialog {

// A captioned control (group box, button, check box, radio button, panel) at its place.
template <typename Captioned>
Captioned& placeCaptioned(Captioned& control, ui::ChildControl& parent, const ui::Rect& bounds,
                          const std::string& caption) {
    control.setCaption(caption);
    control.place(&parent, bounds);
    return control;
}

// A label with its caption and alignment at its place.
inline ui::TextLabel& placeLabel(ui::TextLabel& label, ui::ChildControl& parent, const ui::Rect& bounds,
                                 const std::string& caption, ui::TextAlign align = ui::TextAlign::Left) {
    label.setAlignment(align);
    return placeCaptioned(label, parent, bounds, caption);
}

struct TrackRange {
    int min;
    int max;
    int pageSize;
    int position;
};

// A track bar with its range, page size and starting position at its place.
inline ui::TrackBar& placeTrackBar(ui::TrackBar& track, ui::ChildControl& parent, const ui::Rect& bounds,
                                   const TrackRange& range) {
    track.setRange(range.min, range.max);
    track.setPageSize(range.pageSize);
    track.setPosition(range.position);
    track.place(&parent, bounds);
    return track;
}

struct UpDownRange {
    int min;
    int max;
    int increment;
    int position;
};

// A read-only edit showing `text` and the up-down that drives it, each at its place.
inline void placeEditWithUpDown(ui::Edit& edit, ui::UpDown& upDown, ui::ChildControl& parent, const ui::Rect& editBounds,
                                const ui::Rect& upDownBounds, const std::string& text, const UpDownRange& range) {
    edit.setReadOnly(true);
    edit.setText(text);
    edit.place(&parent, editBounds);
    upDown.setAssociate(&edit);
    upDown.setRange(range.min, range.max);
    upDown.setIncrement(range.increment);
    upDown.setPosition(range.position);
    upDown.place(&parent, upDownBounds);
}

}  // namespace dialog
