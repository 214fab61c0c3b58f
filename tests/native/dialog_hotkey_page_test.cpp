// The hot key on the button page, with the dialog's page and the real panel where the panel
// takes part: a key saved while switching buttons is checked for the button being saved; the
// field's rules leave a bare key for no or one modifier; while the field has the focus the
// panel's hot keys land in it and the panel takes them again as the field loses the focus or
// the dialog closes; the availability test of the real panel refuses a key another program
// holds; a numeric-pad key is stored apart from the main-row key and runs its button after OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "panel_test_support.h"
#include "ui/keys.h"

namespace {

using ui::MessageResult;

constexpr int kCtrl = base::kShortcutCtrl;
constexpr int kAlt = base::kShortcutAlt;
constexpr int kShift = base::kShortcutShift;
constexpr unsigned kModCtrlAlt = ui::kModControl | ui::kModAlt;
constexpr ui::ShiftState kCtrlAltDown{.ctrl = true, .alt = true};

class HotKeyPageTest : public dialog_test::DialogTest {
protected:
    dialog::ButtonsPage& page() { return dlg().buttons; }
    void chooseButton(int n) { page().o_button.setItemIndex(n - 1); }
    [[nodiscard]] std::string buttonKey(int n, const std::string& key) {
        const settings::SettingsFile file(p.files, p.codec, dialog_test::kSettings);
        return file.readString(settings::buttonSection(n), key, "<missing>");
    }
};

// Button 3 holds Ctrl+Alt+J (saved, not applied). On button 4 the same key is typed and never
// offered to "НАЗНАЧИТЬ", the command edited, and button 3 picked: the save that the question
// starts checks the key for button 4, which it is a duplicate for.
TEST_F(HotKeyPageTest, AKeySavedWhileSwitchingButtonsIsCheckedForTheButtonSaved) {
    putSettings("[Qim:PA:3]\r\nhk=Ctrl+Alt+J\r\n[Qim:PA:6]\r\nhk=Ctrl+Alt+L\r\n");
    openDialog(dialog::PageButtons);
    chooseButton(4);
    page().e_hk.setValue(kCtrl | kAlt | 'J');
    page().e_cmdline.setText("four.exe");
    p.messages.script(MessageResult::Yes);
    p.messages.script(MessageResult::Ok);
    chooseButton(3);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  "Настройки для кнопки # 4 не были сохранены.\nСохранить их сейчас?",
                  "Использование комбинации «Ctrl+Alt+J» запрещено.\nОна уже используется кнопкой #3...",
              }));
    EXPECT_EQ(buttonKey(4, "shell"), "four.exe");
    EXPECT_EQ(buttonKey(4, "hk"), "") << "the key already stored for button 3";
    EXPECT_EQ(page().e_hk.value(), kCtrl | kAlt | 'J') << "button 3 loaded with its own key";

    // The same way, a key free of other buttons is stored for the button saved, even when the
    // button now shown holds it: button 6's own key typed on button 5, then 6 picked.
    chooseButton(5);
    page().e_hk.setValue(kCtrl | kAlt | 'M');
    page().e_hint.setText("five");
    p.messages.script(MessageResult::Yes);
    chooseButton(6);
    EXPECT_EQ(p.messages.shown().size(), 3u);
    EXPECT_EQ(buttonKey(5, "hk"), "Ctrl+Alt+M");
    page().e_hk.setValue(kCtrl | kAlt | 'J');
    page().e_hint.setText("six");
    p.messages.script(MessageResult::Yes);
    p.messages.script(MessageResult::Ok);
    chooseButton(3);
    ASSERT_EQ(p.messages.shown().size(), 5u);
    EXPECT_EQ(p.messages.shown()[4].text,
              "Использование комбинации «Ctrl+Alt+J» запрещено.\nОна уже используется кнопкой #3...");
    EXPECT_EQ(buttonKey(6, "hk"), "Ctrl+Alt+L") << "button 6 keeps its accepted key";
}

// With the page's rules, a key typed with no modifier or a single one is held bare, and a bare
// letter is then refused; two or three modifiers stay.
TEST_F(HotKeyPageTest, TheFieldHoldsTheBareKeyForNoOrOneModifier) {
    openDialog(dialog::PageButtons);
    ui::HotKeyField& field = page().e_hk;
    ASSERT_TRUE(field.setFocus());
    struct Typed {
        ui::ShiftState shift;
        int value;
    };
    const Typed cases[] = {
        {{}, 'K'},
        {{.shift = true}, 'K'},
        {{.ctrl = true}, 'K'},
        {{.alt = true}, 'K'},
        {{.ctrl = true, .alt = true}, kCtrl | kAlt | 'K'},
        {{.shift = true, .ctrl = true}, kShift | kCtrl | 'K'},
        {{.shift = true, .alt = true}, kShift | kAlt | 'K'},
        {{.shift = true, .ctrl = true, .alt = true}, kShift | kCtrl | kAlt | 'K'},
    };
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.value);
        field.setValue(0);
        EXPECT_TRUE(p.peerOf(dlg()).keyDown('K', t.shift));
        EXPECT_EQ(field.value(), t.value);
    }
    p.peerOf(dlg()).keyDown('K', {.alt = true});
    p.messages.script(MessageResult::Ok);
    page().b_hk.click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Использование комбинации «K» запрещено."});
}

// Only the field's focus moves the panel's hot keys, once each way; the field losing the
// system's keyboard focus (another program active) and the dialog hiding with the field
// focused give them back, and the focus coming back or the dialog shown so takes them again.
TEST_F(HotKeyPageTest, TheFieldsFocusReleasesThePanelsHotKeysAndItsLossTakesThemBack) {
    openDialog(dialog::PageButtons);
    EXPECT_TRUE(panel.releases.empty());
    ASSERT_TRUE(page().e_hk.setFocus());
    EXPECT_EQ(panel.releases, std::vector<bool>{true});
    chooseButton(2);  // a list choice from code moves no focus
    EXPECT_EQ(panel.releases, std::vector<bool>{true});
    ASSERT_TRUE(page().e_hint.setFocus());
    EXPECT_EQ(panel.releases, (std::vector<bool>{true, false}));
    page().e_hk.keyboardFocusChanged(true);  // the system's focus alone, not the form's: no change
    EXPECT_EQ(panel.releases, (std::vector<bool>{true, false}));
    // Another program made active and the dialog made active again, the field keeping the
    // form's focus: the system's keyboard focus leaves the field and comes back.
    ASSERT_TRUE(page().e_hk.setFocus());
    page().e_hk.keyboardFocusChanged(false);
    page().e_hk.keyboardFocusChanged(true);
    EXPECT_EQ(panel.releases, (std::vector<bool>{true, false, true, false, true}));
    panel.releases = {true, false, true};  // as if the field had simply taken the focus
    dlg().b_cancel.click();
    EXPECT_EQ(panel.releases, (std::vector<bool>{true, false, true, false}));
    openDialog(dialog::PageButtons);
    EXPECT_EQ(panel.releases, (std::vector<bool>{true, false, true, false, true}));
    dlg().b_ok.click();
    EXPECT_EQ(panel.releases, (std::vector<bool>{true, false, true, false, true, false}));
}

class HotKeyWithPanelTest : public ::testing::Test {
protected:
    panel::Tqimpa& start(const std::string& buttons) {
        env.settings("[Qim:PA]\r\nhide=0\r\n" + buttons);
        panel::Tqimpa& panel = env.start(true);
        panel.m_settingsClick();
        dlg().showPage(dialog::PageButtons);
        return panel;
    }
    dialog::Tsettings& dlg() { return *env.dialog; }
    dialog::ButtonsPage& page() { return env.dialog->buttons; }
    void chooseButton(int n) { page().o_button.setItemIndex(n - 1); }
    [[nodiscard]] std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : env.p.messages.shown()) texts.push_back(box.text);
        return texts;
    }
    [[nodiscard]] const std::vector<std::string>& runs() const { return env.p.process.winExecs(); }
    qim_test::PanelEnv env;
};

// The panel's own Ctrl+Alt+N, pressed in the field of button 6, lands in the field and runs
// nothing; leaving the field or closing the dialog makes it run button 5 again.
TEST_F(HotKeyWithPanelTest, APanelsHotKeyPressedInTheFieldLandsThereAndRunsNothing) {
    start("[Qim:PA:5]\r\nhk=Ctrl+Alt+N\r\naction=1\r\nshell=five.exe\r\n");
    auto& keys = env.p.hotKeys;
    chooseButton(6);
    ASSERT_TRUE(keys.registered(kModCtrlAlt, 'N'));
    ASSERT_TRUE(page().e_hk.setFocus());
    EXPECT_FALSE(keys.registered(kModCtrlAlt, 'N'));
    EXPECT_FALSE(keys.press(kModCtrlAlt, 'N'));
    EXPECT_TRUE(env.p.peerOf(dlg()).keyDown('N', kCtrlAltDown));
    EXPECT_EQ(page().e_hk.value(), kCtrl | kAlt | 'N');
    EXPECT_TRUE(runs().empty());
    // Typed, it is a key button 5 holds.
    env.p.messages.script(MessageResult::Ok);
    page().b_hk.click();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Использование комбинации «Ctrl+Alt+N» запрещено.\nОна уже используется кнопкой #5..."});

    ASSERT_TRUE(page().e_hint.setFocus());
    EXPECT_TRUE(keys.press(kModCtrlAlt, 'N'));
    EXPECT_EQ(runs(), std::vector<std::string>{"five.exe"});

    // Applied with Ctrl+S from the field: the assembly rebuilds the keys, which stay let go
    // while the field keeps the focus; Esc from the field closes the dialog and takes them.
    ASSERT_TRUE(page().e_hk.setFocus());
    EXPECT_TRUE(env.p.peerOf(dlg()).keyDown('S', {.ctrl = true}));
    EXPECT_EQ(env.qimpa->hkmng.count(), 1u);
    EXPECT_FALSE(keys.registered(kModCtrlAlt, 'N'));
    EXPECT_TRUE(env.p.peerOf(dlg()).keyDown(ui::kVkEscape));
    ASSERT_FALSE(dlg().visible());
    EXPECT_TRUE(keys.press(kModCtrlAlt, 'N'));
    EXPECT_EQ(runs(), (std::vector<std::string>{"five.exe", "five.exe"}));
    // Opened again, on the options page: the field is not shown, the keys stay the panel's.
    env.qimpa->m_settingsClick();
    EXPECT_TRUE(keys.registered(kModCtrlAlt, 'N'));
    dlg().showPage(dialog::PageButtons);
    ASSERT_TRUE(page().e_hk.setFocus());
    EXPECT_FALSE(keys.registered(kModCtrlAlt, 'N'));
    // Another page shown with the field focused hides the field.
    dlg().showPage(dialog::PageInterface);
    EXPECT_TRUE(keys.registered(kModCtrlAlt, 'N'));
    dlg().showPage(dialog::PageButtons);
    ASSERT_TRUE(page().e_hk.setFocus());
    dlg().b_ok.click();
    EXPECT_TRUE(keys.registered(kModCtrlAlt, 'N'));
}

// The panel's availability test through the system: a key another program holds is refused
// without the duplicate text, also while the field has let the panel's keys go; the panel's own
// keys are not free to another button either.
TEST_F(HotKeyWithPanelTest, AKeyAnotherProgramHoldsIsRefused) {
    env.p.hotKeys.holdElsewhere(kModCtrlAlt, 'P');
    start("[Qim:PA:5]\r\nhk=Ctrl+Alt+N\r\n");
    chooseButton(2);
    struct Offer {
        int combination;
        bool focused;
        const char* message;  // empty when accepted
    };
    const Offer offers[] = {
        {kCtrl | kAlt | 'P', false, "Использование комбинации «Ctrl+Alt+P» запрещено."},
        {kCtrl | kAlt | 'P', true, "Использование комбинации «Ctrl+Alt+P» запрещено."},
        {kCtrl | kAlt | 'O', true, ""},
        {kCtrl | kAlt | 'N', true,
         "Использование комбинации «Ctrl+Alt+N» запрещено.\nОна уже используется кнопкой #5..."},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.combination);
        const std::size_t before = env.p.messages.shown().size();
        ASSERT_TRUE(o.focused ? page().e_hk.setFocus() : page().e_hint.setFocus());
        page().e_hk.setValue(o.combination);
        if (*o.message) env.p.messages.script(MessageResult::Ok);
        page().b_hk.click();
        const std::vector<std::string> all = messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  *o.message ? std::vector<std::string>{o.message} : std::vector<std::string>{});
    }
    EXPECT_EQ(env.qimpa->heldHotKey(), kCtrl | kAlt | 'O');
    EXPECT_FALSE(env.qimpa->hotKeyAvailable(kCtrl | kAlt | 'N')) << "the panel holds it";
    EXPECT_TRUE(env.qimpa->hotKeyAvailable(kCtrl | kAlt | 'O'));
}

// Ctrl+Alt+Num 5 typed on button 7 is stored as such, and after OK it runs button 7 while
// the main-row Ctrl+Alt+5 still runs button 2.
TEST_F(HotKeyWithPanelTest, AKeypadKeyIsStoredApartAndRunsItsButtonAfterOk) {
    start("[Qim:PA:2]\r\nhk=Ctrl+Alt+5\r\naction=1\r\nshell=two.exe\r\n");
    chooseButton(7);
    page().o_cmd.setChecked(true);
    page().e_cmdline.setText("seven.exe");
    ASSERT_TRUE(page().e_hk.setFocus());
    EXPECT_TRUE(env.p.peerOf(dlg()).keyDown(0x65, kCtrlAltDown));
    page().b_hk.click();
    EXPECT_TRUE(messages().empty());
    page().b_subsave.click();
    const settings::SettingsFile file(env.p.files, env.p.codec, qim_test::kSettingsPath);
    EXPECT_EQ(file.readString(settings::buttonSection(7), "hk", ""), "Ctrl+Alt+Num 5");
    dlg().b_ok.click();
    EXPECT_TRUE(env.p.hotKeys.press(kModCtrlAlt, 0x65));
    EXPECT_TRUE(env.p.hotKeys.press(kModCtrlAlt, '5'));
    EXPECT_EQ(runs(), (std::vector<std::string>{"seven.exe", "two.exe"}));
}

}  // namespace
