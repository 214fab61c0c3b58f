// What became of each button's hot key, through the real panel and its registrations on the
// headless system: a silent start, the menu's list of the fifteen buttons, the button page's
// lamp for the shown button, and both brought up to date by every assembly.
#include <gtest/gtest.h>

#include <string>

#include "panel_test_support.h"

namespace {

using dialog::HotKeyState;
constexpr unsigned kCtrlAlt = ui::kModControl | ui::kModAlt;
constexpr int kCtrlAltCode = 0x4000 | 0x8000;

const char* const kButtons =
    "[Qim:PA]\r\nhide=0\r\n"
    "[Qim:PA:1]\r\nhk=Ctrl+Alt+K\r\n"
    "[Qim:PA:2]\r\nhk=Ctrl+Alt+J\r\n"
    "[Qim:PA:4]\r\nhk=Ctrl+Alt+D\r\n"
    "[Qim:PA:9]\r\nhk=Ctrl+Alt+D\r\n"
    "[Qim:PA:12]\r\nhk=Nonsense\r\n";

class HotKeyHealthTest : public ::testing::Test {
protected:
    // Opens the menu's list and returns its text.
    std::string listShown(panel::Tqimpa& panel) {
        const std::size_t before = env.p.messages.shown().size();
        env.p.messages.script(ui::MessageResult::Ok);
        panel.m_hkstates.click();
        EXPECT_EQ(env.p.messages.shown().size(), before + 1);
        if (env.p.messages.shown().size() != before + 1) return {};
        EXPECT_EQ(env.p.messages.shown().back().caption, "Горячие клавиши");
        return env.p.messages.shown().back().text;
    }
    qim_test::PanelEnv env;
};

TEST_F(HotKeyHealthTest, StartIsSilentAndTheListTellsEachButtonsRealState) {
    env.p.hotKeys.holdElsewhere(kCtrlAlt, 'K');
    env.settings(kButtons);
    panel::Tqimpa& panel = env.start();
    EXPECT_TRUE(env.p.messages.shown().empty()) << "a refused key says nothing at start";
    const struct {
        int button;
        HotKeyState state;
        int code;
        int runs;
    } rows[] = {
        {1, HotKeyState::Refused, kCtrlAltCode | 'K', 0},
        {2, HotKeyState::Held, kCtrlAltCode | 'J', 2},
        {3, HotKeyState::NotSet, 0, 0},
        {4, HotKeyState::Held, kCtrlAltCode | 'D', 9},
        {9, HotKeyState::Held, kCtrlAltCode | 'D', 9},
        {12, HotKeyState::NotSet, 0, 0},  // a text that names no key
        {15, HotKeyState::NotSet, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        const dialog::ButtonHotKeyReport report = panel.buttonHotKey(row.button);
        EXPECT_EQ(report.state, row.state);
        EXPECT_EQ(report.code, row.code);
        EXPECT_EQ(report.runs, row.runs);
    }
    EXPECT_EQ(listShown(panel),
              "# 1   Ctrl+Alt+K   не действует: её держит другая программа\n"
              "# 2   Ctrl+Alt+J   действует\n"
              "# 3   не назначена\n"
              "# 4   Ctrl+Alt+D   действует, но запускает кнопку # 9\n"
              "# 5   не назначена\n# 6   не назначена\n# 7   не назначена\n# 8   не назначена\n"
              "# 9   Ctrl+Alt+D   действует\n"
              "# 10   не назначена\n# 11   не назначена\n# 12   не назначена\n# 13   не назначена\n"
              "# 14   не назначена\n# 15   не назначена");
}

TEST_F(HotKeyHealthTest, EveryAssemblyTakesTheStatesAnew) {
    env.p.hotKeys.holdElsewhere(kCtrlAlt, 'K');
    env.settings(kButtons);
    panel::Tqimpa& panel = env.start();
    ASSERT_EQ(panel.buttonHotKey(1).state, HotKeyState::Refused);

    // The other program lets the key go: the next assembly holds it.
    env.p.hotKeys.releaseElsewhere(kCtrlAlt, 'K');
    panel.FormShow();
    EXPECT_EQ(panel.buttonHotKey(1).state, HotKeyState::Held);
    EXPECT_TRUE(env.p.hotKeys.registered(kCtrlAlt, 'K'));

    // Button 2 moves to another key, so the panel lets Ctrl+Alt+J go; another program takes
    // it, and button 2 going back to it is refused.
    env.settings("[Qim:PA]\r\nhide=0\r\n[Qim:PA:2]\r\nhk=Ctrl+Alt+L\r\n");
    panel.FormShow();
    EXPECT_FALSE(env.p.hotKeys.registered(kCtrlAlt, 'J'));
    EXPECT_EQ(panel.buttonHotKey(1).state, HotKeyState::NotSet);
    EXPECT_EQ(panel.buttonHotKey(2).state, HotKeyState::Held);
    env.p.hotKeys.holdElsewhere(kCtrlAlt, 'J');
    env.settings("[Qim:PA]\r\nhide=0\r\n[Qim:PA:2]\r\nhk=Ctrl+Alt+J\r\n");
    panel.FormShow();
    EXPECT_EQ(panel.buttonHotKey(2).state, HotKeyState::Refused);
    const std::string second = "# 1   не назначена\n# 2   Ctrl+Alt+J   не действует: её держит другая программа\n";
    EXPECT_EQ(listShown(panel).substr(0, second.size()), second);
}

TEST_F(HotKeyHealthTest, TheButtonPagesLampFollowsTheShownButtonsKey) {
    env.p.hotKeys.holdElsewhere(kCtrlAlt, 'K');
    env.settings(kButtons);
    panel::Tqimpa& panel = env.start(true);
    panel.m_settingsClick();
    dialog::ButtonsPage& page = env.dialog->buttons;
    const ui::Color held = base::rgbColor(0, 160, 0);
    const ui::Color refused = base::rgbColor(208, 0, 0);
    const ui::Color pending = base::rgbColor(224, 168, 0);
    const struct {
        int button;
        ui::Color color;
        const char* hint;
    } rows[] = {
        {1, refused, "Ctrl+Alt+K: не действует, её держит другая программа"},
        {2, held, "Ctrl+Alt+J: действует, её держит панель"},
        {3, ui::kClBtnFace, "«горячая клавиша» не назначена"},
        {4, pending, "Ctrl+Alt+D: держит панель, но нажатие запускает кнопку # 9"},
        {9, held, "Ctrl+Alt+D: действует, её держит панель"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        page.o_button.setItemIndex(row.button - 1);
        EXPECT_EQ(page.p_hk.color(), row.color);
        EXPECT_EQ(page.p_hk.hint(), row.hint);
    }

    // A key assigned and not yet taken by the panel is not claimed to work.
    page.o_button.setItemIndex(2);
    page.e_hk.setValue(kCtrlAltCode | 'W');
    page.b_hk.click();
    EXPECT_EQ(page.p_hk.color(), pending);
    EXPECT_EQ(page.p_hk.hint(), "Ctrl+Alt+W: вступит в силу после «СОХРАНИТЬ» и «ПРИМЕНИТЬ» или «OK»");
    page.b_subsave.click();
    env.dialog->b_save.click();  // the panel's assembly registers it
    EXPECT_EQ(page.p_hk.color(), held);
    EXPECT_EQ(page.p_hk.hint(), "Ctrl+Alt+W: действует, её держит панель");

    // Button 1's key freed by the other program: the page learns it at the next assembly.
    page.o_button.setItemIndex(0);
    ASSERT_EQ(page.p_hk.color(), refused);
    env.p.hotKeys.releaseElsewhere(kCtrlAlt, 'K');
    panel.FormShow();
    EXPECT_EQ(page.p_hk.color(), held);
    EXPECT_EQ(page.p_hk.hint(), "Ctrl+Alt+K: действует, её держит панель");
}

}  // namespace
