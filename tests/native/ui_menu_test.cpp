// Popup menus: radio groups, the items a shown menu offers (hidden ones left out, check marks
// and the default item as shown), dispatch of the chosen item, and the headless script that
// fails a test meeting a menu it did not expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/headless/platform_headless.h"
#include "ui/menu.h"
#include "ui_test_support.h"

namespace {

using ui::MenuItem;
using ui::headless::MenuLine;

// The panel's menu in small: a default item, a submenu with a radio pair and a check item,
// two items of which one is hidden, and a separator.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        settings.setDefault(true);
        right.setRadioItem(true);
        left.setRadioItem(true);
        right.setChecked(true);
        show.setVisible(false);
        // The separator and the submenu get no handler. The others log their own name, so the
        // order of clicks can be compared.
        for (MenuItem* item : {&settings, &right, &left, &nohide, &hide, &show, &quit}) {
            item->onClick = [this](MenuItem& i) { clicks.push_back(i.name()); };
        }
    }

    ui::headless::HeadlessPlatform p;
    ui::PopupMenu menu{p.backend, "m_popup"};
    // The references are kept while further items are added, so this relies on add() leaving
    // existing items where they are. The panel item has to be declared before the three items
    // added to it.
    MenuItem& settings = menu.root().add("m_settings", "Настройки");
    MenuItem& separator = menu.root().add("m_separator_1", "-");
    MenuItem& panel = menu.root().add("m_panel", "Панель");
    MenuItem& right = panel.add("m_r", "R   справа");
    MenuItem& left = panel.add("m_l", "L   слева");
    MenuItem& nohide = panel.add("m_nohide", "Не скрывать");
    MenuItem& hide = menu.root().add("m_hide", "Скрыть");
    MenuItem& show = menu.root().add("m_show", "Показать");
    MenuItem& quit = menu.root().add("m_quit", "Выход");
    std::vector<std::string> clicks;
};

TEST_F(MenuTest, CheckingARadioItemSilentlyUnchecksItsGroup) {
    // Unchecks the right item, since both are radio items with the same parent and group. Checking
    // from code is not a click, so no handler runs.
    left.setChecked(true);
    EXPECT_TRUE(left.checked());
    EXPECT_FALSE(right.checked());
    EXPECT_TRUE(clicks.empty());
    right.setChecked(true);
    EXPECT_TRUE(right.checked());
    EXPECT_FALSE(left.checked());
}

TEST_F(MenuTest, UncheckingARadioItemChecksNoOther) {
    // A radio group may be left with nothing checked: no other item steps in.
    right.setChecked(false);
    EXPECT_FALSE(right.checked());
    EXPECT_FALSE(left.checked());
}

TEST_F(MenuTest, TheRadioRuleStopsAtTheGroupTheRadioFlagAndTheParent) {
    nohide.setChecked(true);  // a check item beside the radio pair
    MenuItem& otherGroup = panel.add("m_x", "X");
    otherGroup.setRadioItem(true);
    // The group is changed before the item is checked. Checked while still in group 0, it would
    // uncheck the right item itself, and the last expectation would no longer prove that the left
    // one did it.
    otherGroup.setGroupIndex(1);
    otherGroup.setChecked(true);
    MenuItem& elsewhere = menu.root().add("m_y", "Y");  // same group 0, another parent
    elsewhere.setRadioItem(true);
    elsewhere.setChecked(true);
    left.setChecked(true);
    EXPECT_TRUE(nohide.checked());
    EXPECT_TRUE(otherGroup.checked());
    EXPECT_TRUE(elsewhere.checked());
    EXPECT_FALSE(right.checked());
}

TEST_F(MenuTest, FindSearchesTheWholeTree) {
    EXPECT_EQ(menu.root().find("m_nohide"), &nohide);
    // The search includes the item it starts from, and the root carries the name given to the
    // menu.
    EXPECT_EQ(menu.root().find("m_popup"), &menu.root());
    EXPECT_EQ(menu.root().find("m_none"), nullptr);
    EXPECT_EQ(nohide.parent(), &panel);
}

TEST_F(MenuTest, TheShownMenuListsTheVisibleItemsWithTheirMarksInOrder) {
    // An empty choice scripts a menu that is closed without choosing. Without any script the popup
    // would count as a failure.
    p.backend.scriptMenuChoice("");
    menu.popup({500, 300});
    ASSERT_EQ(p.backend.menusShown().size(), 1u);
    const auto& shown = p.backend.menusShown()[0];
    EXPECT_EQ(shown.screen, (ui::Point{500, 300}));
    // After the name and caption come the depth and then the flags for checked, radio and default.
    // Items of the submenu follow it directly at depth 1, which puts them before "m_hide", and the
    // hidden "m_show" has no line: nine items give eight lines.
    const std::vector<MenuLine> expected = {
        {"m_settings", "Настройки", 0, false, false, true, true},
        {"m_separator_1", "-", 0, false, false, false, true},
        {"m_panel", "Панель", 0, false, false, false, true},
        {"m_r", "R   справа", 1, true, true, false, true},
        {"m_l", "L   слева", 1, false, true, false, true},
        {"m_nohide", "Не скрывать", 1, false, false, false, true},
        {"m_hide", "Скрыть", 0, false, false, false, true},
        {"m_quit", "Выход", 0, false, false, false, true},
    };
    EXPECT_EQ(shown.lines, expected);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuTest, ChoosingAnItemRunsItsClickOnce) {
    // Scripted choices form a queue, and a popup takes the next one: "m_l" goes to the first menu
    // and "m_hide" to the second, which leaves the script empty.
    p.backend.scriptMenuChoice("m_l");
    p.backend.scriptMenuChoice("m_hide");
    menu.popup({0, 0});
    menu.popup({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"m_l", "m_hide"}));
    EXPECT_EQ(p.backend.menusShown()[0].chosen, "m_l");
    EXPECT_TRUE(p.backend.menuScriptEmpty());
}

TEST_F(MenuTest, ADisabledItemDoesNothingWhenClicked) {
    quit.setEnabled(false);
    // Clicked directly, without a menu, so it is the item itself that holds back its handler when
    // disabled.
    quit.click();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuTest, AnUnscriptedMenuFailsTheTestAndChoosesNothing) {
    // Has to exist before the popup: it takes over the failure reports, which would otherwise fail
    // this very test. Its destructor puts the normal reporting back.
    qim_test::CapturedFailures failures;
    menu.popup({0, 0});
    EXPECT_EQ(failures.messages().size(), 1u);
    EXPECT_TRUE(clicks.empty());
    // The menu is recorded as shown even though no choice was scripted for it.
    EXPECT_EQ(p.backend.menusShown().size(), 1u);
}

TEST_F(MenuTest, AScriptedChoiceTheMenuDoesNotOfferFailsTheTest) {
    struct Row {
        const char* what;
        std::string item;
    };
    quit.setEnabled(false);
    const Row rows[] = {
        {"hidden item", "m_show"},      {"item in a hidden submenu", "m_r"}, {"disabled item", "m_quit"},
        {"separator", "m_separator_1"}, {"submenu itself", "m_panel"},       {"no such item", "m_none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The submenu is hidden just for the row that picks an item inside it. In the "m_panel"
        // row it is visible, so the refusal there is due to its being a submenu.
        panel.setVisible(row.item != "m_r");
        // Made anew for each row, so the count of one report applies to that row alone.
        qim_test::CapturedFailures failures;
        p.backend.scriptMenuChoice(row.item);
        menu.popup({0, 0});
        EXPECT_EQ(failures.messages().size(), 1u);
        EXPECT_TRUE(clicks.empty());
    }
}

}  // namespace
