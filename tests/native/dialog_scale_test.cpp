// The settings dialog at the display's scale: the rule that places a 96-DPI layout at a scale
// (each edge scaled, the size the difference), the frame laid out by it at each scale, fonts
// made for the scale, and an open dialog laid out again when its monitor changes its scale.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "ui/dpi.h"
#include "ui/image_box.h"
#include "ui/scaled_picture.h"
#include "ui/text_renderer.h"

namespace {

using dialog_test::DialogTest;

struct EdgeCase {
    int value;
    int dpi;
    int scaled;
};

TEST(ScaleEdge, TakesTheNearestPixelAHalfUp) {
    const EdgeCase cases[] = {
        {0, 144, 0},     {1, 96, 1},      {1, 120, 1},      {1, 144, 2},     {3, 144, 5},
        {3, 120, 4},     {7, 120, 9},     {509, 144, 764},  {509, 120, 636}, {512, 144, 768},
        {515, 144, 773}, {325, 144, 488}, {515, 192, 1030}, {13, 192, 26},   {-1, 144, -1},
        {-3, 144, -4},   {-1, 120, -1},   {-2, 120, -2},    {355, 120, 444}, {37, 96, 37},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(ui::scaleEdge(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi << " DPI";
    }
}

// Rectangles that touch at 96 DPI, at odd places and sizes, touch at every scale: the right
// edge of the first lands where the second's left edge lands, the bottom where the top does.
TEST(ScaleRect, NeighboursThatTouchStillTouch) {
    struct Pair {
        ui::Rect first;
        ui::Rect second;
    };
    const Pair pairs[] = {
        {{1, 1, 1, 1}, {2, 2, 1, 1}},           // one-pixel controls corner to corner
        {{3, 5, 7, 9}, {10, 14, 3, 3}},         // odd places and sizes
        {{4, 8, 100, 25}, {104, 33, 100, 25}},  // the page buttons
        {{109, 19, 5, 13}, {114, 32, 1, 1}},    // a bevel beside a field
        {{-1, -1, 3, 3}, {2, 2, 5, 5}},         // reaching past the container's corner
    };
    for (int dpi : {96, 120, 144, 168, 192}) {
        for (const Pair& pair : pairs) {
            const ui::Rect a = ui::scaleRect(pair.first, dpi);
            const ui::Rect b = ui::scaleRect(pair.second, dpi);
            SCOPED_TRACE(std::to_string(pair.first.left) + "," + std::to_string(pair.first.top) + " at " +
                         std::to_string(dpi));
            EXPECT_EQ(a.right(), b.left);
            EXPECT_EQ(a.bottom(), b.top);
            EXPECT_EQ(a.left, ui::scaleEdge(pair.first.left, dpi));
            EXPECT_EQ(b.right(), ui::scaleEdge(pair.second.right(), dpi));
        }
    }
}

TEST(ScaleRect, KeepsEveryRectangleAsItIsAt96Dpi) {
    for (const ui::Rect r : {ui::Rect{3, 0, 509, 38}, ui::Rect{-1, -1, 1, 1}, ui::Rect{0, 0, 0, 0}}) {
        EXPECT_EQ(ui::scaleRect(r, 96), r);
    }
}

TEST(FontAt, ScalesTheHeightAsALengthAndKeepsTheRest) {
    ui::Font font;
    font.bold = true;
    const struct {
        int height;
        int dpi;
        int scaled;
    } cases[] = {{-9, 96, -9}, {-9, 120, -11}, {-9, 144, -14}, {-9, 192, -18}, {-7, 144, -11}, {12, 144, 18}};
    for (const auto& c : cases) {
        font.height = c.height;
        const ui::Font at = ui::fontAt(font, c.dpi);
        EXPECT_EQ(at.height, c.scaled) << c.height << " at " << c.dpi;
        EXPECT_EQ(at.face, font.face);
        EXPECT_TRUE(at.bold);
    }
}

// Every control's place on the form, by name.
std::map<std::string, ui::Rect> placesOf(const ui::Form& form) {
    std::map<std::string, ui::Rect> places;
    for (const auto& control : form.controls()) {
        const auto* child = dynamic_cast<const ui::ChildControl*>(control.get());
        if (child != nullptr && child->isPlaced()) places[child->name()] = child->bounds();
    }
    return places;
}

struct FrameCase {
    int dpi;
    int clientWidth;
    int clientHeight;
};

class DialogFrameAtDpi : public DialogTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DialogFrameAtDpi, TheFrameFollowsTheScaleWithItsNeighboursTouching) {
    const FrameCase& c = GetParam();
    p.screen.setSize(2048, 1536);
    p.screen.setDpi(c.dpi);
    auto& d = dlg();
    EXPECT_EQ(d.clientWidth(), c.clientWidth);
    EXPECT_EQ(d.clientHeight(), c.clientHeight);
    // Centred on the screen.
    EXPECT_EQ(d.left(), (2048 - d.width()) / 2);
    EXPECT_EQ(d.top(), (1536 - d.height()) / 2);

    // The five page buttons and the closing buttons' row stand edge to edge, as at 96 DPI.
    const std::vector<ui::Button*> row = {&d.b_opt, &d.b_btn, &d.b_skn, &d.b_edt, &d.b_inf};
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        EXPECT_EQ(row[i]->bounds().right(), row[i + 1]->bounds().left) << row[i]->name();
        EXPECT_EQ(row[i]->bounds().top, row[i + 1]->bounds().top);
        EXPECT_EQ(row[i]->bounds().height, row[i + 1]->bounds().height);
    }
    EXPECT_EQ(d.b_opt.bounds().left, d.b_ok.bounds().left);
    EXPECT_EQ(d.b_inf.bounds().right(), d.b_cancel.bounds().right());
    // The zones still lie across each other's frame lines, as at 96 DPI.
    EXPECT_GT(d.z_sec.bounds().bottom(), d.z_tab.bounds().top);
    EXPECT_GT(d.z_tab.bounds().bottom(), d.z_ctr.bounds().top);
    EXPECT_EQ(d.z_sec.bounds().right(), d.z_ctr.bounds().right());
    // The notebook fills z_tab as at 96 DPI, its pages the notebook.
    const ui::Rect page = d.tabber.page(dialog::PageButtons).bounds();
    EXPECT_EQ(page, d.tabber.bounds());
    EXPECT_EQ(d.tabber.bounds().left, ui::scaleEdge(5, c.dpi));
    EXPECT_EQ(d.tabber.bounds().right(), ui::scaleEdge(5 + 504, c.dpi));
    // The closing zone ends inside the client area, as at 96 DPI (2 pixels from the right, 3 from the foot).
    EXPECT_EQ(d.clientWidth() - d.z_ctr.bounds().right(), ui::scaleEdge(515, c.dpi) - ui::scaleEdge(512, c.dpi));
    EXPECT_EQ(d.clientHeight() - d.z_ctr.bounds().bottom(), ui::scaleEdge(325, c.dpi) - ui::scaleEdge(322, c.dpi));
}

INSTANTIATE_TEST_SUITE_P(Scales, DialogFrameAtDpi,
                         ::testing::Values(FrameCase{96, 515, 325}, FrameCase{120, 644, 406}, FrameCase{144, 773, 488},
                                           FrameCase{192, 1030, 650}),
                         [](const ::testing::TestParamInfo<FrameCase>& row) {
                             return "Dpi" + std::to_string(row.param.dpi);
                         });

// The same dialog made on a display of `dpi` from the start.
std::map<std::string, ui::Rect> placesOfDialogMadeAt(int dpi) {
    ui::headless::HeadlessPlatform p;
    p.process.setExePath(dialog_test::kExe);
    p.screen.setSize(2048, 1536);
    p.screen.setDpi(dpi);
    ui::Application app{p.platform};
    dialog_test::RecordingPanel panel{p};
    dialog::Tsettings d(app, panel);
    return placesOf(d);
}

class DialogScaleChange : public DialogTest {
protected:
    ui::headless::HeadlessFormPeer& peer() { return p.peerOf(dlg()); }
};

TEST_F(DialogScaleChange, AnOpenDialogIsLaidOutAgainAtTheNewScaleWhereTheSystemSuggests) {
    p.screen.setSize(2048, 1536);
    openDialog(dialog::PageButtons);
    auto& d = dlg();
    const std::map<std::string, ui::Rect> at96 = placesOf(d);

    p.screen.setDpi(144);
    peer().dpiChanged(144, ui::Rect{300, 200, 800, 520});
    EXPECT_EQ(d.dpi(), 144);
    EXPECT_EQ(d.clientWidth(), 773);
    EXPECT_EQ(d.clientHeight(), 488);
    EXPECT_EQ(d.left(), 300);
    EXPECT_EQ(d.top(), 200);
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(placesOf(d), placesOfDialogMadeAt(144)) << "laid out as a dialog made at 144 DPI";

    // Back to 96 DPI: every control where it was.
    p.screen.setDpi(96);
    peer().dpiChanged(96, ui::Rect{310, 210, 521, 350});
    EXPECT_EQ(placesOf(d), at96);
    EXPECT_EQ(d.clientWidth(), 515);
    EXPECT_EQ(d.left(), 310);
}

TEST_F(DialogScaleChange, ASuggestedPlacePastTheScreensEdgeIsBroughtBackOntoIt) {
    openDialog();
    auto& d = dlg();
    p.screen.setDpi(120);
    peer().dpiChanged(120, ui::Rect{900, 700, 600, 400});
    EXPECT_EQ(d.dpi(), 120);
    EXPECT_EQ(d.bounds().right(), 1024);
    EXPECT_EQ(d.bounds().bottom(), 768);
    EXPECT_EQ(d.clientWidth(), 644);
}

TEST_F(DialogScaleChange, ARowPlacedAgainAfterTheChangeTakesTheNewScale) {
    // The icon field narrows for a library's icon index by placing itself again, in 96-DPI
    // pixels: after a change of scale it lands at the new scale too.
    p.screen.setSize(2048, 1536);
    openDialog(dialog::PageButtons);
    auto& d = dlg();
    p.screen.setDpi(192);
    peer().dpiChanged(192);
    const ui::Rect before = d.buttons.e_icon.bounds();
    const ui::Rect local = d.buttons.e_icon.localBounds();
    d.buttons.e_icon.place(d.buttons.e_icon.parent(), {local.left, local.top, local.width - 10, local.height});
    EXPECT_EQ(d.buttons.e_icon.bounds().left, before.left);
    EXPECT_EQ(d.buttons.e_icon.bounds().width, before.width - 20);
}

// A dialog made on a display of `dpi`, open on `page`, and its picture as the form renders it.
struct DialogAt {
    DialogAt(int dpi, int page) : prepared(prepare(dpi)) {
        d.showPage(page);
        d.show();
        picture = gfx::Bitmap(d.clientWidth(), d.clientHeight());
        d.render(picture);
    }
    bool prepare(int dpi) {
        p.process.setExePath(dialog_test::kExe);
        p.screen.setSize(2048, 1536);
        p.screen.setDpi(dpi);
        return true;
    }
    ui::headless::HeadlessPlatform p;
    bool prepared;  // the platform at its scale before the dialog is made
    ui::Application app{p.platform};
    dialog_test::RecordingPanel panel{p};
    dialog::Tsettings d{app, panel};
    gfx::Bitmap picture;
};

// The 96-DPI picture's pixels of `at96` show in `big` from `origin` on, each a `k` x `k` block.
void expectBlocksOf(const gfx::Bitmap& small, const ui::Rect& at96, const gfx::Bitmap& big, ui::Point origin, int k) {
    int wrong = 0;
    for (int y = 0; y < at96.height * k; ++y) {
        for (int x = 0; x < at96.width * k; ++x) {
            if (big.pixel(origin.x + x, origin.y + y) != small.pixel(at96.left + x / k, at96.top + y / k)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels that are not their 96-DPI pixel's block";
}

int coloursIn(const gfx::Bitmap& b, const ui::Rect& r) {
    std::set<gfx::Pixel> colours;
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x) colours.insert(b.pixel(x, y));
    return static_cast<int>(colours.size());
}

struct PictureCase {
    const char* name;
    int dpi;
    int page;
    int scale;  // the whole number the picture is enlarged by
};

class DialogPictureAtDpi : public ::testing::TestWithParam<PictureCase> {};

// The converter's pictures and the theme editor's preview are the 96-DPI look enlarged by a
// whole number, each pixel a square block, centred in their frame at the scale; the preview's
// pictures keep their places on each other.
TEST_P(DialogPictureAtDpi, PicturesAreTheirNinetySixDpiLookInWholeBlocksCentred) {
    const PictureCase& c = GetParam();
    DialogAt at96(96, c.page);
    DialogAt scaled(c.dpi, c.page);
    std::vector<std::pair<const ui::ChildControl*, const ui::ChildControl*>> frames;
    if (c.page == dialog::PageButtons) {
        frames = {{&at96.d.buttons.i_cvt, &scaled.d.buttons.i_cvt},
                  {&at96.d.buttons.i_dnd, &scaled.d.buttons.i_dnd},
                  {&at96.d.buttons.i_corner, &scaled.d.buttons.i_corner}};
    } else {
        frames = {{&at96.d.editor.p_preview, &scaled.d.editor.p_preview}};
    }
    for (const auto& [small, big] : frames) {
        SCOPED_TRACE(small->name());
        const ui::Rect at = small->bounds();
        ASSERT_GT(coloursIn(at96.picture, at), 1) << "a picture to compare";
        const ui::Rect frame = big->bounds();
        ASSERT_EQ(frame, ui::scaleRect(at, c.dpi));
        const ui::Point origin{frame.left + (frame.width - c.scale * at.width) / 2,
                               frame.top + (frame.height - c.scale * at.height) / 2};
        expectBlocksOf(at96.picture, at, scaled.picture, origin, c.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DialogPictureAtDpi,
                         ::testing::Values(PictureCase{"converter120", 120, dialog::PageButtons, 1},
                                           PictureCase{"converter144", 144, dialog::PageButtons, 1},
                                           PictureCase{"converter192", 192, dialog::PageButtons, 2},
                                           PictureCase{"converter288", 288, dialog::PageButtons, 3},
                                           PictureCase{"preview144", 144, dialog::PageEditor, 1},
                                           PictureCase{"preview192", 192, dialog::PageEditor, 2}),
                         [](const ::testing::TestParamInfo<PictureCase>& row) { return std::string(row.param.name); });

TEST(PictureFrame, TakesTheLargestWholeNumberTheFrameHolds) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form(app, "f", ui::FormStyle{});
    auto& picture = form.create<ui::ImageBox>("picture");
    const struct {
        int dpi;
        int scale;
    } cases[] = {{96, 1}, {120, 1}, {144, 1}, {192, 2}, {240, 2}, {288, 3}};
    for (const auto& c : cases) {
        form.setDpi(c.dpi);
        picture.place(nullptr, {3, 5, 16, 16});
        const ui::PictureFrame frame = ui::pictureFrame(picture);
        EXPECT_EQ(frame.scale, c.scale) << c.dpi;
        const ui::Rect r = picture.bounds();
        EXPECT_EQ(frame.origin.x, r.left + (r.width - 16 * c.scale) / 2) << c.dpi;
        EXPECT_LE(16 * frame.scale, r.width) << c.dpi;
    }
}

// Records the labels' texts as the form draws them: with which font, into which area.
class RecordingTextRenderer final : public ui::TextRenderer {
public:
    struct Drawn {
        ui::Rect area;
        ui::Font font;
    };
    void drawText(gfx::Bitmap&, const ui::Rect& area, const std::string& text, ui::Color) override {
        drawn[text] = {area, ui::Font{}};
    }
    void drawStyledText(gfx::Bitmap&, const ui::Rect& area, const std::string& text, ui::Color, const ui::Font& font,
                        ui::TextAlign, bool) override {
        drawn[text] = {area, font};
    }
    std::map<std::string, Drawn> drawn;
};

TEST(DialogLabelsAtDpi, LabelsDrawTheirTextsInFontsMadeForTheScale) {
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        ui::headless::HeadlessPlatform p;
        p.process.setExePath(dialog_test::kExe);
        p.screen.setSize(2048, 1536);
        p.screen.setDpi(dpi);
        RecordingTextRenderer texts;
        p.backend.setTextRenderer(&texts);
        ui::Application app{p.platform};
        dialog_test::RecordingPanel panel{p};
        dialog::Tsettings d(app, panel);
        d.showPage(dialog::PageButtons);
        d.show();
        gfx::Bitmap picture(d.clientWidth(), d.clientHeight());
        d.render(picture);
        ASSERT_EQ(texts.drawn.count("ЗАПУСК:"), 1u);
        const auto& label = texts.drawn["ЗАПУСК:"];
        EXPECT_EQ(label.font.height, -ui::scaleEdge(9, dpi));
        EXPECT_EQ(label.area, d.buttons.s_cmdline.bounds());
    }
}

}  // namespace
