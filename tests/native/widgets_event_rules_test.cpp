// The event rules of the windowed controls: a value set from code fires the control's event
// once, an equal value fires nothing, unchecking a radio button fires nothing and checking
// one unchecks its siblings silently; containers decide what shows; a peer hears every
// change. Also the keyboard menu's shortcut dispatch and the painted panel's bevel.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/common_dialogs.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui/main_menu.h"
#include "ui/text_label.h"
#include "ui/widgets.h"

namespace {

// Each test builds its controls in a form that is not shown, on a headless platform. Handlers made
// by record write to one shared log, so a test can check which events fired, in which order, and
// that nothing else did.
class WidgetsTest : public ::testing::Test {
protected:
    ui::headless::HeadlessPlatform p;
    // The application takes the platform and the form takes the application, so these members must
    // stay in this order: they are built from top to bottom and destroyed in reverse.
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    std::vector<std::string> log;

    std::function<void(ui::Control&)> record(const std::string& what) {
        // The name comes from the sender at the time of the event, so one recorder can serve
        // several controls. what is captured by copy because the handler outlives this call.
        return [this, what](ui::Control& sender) { log.push_back(sender.name() + "." + what); };
    }
};

TEST_F(WidgetsTest, EachSetterFiresOnceOnAChangeAndNeverForAnEqualValue) {
    auto& box = form.create<ui::CheckBox>("box");
    auto& edit = form.create<ui::Edit>("edit");
    auto& track = form.create<ui::TrackBar>("track");
    auto& updown = form.create<ui::UpDown>("updown");
    box.onClick = record("click");
    edit.onChange = record("change");
    track.onChange = record("change");
    updown.onChange = record("change");
    // The handlers are already attached here. Whatever setting a range may fire does not matter,
    // since the log is cleared before each row.
    track.setRange(0, 50);
    updown.setRange(-10, 10);

    struct Row {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> expected;
    };
    // The rows share the controls and build on each other: an "again" or "same" row expects
    // silence only because the row before it left that value. Reordering or removing a row changes
    // what the next one tests. The track bar goes from 30 to 99, which is clamped to 50 and fires;
    // 120 is clamped to 50 as well, equals the current position and fires nothing.
    const std::vector<Row> rows = {
        {"check box on", [&] { box.setChecked(true); }, {"box.click"}},
        {"check box on again", [&] { box.setChecked(true); }, {}},
        {"check box off", [&] { box.setChecked(false); }, {"box.click"}},
        {"edit text", [&] { edit.setText("12"); }, {"edit.change"}},
        {"edit same text", [&] { edit.setText("12"); }, {}},
        {"track bar position", [&] { track.setPosition(30); }, {"track.change"}},
        {"track bar same position", [&] { track.setPosition(30); }, {}},
        {"track bar past its end is clamped", [&] { track.setPosition(99); }, {"track.change"}},
        {"track bar past its end again", [&] { track.setPosition(120); }, {}},
        {"up-down position", [&] { updown.setPosition(4); }, {"updown.change"}},
        {"up-down same position", [&] { updown.setPosition(4); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        row.set();
        // The whole log is compared, so a second event from the same setter fails the row just as
        // a missing one does.
        EXPECT_EQ(log, row.expected);
    }
    EXPECT_EQ(track.position(), 50);
}

TEST_F(WidgetsTest, CheckingARadioButtonUnchecksItsSiblingsSilentlyAndUncheckingFiresNothing) {
    auto& group = form.create<ui::GroupBox>("group");
    auto& other = form.create<ui::GroupBox>("other");
    group.place(nullptr, {0, 0, 100, 100});
    other.place(nullptr, {100, 0, 100, 100});
    auto& a = form.create<ui::RadioButton>("a");
    auto& b = form.create<ui::RadioButton>("b");
    auto& c = form.create<ui::RadioButton>("c");
    // a and b share a container and c sits in another. The container, not the form, decides which
    // buttons exclude each other.
    a.place(&group, {0, 0, 10, 10});
    b.place(&group, {0, 10, 10, 10});
    c.place(&other, {0, 0, 10, 10});
    // All three get a handler, so a sibling that fired while being unchecked would show up as an
    // extra entry.
    for (ui::RadioButton* r : {&a, &b, &c}) r->onClick = record("click");

    a.setChecked(true);
    c.setChecked(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.click", "c.click"}));

    log.clear();
    b.setChecked(true);
    EXPECT_EQ(log, std::vector<std::string>{"b.click"}) << "a is unchecked without its handler";
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(c.checked()) << "a radio button of another container stays";

    log.clear();
    b.setChecked(true);
    // Code may clear the checked button, which leaves the group with none checked. The call before
    // it sets an equal value and is silent for that reason.
    b.setChecked(false);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(b.checked());
}

TEST_F(WidgetsTest, UpDownStepsFromTheEditsTextWithinItsRangeAndWritesPlainDigits) {
    auto& edit = form.create<ui::Edit>("edit");
    auto& updown = form.create<ui::UpDown>("updown");
    // Only the edit is recorded, so the log counts changes of the text; the up-down has no handler
    // here.
    edit.onChange = record("change");
    updown.setAssociate(&edit);
    updown.setRange(-1000, 12000);
    updown.setIncrement(100);

    updown.setPosition(1000);
    EXPECT_EQ(edit.text(), "1000") << "no thousands separator";
    // A position set from code is not rounded to the increment: 11950 stays as it is, though steps
    // go by 100.
    updown.setPosition(11950);
    EXPECT_EQ(edit.text(), "11950");

    edit.setText("250");  // the text a load put there
    // The setText above fired a change of its own, which must not be counted with the step.
    log.clear();
    updown.step(true);
    EXPECT_EQ(edit.text(), "350") << "the step starts from what the edit shows";
    EXPECT_EQ(log, std::vector<std::string>{"edit.change"});

    // The first step reaches 12000 exactly. The second would give 12100 and stays at the upper
    // limit.
    updown.setPosition(11900);
    updown.step(true);
    updown.step(true);
    EXPECT_EQ(edit.text(), "12000") << "no wrap at the top";
    updown.setPosition(-950);
    // -950 - 100 is -1050, which is cut to the lower limit of -1000; the second step stays there.
    updown.step(false);
    updown.step(false);
    EXPECT_EQ(edit.text(), "-1000") << "no wrap at the bottom";

    updown.setPosition(5000);
    edit.setText("50000");  // a stored value outside the range
    // 50000 is outside -1000..12000, so the text is ignored and the step counts from the position:
    // 5000 - 100.
    updown.step(false);
    EXPECT_EQ(edit.text(), "4900") << "an edit value out of range steps from the position";
    edit.setText("-7");
    // The edit already shows -7 when this position is set, so the text does not change, yet the
    // position must still be stored. The step below depends on it: 77777 is out of range, and -7 +
    // 100 gives 93.
    updown.setPosition(-7);
    edit.setText("77777");
    log.clear();
    updown.step(true);
    EXPECT_EQ(edit.text(), "93") << "from the position -7 even though it already was -7";
    EXPECT_EQ(log, std::vector<std::string>{"edit.change"});
}

TEST_F(WidgetsTest, UpDownRangeChangeLeavesPositionAndTextAlone) {
    auto& edit = form.create<ui::Edit>("edit");
    auto& updown = form.create<ui::UpDown>("updown");
    updown.setAssociate(&edit);
    updown.setRange(-999, 999);
    updown.setPosition(500);
    // Attached after the first range and position, so the log can only hold what the second range
    // causes.
    edit.onChange = record("change");
    // 500 now lies outside the range, but narrowing the range does not clamp it or rewrite the
    // text.
    updown.setRange(-200, 200);
    EXPECT_EQ(edit.text(), "500");
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetsTest, ControlsOnlyShowOnTheCurrentPageAndKeepTheirOwnVisibility) {
    auto& book = form.create<ui::Notebook>("book");
    book.place(nullptr, {10, 20, 200, 100});
    auto& first = book.addPage("first");
    auto& second = book.addPage("second");
    auto& group = form.create<ui::GroupBox>("group");
    group.place(&second, {5, 5, 100, 50});
    auto& lbl = form.create<ui::TextLabel>("lbl");
    lbl.place(&group, {3, 4, 20, 10});
    auto& hidden = form.create<ui::TextLabel>("hidden");
    hidden.setVisible(false);
    hidden.place(&first, {0, 0, 10, 10});
    book.onPageChanged = record("changed");

    // Each place is relative to its container: 10 + 5 + 3 gives 18 across and 20 + 5 + 4 gives 29
    // down.
    EXPECT_EQ(lbl.bounds(), (ui::Rect{18, 29, 20, 10})) << "places add up through the containers";
    EXPECT_TRUE(lbl.visible());
    // visible() is the label's own flag, while showing() also asks its containers. The second page
    // is not the current one, so the label does not show even though its flag is set.
    EXPECT_FALSE(lbl.showing());
    // The point lies inside the label's rectangle, 18..37 by 29..38. The notebook covers it too,
    // but is not returned either.
    EXPECT_EQ(form.controlAt({20, 30}), nullptr) << "a label of a hidden page takes no mouse";

    book.setPageIndex(1);
    EXPECT_TRUE(lbl.showing());
    EXPECT_EQ(form.controlAt({20, 30}), &lbl);
    // Page 1 is already current and page 7 does not exist among the two pages. Both calls are
    // silent, so the log keeps the one entry from the real switch.
    book.setPageIndex(1);
    book.setPageIndex(7);
    EXPECT_EQ(log, std::vector<std::string>{"book.changed"}) << "only a real change of page fires";

    book.setPageIndex(0);
    EXPECT_FALSE(hidden.showing()) << "its own hidden state wins on its page";
    hidden.setVisible(true);
    EXPECT_TRUE(hidden.showing());
}

// A peer that writes down every change it hears, to check what a native control would mirror.
class RecordingPeer final : public ui::WidgetPeer {
public:
    // The peer keeps references to both, so the control and the log must outlive it.
    RecordingPeer(ui::WindowedControl& control, std::vector<std::string>& log) : control_(control), log_(log) {}
    void update(ui::WidgetAspect aspect) override {
        static const std::map<ui::WidgetAspect, const char*> names = {
            {ui::WidgetAspect::Bounds, "bounds"},     {ui::WidgetAspect::Visible, "visible"},
            {ui::WidgetAspect::Enabled, "enabled"},   {ui::WidgetAspect::Text, "text"},
            {ui::WidgetAspect::Checked, "checked"},   {ui::WidgetAspect::Font, "font"},
            {ui::WidgetAspect::Range, "range"},       {ui::WidgetAspect::Position, "position"},
            {ui::WidgetAspect::ReadOnly, "readonly"}, {ui::WidgetAspect::TabStop, "tabstop"},
        };
        // at() throws for an aspect that is not in the table, so an unlisted one cannot pass
        // unnoticed; a new aspect needs an entry above.
        log_.push_back(control_.name() + ":" + names.at(aspect));
    }

private:
    ui::WindowedControl& control_;
    std::vector<std::string>& log_;
};

class RecordingWidgets final : public ui::WidgetBackend {
public:
    std::unique_ptr<ui::WidgetPeer> createPeer(ui::WindowedControl& control) override {
        // The text is logged at creation to show which state the control already had when its peer
        // was made.
        log.push_back("create " + control.name() + " '" + control.text() + "'");
        return std::make_unique<RecordingPeer>(control, log);
    }
    // Peers write here through a reference, and the test reads the same list. It has to live
    // longer than the peers made above.
    std::vector<std::string> log;
};

TEST(WidgetPeers, APeerIsMadeWhenTheFormFirstShowsWithTheFullStateAndHearsEachLaterChange) {
    // The headless backend has no native controls; this one records what a native one hears.
    class Backend final : public ui::Backend {
    public:
        // Wraps the headless backend and passes timers, menus, hints and form peers on to it. What
        // differs is the widget backend, which is the recorder, and the message loop, which
        // returns at once.
        explicit Backend(ui::headless::HeadlessBackend& inner) : inner_(inner) {}
        std::unique_ptr<ui::FormPeer> createFormPeer(ui::FormEvents& e, const ui::FormStyle& s) override {
            return inner_.createFormPeer(e, s);
        }
        void startTimer(ui::Timer& t, unsigned ms) override { inner_.startTimer(t, ms); }
        void stopTimer(ui::Timer& t) override { inner_.stopTimer(t); }
        ui::MenuItem* trackPopupMenu(ui::MenuItem& root, ui::Point at) override {
            return inner_.trackPopupMenu(root, at);
        }
        void showHint(const std::string& text, ui::Point at, ui::Color c) override { inner_.showHint(text, at, c); }
        void hideHint() override { inner_.hideHint(); }
        void setApplicationTitle(const std::string& t) override { inner_.setApplicationTitle(t); }
        void hideApplicationWindow() override { inner_.hideApplicationWindow(); }
        int runMessageLoop() override { return 0; }
        void quit(int) override {}
        ui::WidgetBackend* widgetBackend() override { return &widgets; }
        RecordingWidgets widgets;

    private:
        ui::headless::HeadlessBackend& inner_;
    };
    ui::headless::HeadlessPlatform p;
    Backend backend(p.backend);
    // The services come from the headless platform in the order the Platform type expects; only
    // the backend is replaced. The form is declared after the backend, so it is destroyed before
    // the recorder.
    ui::Platform platform{backend,    p.files,    p.codec, p.screen,   p.process, p.mutex,     p.shell, p.clipboard,
                          p.messages, p.registry, p.help,  p.keyboard, p.hotKeys, p.resources, p.icons};
    ui::Application app{platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    std::vector<std::string>& log = backend.widgets.log;

    auto& box = form.create<ui::CheckBox>("box");
    box.setCaption("ВКЛ");
    box.setChecked(true);
    EXPECT_TRUE(log.empty()) << "nothing native before the control has its place";
    box.place(nullptr, {1, 2, 30, 17});
    EXPECT_TRUE(log.empty()) << "no native window while the form has never shown";
    // The caption and the check were set earlier and are not reported as changes. A peer has to
    // read the control's current state when it is created, because updates cover only what happens
    // afterwards.
    form.show();
    EXPECT_EQ(log, (std::vector<std::string>{"create box 'ВКЛ'"}));

    log.clear();
    auto& late = form.create<ui::CheckBox>("late");
    late.place(nullptr, {1, 20, 30, 17});
    EXPECT_EQ(log, (std::vector<std::string>{"create late ''", "late:bounds"})) << "a shown form makes peers at once";

    log.clear();
    box.setChecked(false);
    box.setChecked(false);
    box.setEnabled(false);
    box.setFontBold(true);
    // Four calls give three entries, since the second setChecked repeats the value. Making the
    // font bold reaches the peer as a font change.
    EXPECT_EQ(log, (std::vector<std::string>{"box:checked", "box:enabled", "box:font"}));

    log.clear();
    box.setTabStop(false);
    box.setTabStop(false);
    EXPECT_EQ(log, (std::vector<std::string>{"box:tabstop"}));
}

TEST_F(WidgetsTest, MainMenuShortcutsClickHiddenItemsAndConsumeTheirKeys) {
    ui::MainMenu menu("m_hk");
    int saves = 0;
    auto& save = menu.root().add("m_save", "Ctrl+S");
    save.setVisible(false);
    // The shortcut is a key code combined with a modifier bit: 0x4000 is matched by ctrl and the
    // 0x8000 below by alt. Hiding an item does not take its shortcut away.
    save.setShortCut(0x4000 | 'S');
    save.onClick = [&](ui::MenuItem&) { ++saves; };
    auto& protect = menu.root().add("m_protect", "Alt+F4");
    protect.setVisible(false);
    protect.setShortCut(0x8000 | 0x73);

    EXPECT_TRUE(menu.dispatchKey('S', {.ctrl = true}));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(menu.dispatchKey('S', {})) << "S alone is no shortcut";
    // Modifiers must match exactly, so an extra Shift makes it a different key.
    EXPECT_FALSE(menu.dispatchKey('S', {.shift = true, .ctrl = true}));
    // The item has no onClick; the match alone makes the call return true.
    EXPECT_TRUE(menu.dispatchKey(0x73, {.alt = true})) << "consumed although it does nothing";
    EXPECT_EQ(saves, 1);
}

TEST_F(WidgetsTest, CommonDialogsRunThroughTheBackendAndKeepTheirState) {
    ui::OpenDialog open(form);
    open.title = "Укажите файл темы интерфейса…";
    open.filter = "Темы интерфейса|*.qsf";
    p.backend.dialogs().answerOpen(std::string("C:\\themes\\a.qsf"));
    // Answers are used up in the order given, one for each execute. An empty one stands for a
    // cancel, so the second execute returns false.
    p.backend.dialogs().answerOpen(std::nullopt);
    EXPECT_TRUE(open.execute());
    EXPECT_EQ(open.fileName, "C:\\themes\\a.qsf");
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(open.fileName, "C:\\themes\\a.qsf") << "a cancel keeps the last file";
    // An ASSERT, because the next lines index the second request and must not run if it is absent.
    ASSERT_EQ(p.backend.dialogs().openRequests().size(), 2u);
    // The second request starts from the file chosen in the first, so the dialog object hands its
    // kept state to each new run.
    EXPECT_EQ(p.backend.dialogs().openRequests()[1].fileName, "C:\\themes\\a.qsf");
    EXPECT_EQ(p.backend.dialogs().openRequests()[1].filter, "Темы интерфейса|*.qsf");

    ui::ColorDialog color(form);
    color.color = ui::kClInfoBk;
    color.fullOpen = true;
    p.backend.dialogs().answerColor(ui::rgbColor(1, 2, 3));
    EXPECT_TRUE(color.execute());
    EXPECT_EQ(color.color, ui::rgbColor(1, 2, 3));
    ASSERT_EQ(p.backend.dialogs().colorRequests().size(), 1u);
    EXPECT_EQ(p.backend.dialogs().colorRequests()[0].initial, p.backend.systemColor(ui::kClInfoBk))
        << "the dialog starts from the colour's RGB value";
    EXPECT_TRUE(p.backend.dialogs().colorRequests()[0].fullOpen);
}

TEST_F(WidgetsTest, BevelPanelPaintsItsColourInsideALoweredFrame) {
    auto& panel = form.create<ui::BevelPanel>("panel");
    panel.setColor(ui::rgbColor(10, 20, 30));
    panel.setBevels(ui::Bevel::Lowered, ui::Bevel::None);
    // The panel covers x 2..11 and y 3..10. The pixels checked below are its top left corner, its
    // bottom right corner, one inside and the first column outside.
    panel.place(nullptr, {2, 3, 10, 8});
    gfx::Bitmap canvas(20, 20, gfx::rgb(0, 0, 0));
    panel.paint(canvas);
    // The edge colours are looked up through the same backend, so the test does not depend on
    // their actual values. A lowered frame is dark at the top left and light at the bottom right.
    const gfx::Pixel shadow = gfx::fromColor(p.backend.systemColor(static_cast<ui::Color>(0x80000010u)));
    const gfx::Pixel light = gfx::fromColor(p.backend.systemColor(static_cast<ui::Color>(0x80000014u)));
    EXPECT_EQ(canvas.pixel(2, 3), shadow);
    EXPECT_EQ(canvas.pixel(11, 10), light);
    EXPECT_EQ(canvas.pixel(5, 6), gfx::rgb(10, 20, 30));
    EXPECT_EQ(canvas.pixel(12, 6), gfx::rgb(0, 0, 0)) << "nothing outside its bounds";
}

}  // namespace
