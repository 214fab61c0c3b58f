// The dialog's pages lay their controls out from tables. A page's table holds one row a
// control: its name and the accessor that finds it on the page, its kind, its container
// (by the name of an earlier row; "" for the page itself), its place in the container's
// coordinates, its caption, its range where it has one, and its place in the page's tab
// order. The rows are placed in the table's order, and Tab walks each container's controls
// in the order they were placed; the tab column states the order Tab is to take, and the
// layout test holds the placed page to it (and to the rows' places and marked overlaps).
//
// Each row sets what a control shows and then gives it its place, in that order, so that
// the native peer made when the dialog first shows starts from the complete state. Settings
// that are no part of the layout (greyed or hidden at start, colours, bevels, list items)
// stay with the page's code, made before or after the layout as the page needs.
#pragma once

#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

#include "ui/child_control.h"
#include "ui/text_label.h"

namespace dialog {

enum class ControlKind {
    GroupBox,
    Button,
    CheckBox,
    RadioButton,
    Label,  // ui::TextLabel
    Panel,  // ui::BevelPanel
    Edit,   // its text in the caption column; read-only when an up-down follows it
    Memo,
    UpDown,  // drives the edit of the row before it
    TrackBar,
    ComboBox,
    HotKeyField,
    Picture,  // dialog::PagePicture
    Image,    // ui::ImageBox
    Notebook,
};

// A track bar's range, page size and starting position, or an up-down's range, increment
// and starting position.
struct ControlRange {
    int min = 0;
    int max = 0;
    int step = 0;
    int position = 0;
};

template <typename Page>
struct LayoutRow {
    const char* name;
    ui::ChildControl& (*control)(const Page&);
    ControlKind kind;
    const char* parent;             // an earlier row's name; "" for the page
    ui::Rect bounds;                // in the container's coordinates
    int tab = 0;                    // 1, 2, ...: its place in the page's tab order; 0: no tab stop
    const char* caption = nullptr;  // a caption, a label's text, an edit's text; nullptr: none
    // What the control lies across on purpose, by name and separated by blanks: siblings it
    // overlaps, or its container (by the container's own name) when it reaches past its edges.
    const char* overlaps = nullptr;
    ui::TextAlign align = ui::TextAlign::Left;  // a label's
    ControlRange range = {};                    // a track bar's or an up-down's
};

// A row's name and accessor: the control `member` of the page the table belongs to.
#define QIM_CONTROL(member) #member, [](const auto& owner) -> ui::ChildControl& { return owner.member; }

// Gives one control the caption, range and tab stop of its row and then its place.
// `previous` is the control of the row before (an up-down's edit), `nextKind` the kind of
// the row after. A control of another kind than its row says raises std::logic_error.
void placeControl(ui::ChildControl& control, ui::ChildControl* parent, ControlKind kind, const ui::Rect& bounds,
                  int tab, const char* caption, ui::TextAlign align, const ControlRange& range,
                  ui::ChildControl* previous, ControlKind nextKind);

// The control of the row named `name` among the first `count` rows; nullptr when none of them
// has that name.
template <typename Page>
ui::ChildControl* layoutControl(const Page& owner, std::span<const LayoutRow<Page>> rows, const char* name,
                                std::size_t count) {
    for (std::size_t i = 0; i < count && i < rows.size(); ++i) {
        if (std::strcmp(rows[i].name, name) == 0) return &rows[i].control(owner);
    }
    return nullptr;
}

// Places the rows of `owner`'s table, in their order, into `page` (nullptr: on the form).
// A parent that no earlier row names raises std::logic_error.
template <typename Page>
void placeLayout(const Page& owner, ui::ChildControl* page, std::span<const LayoutRow<Page>> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LayoutRow<Page>& row = rows[i];
        ui::ChildControl* parent = page;
        if (row.parent[0] != '\0') {
            parent = layoutControl(owner, rows, row.parent, i);
            if (parent == nullptr) throw std::logic_error(std::string(row.name) + ": no container " + row.parent);
        }
        ui::ChildControl* previous = i > 0 ? &rows[i - 1].control(owner) : nullptr;
        const ControlKind nextKind = i + 1 < rows.size() ? rows[i + 1].kind : ControlKind::Notebook;
        placeControl(row.control(owner), parent, row.kind, row.bounds, row.tab, row.caption, row.align, row.range,
                     previous, nextKind);
    }
}

}  // namespace dialog
