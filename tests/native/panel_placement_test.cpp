// Where the panel stands: the positions for each side, state and screen, the repeat of the
// show handler after 100 ms, and the side switch of the context menu with what it stores.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "panel_test_support.h"

namespace {

using qim_test::PanelEnv;

struct PlaceCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    const char* settings;
    ui::Rect bounds;
    bool rightMark;
};

class PlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacementTest, ShowHandlerPlacesThePanel) {
    const PlaceCase& c = GetParam();
    PanelEnv env;
    env.p.screen.setSize(c.screenWidth, c.screenHeight);
    env.settings(c.settings);
    panel::Tqimpa& q = env.start();
    EXPECT_EQ(q.bounds(), c.bounds);
    EXPECT_EQ(env.peer().bounds(), c.bounds);
    ASSERT_FALSE(env.peer().shownAt().empty());
    EXPECT_EQ(env.peer().shownAt().front(), c.bounds) << "the panel is first seen at its place";
    EXPECT_EQ(q.m_r.checked(), c.rightMark);
    EXPECT_EQ(q.m_l.checked(), !c.rightMark);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlacementTest,
    ::testing::Values(
        PlaceCase{"empty_file_left", 1024, 768, "", {0, 207, 24, 355}, false},
        PlaceCase{"shown_right", 1024, 768, "[Qim:PA]\nright=1\n", {1000, 207, 24, 355}, true},
        PlaceCase{"parked_right", 1024, 768, "[Qim:PA]\nright=1\nshow=0\n", {1023, 207, 1, 355}, true},
        PlaceCase{"parked_left", 1024, 768, "[Qim:PA]\nright=0\nshow=0\n", {0, 207, 1, 355}, false},
        PlaceCase{"right_five_is_right", 1024, 768, "[Qim:PA]\nright=5\n", {1000, 207, 24, 355}, true},
        PlaceCase{"right_yes_is_left", 1024, 768, "[Qim:PA]\nright=yes\n", {0, 207, 24, 355}, false},
        PlaceCase{"offset_down", 1024, 768, "[Qim:PA]\noffset=100\n", {0, 307, 24, 355}, false},
        PlaceCase{"offset_up", 1024, 768, "[Qim:PA]\noffset=-207\n", {0, 0, 24, 355}, false},
        PlaceCase{"offset_unclamped", 1024, 768, "[Qim:PA]\noffset=999\n", {0, 1206, 24, 355}, false},
        PlaceCase{"odd_height", 1280, 1025, "[Qim:PA]\nright=1\noffset=10\n", {1256, 512 - 177 + 10, 24, 355}, true},
        PlaceCase{"small_screen", 640, 480, "[Qim:PA]\nright=1\n", {616, 63, 24, 355}, true},
        PlaceCase{"screen_lower_than_panel", 800, 301, "", {0, 150 - 177, 24, 355}, false},
        // Offsets of billions written by hand: the place stops at the window coordinates'
        // 16-bit range instead of overflowing.
        PlaceCase{"offset_beyond_coordinates", 1024, 768, "[Qim:PA]\noffset=2147483647\n", {0, 32767, 24, 355}, false},
        PlaceCase{
            "offset_below_coordinates", 1024, 768, "[Qim:PA]\noffset=-2147483648\n", {0, -32768, 24, 355}, false}),
    [](const ::testing::TestParamInfo<PlaceCase>& paramInfo) { return paramInfo.param.name; });

TEST(PlacementTest, ScreenSizeIsReadAnewAtEachPlacement) {
    PanelEnv env;
    env.settings("[Qim:PA]\nright=1\n");
    panel::Tqimpa& q = env.start();
    EXPECT_EQ(q.left(), 1000);
    env.p.screen.setSize(1280, 1024);
    EXPECT_EQ(q.left(), 1000);  // nothing notices a change by itself
    q.FormShow();
    EXPECT_EQ(q.bounds(), (ui::Rect{1256, 512 - 177, 24, 355}));
}

TEST(PlacementTest, ExtremeOffsetKeepsItsPlaceAcrossAShow) {
    // The second assembly of a show takes its offset back from the current top; that
    // round trip stays inside the integers and lands on the same place.
    for (const char* offset : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(offset);
        PanelEnv env;
        env.settings(std::string("[Qim:PA]\nright=1\nshow=0\noffset=") + offset + "\n");
        panel::Tqimpa& q = env.start();
        const int top = q.top();
        ASSERT_GE(top, -32768);
        ASSERT_LE(top, 32767);
        q.startShowing();
        EXPECT_EQ(q.top(), top);
        EXPECT_EQ(q.width(), 24);
    }
}

// The show handler hides the application's own taskbar window each time it runs: at the
// start, its repeat, and whenever the dialog's OK, Apply or Cancel runs it.
TEST(OffsetTimerTest, EveryRunOfTheShowHandlerHidesTheApplicationWindow) {
    PanelEnv env;
    env.settings("[Qim:PA]\nhide=0\n");
    panel::Tqimpa& q = env.start();
    const int atStart = env.p.backend.applicationWindowHides();
    env.p.backend.advance(100);
    EXPECT_EQ(env.p.backend.applicationWindowHides(), atStart + 1) << "the repeat 100 ms after the start";
    q.FormShow();
    EXPECT_EQ(env.p.backend.applicationWindowHides(), atStart + 2);
}

TEST(OffsetTimerTest, ShowHandlerRunsOnceMoreAfterAHundredMilliseconds) {
    PanelEnv env;
    // Automatic hiding off, so that only the placement moves the panel.
    env.settings("[Qim:PA]\nright=0\nhide=0\n");
    panel::Tqimpa& q = env.start();
    ASSERT_EQ(q.left(), 0);
    EXPECT_TRUE(env.p.backend.applicationWindowHidden());

    env.settings("[Qim:PA]\nright=1\noffset=20\nhide=0\n");
    env.p.backend.advance(99);
    EXPECT_EQ(q.left(), 0);
    env.p.backend.advance(1);
    EXPECT_EQ(q.bounds(), (ui::Rect{1000, 227, 24, 355}));
    EXPECT_FALSE(q.t_offset.enabled());

    env.settings("[Qim:PA]\nright=0\nhide=0\n");
    env.p.backend.advance(5000);
    EXPECT_EQ(q.left(), 1000);
}

class SideSwitchTest : public ::testing::Test {
protected:
    // A right click anywhere on the panel opens its menu; the item is chosen from it.
    void choose(const std::string& item) {
        env.p.backend.scriptMenuChoice(item);
        env.peer().click({12, 15}, ui::MouseButton::Right);
    }
    int storedRight() {
        const std::string text = env.settingsText();
        const auto at = text.find("right=");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
    }
    PanelEnv env;
};

TEST_F(SideSwitchTest, EitherItemSwapsTheSideAndStoresIt) {
    struct Step {
        const char* item;
        int left;
        bool right;
    };
    env.settings("[Qim:PA]\nright=5\noffset=-7\n");
    panel::Tqimpa& q = env.start();
    ASSERT_EQ(q.left(), 1000);
    // Choosing the side it already stands on moves it just the same.
    for (const Step& s :
         {Step{"m_r", 0, false}, Step{"m_r", 1000, true}, Step{"m_l", 0, false}, Step{"m_l", 1000, true}}) {
        SCOPED_TRACE(s.item);
        choose(s.item);
        EXPECT_EQ(q.left(), s.left);
        EXPECT_EQ(q.top(), 384 - 177 - 7);
        EXPECT_EQ(q.m_r.checked(), s.right);
        EXPECT_EQ(q.m_l.checked(), !s.right);
        EXPECT_EQ(storedRight(), s.right ? 1 : 0);
        EXPECT_EQ(env.peer().region().front(), (s.right ? ui::Point{24, 0} : ui::Point{0, 0}));
    }
    EXPECT_TRUE(env.p.messages.shown().empty());
}

TEST_F(SideSwitchTest, OffsetComesFromTheFileNotFromThePanel) {
    env.settings("[Qim:PA]\noffset=30\n");
    panel::Tqimpa& q = env.start();
    q.assemblePanel(panel::AssemblyMode::VerticalOnly, 0, 200);
    ASSERT_EQ(q.top(), 384 - 177 + 200);
    choose("m_l");
    EXPECT_EQ(q.top(), 384 - 177 + 30);
}

TEST_F(SideSwitchTest, ReadOnlySettingsFileMovesWithoutStoringOrTelling) {
    env.settings("[Qim:PA]\nright=0\n");
    env.p.files.setReadOnly(qim_test::kSettingsPath, true);
    panel::Tqimpa& q = env.start();
    choose("m_r");
    EXPECT_EQ(q.left(), 1000);
    EXPECT_TRUE(q.m_r.checked());
    EXPECT_EQ(storedRight(), 0);
    EXPECT_TRUE(env.p.messages.shown().empty());
    // The next rebuild from the file goes back to the stored side.
    q.FormShow();
    EXPECT_EQ(q.left(), 0);
}

TEST_F(SideSwitchTest, WhileParkedTheSwitchParksOnTheOtherSide) {
    env.settings("[Qim:PA]\nright=1\nshow=0\n");
    panel::Tqimpa& q = env.start();
    ASSERT_EQ(q.bounds(), (ui::Rect{1023, 207, 1, 355}));
    env.p.backend.scriptMenuChoice("m_l");
    env.peer().click({0, 100}, ui::MouseButton::Right);  // on the sensor
    EXPECT_EQ(q.bounds(), (ui::Rect{0, 207, 1, 355}));
    EXPECT_EQ(storedRight(), 0);
}

TEST_F(SideSwitchTest, VisibleDialogFollowsTheSwitch) {
    env.settings("[Qim:PA]\nright=0\n");
    panel::Tqimpa& q = env.start(true);
    dialog::Tsettings& d = *env.dialog;
    // A hidden dialog is left alone.
    const bool hiddenRight = d.options.o_right.checked();
    choose("m_r");
    EXPECT_EQ(d.options.o_right.checked(), hiddenRight);

    d.show();
    choose("m_l");
    EXPECT_FALSE(q.m_r.checked());
    EXPECT_FALSE(d.options.o_right.checked());
    EXPECT_TRUE(d.options.o_left.checked());
    choose("m_r");
    EXPECT_TRUE(d.options.o_right.checked());
    EXPECT_FALSE(d.options.o_left.checked());
    EXPECT_EQ(q.left(), 1000);
}

TEST(PanelMenuTest, ItemsCaptionsOrderAndMarks) {
    PanelEnv env;
    env.settings("[Qim:PA]\nright=1\nhide=0\n");
    env.start();
    env.p.backend.scriptMenuChoice("");
    env.peer().click({12, 200}, ui::MouseButton::Right);
    ASSERT_EQ(env.p.backend.menusShown().size(), 1u);
    const auto& shown = env.p.backend.menusShown().back();
    EXPECT_EQ(shown.menu, "m_popup");
    struct Line {
        const char* name;
        const char* caption;
        int depth;
        bool checked;
        bool radio;
        bool isDefault;
    };
    // clang-format off
    const std::vector<Line> expected = {
        {"m_settings", "Настройки", 0, false, false, true},
        {"m_separator_1", "-", 0, false, false, false},
        {"m_panel", "Панель", 0, false, false, false},
        {"m_r", "R   справа", 1, true, true, false},
        {"m_l", "L   слева", 1, false, true, false},
        {"m_separator_0", "-", 1, false, false, false},
        {"m_nohide", "Не скрывать", 1, true, false, false},
        {"m_hkstates", "Горячие клавиши…", 0, false, false, false},
        {"m_hide", "Скрыть", 0, false, false, false},
        {"m_separator_2", "-", 0, false, false, false},
        {"m_info", "Информация", 0, false, false, false},
        {"m_help_get", "Помощь…", 0, false, false, false},
        {"m_separator_3", "-", 0, false, false, false},
        {"m_reboot", "Перезапуск", 0, false, false, false},
        {"m_quit", "Выход", 0, false, false, false},
    };
    // clang-format on
    ASSERT_EQ(shown.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(shown.lines[i].name, expected[i].name);
        EXPECT_EQ(shown.lines[i].caption, expected[i].caption);
        EXPECT_EQ(shown.lines[i].depth, expected[i].depth);
        EXPECT_EQ(shown.lines[i].checked, expected[i].checked);
        EXPECT_EQ(shown.lines[i].radio, expected[i].radio);
        EXPECT_EQ(shown.lines[i].isDefault, expected[i].isDefault);
    }
}

TEST(PanelMenuTest, HiddenStartShowsShowInsteadOfHideAndHelpWhenPresent) {
    PanelEnv env;
    env.settings("[Qim:PA]\nshow=0\n");
    env.p.files.setFile(qim_test::kProgramFolder + "qimphelp.hlp", std::string("x"));
    panel::Tqimpa& q = env.start();
    std::vector<std::string> names;
    for (const auto& item : q.m_popup.root().items()) {
        if (item->visible()) names.push_back(item->name());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"m_settings", "m_separator_1", "m_panel", "m_hkstates", "m_show",
                                        "m_separator_2", "m_info", "m_help", "m_separator_3", "m_reboot", "m_quit"}));
    EXPECT_EQ(q.m_hk.caption(), "Hot Key");
    EXPECT_FALSE(q.m_hk.visible());
}

// A window manager that answers placements with places of its own: the panel learns the real
// place, puts the window where it was once more, and never leaves it where no column of it is
// on the screen, without fighting a manager that insists.
struct ManagerCase {
    const char* name;
    const char* settings;
    std::function<ui::Rect(const ui::Rect& asked, int seen)> manager;  // seen: earlier answers to that place
    ui::Rect expected;
    std::size_t maxPlacements;  // the panel's placements in all, its first included
};

class ManagedPlacementTest : public ::testing::TestWithParam<ManagerCase> {};

TEST_P(ManagedPlacementTest, ThePanelAnswersAManagerThatMovesIt) {
    const ManagerCase& c = GetParam();
    PanelEnv env;
    env.settings(c.settings);
    panel::Tqimpa& q = env.create();
    std::map<std::string, int> seen;
    env.peer().setWindowManager([&](const ui::Rect& asked) {
        const std::string key = std::to_string(asked.left) + "," + std::to_string(asked.width);
        return c.manager(asked, seen[key]++);
    });
    q.show();
    env.peer().settleWindowManager();
    EXPECT_EQ(env.peer().bounds(), c.expected);
    EXPECT_EQ(q.bounds(), c.expected) << "the form knows where its window really is";
    std::string history;
    for (const ui::Rect& r : env.peer().boundsHistory())
        history += " " + std::to_string(r.left) + "," + std::to_string(r.width);
    EXPECT_LE(env.peer().boundsHistory().size(), c.maxPlacements) << "placements:" << history;
}

ui::Rect movedBy(const ui::Rect& r, int dx) { return {r.left + dx, r.top, r.width, r.height}; }

INSTANTIATE_TEST_SUITE_P(
    Managers, ManagedPlacementTest,
    ::testing::Values(
        ManagerCase{"moved_once_then_accepted",
                    "[Qim:PA]\nright=1\nshow=0\n",
                    [](const ui::Rect& r, int seen) { return seen == 0 && r.left == 1023 ? movedBy(r, 1) : r; },
                    {1023, 207, 1, 355},
                    5},
        ManagerCase{"parked_off_the_right_edge_every_time",
                    "[Qim:PA]\nright=1\nshow=0\n",
                    [](const ui::Rect& r, int) { return r.left + r.width == 1024 && r.width == 1 ? movedBy(r, 1) : r; },
                    {1022, 207, 24, 355},
                    6},
        // clang-format off
        ManagerCase{"parked_off_the_left_edge_every_time", "[Qim:PA]\nright=0\nshow=0\n",
                    [](const ui::Rect& r, int) { return r.left == 0 && r.width == 1 ? movedBy(r, -1) : r; },
                    {-22, 207, 24, 355}, 5},
        // clang-format on
        ManagerCase{"moved_away_from_its_edge_is_parked_whole",
                    "[Qim:PA]\nright=1\nshow=0\n",
                    [](const ui::Rect& r, int) { return r.left == 1023 ? movedBy(r, -5) : r; },
                    {1022, 207, 24, 355},
                    6},
        ManagerCase{"widened_along_its_edge_is_accepted",
                    "[Qim:PA]\nright=1\nshow=0\n",
                    [](const ui::Rect& r, int) {
                        return r.left == 1023 && r.width == 1 ? ui::Rect{1020, r.top, 4, r.height} : r;
                    },
                    {1020, 207, 4, 355},
                    5},
        ManagerCase{"a_manager_that_insists_is_not_fought",
                    "[Qim:PA]\nright=1\nshow=0\n",
                    [](const ui::Rect& r, int) {
                        return r.left >= 1000 ? ui::Rect{1024, r.top, r.width, r.height} : r;
                    },
                    {1024, 207, 24, 355},
                    8}),
    [](const ::testing::TestParamInfo<ManagerCase>& paramInfo) { return paramInfo.param.name; });

// Another program (or the user) moves and sizes the panel's window, once or several times in
// a row: each move that comes after the system has left the window alone for a while is
// answered by the panel's own place again, shown or parked; moves that follow each other at
// once are answered as a window manager's are, so the panel never stays where its edge does
// not reach it.
struct ProgramMove {
    ui::Rect to;
    std::int64_t after;  // ms after the move before it (or after the panel settled)
    ui::Rect expected;   // where the window stands once the panel has answered
};

struct ProgramMoveCase {
    const char* name;
    const char* settings;
    std::vector<ProgramMove> moves;
    bool hiddenAtEnd;  // hidden behind its sensor once the last answer has settled
};

class ProgramMoveTest : public ::testing::TestWithParam<ProgramMoveCase> {};

TEST_P(ProgramMoveTest, ThePanelGoesBackToItsPlace) {
    const ProgramMoveCase& c = GetParam();
    PanelEnv env;
    env.settings(c.settings);
    panel::Tqimpa& q = env.start();
    env.p.backend.advance(200);  // the show handler's repetition has placed it again
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
        const ProgramMove& move = c.moves[i];
        SCOPED_TRACE("move " + std::to_string(i + 1));
        env.p.backend.advance(move.after);
        env.peer().moveBySystem(move.to);
        EXPECT_EQ(env.peer().bounds(), move.expected);
        EXPECT_EQ(q.bounds(), move.expected) << "the form knows where its window really is";
    }
    env.p.backend.advance(20);
    EXPECT_EQ(env.peer().bounds(), c.moves.back().expected) << "the place holds";
    EXPECT_EQ(q.s_feel.visible(), c.hiddenAtEnd);
    EXPECT_EQ(q.panelHidden, c.hiddenAtEnd);
    EXPECT_EQ(q.m_show.visible(), c.hiddenAtEnd);
}

constexpr ui::Rect kShownRight{1000, 207, 24, 355};
constexpr ui::Rect kParkedRight{1023, 207, 1, 355};
constexpr ui::Rect kHiddenRight{1022, 207, 24, 355};
constexpr ui::Rect kShownLeft{0, 207, 24, 355};
constexpr ui::Rect kHiddenLeft{-22, 207, 24, 355};

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramMoveTest,
    ::testing::Values(
        ProgramMoveCase{"shown_moved_into_the_screen",
                        "[Qim:PA]\nright=1\nhide=0\n",
                        {{{400, 300, 24, 355}, 0, kShownRight}},
                        false},
        ProgramMoveCase{"shown_moved_and_sized_a_while_apart",
                        "[Qim:PA]\nright=1\nhide=0\n",
                        {{{400, 300, 24, 355}, 0, kShownRight},
                         {{1000, 207, 200, 355}, 1500, kShownRight},
                         {{1034, 0, 24, 355}, 1000, kShownRight},
                         {{0, 207, 24, 355}, 3000, kShownRight}},
                        false},
        ProgramMoveCase{"parked_moved_and_widened_a_while_apart",
                        "[Qim:PA]\nright=1\nshow=0\n",
                        {{{500, 100, 1, 355}, 0, kParkedRight}, {{1000, 207, 24, 355}, 1500, kParkedRight}},
                        true},
        ProgramMoveCase{"parked_left_moved_a_while_apart",
                        "[Qim:PA]\nshow=0\n",
                        {{{500, 100, 1, 355}, 0, {0, 207, 1, 355}}, {{-30, 207, 1, 355}, 1200, {0, 207, 1, 355}}},
                        true},
        ProgramMoveCase{"moved_again_at_once_is_parked_at_its_edge",
                        "[Qim:PA]\nhide=0\n",
                        {{{300, 157, 24, 355}, 0, kShownLeft},
                         {{300, 157, 24, 355}, 0, kHiddenLeft},
                         {{300, 157, 24, 355}, 999, kHiddenLeft}},
                        true},
        ProgramMoveCase{"moved_again_at_once_along_its_edge_stays",
                        "[Qim:PA]\nright=1\nhide=0\n",
                        {{{1000, 100, 24, 355}, 0, kShownRight}, {{1000, 100, 24, 355}, 10, {1000, 100, 24, 355}}},
                        false},
        ProgramMoveCase{"moved_again_at_once_off_the_screen",
                        "[Qim:PA]\nright=1\nhide=0\n",
                        {{{1024, 207, 24, 355}, 0, kShownRight}, {{1030, 207, 24, 355}, 0, kHiddenRight}},
                        true}),
    [](const ::testing::TestParamInfo<ProgramMoveCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace
