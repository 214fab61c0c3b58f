// The drop-down list and the hot-key field on the headless backend: their values and events
// from code and from the keyboard, the list's keys, and the hot-key field's rules for invalid
// combinations with their replacement modifiers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui/keys.h"
#include "ui/widgets.h"

namespace {

class ListTest : public ::testing::Test {
protected:
    ListTest() {
        // Five items with three shown at a time: the page keys and the limits in the tests below
        // follow from these two numbers.
        list.setItems({"one", "two", "three", "four", "five"});
        list.setDropDownCount(3);
        list.place(nullptr, {0, 0, 100, 19});
        // Records the index read inside the handler, so the expected lists also show that the new
        // selection is in place before the event fires.
        list.onChange = [this](ui::Control&) { changes.push_back(list.itemIndex()); };
        form.show();
    }
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    ui::ComboBox& list = form.create<ui::ComboBox>("list");
    std::vector<int> changes;
};

TEST_F(ListTest, SelectingFromCodeFiresOnChangeOnceAndOnlyOnAChange) {
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.selectedText(), "");
    list.setItemIndex(2);
    list.setItemIndex(2);
    EXPECT_EQ(list.selectedText(), "three");
    // An index beyond the items becomes -1, which is a change from 2 and fires. The -5 that
    // follows also becomes -1, so nothing changes and no second event comes.
    list.setItemIndex(7);  // outside: nothing selected
    EXPECT_EQ(list.itemIndex(), -1);
    list.setItemIndex(-5);
    EXPECT_EQ(changes, (std::vector<int>{2, -1}));
    EXPECT_EQ(list.dropDownCount(), 3);
    EXPECT_EQ(list.itemCount(), 5);
}

TEST_F(ListTest, TheKeysMoveTheSelectionWithinTheItems) {
    // Keys are sent to the form, which passes them to the focused control.
    list.setFocus();
    struct Step {
        int key;
        int index;
    };
    // The selection starts at -1, so the first Down gives 0. A page is the drop-down count less
    // one: Prior goes from 4 to 2. Down at 4 and Up at 0 leave the index alone, yet the key still
    // counts as handled.
    const Step steps[] = {
        {ui::kVkDown, 0}, {ui::kVkDown, 1}, {ui::kVkRight, 2}, {ui::kVkNext, 4}, {ui::kVkDown, 4}, {ui::kVkPrior, 2},
        {ui::kVkUp, 1},   {ui::kVkLeft, 0}, {ui::kVkUp, 0},    {ui::kVkEnd, 4},  {ui::kVkHome, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(p.peerOf(form).keyDown(s.key));
        EXPECT_EQ(list.itemIndex(), s.index);
    }
    // Eleven keys but nine changes: the two presses against an end fire nothing.
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 4, 2, 1, 0, 4, 0}));
}

TEST_F(ListTest, OnKeyDownSeesTheKeyWithItsShiftStateBeforeTheListMoves) {
    std::vector<std::string> seen;
    // The key comes by reference, and setting it to 0 swallows it. Ctrl+Down is therefore seen by
    // the handler but leaves the index at -1, while the plain Down moves it to 0.
    list.onKeyDown = [&](ui::Control&, int& key, ui::ShiftState shift) {
        seen.push_back(std::to_string(key) + (shift.ctrl ? " ctrl" : ""));
        if (shift.ctrl) key = 0;
    };
    list.setFocus();
    p.peerOf(form).keyDown(ui::kVkDown, {.ctrl = true});
    EXPECT_EQ(list.itemIndex(), -1);
    p.peerOf(form).keyDown(ui::kVkDown);
    EXPECT_EQ(list.itemIndex(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"40 ctrl", "40"}));
}

TEST_F(ListTest, NewItemsSelectNothingWithoutAChangeEvent) {
    list.setItemIndex(1);
    // Drops the event of the selection just made, so that an event from setItems() would stand
    // out.
    changes.clear();
    list.setItems({"a", "b"});
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.selectedText(), "");
    EXPECT_TRUE(changes.empty());
    // Appending after the replacement makes "c" item 2.
    list.addItem("c");
    list.setItemIndex(2);
    EXPECT_EQ(list.selectedText(), "c");
}

// A field value is the key code with these flags added by OR: 'K' | kC | kA stands for Ctrl+Alt+K.
constexpr int kS = base::kShortcutShift;
constexpr int kC = base::kShortcutCtrl;
constexpr int kA = base::kShortcutAlt;

class HotKeyFieldTest : public ::testing::Test {
protected:
    HotKeyFieldTest() {
        field.place(nullptr, {0, 0, 100, 19});
        field.onChange = [this](ui::Control&) { changes.push_back(field.value()); };
        form.show();
        field.setFocus();
    }
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    ui::HotKeyField& field = form.create<ui::HotKeyField>("hk");
    std::vector<int> changes;
};

TEST_F(HotKeyFieldTest, TheSettingsDialogsRulesLeaveABareKeyForNoOrOneModifier) {
    using F = ui::HotKeyField;
    // The first argument lists the invalid combinations, the second what replaces them. A flag
    // stands for that modifier on its own: kCtrl and kAlt rule out Ctrl+K and Alt+K but not
    // Ctrl+Alt+K. With 0 as the replacement, Ctrl+K becomes a bare K, and a bare F5 stays as it is
    // even though kNone is listed.
    field.setRules(F::kNone | F::kShift | F::kCtrl | F::kAlt, 0);
    struct Row {
        int key;
        ui::ShiftState shift;
        int value;
    };
    const Row rows[] = {
        {'K', {.ctrl = true, .alt = true}, 'K' | kC | kA},
        {'K', {.shift = true, .ctrl = true}, 'K' | kS | kC},
        {'K', {.shift = true, .alt = true}, 'K' | kS | kA},
        {0x7A, {.shift = true, .ctrl = true, .alt = true}, 0x7A | kS | kC | kA},
        {0x74, {}, 0x74},             // F5 alone
        {'K', {.shift = true}, 'K'},  // Shift alone: replaced by none
        {'K', {.ctrl = true}, 'K'},
        {'K', {.alt = true}, 'K'},
        {ui::kVkControl, {.ctrl = true}, 0},  // a modifier alone holds no key
        {ui::kVkBack, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // Starts the row from Ctrl+Alt+A, which no row expects, so a key that changed nothing
        // would be noticed, above all in the rows expecting 0.
        field.setValue(0x41 | kC | kA);
        EXPECT_TRUE(p.peerOf(form).keyDown(r.key, r.shift));
        EXPECT_EQ(field.value(), r.value);
    }
}

TEST_F(HotKeyFieldTest, ReplacementModifiersTakeThePlaceOfAnInvalidCombination) {
    using F = ui::HotKeyField;
    // The replacement takes the place of the typed modifiers and is not added to them: Shift+Q
    // gives Ctrl+Alt+Q without Shift. Ctrl+Q is not listed as invalid and passes unchanged.
    field.setRules(F::kNone | F::kShift, kC | kA);
    EXPECT_EQ(field.typed('Q', {}), 'Q' | kC | kA);
    EXPECT_EQ(field.typed('Q', {.shift = true}), 'Q' | kC | kA);
    EXPECT_EQ(field.typed('Q', {.ctrl = true}), 'Q' | kC);
    field.setRules(0, 0);
    EXPECT_EQ(field.typed('Q', {}), 'Q');
    EXPECT_EQ(field.typed('Q', {.shift = true}), 'Q' | kS);
    // No combination is invalid at this point, so the 0 comes from the keys themselves: these five
    // are not accepted even with Ctrl+Alt.
    for (int key : {ui::kVkBack, ui::kVkDelete, ui::kVkSpace, ui::kVkReturn, ui::kVkEscape}) {
        EXPECT_EQ(field.typed(key, {.ctrl = true, .alt = true}), 0) << key;
    }
}

TEST_F(HotKeyFieldTest, AValueFromCodeIsTakenAsItIsAndFiresOnChangeOnAChange) {
    // The rules apply to typed keys. A bare K set from code stays, although kNone is invalid here
    // and typing it would give Ctrl+Alt+K.
    field.setRules(ui::HotKeyField::kNone, kC | kA);
    field.setValue('K');
    field.setValue('K');
    field.setValue(0);
    EXPECT_EQ(changes, (std::vector<int>{'K', 0}));
    // Typed text never lands in the field.
    EXPECT_TRUE(p.peerOf(form).keyPress(U'z'));
    EXPECT_EQ(field.value(), 0);
}

}  // namespace
