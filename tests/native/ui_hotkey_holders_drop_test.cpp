// The hot-key port shared by several holders, files dropped onto a control on the headless
// backend, and the paint box's canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/shortcut.h"
#include "gfx/icon_read.h"
#include "panel/hotkey_manager.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui/headless/widgets_headless.h"
#include "ui/paint_box.h"
#include "ui/widgets.h"

namespace {

// Carries the holder's name beside the identifier because the test uses identifier 1 for both
// holders. The defaulted comparison lets whole lists of presses be compared.
struct Press {
    std::string holder;
    int id;
    friend bool operator==(const Press&, const Press&) = default;
};

TEST(HotKeyHolders, EachHolderHasItsOwnIdentifiersAndGetsOnlyItsOwnPresses) {
    ui::headless::HeadlessPlatform p;
    // Declared before the holders, whose callbacks refer to it, so it outlives them.
    std::vector<Press> presses;
    auto panel = p.hotKeys.open([&](int id, unsigned, unsigned) { presses.push_back({"panel", id}); });
    auto dialog = p.hotKeys.open([&](int id, unsigned, unsigned) { presses.push_back({"dialog", id}); });
    // Both holders register identifier 1, which works because identifiers are counted per holder.
    // Further down, identifier 2 is still free for the dialog, so its refusal can come only from
    // the combination.
    ASSERT_TRUE(panel->registerHotKey(1, ui::kModControl | ui::kModAlt, 'K'));
    ASSERT_TRUE(dialog->registerHotKey(1, ui::kModControl | ui::kModAlt, 'L'));
    // The system refuses a combination held already, whoever holds it.
    EXPECT_FALSE(dialog->registerHotKey(2, ui::kModControl | ui::kModAlt, 'K'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'K'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'L'));
    EXPECT_EQ(presses, (std::vector<Press>{{"panel", 1}, {"dialog", 1}}));

    // A holder that goes takes its own registrations with it, and only those.
    dialog.reset();
    EXPECT_FALSE(p.hotKeys.registered(ui::kModControl | ui::kModAlt, 'L'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'K'));
    EXPECT_EQ(presses.back(), (Press{"panel", 1}));
    panel->unregisterHotKey(1);
    EXPECT_TRUE(p.hotKeys.active().empty());
}

TEST(HotKeyHolders, ASecondManagerLeavesThePanelsHotKeysWorking) {
    ui::headless::HeadlessPlatform p;
    // Both managers work over the same port, and the second lives in an inner scope, so its
    // destruction can be watched while the first goes on.
    launch::THotKeyManager first(p.hotKeys);
    std::vector<std::string> pressed;
    first.OnHotKeyPressed = [&](std::uint32_t code, std::uint16_t index) {
        pressed.push_back("first " + std::to_string(code) + " " + std::to_string(index));
    };
    // A shortcut code packs the modifiers and the key into one number, whereas the port's press
    // takes modifier flags and key apart. The handler is given the packed code and the identifier
    // returned here; 0 would mean that nothing was added.
    const std::uint16_t id = first.addHotKey(base::kShortcutCtrl | base::kShortcutAlt | 'K');
    ASSERT_NE(id, 0);
    {
        launch::THotKeyManager second(p.hotKeys);
        second.OnHotKeyPressed = [&](std::uint32_t, std::uint16_t) { pressed.push_back("second"); };
        // Availability takes in what the other manager holds, so K is refused here. Asking about J
        // does not occupy it: adding it right afterwards succeeds.
        EXPECT_FALSE(second.hotKeyAvailable(base::kShortcutCtrl | base::kShortcutAlt | 'K'));
        EXPECT_TRUE(second.hotKeyAvailable(base::kShortcutCtrl | base::kShortcutAlt | 'J'));
        EXPECT_NE(second.addHotKey(base::kShortcutCtrl | base::kShortcutAlt | 'J'), 0);
        EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'K'));
        EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'J'));
    }
    // The second manager is gone and J went with it, so the press finds no holder. K still reaches
    // the first manager, which gives the third entry in the list.
    EXPECT_FALSE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'J'));
    EXPECT_TRUE(p.hotKeys.press(ui::kModControl | ui::kModAlt, 'K'));
    const std::string first1 =
        "first " + std::to_string(base::kShortcutCtrl | base::kShortcutAlt | 'K') + " " + std::to_string(id);
    EXPECT_EQ(pressed, (std::vector<std::string>{first1, "second", first1}));
}

class DropTest : public ::testing::Test {
protected:
    DropTest() {
        box.place(nullptr, {10, 10, 64, 64});
        // Stores the paths of a drop as one entry, so the tests can tell one drop of four files
        // from four drops.
        box.onFilesDropped = [this](ui::Control&, const std::vector<std::string>& paths) { drops.push_back(paths); };
        form.show();
    }
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    ui::GroupBox& box = form.create<ui::GroupBox>("box");
    std::vector<std::vector<std::string>> drops;
};

TEST_F(DropTest, OnlyAControlThatAcceptsFilesAndShowsGetsThemInTheOrderGiven) {
    // The paths cover a plain name, a name with two dots, one without an extension, and one of 3 +
    // 300 + 4 = 307 characters, beyond the Win32 MAX_PATH of 260.
    const std::vector<std::string> files{"C:\\a.txt", "C:\\Data\\report.final.txt", "C:\\Data\\Photos",
                                         "C:\\" + std::string(300, 'n') + ".exe"};
    EXPECT_FALSE(ui::headless::dropFiles(p.backend, box, files));
    box.setAcceptsFiles(true);
    // The count so far is taken first because showing the form may already have added to it. An
    // accepted drop adds exactly one.
    const int fronts = p.peerOf(form).bringToFrontCount();
    EXPECT_TRUE(ui::headless::dropFiles(p.backend, box, files));
    EXPECT_EQ(p.peerOf(form).bringToFrontCount(), fronts + 1);
    box.setVisible(false);
    EXPECT_FALSE(ui::headless::dropFiles(p.backend, box, {"C:\\b"}));
    // The box is made visible again before the form is hidden, so the next refusal is due to the
    // form alone.
    box.setVisible(true);
    form.hide();
    EXPECT_FALSE(ui::headless::dropFiles(p.backend, box, {"C:\\b"}));
    // Checked with ASSERT since the next line indexes the list. The single entry also shows that
    // the three refused drops raised no event.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], files);
}

TEST(PaintBox, OnPaintDrawsInItsOwnCoordinatesOverWhatLiesUnderItAndIsCutAtItsEdges) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    form.setClientSize(40, 40);
    form.setColor(ui::rgbColor(0, 0, 255));
    auto& box = form.create<ui::PaintBox>("box");
    // The box covers x 10 to 17 and y 20 to 23 of the form.
    box.place(nullptr, {10, 20, 8, 4});
    int paints = 0;
    // The canvas has the size of the box and already holds what lies under it. The fill starts at
    // -5 and is 9 wide and 7 high, so what remains inside is x 0 to 3 and y 0 to 1.
    box.onPaint = [&](ui::PaintBox& sender, gfx::Bitmap& canvas) {
        ++paints;
        EXPECT_EQ(&sender, &box);
        ASSERT_EQ(canvas.width(), 8);
        ASSERT_EQ(canvas.height(), 4);
        EXPECT_EQ(canvas.pixel(0, 0), gfx::rgb(0, 0, 255));          // the form under it
        gfx::fillRect(canvas, {-5, -5, 9, 7}, gfx::rgb(255, 0, 0));  // partly outside the box
    };
    const gfx::Bitmap picture = p.peerOf(form).paint();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(picture.pixel(10, 20), gfx::rgb(255, 0, 0));
    // Canvas pixel (3,1), the last corner of the fill. The next two checks are one step beyond it,
    // at canvas (4,1) and (0,2); the last two lie just outside the box, where the fill must not
    // spill.
    EXPECT_EQ(picture.pixel(13, 21), gfx::rgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(14, 21), gfx::rgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(10, 22), gfx::rgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(9, 20), gfx::rgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(10, 19), gfx::rgb(0, 0, 255));
    // Emptied so that the list below holds just what repaint() adds: the box's own rectangle, in
    // the form's coordinates.
    p.peerOf(form).clearInvalidated();
    box.repaint();
    EXPECT_EQ(p.peerOf(form).invalidated(), (std::vector<ui::Rect>{{10, 20, 8, 4}}));
}

}  // namespace

namespace {

TEST(HandCursor, TheProgramLinksTheHandCursorWithItsHotSpotAtTheFingertip) {
    ui::headless::HeadlessPlatform p;
    // The two spellings show that the lookup by name ignores case.
    EXPECT_TRUE(p.resources.hasCursor("myHand"));
    EXPECT_TRUE(p.resources.hasCursor("MYHAND"));
    const auto file = p.resources.cursor("myHand");
    ASSERT_TRUE(file.has_value());
    const auto directory = gfx::readIconDirectory(*file);
    ASSERT_TRUE(directory.has_value());
    // In the icon file format type 2 marks a cursor, and 1 an icon. The reader accepts both, so
    // the type is checked separately.
    EXPECT_EQ(directory->type, 2);
    // The hot spot, kept where an icon keeps its planes and depth.
    EXPECT_EQ((*file)[6 + 4], 5);
    // The header takes 6 bytes, and the first entry holds the hot spot's x at offset 4 and y at
    // offset 6. The pair (5,0) is the very pixel checked as the fingertip's outline below.
    EXPECT_EQ((*file)[6 + 6], 0);
    const auto hand = gfx::readIconImage(*file, directory->entries[0]);
    ASSERT_TRUE(hand.has_value());
    ASSERT_EQ(hand->width(), 32);
    EXPECT_EQ(gfx::alpha(hand->pixel(0, 0)), 0);            // around the hand: transparent
    EXPECT_EQ(hand->pixel(5, 0), gfx::rgb(0, 0, 0));        // the fingertip's outline
    EXPECT_EQ(hand->pixel(6, 3), gfx::rgb(255, 255, 255));  // inside the finger
    p.resources.removeCursor("myHand");
    EXPECT_FALSE(p.resources.hasCursor("myHand"));
}

}  // namespace
