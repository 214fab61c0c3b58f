// Keyboard navigation: which controls Tab stops at by default, and the order Tab and
// Shift+Tab walk through the dialog as its state changes (a greyed control, a checked radio button, another notebook page). Also the
// arrow keys' path within a group of radio buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "ui/widgets.h"

namespace {

using dialog_test::DialogTest;
using Names = std::vector<std::string>;

// Tab's whole path from the form itself: every stop once, until it comes round again.
Names tabPath(const ui::Form& form, bool forward) {
    // Passing nullptr starts the walk at the form, so the path begins with the first stop going
    // forward and the last one going back. A form with no stop gives an empty list.
    Names names;
    const ui::WindowedControl* first = ui::nextTabStop(form, nullptr, forward);
    for (const ui::WindowedControl* at = first; at != nullptr;) {
        names.push_back(at->name());
        at = ui::nextTabStop(form, at, forward);
        // Coming back to the first stop ends the walk, so a lone stop that is its own next is
        // listed once. The size limit catches an order that loops without reaching the first
        // again, such as a, b, b, b: the walk gives up at 101 names and the comparison fails
        // instead of the test hanging.
        if (at == first || names.size() > 100) break;
    }
    return names;
}

// Each member is built from the one above it, so the declaration order matters: platform,
// application, form, and destruction in reverse.
class TabStopsTest : public ::testing::Test {
protected:
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
};

TEST_F(TabStopsTest, TheKindsThatTakeTheFocusAreTabStopsByDefault) {
    struct Row {
        ui::WindowedControl& control;
        bool tabStop;
    };
    const Row rows[] = {
        {form.create<ui::GroupBox>("groupbox"), false}, {form.create<ui::Button>("button"), true},
        {form.create<ui::CheckBox>("checkbox"), true},  {form.create<ui::RadioButton>("radio"), true},
        {form.create<ui::Edit>("edit"), true},          {form.create<ui::Memo>("memo"), true},
        {form.create<ui::UpDown>("updown"), false},     {form.create<ui::TrackBar>("trackbar"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control.name());
        EXPECT_EQ(row.control.tabStop(), row.tabStop);
        // Placed before the order is asked about, because a control that was created but not
        // placed is left out of it, as the unplaced button of the next test shows.
        row.control.place(nullptr, {0, 0, 10, 10});
        // An unchecked radio button is no stop; the checked one of its group is.
        EXPECT_EQ(row.control.inTabOrder(), row.tabStop && row.control.name() != "radio");
        row.control.setTabStop(!row.tabStop);
        EXPECT_EQ(row.control.tabStop(), !row.tabStop);
    }
}

TEST_F(TabStopsTest, TabWalksContainersInTheOrderTheirControlsWerePlacedAndPassesByWhatCannotTakeTheFocus) {
    auto& left = form.create<ui::GroupBox>("left");
    auto& right = form.create<ui::GroupBox>("right");
    auto& r2 = form.create<ui::Button>("r2");  // made first, placed in the second box
    auto& l1 = form.create<ui::Button>("l1");
    auto& l2 = form.create<ui::Edit>("l2");
    auto& r1 = form.create<ui::CheckBox>("r1");
    auto& unplaced = form.create<ui::Button>("unplaced");
    (void)unplaced;
    left.place(nullptr, {0, 0, 100, 100});
    right.place(nullptr, {100, 0, 100, 100});
    // The right box gets r2 before r1 although r2 lies lower, at 40 against 0, so the expected r2,
    // r1 can't come from screen position. Nor does it help r2 that it was created before l1: the
    // left box was placed first and its controls lead.
    r2.place(&right, {0, 40, 50, 20});
    l1.place(&left, {0, 0, 50, 20});
    l2.place(&left, {0, 20, 50, 20});
    r1.place(&right, {0, 0, 50, 20});
    EXPECT_EQ(tabPath(form, true), (Names{"l1", "l2", "r2", "r1"})) << "containers in their order, then placement";
    EXPECT_EQ(tabPath(form, false), (Names{"r1", "r2", "l2", "l1"}));
    EXPECT_EQ(ui::nextTabStop(form, &r1, true), &l1) << "after the last comes the first";
    EXPECT_EQ(ui::nextTabStop(form, &l1, false), &r1);
    EXPECT_EQ(ui::nextTabStop(form, &right, true), &r2) << "from a control that is no stop, on from its place";

    // Three separate ways to drop out of the order, one control each, which leave l1 alone.
    l2.setEnabled(false);
    r2.setVisible(false);
    r1.setTabStop(false);
    EXPECT_EQ(tabPath(form, true), (Names{"l1"}));
    EXPECT_EQ(ui::nextTabStop(form, &l1, true), &l1) << "the only stop is its own next";
    left.setVisible(false);
    EXPECT_EQ(ui::nextTabStop(form, nullptr, true), nullptr) << "a hidden container hides its controls from Tab";
}

TEST_F(TabStopsTest, ArrowKeysMoveRoundTheRadioButtonsOfOneContainer) {
    auto& box = form.create<ui::GroupBox>("box");
    auto& other = form.create<ui::GroupBox>("other");
    auto& edit = form.create<ui::Edit>("edit");
    auto& a = form.create<ui::RadioButton>("a");
    auto& b = form.create<ui::RadioButton>("b");
    auto& c = form.create<ui::RadioButton>("c");
    auto& alone = form.create<ui::RadioButton>("alone");
    box.place(nullptr, {0, 0, 100, 100});
    other.place(nullptr, {100, 0, 100, 100});
    edit.place(&box, {0, 0, 50, 20});
    // All three share one rectangle, so the order a, b, c can't come from where they lie. With the
    // edit already in the box, a must start the group as the first radio button, not as the first
    // control.
    for (ui::RadioButton* r : {&a, &b, &c}) r->place(&box, {0, 20, 50, 20});
    alone.place(&other, {0, 0, 50, 20});

    EXPECT_TRUE(a.startsGroup()) << "the first radio button of its container, after an edit";
    EXPECT_FALSE(b.startsGroup());
    EXPECT_TRUE(alone.startsGroup());
    EXPECT_EQ(a.nextInGroup(true), &b);
    EXPECT_EQ(c.nextInGroup(true), &a) << "round from the last";
    EXPECT_EQ(a.nextInGroup(false), &c);
    b.setEnabled(false);
    EXPECT_EQ(a.nextInGroup(true), &c) << "a greyed one is passed by";
    EXPECT_EQ(alone.nextInGroup(true), &alone) << "the radio button of another container is not in the group";

    // b must be enabled again before it is checked, since a greyed control is no stop. The radio
    // button in the other box stays unchecked, so its group adds nothing to either path.
    b.setEnabled(true);
    b.setChecked(true);
    EXPECT_EQ(tabPath(form, true), (Names{"edit", "b"})) << "only the checked one is its group's stop";
    // Nothing unchecks b here: checking c has to do that, or b would still stand in the path.
    c.setChecked(true);
    EXPECT_EQ(tabPath(form, true), (Names{"edit", "c"}));
}

TEST_F(DialogTest, TabWalksTheOptionsPageAsLoadedAndShiftTabWalksItBack) {
    openDialog();
    // Autostart is off (its details greyed), transparency off, the left edge: the greyed
    // track bar of the opacity and the unchecked right-edge radio button are passed by.
    const Names forward{"x_reinit", "o_left", "e_offset", "e_wait", "e_enough", "b_hc", "o_hc", "x_show", "x_hide"};
    EXPECT_EQ(tabPath(dlg(), true), forward);
    EXPECT_EQ(tabPath(dlg(), false), Names(forward.rbegin(), forward.rend()));
    // From a page button, which the mouse gave the focus: on to the page.
    EXPECT_EQ(ui::nextTabStop(dlg(), &dlg().b_skn, true)->name(), "x_reinit");
    // The closing buttons are absent from both paths, yet a search can start at them: backwards
    // from b_ok gives the page's last stop.
    EXPECT_EQ(ui::nextTabStop(dlg(), &dlg().b_ok, false)->name(), "x_hide");
    EXPECT_EQ(ui::nextTabStop(dlg(), &dlg().b_cancel, true)->name(), "x_reinit") << "round past the closing buttons";
}

TEST_F(DialogTest, TheTabOrderFollowsWhatIsEnabledAndWhichRadioButtonIsChecked) {
    // The Run value and the settings must be in place before openDialog, which makes the dialog on
    // its first use. They bring o_user, o_right and x_transpar into the path.
    ASSERT_TRUE(p.registry.writeString(ui::RegistryHive::CurrentUser, dialog::kRunKey, dialog::kRunValueName, "x"));
    putSettings("[Qim:PA]\nright=1\ntransparent=1\nreinit=0");
    openDialog();
    EXPECT_EQ(tabPath(dlg(), true), (Names{"o_user", "o_right", "e_offset", "x_transpar", "e_wait", "e_enough", "b_hc",
                                           "o_hc", "x_show", "x_hide"}));
    // The same open dialog is asked again with nothing reloaded. Each newly checked radio button
    // takes the slot of the one it replaces, while switching o_transpar off takes x_transpar out,
    // so ten stops become nine.
    dlg().options.o_machine.setChecked(true);
    dlg().options.o_left.setChecked(true);
    dlg().options.o_transpar.setChecked(false);
    EXPECT_EQ(tabPath(dlg(), true),
              (Names{"o_machine", "o_left", "e_offset", "e_wait", "e_enough", "b_hc", "o_hc", "x_show", "x_hide"}));
}

TEST_F(DialogTest, OnlyTheCurrentPagesControlsAreInTheTabOrder) {
    openDialog(dialog::PageInterface);
    EXPECT_EQ(tabPath(dlg(), true), (Names{"o_internal", "b_skin", "b_download_z", "b_download_a"}))
        << "the options page is hidden; the invisible note memo is passed by";
    dlg().showPage(dialog::PageInformation);
    // Null also shows that the page buttons and closing buttons don't step in as stops when the
    // page has none.
    EXPECT_EQ(ui::nextTabStop(dlg(), nullptr, true), nullptr) << "the information page has only labels";
    dlg().showPage(dialog::PageOptions);
    EXPECT_EQ(ui::nextTabStop(dlg(), nullptr, true)->name(), "x_reinit");
}

}  // namespace
