// The layout of the dialog's frame and of each page, held to its table (page_layout.h) as the
// dialog is built, at each display scale: every control of a page is a row of its table and
// lies in the container the row names, inside the container's client area; siblings overlap
// only where a row marks the overlap as meant; and Tab walks the page's stops in the order the
// tab column gives. The places are checked as they stand on the form at the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace {

using dialog_test::DialogTest;
using Names = std::vector<std::string>;

// Whether a row's overlaps column names `name`.
bool marks(const char* overlaps, const std::string& name) {
    if (overlaps == nullptr) return false;
    std::istringstream words(overlaps);
    std::string word;
    while (words >> word) {
        if (word == name) return true;
    }
    return false;
}

bool intersect(const ui::Rect& a, const ui::Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right(), b.right()) &&
           std::max(a.top, b.top) < std::min(a.bottom(), b.bottom());
}

bool inside(const ui::Rect& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height;
}

// The controls inside `container`, all the way down; a notebook's pages have tables of their
// own and are left out.
void collectInside(const ui::ChildControl& container, std::vector<const ui::ChildControl*>& found) {
    if (dynamic_cast<const ui::Notebook*>(&container) != nullptr) return;
    for (const ui::ChildControl* child : container.children()) {
        found.push_back(child);
        collectInside(*child, found);
    }
}

// Holds the built page `page` (nullptr: the frame, straight on the form) to `owner`'s table.
template <typename Owner>
void expectLaidOutAsTabled(const ui::Form& form, const Owner& owner, const ui::ChildControl* page,
                           std::span<const dialog::LayoutRow<Owner>> rows) {
    struct Placed {
        const dialog::LayoutRow<Owner>* row;
        const ui::ChildControl* control;
    };
    std::vector<Placed> placed;
    for (const auto& row : rows) placed.push_back({&row, &row.control(owner)});
    auto rowOf = [&](const ui::ChildControl* control) -> const Placed* {
        for (const Placed& p : placed) {
            if (p.control == control) return &p;
        }
        return nullptr;
    };

    // Each control is where its row puts it, and nothing else is placed on the page.
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.row->name);
        EXPECT_EQ(p.control->name(), p.row->name);
        const std::string parent = p.row->parent;
        if (parent.empty()) {
            EXPECT_EQ(p.control->parent(), page);
        } else {
            ASSERT_NE(p.control->parent(), nullptr);
            EXPECT_EQ(p.control->parent()->name(), parent);
        }
    }
    std::vector<const ui::ChildControl*> onPage;
    if (page != nullptr) {
        collectInside(*page, onPage);
    } else {
        for (const auto& control : form.controls()) {
            const auto* child = dynamic_cast<const ui::ChildControl*>(control.get());
            if (child == nullptr || child->parent() != nullptr || !child->isPlaced()) continue;
            onPage.push_back(child);
            collectInside(*child, onPage);
        }
    }
    for (const ui::ChildControl* control : onPage) {
        EXPECT_NE(rowOf(control), nullptr) << control->name() << " is placed on the page but is no row of its table";
    }

    // Inside the container's client area, unless the row says it reaches past its edges.
    for (const Placed& p : placed) {
        const ui::ChildControl* container = p.control->parent();
        const std::string containerName = container != nullptr ? container->name() : form.name();
        const int width = container != nullptr ? container->width() : form.clientWidth();
        const int height = container != nullptr ? container->height() : form.clientHeight();
        if (marks(p.row->overlaps, containerName)) continue;
        ui::Rect at = p.control->bounds();
        if (container != nullptr) {
            at.left -= container->left();
            at.top -= container->top();
        }
        EXPECT_TRUE(inside(at, width, height))
            << p.row->name << " at (" << at.left << ", " << at.top << ", " << at.width << " x " << at.height
            << ") reaches out of " << containerName << " (" << width << " x " << height << ")";
    }

    // Siblings apart, unless one of the two rows marks the overlap.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (a.control->parent() != b.control->parent()) continue;
            if (!intersect(a.control->bounds(), b.control->bounds())) continue;
            EXPECT_TRUE(marks(a.row->overlaps, b.row->name) || marks(b.row->overlaps, a.row->name))
                << a.row->name << " and " << b.row->name << " overlap, and neither row says so";
        }
    }

    // Tab walks the stops in the order of the tab column, and only those.
    std::vector<const dialog::LayoutRow<Owner>*> stops;
    for (const auto& row : rows) {
        if (row.tab > 0) stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(), [](const auto* a, const auto* b) { return a->tab < b->tab; });
    Names listed;
    for (std::size_t n = 0; n < stops.size(); ++n) {
        EXPECT_EQ(stops[n]->tab, static_cast<int>(n) + 1)
            << stops[n]->name << ": the tab column numbers from 1 without gaps";
        listed.push_back(stops[n]->name);
    }
    Names walked;
    for (const ui::ChildControl* control : ui::tabOrder(form)) {
        const auto* windowed = dynamic_cast<const ui::WindowedControl*>(control);
        if (windowed != nullptr && windowed->tabStop() && rowOf(control) != nullptr) walked.push_back(control->name());
    }
    EXPECT_EQ(walked, listed);
}

// The dialog made on a display of the parameter's DPI.
class DialogLayoutAtDpi : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(DialogLayoutAtDpi, TheFrameAndEveryPageAreLaidOutAsTheirTablesSay) {
    p.screen.setDpi(GetParam());
    auto& d = dlg();
    ASSERT_EQ(d.dpi(), GetParam());
    {
        SCOPED_TRACE("frame");
        expectLaidOutAsTabled(d, d, nullptr, dialog::Tsettings::layout());
    }
    {
        SCOPED_TRACE("options");
        expectLaidOutAsTabled(d, d.options, &d.tabber.page(dialog::PageOptions), dialog::OptionsPage::layout());
    }
    {
        SCOPED_TRACE("buttons");
        expectLaidOutAsTabled(d, d.buttons, &d.tabber.page(dialog::PageButtons), dialog::ButtonsPage::layout());
    }
    {
        SCOPED_TRACE("interface");
        expectLaidOutAsTabled(d, d.skin, &d.tabber.page(dialog::PageInterface), dialog::InterfacePage::layout());
    }
    {
        SCOPED_TRACE("editor");
        expectLaidOutAsTabled(d, d.editor, &d.tabber.page(dialog::PageEditor), dialog::EditorPage::layout());
    }
    {
        SCOPED_TRACE("information");
        expectLaidOutAsTabled(d, d.information, &d.tabber.page(dialog::PageInformation),
                              dialog::InformationPage::layout());
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DialogLayoutAtDpi, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& row) { return "Dpi" + std::to_string(row.param); });

}  // namespace
