// The hot-key component over the system's hot keys: what it registers, what it refuses
// without a word, the availability test, and the presses it passes on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel/hotkey_manager.h"
#include "ui/headless/platform_headless.h"

namespace {

using launch::THotKeyManager;

class HotKeyManagerTest : public ::testing::Test {
protected:
    ui::headless::HeadlessPlatform p;
    std::unique_ptr<THotKeyManager> hk = std::make_unique<THotKeyManager>(p.hotKeys);
};

TEST_F(HotKeyManagerTest, ModifiersOfTheShortcutCodeBecomeTheSystemsModifiers) {
    struct Case {
        std::uint32_t code;
        unsigned modifiers;
        unsigned key;
    };
    for (const Case& c :
         {Case{'A', 0, 'A'}, Case{0x2000 | 0x70, ui::kModShift, 0x70}, Case{0x4000 | 'Q', ui::kModControl, 'Q'},
          Case{0x8000 | '1', ui::kModAlt, '1'}, Case{0xE000 | 'Z', ui::kModShift | ui::kModControl | ui::kModAlt, 'Z'},
          Case{0x10000 | 'W', ui::kModWin, 'W'}}) {
        SCOPED_TRACE(c.code);
        EXPECT_NE(hk->addHotKey(c.code), 0);
        EXPECT_TRUE(p.hotKeys.registered(c.modifiers, c.key));
    }
    EXPECT_EQ(hk->count(), 6u);
}

TEST_F(HotKeyManagerTest, RefusedAndRepeatedCodesAreDroppedSilently) {
    p.hotKeys.holdElsewhere(ui::kModControl, 'C');
    EXPECT_EQ(hk->addHotKey(0x4000 | 'C'), 0);
    const std::uint16_t first = hk->addHotKey(0x4000 | 'D');
    EXPECT_NE(first, 0);
    EXPECT_EQ(hk->addHotKey(0x4000 | 'D'), 0);
    // No key at all: nothing is asked of the system.
    const std::size_t attempts = p.hotKeys.attempts().size();
    EXPECT_EQ(hk->addHotKey(0), 0);
    EXPECT_EQ(hk->addHotKey(0x4000), 0);
    EXPECT_EQ(p.hotKeys.attempts().size(), attempts);
    EXPECT_EQ(hk->count(), 1u);
    EXPECT_EQ(p.hotKeys.active().size(), 1u);
}

TEST_F(HotKeyManagerTest, ClearUnregistersEveryOneAndIdsAreReused) {
    const std::uint16_t a = hk->addHotKey('A');
    const std::uint16_t b = hk->addHotKey('B');
    EXPECT_NE(a, b);
    hk->clearHotKeys();
    EXPECT_TRUE(p.hotKeys.active().empty());
    EXPECT_EQ(hk->count(), 0u);
    // Rebuilding at every assembly never runs out of identifiers.
    for (int i = 0; i < 10000; ++i) {
        hk->clearHotKeys();
        ASSERT_NE(hk->addHotKey('A'), 0) << i;
        ASSERT_NE(hk->addHotKey('B'), 0) << i;
    }
    EXPECT_EQ(hk->addHotKey('C'), 3);
}

TEST_F(HotKeyManagerTest, AvailabilityTestLeavesNothingRegistered) {
    EXPECT_TRUE(hk->hotKeyAvailable(0x4000 | 'K'));
    EXPECT_TRUE(p.hotKeys.active().empty());
    EXPECT_FALSE(p.hotKeys.attempts().empty());
    // Held by the panel itself, or by another program: not available.
    ASSERT_NE(hk->addHotKey(0x4000 | 'K'), 0);
    EXPECT_FALSE(hk->hotKeyAvailable(0x4000 | 'K'));
    EXPECT_TRUE(p.hotKeys.registered(ui::kModControl, 'K'));
    p.hotKeys.holdElsewhere(ui::kModAlt, 'J');
    EXPECT_FALSE(hk->hotKeyAvailable(0x8000 | 'J'));
    EXPECT_FALSE(hk->hotKeyAvailable(0));
    EXPECT_EQ(p.hotKeys.active().size(), 1u);
}

TEST_F(HotKeyManagerTest, PressesOfHeldCodesRaiseTheEventWithCodeAndId) {
    std::vector<std::pair<std::uint32_t, std::uint16_t>> pressed;
    const std::uint16_t id = hk->addHotKey(0x2000 | 0x4000 | 'P');
    const std::uint16_t win = hk->addHotKey(0x10000 | 'E');
    // Without a handler a press goes nowhere, and nothing breaks.
    EXPECT_TRUE(p.hotKeys.press(ui::kModShift | ui::kModControl, 'P'));
    hk->OnHotKeyPressed = [&](std::uint32_t code, std::uint16_t index) { pressed.emplace_back(code, index); };
    EXPECT_TRUE(p.hotKeys.press(ui::kModShift | ui::kModControl, 'P'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModWin, 'E'));
    EXPECT_FALSE(p.hotKeys.press(ui::kModControl, 'P'));
    using Presses = std::vector<std::pair<std::uint32_t, std::uint16_t>>;
    EXPECT_EQ(pressed, (Presses{{0x6000 | 'P', id}, {0x10000 | 'E', win}}));
}

TEST_F(HotKeyManagerTest, HandlerThatRebuildsTheHotKeysIsSafe) {
    hk->addHotKey('A');
    int presses = 0;
    hk->OnHotKeyPressed = [&](std::uint32_t, std::uint16_t) {
        ++presses;
        hk->clearHotKeys();
        hk->addHotKey('A');
    };
    EXPECT_TRUE(p.hotKeys.press(0, 'A'));
    EXPECT_TRUE(p.hotKeys.press(0, 'A'));
    EXPECT_EQ(presses, 2);
}

// Released, the combinations are free at the system (a press reaches no one, another window
// could take them as keys) yet still the panel's: the availability test says so, a rebuild
// changes what is kept, and taking them back registers exactly what is kept then.
TEST_F(HotKeyManagerTest, ReleasedCodesAreKeptAndTakenBackAsTheyAreThen) {
    int presses = 0;
    hk->OnHotKeyPressed = [&](std::uint32_t, std::uint16_t) { ++presses; };
    ASSERT_NE(hk->addHotKey(0x4000 | 0x8000 | 'A'), 0);
    ASSERT_NE(hk->addHotKey(0x4000 | 0x8000 | 'B'), 0);
    hk->setReleased(true);
    EXPECT_TRUE(hk->released());
    EXPECT_TRUE(p.hotKeys.active().empty());
    EXPECT_FALSE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'A'));
    EXPECT_EQ(hk->count(), 2u);
    EXPECT_FALSE(hk->hotKeyAvailable(0x4000 | 0x8000 | 'A'));
    EXPECT_TRUE(hk->hotKeyAvailable(0x4000 | 0x8000 | 'C'));
    EXPECT_TRUE(p.hotKeys.active().empty());

    // An assembly meanwhile: cleared and rebuilt, nothing left registered at the system, and
    // what another program holds refused as it would be at once.
    p.hotKeys.holdElsewhere(ui::kModControl | ui::kModAlt, 'F');
    hk->clearHotKeys();
    EXPECT_NE(hk->addHotKey(0x4000 | 0x8000 | 'A'), 0);
    EXPECT_NE(hk->addHotKey(0x4000 | 0x8000 | 'D'), 0);
    EXPECT_EQ(hk->addHotKey(0x4000 | 0x8000 | 'D'), 0);
    EXPECT_EQ(hk->addHotKey(0x4000 | 0x8000 | 'F'), 0);
    EXPECT_TRUE(p.hotKeys.active().empty());
    EXPECT_EQ(hk->count(), 2u);
    p.hotKeys.clearAttempts();
    hk->setReleased(true);  // again: no change
    EXPECT_TRUE(p.hotKeys.attempts().empty());

    // Another program took D meanwhile: taking back registers A, lets D go.
    p.hotKeys.holdElsewhere(ui::kModControl | ui::kModAlt, 'D');
    hk->setReleased(false);
    EXPECT_FALSE(hk->released());
    EXPECT_TRUE(p.hotKeys.registered(ui::kModControl | ui::kModAlt, 'A'));
    EXPECT_FALSE(p.hotKeys.registered(ui::kModControl | ui::kModAlt, 'B'));
    EXPECT_EQ(p.hotKeys.active().size(), 1u);
    EXPECT_EQ(hk->count(), 1u);
    EXPECT_FALSE(hk->holds(0x4000 | 0x8000 | 'D'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'A'));
    EXPECT_EQ(presses, 1);
    EXPECT_NE(hk->addHotKey(0x4000 | 0x8000 | 'E'), 0);  // registered at once again
    hk->setReleased(false);                              // again: no change
    EXPECT_EQ(p.hotKeys.active().size(), 2u);
}

TEST_F(HotKeyManagerTest, DestructionWhileReleasedLeavesNothingRegistered) {
    hk->addHotKey('A');
    hk->setReleased(true);
    hk->addHotKey('B');
    hk.reset();
    EXPECT_TRUE(p.hotKeys.active().empty());
    EXPECT_FALSE(p.hotKeys.press(0, 'B'));
}

TEST_F(HotKeyManagerTest, DestructionReleasesEverything) {
    hk->addHotKey('A');
    hk->addHotKey(0x4000 | 'B');
    hk.reset();
    EXPECT_TRUE(p.hotKeys.active().empty());
    // A press after the component went reaches no one.
    EXPECT_FALSE(p.hotKeys.press(0, 'A'));
}

TEST_F(HotKeyManagerTest, ButtonKeysTellTheRealOutcomeOfEachRegistration) {
    using launch::HotKeyState;
    constexpr std::uint32_t kCtrlAlt = 0x4000 | 0x8000;
    p.hotKeys.holdElsewhere(ui::kModControl | ui::kModAlt, 'K');
    const struct {
        std::uint32_t code;
        HotKeyState state;
        int runs;
    } rows[] = {
        {0, HotKeyState::NotSet, 0},                // 1: no key
        {kCtrlAlt | 'K', HotKeyState::Refused, 0},  // 2: another program holds it
        {kCtrlAlt | 'J', HotKeyState::Held, 5},     // 3: registered, but button 5 carries it too
        {kCtrlAlt, HotKeyState::NotSet, 0},         // 4: modifiers alone
        {kCtrlAlt | 'J', HotKeyState::Held, 5},     // 5: shares the registration; a press runs it
        {kCtrlAlt | 'K', HotKeyState::Refused, 0},  // 6: refused as well, asked once
        {0x10000 | 'E', HotKeyState::Held, 7},      // 7: the Windows key
    };
    std::vector<std::uint32_t> codes;
    for (const auto& row : rows) codes.push_back(row.code);
    p.hotKeys.clearAttempts();
    const std::vector<launch::ButtonHotKey> keys = launch::registerButtonHotKeys(*hk, codes);
    ASSERT_EQ(keys.size(), codes.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(keys[i].code, rows[i].code);
        EXPECT_EQ(keys[i].state, rows[i].state);
        EXPECT_EQ(keys[i].runs, rows[i].runs);
    }
    // Each combination was asked of the system once; what it took is held.
    EXPECT_EQ(p.hotKeys.attempts().size(), 3u);
    EXPECT_TRUE(p.hotKeys.registered(ui::kModControl | ui::kModAlt, 'J'));
    EXPECT_TRUE(p.hotKeys.registered(ui::kModWin, 'E'));
    EXPECT_FALSE(p.hotKeys.registered(ui::kModControl | ui::kModAlt, 'K'));
    EXPECT_EQ(hk->count(), 2u);
}

}  // namespace
