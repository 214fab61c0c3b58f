// The theme editor page: its two states, the new-theme question, the status line's animation,
// the hide button's fields and preview, opening a theme file, loading single bitmaps, and
// saving through the save dialog.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "allocation_watch.h"
#include "dialog_test_support.h"
#include "gfx/bmp.h"
#include "gfx/bmp_map3d.h"
#include "theme_file_test_support.h"
#include "themes/theme_apply.h"

namespace {

using dialog_test::DialogTest;

// The trailing backslash matters: tests build paths by plain concatenation, so "C:\Themes\" +
// "part0.bmp" has to come out whole.
constexpr const char* kThemes = "C:\\Themes\\";
constexpr const char* kGrey = "C:\\Themes\\grey.qsf";
// The base of the status caption, compared character by character, so its leading and trailing
// blanks count; the arrows of the animation are appended after the last blank.
constexpr const char* kNotLoaded = "  ФАЙЛ  НЕ  ЗАГРУЖЕН  ";
// Button two of a yes/no box is No, so the answer that keeps the user's work is the default one.
constexpr unsigned kQuestionNoDefault = ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbTopmost;

// Drives the page through its controls. Answers to message boxes and file dialogs are queued
// before the click that raises them, and what was asked is read from the recorded messages and
// requests afterwards.
class EditorPageTest : public DialogTest {
protected:
    dialog::EditorPage& page() { return dlg().editor; }
    void openEditor() { openDialog(dialog::PageEditor); }
    ui::headless::ScriptedDialogs& dialogs() { return p.backend.dialogs(); }

    // A bitmap file for object `object`, distinct for every object.
    void putBitmap(const std::string& path, int seed) {
        // The seed decides the picture, so a test can call samplePicture with the same seed later
        // to get the expected pixels instead of keeping a copy.
        p.files.setFile(path, theme_file_test::bmpFile(theme_file_test::samplePicture(seed), 24));
    }
    // Selects the object first, because the load button fills the selected object, and queues the
    // dialog's answer before the click. The object stays selected afterwards, which also changes
    // the status line and which fields are enabled.
    void loadBitmapFor(int object, int seed) {
        const std::string path = std::string(kThemes) + "part" + std::to_string(object) + ".bmp";
        putBitmap(path, seed);
        page().o_objects.setItemIndex(object);
        dialogs().answerOpen(path);
        // Clicked directly and not through asUser, so an unexpected exception reaches the test
        // instead of turning into a message box.
        page().b_load.click();
    }
    // Object n gets picture n + 1, so object 0 holds sample 1 and object 6 holds sample 7; the
    // save tests rely on this offset. Object 6 is left selected.
    void loadAllBitmaps() {
        for (int object = 0; object < 7; ++object) loadBitmapFor(object, object + 1);
    }
    // Runs a user's action as the message loop does: an exception is shown as the platform shows it.
    void asUser(const std::function<void()>& action) { p.backend.dispatch(action); }
    // Names come out in the order of the list below, not in the order of enabling, so expected
    // lists must follow the same order to compare equal.
    std::vector<std::string> enabledNames() {
        auto& e = page();
        std::vector<std::string> names;
        for (ui::ChildControl* c : std::initializer_list<ui::ChildControl*>{
                 &e.b_new, &e.b_import, &e.b_export, &e.o_objects, &e.b_load, &e.e_name, &e.e_version, &e.e_author,
                 &e.e_mail, &e.e_web, &e.e_ps, &e.e_a, &e.u_a, &e.e_b, &e.u_b, &e.e_x, &e.u_x, &e.e_y, &e.u_y}) {
            if (c->enabled()) names.push_back(c->name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

// Clicks through both states and then through all seven objects, comparing the complete list of
// enabled controls each time, so a control that is wrongly left enabled fails as surely as one
// that is missing.
TEST_F(EditorPageTest, EnablesItsControlsByStateAndHideFieldsOnlyForHideButtonObjects) {
    openEditor();
    auto& e = page();
    EXPECT_EQ(enabledNames(), (Names{"b_new", "b_import"})) << "empty";
    EXPECT_EQ(e.o_objects.itemIndex(), 0);
    EXPECT_EQ(e.o_objects.items().size(), 7u);
    EXPECT_EQ(e.o_objects.items()[4], "СКРЬIТЬ (неактивная)");
    EXPECT_EQ(e.p_load.caption(), "");
    // With no theme held there is nothing to animate, so the status timer must be off and the
    // caption blank.
    EXPECT_FALSE(e.t_load.enabled());

    e.b_new.click();
    const Names editing = {"b_new",     "b_import", "b_export", "o_objects", "b_load", "e_name",
                           "e_version", "e_author", "e_mail",   "e_web",     "e_ps"};
    EXPECT_EQ(enabledNames(), editing);
    EXPECT_EQ(e.e_name.text(), "новая тема");
    EXPECT_EQ(e.e_version.text(), "1.0");
    EXPECT_EQ(e.e_author.text(), "неизвестный");
    for (int object = 0; object < 7; ++object) {
        SCOPED_TRACE(object);
        e.o_objects.setItemIndex(object);
        Names expected = editing;
        // Objects 4, 5 and 6 are the hide button's images and add the eight position and size
        // controls. Object 3 is the last one without them, so the loop crosses the boundary. The
        // additions go at the end, matching enabledNames.
        if (object > 3) expected.insert(expected.end(), {"e_a", "u_a", "e_b", "u_b", "e_x", "u_x", "e_y", "u_y"});
        EXPECT_EQ(enabledNames(), expected);
    }
    EXPECT_TRUE(p.messages.shown().empty()) << "a fresh editor asks nothing";
}

// The first click on b_new starts from the empty state and needs no scripted answer; the two later
// clicks each find a theme held and consume one.
TEST_F(EditorPageTest, NewThemeAsksOnlyWhileAThemeIsHeldAndNoKeepsIt) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    loadBitmapFor(0, 1);
    e.e_name.setText("моя");
    // Object 0 is selected, so this field is disabled for the user; setting its text from code
    // still works and gives a value to follow through the reset.
    e.e_a.setText("5");

    p.messages.script(ui::MessageResult::No);
    e.b_new.click();
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].text, dialog::kNewThemeQuestion);
    EXPECT_EQ(p.messages.shown()[0].caption, "");
    EXPECT_EQ(p.messages.shown()[0].flags, kQuestionNoDefault);
    // After No both kinds of content must survive, the typed text and the loaded bitmap.
    EXPECT_EQ(e.e_name.text(), "моя");
    EXPECT_TRUE(e.loaded(0));

    // Yes resets the name and drops the bitmap, but the reset does not reach the hide fields: the
    // 5 entered above is still there.
    p.messages.script(ui::MessageResult::Yes);
    e.b_new.click();
    EXPECT_EQ(e.e_name.text(), "новая тема");
    EXPECT_FALSE(e.loaded(0));
    EXPECT_TRUE(e.image(0).empty());
    EXPECT_EQ(e.e_a.text(), "5") << "the hide button's fields carry over";
}

TEST_F(EditorPageTest, StatusLineAnimatesUntilTheSelectedObjectHasItsBitmap) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    // The caption shown right after b_new is recorded before any tick, so six ticks give seven
    // entries.
    std::vector<std::string> seen{e.p_load.caption()};
    for (int tick = 0; tick < 6; ++tick) {
        // One timer period. The steps repeat after five of them: one, two and three arrows, then
        // two ticks with none, then one arrow again at the fifth tick.
        p.backend.advance(250);
        seen.push_back(e.p_load.caption());
    }
    const std::string t = kNotLoaded;
    EXPECT_EQ(seen, (Names{t + ">", t + ">>", t + ">>>", t, t, t + ">", t + ">>"}));

    // Object 0 is the one selected, so loading its bitmap ends the animation at once, without
    // waiting for another tick.
    loadBitmapFor(0, 1);
    EXPECT_EQ(e.p_load.caption(), "  OK");
    EXPECT_FALSE(e.t_load.enabled());

    // Object 3 has no bitmap, so the timer starts again, and the caption begins at one arrow
    // instead of going on from the two it had reached before.
    e.o_objects.setItemIndex(3);
    EXPECT_EQ(e.p_load.caption(), t + ">");
    EXPECT_TRUE(e.t_load.enabled());
    dlg().showPage(dialog::PageOptions);  // it goes on behind another page
    p.backend.advance(250);
    EXPECT_EQ(e.p_load.caption(), t + ">>");
    // The selection alone decides the status: returning to the loaded object stops the timer even
    // while another page is showing.
    e.o_objects.setItemIndex(0);
    EXPECT_EQ(e.p_load.caption(), "  OK");
    EXPECT_FALSE(e.t_load.enabled());
}

TEST_F(EditorPageTest, HideFieldsMoveAndSizeThePreviewHideButtonAndStopAtTheirRanges) {
    openEditor();
    auto& e = page();
    // The default hide button, as left, top, width and height: X 7, Y 16, A 10, B 10. Other tests
    // count on these values where a theme file fails to supply its own.
    EXPECT_EQ(e.i_hide.localBounds(), (ui::Rect{7, 16, 10, 10}));
    e.b_new.click();
    // Any object from 4 to 6 would do; the hide fields are disabled for the others.
    e.o_objects.setItemIndex(5);
    // Pairs a field with its up-down and upper limit, so one loop checks all four. References are
    // held, so the controls must outlive the row.
    struct Row {
        ui::Edit& edit;
        ui::UpDown& upDown;
        int max;
    };
    for (const Row& row :
         {Row{e.e_a, e.u_a, 24}, Row{e.e_b, e.u_b, 355}, Row{e.e_x, e.u_x, 24}, Row{e.e_y, e.u_y, 355}}) {
        SCOPED_TRACE(row.edit.name());
        // The user cannot type into the field, which leaves the up-down as the way to change it;
        // setText from code is not held back by this.
        EXPECT_TRUE(row.edit.readOnly());
        // Starts one short of the limit, so the first step must reach it and the second must be
        // stopped. For A that is 23, 24, 24.
        row.upDown.setPosition(row.max - 1);
        row.upDown.step(true);
        row.upDown.step(true);
        EXPECT_EQ(row.edit.text(), std::to_string(row.max));
        // The same at the lower end: 1, 0, and still 0 after the second step down.
        row.upDown.setPosition(1);
        row.upDown.step(false);
        row.upDown.step(false);
        EXPECT_EQ(row.edit.text(), "0");
    }
    // Four different values show which field feeds which side: A is the width, B the height, X the
    // left and Y the top, giving {3, 40, 12, 9}.
    e.e_a.setText("12");
    e.e_b.setText("9");
    e.e_x.setText("3");
    e.e_y.setText("40");
    EXPECT_EQ(e.i_hide.localBounds(), (ui::Rect{3, 40, 12, 9}));
}

class EditorOpenTest : public EditorPageTest {
protected:
    // The fixture is put in place before any dialog opens. Its bitmaps also serve the other theme
    // files that tests write into this folder, since a theme's images are found beside it under
    // fixed names.
    EditorOpenTest() { putFixture("grey8", kThemes); }
    // Goes through asUser so that a failure while opening becomes a message box the test can read.
    // If a theme is already held, the caller must script the answer to the new-theme question
    // first.
    void open(const std::string& path = kGrey) {
        dialogs().answerOpen(path);
        asUser([&] { page().b_import.click(); });
    }
};

TEST_F(EditorOpenTest, OpenLoadsEveryBitmapAndFieldAndShowsTheIdleStatesInThePreview) {
    openEditor();
    open();
    auto& e = page();
    ASSERT_EQ(dialogs().openRequests().size(), 1u);
    EXPECT_EQ(dialogs().openRequests()[0].title, "Укажите файл темы интерфейса…");
    EXPECT_EQ(dialogs().openRequests()[0].filter, "Темы интерфейса|*.qsf");
    for (int object = 0; object < 7; ++object) EXPECT_TRUE(e.loaded(object)) << object;
    EXPECT_EQ(e.e_name.text(), "Серая");
    EXPECT_EQ(e.e_version.text(), "2.0");
    EXPECT_EQ(e.e_author.text(), "Мирон");
    EXPECT_EQ(e.e_mail.text(), "grey@example.org");
    EXPECT_EQ(e.e_web.text(), "http://example.org/grey");
    // The note's lines are separated by CR LF in the edit control, so the expected text spells out
    // both characters.
    EXPECT_EQ(e.e_ps.text(), "Серая тема\r\nдля проверки\r\nконец");
    EXPECT_EQ(e.i_hide.localBounds(), (ui::Rect{7, 20, 10, 12}));
    // The preview uses image 1 for the button, 4 for the hide button and 0 for the texture.
    // samePixels would also hold for two empty pictures, so the texture is checked for content as
    // well.
    EXPECT_TRUE(e.i_button.picture().samePixels(e.image(1)));
    EXPECT_TRUE(e.i_hide.picture().samePixels(e.image(4)));
    EXPECT_TRUE(e.i_texture.picture().samePixels(e.image(0)));
    EXPECT_FALSE(e.i_texture.picture().empty());
    EXPECT_EQ(e.p_load.caption(), "  OK");
}

TEST_F(EditorOpenTest, AnOpenAnsweredNoKeepsTheHeldThemeAndReadsNothing) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    // A changed name makes the held theme recognisable: had the open gone ahead, the file's own
    // name would replace it and object 0 would be loaded.
    e.e_name.setText("моя");
    p.messages.script(ui::MessageResult::No);
    open();
    EXPECT_EQ(e.e_name.text(), "моя");
    EXPECT_FALSE(e.loaded(0));
}

// The hide values are applied in the order A, B, X, Y. A becomes 4, B fails on "abc", and B, X and
// Y stay at 10, 7 and 16, even though the file has good numbers for X and Y. What was applied
// before the failure is not undone.
TEST_F(EditorOpenTest, AHideValueThatIsNoNumberIsReportedAndTheFieldsAfterItKeepTheirValues) {
    p.files.setFile(
        std::string(kThemes) + "bad.qsf",
        p.codec.toAnsi("[info]\napplication=QimPA\ntype=skin\nname=Плохая\n[hide]\na=4\nb=abc\nx=2\ny=3\n"));
    openEditor();
    p.messages.script(ui::MessageResult::Ok);
    open(std::string(kThemes) + "bad.qsf");
    auto& e = page();
    EXPECT_EQ(messageTexts(), (Names{"'abc' is not a valid integer value."}));
    EXPECT_EQ(e.e_name.text(), "Плохая");
    EXPECT_EQ(e.e_a.text(), "4");
    EXPECT_EQ(e.e_b.text(), "10");
    EXPECT_EQ(e.e_x.text(), "7");
    EXPECT_EQ(e.e_y.text(), "16");
    EXPECT_EQ(e.i_hide.localBounds(), (ui::Rect{7, 16, 4, 10}));
}

// The limits 0 to 24 and 0 to 355 bind the up-downs, not the file: 30, 400 and 360 lie above them
// and -2 below, and both the fields and the preview take them unclamped.
TEST_F(EditorOpenTest, ValuesOutsideTheRangesAreShownAsTheFileHasThem) {
    p.files.setFile(std::string(kThemes) + "wide.qsf",
                    p.codec.toAnsi("[info]\napplication=QimPA\ntype=skin\n[hide]\na=30\nb=400\nx=-2\ny=360\n"));
    openEditor();
    open(std::string(kThemes) + "wide.qsf");
    auto& e = page();
    EXPECT_EQ(e.e_a.text(), "30");
    EXPECT_EQ(e.e_b.text(), "400");
    EXPECT_EQ(e.e_x.text(), "-2");
    EXPECT_EQ(e.e_y.text(), "360");
    EXPECT_EQ(e.i_hide.localBounds(), (ui::Rect{-2, 360, 30, 400}));
}

TEST_F(EditorPageTest, AFileThatIsNoBitmapIsReportedAndChangesNothing) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    // One tick moves the caption on to two arrows, so a failed load that restarted the animation
    // would show up as a single arrow.
    p.backend.advance(250);
    const std::string status = e.p_load.caption();
    p.files.setFile(std::string(kThemes) + "text.bmp", "not a bitmap at all");
    dialogs().answerOpen(std::string(kThemes) + "text.bmp");
    p.messages.script(ui::MessageResult::Ok);
    asUser([&] { e.b_load.click(); });
    EXPECT_EQ(messageTexts(), (Names{"Bitmap image is not valid."}));
    EXPECT_FALSE(e.loaded(0));
    EXPECT_EQ(e.p_load.caption(), status);
    ASSERT_EQ(dialogs().openRequests().size(), 1u);
    EXPECT_EQ(dialogs().openRequests()[0].title, "Укажите изображение…");
    EXPECT_EQ(dialogs().openRequests()[0].filter, "Точечные рисунки формата Bitmap|*.bmp");
}

// The preview's picture as the dialog paints it, in the preview's own coordinates.
class EditorPreviewTest : public EditorPageTest {
protected:
    // Renders the whole dialog and cuts out the preview, so the pixels include whatever the dialog
    // paints around and over its layers, and (0,0) is the preview's own corner.
    gfx::Bitmap preview() {
        gfx::Bitmap canvas(dlg().clientWidth(), dlg().clientHeight());
        dlg().render(canvas);
        return canvas.copy(page().p_preview.bounds());
    }
    // A solid picture looks the same stretched, tiled or cropped, so a pixel test depends on where
    // a layer lies and not on how it is filled.
    void putSolid(const std::string& path, int width, int height, gfx::Pixel colour) {
        p.files.setFile(path, theme_file_test::bmpFile(gfx::Bitmap(width, height, colour), 24));
    }
    // A theme of one colour an image, whose [hide] section is `hide`.
    void putTheme(const std::string& hide, int missing = -1) {
        // Bitmap names follow the object order, so `missing` is an object index; the default -1
        // matches none and all seven are written.
        p.files.setFile(std::string(kThemes) + "solid.qsf",
                        p.codec.toAnsi("[info]\napplication=QimPA\ntype=skin\nname=Ровная\n[hide]\n" + hide));
        for (int i = 0; i < 7; ++i) {
            if (i == missing) continue;
            putSolid(std::string(kThemes) + theme_file_test::kBitmapNames[i], 4, 4, kColours[i]);
        }
    }
    void openTheme() {
        dialogs().answerOpen(std::string(kThemes) + "solid.qsf");
        asUser([&] { page().b_import.click(); });
    }
    // Seven different colours, so a pixel of the preview tells which image it came from.
    static constexpr gfx::Pixel kColours[7] = {gfx::rgb(10, 120, 200), gfx::rgb(200, 60, 20), gfx::rgb(20, 200, 60),
                                               gfx::rgb(60, 20, 200),  gfx::rgb(240, 210, 0), gfx::rgb(0, 210, 240),
                                               gfx::rgb(210, 0, 240)};
};

// Every layer where the preview's table puts it: the texture over the column, one button at
// (0,27) with the sample icon at (4,29), the hide button at (X,Y), the cover over the foot
// (0,113) with the classic window colour where its top-left colour was and the dialog's face
// under its torn edge, and the dialog's face right of the column.
TEST_F(EditorPreviewTest, ShowsEachLayerInItsPlace) {
    putTheme("a=10\nb=10\nx=7\ny=4\n");
    openEditor();
    openTheme();
    // Object 6 is loaded last, so this confirms the whole set is there before pixels are compared.
    ASSERT_TRUE(page().loaded(6));
    const gfx::Bitmap shown = preview();
    ASSERT_EQ(shown.width(), 82);
    ASSERT_EQ(shown.height(), 125);
    const gfx::Bitmap sample = *themes::loadResourceBitmap(p.resources, "SAMPLE");
    const gfx::Bitmap cover = *themes::loadResourceBitmap(p.resources, "COVER");
    const gfx::Pixel window = gfx::rgb(255, 255, 255);
    const gfx::Pixel face = gfx::rgb(212, 208, 200);
    // The sample icon's transparent colour: where the icon has it, the layer beneath must show
    // through.
    const gfx::Pixel key = gfx::rgb(255, 0, 255);
    // If the icon were all one colour, it might be all key, and the icon check below could pass
    // without an icon being drawn.
    ASSERT_FALSE(gfx::sameRgb(sample.pixel(0, 0), sample.pixel(8, 8))) << "the sample icon has a picture";
    for (int y = 0; y < 125; ++y) {
        for (int x = 0; x < 82; ++x) {
            // Starts from the bottom layer and lets each later rule override the earlier ones, in
            // paint order. Pixel (10,30) goes from face to texture to button, then takes icon
            // pixel (6,1) unless that is the key colour.
            gfx::Pixel expected = face;
            if (x < 24) expected = kColours[0];
            if (x < 24 && y >= 27 && y < 47) expected = kColours[1];
            if (x >= 4 && x < 20 && y >= 29 && y < 45 && !gfx::sameRgb(sample.pixel(x - 4, y - 29), key))
                expected = sample.pixel(x - 4, y - 29);
            if (x >= 7 && x < 17 && y >= 4 && y < 14) expected = kColours[4];
            // The cover fills the last 12 rows, 113 to 124. Its top-left colour becomes the window
            // colour, its two light greys become the face, and other pixels keep their own colour.
            if (x < 24 && y >= 113) {
                const gfx::Pixel c = cover.pixel(x, y - 113);
                expected = gfx::sameRgb(c, cover.pixel(0, 0))                                                ? window
                           : gfx::sameRgb(c, gfx::kThreeDFaceGrey) || gfx::sameRgb(c, gfx::kThreeDLightGrey) ? face
                                                                                                             : c;
            }
            // An assertion, so the first wrong pixel ends the test; a shifted layer could
            // otherwise print thousands of failures from the 82 by 125 area.
            ASSERT_TRUE(gfx::sameRgb(shown.pixel(x, y), expected))
                << "at " << x << "," << y << ": " << std::hex << shown.pixel(x, y) << " not " << expected;
        }
    }
    // The cover's three kinds of pixel all show.
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(0, 113), window));
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(0, 124), face));
    // Shadow grey is not one of the replaced colours and comes through unchanged.
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(0, 113 + 6), gfx::kThreeDShadowGrey));
}

// A hide button of 10000 x 10000 (a theme may say so) shows its visible part, the rest of the
// preview around it, and the paint takes no more memory at once than the preview's own size.
TEST_F(EditorPreviewTest, AHugeHideButtonShowsOnlyWhatIsVisible) {
    // Drawn in full at four bytes a pixel, this button would need 400 million bytes; its visible
    // part is 62 by 65 pixels.
    putTheme("a=10000\nb=10000\nx=20\ny=60\n");
    openEditor();
    openTheme();
    EXPECT_TRUE(p.messages.shown().empty());
    EXPECT_EQ(page().i_hide.localBounds(), (ui::Rect{20, 60, 10000, 10000}));
    gfx::Bitmap shown;
    // Measures the largest single block, not the total. The bitmap is declared outside the lambda
    // so its pixels can be checked afterwards.
    const std::size_t largest = qim_test::largestAllocation([&] { shown = preview(); });
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(10, 10), kColours[0]));
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(20, 60), kColours[4]));
    // The far corner lies over the cover's rows and right of the column, so the hide button is
    // painted above both.
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(81, 124), kColours[4]));
    // One pixel left of X is still texture: clipping must not shift the button's edge.
    EXPECT_TRUE(gfx::sameRgb(shown.pixel(19, 60), kColours[0]));
    // The dialog's own canvas is the largest block; the hide button's part is far smaller.
    EXPECT_LE(largest,
              static_cast<std::size_t>(dlg().clientWidth()) * static_cast<std::size_t>(dlg().clientHeight()) * 4);
    // Painted through the message loop as the platform paints: no error box.
    asUser([&] { (void)preview(); });
    EXPECT_TRUE(p.messages.shown().empty());
}

// A theme whose "btn_dn.bmp" is missing: the images message, the three bitmaps before it
// loaded and marked, the fields as the new-theme step left them, the save button enabled.
TEST_F(EditorPreviewTest, AThemeThatOpensPartWayLeavesTheNewThemeFields) {
    // The file's hide values all differ from those expected below, so any of them leaking into the
    // fields would be seen.
    putTheme("a=3\nb=4\nx=5\ny=6\n", 3);
    openEditor();
    auto& e = page();
    e.b_new.click();
    e.e_a.setText("12");
    e.e_y.setText("30");
    // Answers are used in the order the boxes appear: Yes to the new-theme question, then Ok to
    // the message about the images.
    p.messages.script(ui::MessageResult::Yes);
    p.messages.script(ui::MessageResult::Ok);
    openTheme();
    EXPECT_EQ(messageTexts(), (Names{dialog::kNewThemeQuestion, theme_file_test::kImagesFailed}));
    // Loading stops at the first missing file, so objects 4 to 6 stay empty although their bitmaps
    // exist.
    for (int object = 0; object < 7; ++object) EXPECT_EQ(e.loaded(object), object < 3) << object;
    EXPECT_TRUE(e.image(1).samePixels(gfx::Bitmap(4, 4, kColours[1])));
    EXPECT_TRUE(e.image(3).empty());
    EXPECT_EQ(e.e_name.text(), "новая тема");
    EXPECT_EQ(e.e_version.text(), "1.0");
    EXPECT_EQ(e.e_author.text(), "неизвестный");
    EXPECT_EQ(e.e_mail.text(), "");
    EXPECT_EQ(e.e_web.text(), "");
    EXPECT_EQ(e.e_ps.text(), "");
    // A and Y keep what was typed before the open, B and X their defaults; the file's 3, 4, 5 and
    // 6 are not taken.
    EXPECT_EQ(e.e_a.text(), "12");
    EXPECT_EQ(e.e_b.text(), "10");
    EXPECT_EQ(e.e_x.text(), "7");
    EXPECT_EQ(e.e_y.text(), "30");
    EXPECT_TRUE(e.b_export.enabled());
    // Image 1 is loaded, yet the preview has no button picture: a partial open does not bring the
    // preview's button layers up to date.
    EXPECT_TRUE(e.i_button.picture().empty());
    EXPECT_TRUE(e.i_hide.picture().empty());
    EXPECT_EQ(e.p_load.caption(), "  OK") << "the texture is loaded";
}

// A bitmap picked for one object is read header first: a picture followed by megabytes costs
// the picture's bytes; a file that cannot be read is reported in the program's language.
TEST_F(EditorPageTest, LoadingOneBitmapReadsOnlyThePicture) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    ui::Bytes file = theme_file_test::bmpFile(theme_file_test::samplePicture(3, 24, 20), 24);
    const std::size_t pictureBytes = file.size();
    // Adds 16 MiB of zeros after the picture. The file header still gives the size of the picture
    // alone.
    file.resize(file.size() + (std::size_t{16} << 20), 0);
    p.files.setFile(std::string(kThemes) + "big.bmp", file);
    dialogs().answerOpen(std::string(kThemes) + "big.bmp");
    // The counter runs on across reads, so the cost of this load is taken as a difference.
    const std::size_t before = p.files.bytesRead();
    e.b_load.click();
    EXPECT_TRUE(e.loaded(0));
    EXPECT_TRUE(e.image(0).samePixels(theme_file_test::samplePicture(3, 24, 20)));
    // Allows for the head being read once by itself and again with the picture, but leaves no room
    // for the trailing bytes.
    EXPECT_LE(p.files.bytesRead() - before, pictureBytes + gfx::kBmpHeadBytes);

    p.files.setFile(std::string(kThemes) + "locked.bmp", file);
    p.files.setUnreadable(std::string(kThemes) + "locked.bmp", true);
    dialogs().answerOpen(std::string(kThemes) + "locked.bmp");
    p.messages.script(ui::MessageResult::Ok);
    asUser([&] { e.b_load.click(); });
    EXPECT_EQ(messageTexts(), (Names{"Невозможно открыть файл «C:\\Themes\\locked.bmp»."}));
}

// A 16-bit 5-6-5 bitmap loaded into the editor is saved with its own layout: every one of its
// 64 greens comes back.
TEST_F(EditorPageTest, SixteenBitBitmapsKeepTheirColoursThroughASave) {
    ui::Bytes file;
    // Writes the low byte first, as the format requires: put(0x07E0, 2) appends E0 and then 07.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint32_t width = 64;
    // 64 pixels of two bytes make a row of 128 bytes, already a multiple of four, so no padding is
    // needed.
    const std::uint32_t pixelBytes = width * 2;
    file = {'B', 'M'};
    // File size: 14 for the file header, 40 for the info header, 12 for three colour masks and 128
    // of pixels, 194 in all. The pixels start at 66.
    put(14 + 40 + 12 + pixelBytes, 4);
    put(0, 4);
    put(14 + 40 + 12, 4);
    for (std::uint32_t v : {40u, width, 1u}) put(v, 4);
    put(1, 2);
    put(16, 2);
    // Compression 3 says that masks follow the header; the last three values are the red, green
    // and blue masks, with six bits for green.
    for (std::uint32_t v : {3u, pixelBytes, 2835u, 2835u, 0u, 0u, 0xF800u, 0x07E0u, 0x001Fu}) put(v, 4);
    // Green sits in bits 5 to 10, so 63 becomes 0x07E0 and red and blue stay zero.
    for (std::uint32_t g = 0; g < width; ++g) put(g << 5, 2);
    const std::string path = std::string(kThemes) + "green565.bmp";
    p.files.setFile(path, file);

    openEditor();
    auto& e = page();
    e.b_new.click();
    // A save needs all seven bitmaps, so the set is loaded first and object 0 is then replaced by
    // the 16-bit file.
    loadAllBitmaps();
    e.o_objects.setItemIndex(0);
    dialogs().answerOpen(path);
    e.b_load.click();
    const gfx::Bitmap loaded = e.image(0);
    dialogs().answerSave(std::string(kThemes) + "green.qsf");
    e.b_export.click();
    const auto saved = theme_file_test::decode(p.files.readFile(std::string(kThemes) + "face.bmp"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->bitsPerPixel(), 16);
    EXPECT_TRUE(saved->samePixels(loaded));
    std::set<int> greens;
    // Had green been cut to five bits on the way, at most 32 different values could remain.
    for (int x = 0; x < 64; ++x) greens.insert(gfx::green(saved->pixel(x, 0)));
    EXPECT_EQ(greens.size(), 64u);
}

TEST_F(EditorPageTest, SavingIsRefusedBeforeTheDialogWhileABitmapIsMissing) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    // Loads objects 0 to 5 and leaves the last one out, so a check that stopped early would miss
    // the gap.
    for (int object = 0; object < 6; ++object) loadBitmapFor(object, object + 1);
    p.messages.script(ui::MessageResult::Ok);
    e.b_export.click();
    EXPECT_EQ(messageTexts(), (Names{dialog::kCannotSaveYetText}));
    EXPECT_TRUE(dialogs().saveRequests().empty());
}

TEST_F(EditorPageTest, SaveWritesTheThemeAndProposesTheLastFileTheSecondTime) {
    openEditor();
    auto& e = page();
    e.b_new.click();
    loadAllBitmaps();
    e.e_name.setText("Синяя");
    // An existing theme file with a hand-written section of its own.
    p.files.setFile(std::string(kThemes) + "blue.qsf", p.codec.toAnsi("[skin]\nshape=2\n"));
    dialogs().answerSave(std::string(kThemes) + "blue.qsf");
    p.messages.script(ui::MessageResult::Yes);  // replacing blue.qsf
    e.b_export.click();
    ASSERT_EQ(dialogs().saveRequests().size(), 1u);
    const auto& request = dialogs().saveRequests()[0];
    EXPECT_EQ(request.title, "Укажите куда сохранить тему…");
    EXPECT_EQ(request.filter, "Файлы темы Qim программ|*.qsf");
    EXPECT_EQ(request.defaultExt, "qsf");
    EXPECT_EQ(request.fileName, "skin.qsf");
    EXPECT_FALSE(request.overwritePrompt) << "the page asks itself, naming every file";
    EXPECT_TRUE(request.pathMustExist);

    // Reads the file back through the settings reader, so the test depends on the values and not
    // on the layout of the text.
    const settings::SettingsFile saved(p.files, p.codec, std::string(kThemes) + "blue.qsf");
    EXPECT_EQ(saved.readString("info", "name", ""), "Синяя");
    EXPECT_EQ(saved.readString("hide", "y", ""), "16");
    EXPECT_EQ(saved.readInteger("skin", "shape", 0), 2) << "a section the editor does not know is kept";
    for (int object = 0; object < 7; ++object) {
        const auto bitmap =
            theme_file_test::decode(p.files.readFile(std::string(kThemes) + theme_file_test::kBitmapNames[object]));
        ASSERT_TRUE(bitmap) << object;
        EXPECT_TRUE(bitmap->samePixels(theme_file_test::samplePicture(object + 1))) << object;
    }
    EXPECT_FALSE(p.files.fileText(std::string(kThemes) + "blue.ps")) << "an empty note writes no note file";

    // Saved twice into one folder: the second save proposes the file of the first.
    e.e_ps.setText("заметка");
    // blue2.qsf is new, but the bitmaps have the same names for every theme in a folder, so the
    // save still has something to replace. The note file takes the theme's name: blue2.ps.
    dialogs().answerSave(std::string(kThemes) + "blue2.qsf");
    p.messages.script(ui::MessageResult::Yes);  // replacing the bitmaps of the first save
    e.b_export.click();
    ASSERT_EQ(dialogs().saveRequests().size(), 2u);
    EXPECT_EQ(dialogs().saveRequests()[1].fileName, std::string(kThemes) + "blue.qsf");
    EXPECT_TRUE(p.files.fileText(std::string(kThemes) + "blue2.ps"));
    EXPECT_TRUE(e.b_export.enabled()) << "still holding a theme after a save";
    // Earlier saves have already shown boxes, so the count is taken here and compared as a
    // difference.
    const std::size_t boxes = p.messages.shown().size();
    p.messages.script(ui::MessageResult::No);
    e.b_new.click();
    EXPECT_EQ(p.messages.shown().size(), boxes + 1) << "a saved theme still asks before a new one";
}

// Saving into a folder that holds files of the names the save writes: one question names
// every one of them (the note file only when a note will be written), before anything is
// written. No goes back to the save dialog; Yes replaces them all.
TEST_F(EditorPageTest, TheOverwriteQuestionNamesEveryFileTheSaveWouldReplace) {
    // A folder apart from the one loadBitmapFor writes to, so its contents are just what each row
    // puts there.
    const std::string folder = "C:\\Mine\\";
    const std::string theme = folder + "skin.qsf";
    // The names are listed in a fixed order, theme file, bitmaps, note, whatever the order in
    // `present`: the first row puts skin.ps first and still expects face.bmp before it.
    const struct {
        const char* name;
        std::vector<std::string> present;  // in the folder before the save
        std::string note;
        std::string listed;  // the names the question gives, one a line
    } rows[] = {
        {"the user's own note and texture", {"skin.ps", "face.bmp"}, "заметка", "face.bmp\nskin.ps"},
        {"an empty note writes no note", {"skin.ps", "face.bmp"}, "", "face.bmp"},
        {"a whole theme",
         {"skin.qsf", "face.bmp", "btn_of.bmp", "btn_on.bmp", "btn_dn.bmp", "bhd_of.bmp", "bhd_on.bmp", "bhd_dn.bmp",
          "skin.ps"},
         "заметка",
         "skin.qsf\nface.bmp\nbtn_of.bmp\nbtn_on.bmp\nbtn_dn.bmp\nbhd_of.bmp\nbhd_on.bmp\nbhd_dn.bmp\nskin.ps"},
    };
    // Files written by the previous row's save would otherwise be named in the next question.
    const auto clearFolder = [&] {
        p.files.removeFile(theme);
        p.files.removeFile(folder + "skin.ps");
        for (const char* name : theme_file_test::kBitmapNames) p.files.removeFile(folder + name);
    };
    openEditor();
    auto& e = page();
    e.b_new.click();
    loadAllBitmaps();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        clearFolder();
        // The text marks the file as the user's own, so a replaced file can be told from one left
        // alone.
        for (const std::string& name : row.present) p.files.setFile(folder + name, "mine " + name);
        e.e_ps.setText(row.note);
        const std::string question = std::string(dialog::kReplaceFilesQuestion) + "\n\n" + row.listed + "\n\n" +
                                     dialog::kReplaceFilesQuestionEnd;

        // No, then the save dialog again, cancelled: nothing is written.
        const std::size_t requests = dialogs().saveRequests().size();
        const std::size_t boxes = p.messages.shown().size();
        const int writes = p.files.writeCount();
        dialogs().answerSave(theme);
        // The second answer, nullopt, cancels the dialog that reopens after No; without it the
        // flow would have no way out.
        dialogs().answerSave(std::nullopt);
        p.messages.script(ui::MessageResult::No);
        e.b_export.click();
        ASSERT_EQ(p.messages.shown().size(), boxes + 1);
        EXPECT_EQ(p.messages.shown().back().text, question);
        EXPECT_EQ(p.messages.shown().back().flags, kQuestionNoDefault);
        EXPECT_EQ(p.messages.shown().back().owner, &dlg());
        EXPECT_EQ(dialogs().saveRequests().size(), requests + 2) << "No goes back to the save dialog";
        EXPECT_EQ(p.files.writeCount(), writes);

        dialogs().answerSave(theme);
        p.messages.script(ui::MessageResult::Yes);
        e.b_export.click();
        EXPECT_EQ(p.messages.shown().back().text, question);
        EXPECT_EQ(settings::SettingsFile(p.files, p.codec, theme).readString("info", "application", ""), "QimPA");
        const auto face = theme_file_test::decode(p.files.readFile(folder + "face.bmp"));
        ASSERT_TRUE(face);
        EXPECT_TRUE(face->samePixels(theme_file_test::samplePicture(1)));
        // The old note must survive exactly when the new one is empty. In the second row skin.ps
        // keeps its text and is not named in the question; in the other two it is replaced.
        EXPECT_EQ(p.files.fileText(folder + "skin.ps") == std::optional<std::string>("mine skin.ps"), row.note.empty());
    }

    // Nothing there of the save's names: no question.
    const std::size_t boxes = p.messages.shown().size();
    // With the folder empty no answer is scripted, and the unchanged box count shows the save went
    // straight through.
    clearFolder();
    dialogs().answerSave(theme);
    e.b_export.click();
    EXPECT_EQ(p.messages.shown().size(), boxes);
    EXPECT_TRUE(p.files.exists(theme));
}

}  // namespace
