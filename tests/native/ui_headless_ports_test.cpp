// The headless ports where they hold behaviour of the system that tests rely on: the mutex
// shared by two processes, hot keys refused as the system refuses them, the registry's case
// rules and refused writes, scripted message boxes, and resources found without regard to case.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui_test_support.h"

namespace {

using ui::headless::HeadlessMutex;
using ui::headless::HeadlessPlatform;
using ui::headless::HotKeyRegistration;

// Calls the ports of the headless platform directly, building a form only where the pointer or a
// window's alpha needs one. Each platform keeps its own hot keys, registry and scripted answers,
// so nothing carries over between tests. Mutex names are the exception: platforms given the same
// name table act as processes on one machine. Several ports can be told to fail, and the tests
// then check both the reported failure and that the earlier state is unchanged.
TEST(HeadlessMutexTest, ASecondProcessFindsTheFirstOnesMutex) {
    auto names = std::make_shared<ui::headless::MutexNames>();
    HeadlessPlatform first(names);
    HeadlessPlatform second(names);
    HeadlessPlatform elsewhere;  // another machine: its own names
    EXPECT_EQ(first.mutex.createOwned("QPA_2_3_x"), 0u);
    EXPECT_EQ(second.mutex.createOwned("QPA_2_3_x"), HeadlessMutex::kErrorAlreadyExists);
    EXPECT_EQ(second.mutex.createOwned("qpa_2_3_x"), 0u);  // names are case-sensitive
    EXPECT_EQ(elsewhere.mutex.createOwned("QPA_2_3_x"), 0u);
}

TEST(HeadlessMutexTest, AFailingCreationReportsItsErrorAndClaimsNothing) {
    auto names = std::make_shared<ui::headless::MutexNames>();
    HeadlessPlatform first(names);
    HeadlessPlatform second(names);
    // Set before the call, so the creation reports access denied without entering the name. The
    // second platform then gets 0 for the same name, not the code for an existing one.
    first.mutex.setFailure(HeadlessMutex::kErrorAccessDenied);
    EXPECT_EQ(first.mutex.createOwned("QPA_2_3_x"), HeadlessMutex::kErrorAccessDenied);
    EXPECT_EQ(second.mutex.createOwned("QPA_2_3_x"), 0u);
}

class HeadlessHotKeysTest : public ::testing::Test {
protected:
    HeadlessHotKeysTest() {
        // Only the id is kept, which is enough to tell which registration was pressed.
        p.hotKeys.setHandler([this](int id, unsigned, unsigned) { pressed.push_back(id); });
    }
    HeadlessPlatform p;
    std::vector<int> pressed;
};

TEST_F(HeadlessHotKeysTest, TheSystemRefusesHeldAndRepeatedCombinations) {
    // Stands for a combination taken by another program, so it must be held before the attempt
    // with id 3.
    p.hotKeys.holdElsewhere(ui::kModControl | ui::kModAlt, 'D');
    EXPECT_TRUE(p.hotKeys.registerHotKey(1, ui::kModControl, 'A'));
    EXPECT_FALSE(p.hotKeys.registerHotKey(2, ui::kModControl, 'A'));
    EXPECT_FALSE(p.hotKeys.registerHotKey(3, ui::kModControl | ui::kModAlt, 'D'));
    // The modifiers are part of the combination: Ctrl+Shift+A does not clash with the Ctrl+A held
    // by id 1.
    EXPECT_TRUE(p.hotKeys.registerHotKey(4, ui::kModControl | ui::kModShift, 'A'));
    EXPECT_EQ(p.hotKeys.active(), (std::vector<HotKeyRegistration>{{1, ui::kModControl, 'A', true},
                                                                   {4, ui::kModControl | ui::kModShift, 'A', true}}));
    // Refused attempts are recorded too, so all four appear here while active lists only ids 1 and
    // 4.
    EXPECT_EQ(p.hotKeys.attempts().size(), 4u);
}

TEST_F(HeadlessHotKeysTest, APressReachesTheHandlerOnlyForARegisteredCombination) {
    ASSERT_TRUE(p.hotKeys.registerHotKey(7, ui::kModAlt, 'Q'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModAlt, 'Q'));
    // The modifiers must match exactly; an extra Shift is a different combination and reaches no
    // handler.
    EXPECT_FALSE(p.hotKeys.press(ui::kModAlt | ui::kModShift, 'Q'));
    EXPECT_FALSE(p.hotKeys.press(ui::kModAlt, 'W'));
    p.hotKeys.unregisterHotKey(7);
    EXPECT_FALSE(p.hotKeys.press(ui::kModAlt, 'Q'));
    // One entry after four presses: the two that did not match and the one after unregistering
    // never called the handler.
    EXPECT_EQ(pressed, std::vector<int>{7});
    // Freed, the combination can be registered again.
    EXPECT_TRUE(p.hotKeys.registerHotKey(8, ui::kModAlt, 'Q'));
}

TEST(HeadlessRegistryTest, KeysAndNamesMatchWithoutRegardToCaseAndHivesAreApart) {
    HeadlessPlatform p;
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    ASSERT_TRUE(p.registry.writeString(ui::RegistryHive::CurrentUser, run, "Qim Panel", "C:\\q.exe"));
    // Both the key path and the value name are given in another case than they were written in,
    // and the stored text comes back unchanged.
    EXPECT_EQ(p.registry.readString(ui::RegistryHive::CurrentUser, "SOFTWARE\\microsoft\\Windows\\CurrentVersion\\RUN",
                                    "qim panel"),
              "C:\\q.exe");
    EXPECT_EQ(p.registry.readString(ui::RegistryHive::LocalMachine, run, "Qim Panel"), std::nullopt);
    EXPECT_TRUE(p.registry.deleteValue(ui::RegistryHive::CurrentUser, run, "QIM PANEL"));
    // The value is already gone, and deleting a missing one reports false.
    EXPECT_FALSE(p.registry.deleteValue(ui::RegistryHive::CurrentUser, run, "Qim Panel"));
}

TEST(HeadlessRegistryTest, RefusedMachineWritesLeaveTheMachineHiveAsItWas) {
    HeadlessPlatform p;
    ASSERT_TRUE(p.registry.writeString(ui::RegistryHive::LocalMachine, "K", "v", "old"));
    // Switched on after the first write, so there is an old value that the refused write and
    // delete must leave in place.
    p.registry.refuseLocalMachineWrites = true;
    EXPECT_FALSE(p.registry.writeString(ui::RegistryHive::LocalMachine, "K", "v", "new"));
    EXPECT_FALSE(p.registry.deleteValue(ui::RegistryHive::LocalMachine, "K", "v"));
    EXPECT_EQ(p.registry.readString(ui::RegistryHive::LocalMachine, "K", "v"), "old");
    // The refusal covers the machine hive only; the same key and name can still be written for the
    // current user.
    EXPECT_TRUE(p.registry.writeString(ui::RegistryHive::CurrentUser, "K", "v", "new"));
}

TEST(HeadlessMessageBoxesTest, BoxesAreAnsweredInScriptOrderAndRecorded) {
    HeadlessPlatform p;
    // Answers are used first in, first out: No goes to the first box and Yes to the second.
    p.messages.script(ui::MessageResult::No);
    p.messages.script(ui::MessageResult::Yes);
    const unsigned question = ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbTopmost;
    EXPECT_EQ(p.messages.show("Выйти?", "", question, nullptr), ui::MessageResult::No);
    EXPECT_EQ(p.messages.show("Снова?", "", question, nullptr), ui::MessageResult::Yes);
    ASSERT_EQ(p.messages.shown().size(), 2u);
    EXPECT_EQ(p.messages.shown()[1].text, "Снова?");
    EXPECT_EQ(p.messages.shown()[1].flags, question);
    EXPECT_TRUE(p.messages.scriptEmpty());
}

TEST(HeadlessMessageBoxesTest, AnUnscriptedBoxFailsTheTestAndAnswersAsIfClosed) {
    HeadlessPlatform p;
    // Must exist before the boxes are shown: it collects the failures they raise, so that these
    // can be counted without failing this test.
    qim_test::CapturedFailures failures;
    // Without a script the answer depends on the buttons: No for a Yes/No box, Ok for one with
    // only OK. Both boxes are still recorded.
    EXPECT_EQ(p.messages.show("Выйти?", "", ui::kMbYesNo, nullptr), ui::MessageResult::No);
    EXPECT_EQ(p.messages.show("Ошибка", "", ui::kMbOk, nullptr), ui::MessageResult::Ok);
    EXPECT_EQ(failures.messages().size(), 2u);
    EXPECT_EQ(p.messages.shown().size(), 2u);
}

TEST(HeadlessResourcesTest, BitmapsAreFoundWithoutRegardToCase) {
    HeadlessPlatform p;
    // The table ends with an entry whose name is null.
    for (const auto* entry = ui::headless::kEmbeddedBitmaps; entry->name != nullptr; ++entry) {
        SCOPED_TRACE(entry->name);
        std::string lower = entry->name;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, and char may be signed.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto found = p.resources.bitmap(lower);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->size(), entry->size);
    }
    // A resource added by a test follows the same rule, for removal as well as for lookup.
    p.resources.set("NoIco", {1, 2, 3});
    EXPECT_EQ(p.resources.bitmap("noico"), (ui::Bytes{1, 2, 3}));
    p.resources.remove("NOICO");
    EXPECT_EQ(p.resources.bitmap("NoIco"), std::nullopt);
}

TEST(HeadlessScreenTest, TheCursorCanFailAndThePointerHelperMovesIt) {
    HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "f", ui::FormStyle{}};
    form.setBounds({1000, 200, 24, 355});
    p.pointTo(form, {3, 4});
    // The form is borderless, so its client origin is its corner, and (3,4) becomes (1000+3,
    // 200+4).
    EXPECT_EQ(p.screen.cursorPos(), (ui::Point{1003, 204}));
    p.screen.failCursor();
    // A failing cursor gives no position at all, not the last known one.
    EXPECT_EQ(p.screen.cursorPos(), std::nullopt);
}

TEST(HeadlessKeyboardTest, KeysWithoutANameGiveEmptyText) {
    HeadlessPlatform p;
    EXPECT_EQ(p.keyboard.keyName('A'), "A");
    EXPECT_EQ(p.keyboard.keyName(0x70), "F1");
    EXPECT_EQ(p.keyboard.keyName(0x60), "Num 0");
    // A key without a name gives an empty text, until setName supplies one.
    EXPECT_EQ(p.keyboard.keyName(0xFF), "");
    p.keyboard.setName(0xFF, "Fn");
    EXPECT_EQ(p.keyboard.keyName(0xFF), "Fn");
}

TEST(HeadlessAlphaTest, AlphaNeedsTheLayeredStyleAndFailsOnRequest) {
    HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "f", ui::FormStyle{}};
    auto& peer = p.peerOf(form);
    // The layered style has not been added yet, so setting the alpha throws.
    EXPECT_THROW(peer.setAlpha(10), ui::Error);
    peer.addLayeredStyle();
    peer.setAlpha(191);
    p.backend.failSetAlpha = true;
    EXPECT_THROW(peer.setAlpha(4), ui::Error);
    p.backend.failSetAlpha = false;
    p.backend.layeredAvailable = false;
    EXPECT_FALSE(peer.layeredAvailable());
    // Only the successful call is in the history; the 10 tried before the style was added and the
    // 4 refused on request left no entry.
    EXPECT_EQ(peer.alphaHistory(), std::vector<std::uint8_t>{191});
}

}  // namespace
