// The settings dialog's frame: the window, page switching, the closing protocol with the
// panel, the keyboard menu, help and its blinking link, the open-file dialog's six uses and
// the write-failure message.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "ui/widget_backend.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::kOkTopmost;
using dialog_test::kSettings;

using Strings = std::vector<std::string>;

// Every box the dialog or one of its pages asks is modal to the dialog's window, so nothing
// under it can be clicked while it is up.
TEST_F(DialogTest, EveryBoxTheDialogAsksIsModalToTheDialog) {
    // The rows run in order against one open dialog and lean on each other: the theme held after
    // the incomplete-save row is what the next row offers to replace, and the file put on disk for
    // the skin page is opened again by the editor row. Moving or removing a row can break a later
    // one.
    const struct {
        const char* name;
        ui::MessageResult answer;
        // An action has to raise exactly one box. Steps that only prepare the state must stay
        // silent, because the loop counts what was shown.
        std::function<void()> act;
    } rows[] = {
        {"the missing help file", ui::MessageResult::Ok, [this] { dlg().showHelpTopic(9999); }},
        {"the write failure", ui::MessageResult::Ok,
         [this] {
             // The file is read-only just for the click, so the save fails here while the rows
             // after it find a writable file again. Apply is still disabled at this point; the row
             // relies on click() reaching the handler all the same.
             p.files.setReadOnly(kSettings, true);
             dlg().b_save.click();
             p.files.setReadOnly(kSettings, false);
         }},
        {"the unsaved button", ui::MessageResult::No,
         [this] {
             dlg().showPage(dialog::PageButtons);
             dlg().buttons.e_hint.setText("changed");
             // The index must really change for the page to ask about unsaved work, so 0 goes to 1
             // and anything else goes to 0. The edited hint is the work that would be lost, and
             // the scripted No answers the question.
             dlg().buttons.o_button.setItemIndex(dlg().buttons.o_button.itemIndex() == 0 ? 1 : 0);
         }},
        {"a refused hot key", ui::MessageResult::Ok,
         [this] {
             dlg().showPage(dialog::PageButtons);
             // A letter without Ctrl or Alt is refused by the hot-key check itself, so this row
             // does not depend on what the system has free.
             dlg().buttons.e_hk.setValue('A');
             dlg().buttons.b_hk.click();
         }},
        {"saving a theme not complete", ui::MessageResult::Ok,
         [this] {
             dlg().showPage(dialog::PageEditor);
             // Export is enabled only with a theme held. Making a new one when it is not gives the
             // next click an unfinished theme to refuse, and leaves a theme in place for the
             // following row.
             if (!dlg().editor.b_export.enabled()) dlg().editor.b_new.click();
             dlg().editor.b_export.click();
         }},
        {"a new theme over the one held", ui::MessageResult::No, [this] { dlg().editor.b_new.click(); }},
        {"opening a file that is no theme", ui::MessageResult::Ok,
         [this] {
             p.files.setFile("C:\\Themes\\no.qsf", std::string("[info]\r\napplication=other\r\n"));
             // The answer is queued before the click handler runs, because the handler asks for
             // the file name in the middle of its work.
             p.backend.dialogs().answerOpen("C:\\Themes\\no.qsf");
             dlg().skin.b_skinClick();
         }},
        {"opening a file that is no theme in the editor", ui::MessageResult::Ok,
         [this] {
             p.backend.dialogs().answerOpen("C:\\Themes\\no.qsf");
             dlg().editor.b_import.click();
         }},
    };
    openDialog();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The list of shown boxes keeps growing over the rows, so each row is measured against the
        // count before it.
        const std::size_t before = p.messages.shown().size();
        p.messages.script(row.answer);
        row.act();
        // An ASSERT and not an EXPECT: with no box at all, back() on the next line would read an
        // empty list or judge the box of an earlier row.
        ASSERT_EQ(p.messages.shown().size(), before + 1);
        EXPECT_EQ(p.messages.shown().back().owner, &dlg());
    }
}

TEST_F(DialogTest, WindowIsAFixedCentredDialogWithItsCaptionAndFivePages) {
    auto& d = dlg();
    EXPECT_EQ(d.caption(), "Qim Panel »»» Настройки…");
    EXPECT_EQ(d.clientWidth(), 515);
    EXPECT_EQ(d.clientHeight(), 325);
    const auto& style = p.peerOf(d).style();
    EXPECT_FALSE(style.borderless);
    EXPECT_FALSE(style.borderIcons);
    // Centring goes by the outer width and height, frame included, and not by the client size
    // checked above. The division is integral, so an odd remainder is dropped.
    EXPECT_EQ(d.left(), (p.screen.width() - d.width()) / 2);
    EXPECT_EQ(d.top(), (p.screen.height() - d.height()) / 2);
    EXPECT_FALSE(d.visible()) << "created hidden";
    EXPECT_FALSE(d.b_save.enabled());
    EXPECT_EQ(d.tabber.pageCount(), 5);
    // Pages count from 0, so page 2 is the third one, the same page that clicking b_skn brings up.
    EXPECT_EQ(d.tabber.page(2).name(), "tab_skn");
    EXPECT_TRUE(d.skin.as_title.font().bold);
    EXPECT_TRUE(d.skin.ss_title.font().bold);
    EXPECT_EQ(d.options.o_autostart.font().face, "Small Fonts");
    EXPECT_EQ(d.options.s_pause.font().height, -9);
    EXPECT_EQ(d.b_ok.font().charset, ui::kRussianCharset);
}

TEST_F(DialogTest, ShowPageMakesOnlyItsButtonBoldAndItsPageCurrent) {
    // Starting on the last page gives the second showing something to undo: b_inf must lose its
    // bold face when the options page is opened.
    openDialog(dialog::PageInformation);
    auto& d = dlg();
    EXPECT_EQ(d.tabber.pageIndex(), 4);
    EXPECT_TRUE(d.b_inf.font().bold);
    d.hide();
    openDialog(dialog::PageOptions);
    EXPECT_EQ(d.tabber.pageIndex(), 0);
    for (ui::Button* b : {&d.b_btn, &d.b_skn, &d.b_edt, &d.b_inf}) {
        SCOPED_TRACE(b->name());
        EXPECT_FALSE(b->font().bold);
        // Enabled is checked as well as bold, since a page switch turns the page's button off and
        // on again and must not leave it off.
        EXPECT_TRUE(b->enabled());
    }
    EXPECT_TRUE(d.b_opt.font().bold);
    d.b_skn.click();
    EXPECT_EQ(d.tabber.pageIndex(), 2);
    // showing() is asked of a control on the new page and of one on the old page, so the test sees
    // the contents change and not only the index.
    EXPECT_TRUE(d.skin.o_internal.showing());
    EXPECT_FALSE(d.options.o_autostart.showing());
}

TEST_F(DialogTest, TheOffsetRangeIsInThePanelsOwnPixelsAtAnyScale) {
    // Screen size and scale are set before the dialog opens, because the offset range is worked
    // out during the showing.
    p.screen.setSize(2048, 1536);
    panel.scale = 2;  // the panel 710 screen pixels high
    openDialog();
    // (710 div 2 - 1536 div 2) div 2 = (355 - 768) div 2, truncated toward the centre.
    EXPECT_EQ(dlg().options.u_offset.min(), -206);
    // The upper bound mirrors the lower one. The halved difference is -413 / 2 = -206.5, which
    // truncates to -206; rounding down would give -207 and a range one pixel too wide on each
    // side.
    EXPECT_EQ(dlg().options.u_offset.max(), 206);
}

TEST_F(DialogTest, EachShowingStopsAutoHideSetsTheOffsetRangeAndClearsApply) {
    p.screen.setSize(1024, 768);
    openDialog();
    auto& d = dlg();
    // (355 div 2) - (768 div 2) = 177 - 384
    EXPECT_EQ(d.options.u_offset.min(), -207);
    EXPECT_EQ(d.options.u_offset.max(), 207);
    // Opening fills the place controls, whose handlers would normally preview on the panel. The
    // single recorded call shows that they were held back.
    EXPECT_EQ(panel.calls, Strings{"stopAutoHide"}) << "filling the page moves nothing";
    EXPECT_FALSE(d.b_save.enabled());
    EXPECT_FALSE(d.loadingControls());
}

// While the page's controls are filled the place handlers move no panel; the guard that says
// so puts the former state back as it ends, also when nested and when left by an exception.
TEST_F(DialogTest, LoadingControlsHoldsOnlyWhileItsScopeLives) {
    openDialog();
    auto& d = dlg();
    // Opening has already recorded stopAutoHide, so the list is emptied to let the checks below
    // see only what the controls cause.
    panel.calls.clear();
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, and the changes below would move the panel.
        const dialog::Tsettings::LoadingControls loading(d);
        d.options.o_left.setChecked(true);
        d.options.e_offset.setText("12");
        EXPECT_TRUE(panel.calls.empty()) << "no preview while loading";
        {
            // Passing false lifts the loading state for the inner scope. The destructor must
            // restore the value it found, here true, and not simply clear the flag.
            const dialog::Tsettings::LoadingControls live(d, false);
            EXPECT_FALSE(d.loadingControls());
        }
        EXPECT_TRUE(d.loadingControls()) << "the inner scope puts the outer one's state back";
    }
    EXPECT_FALSE(d.loadingControls());
    try {
        const dialog::Tsettings::LoadingControls loading(d);
        // Unwinding destroys the guard before the handler is entered, so the flag is down again
        // without any code in the catch block.
        throw std::runtime_error("a fault while the page is filled");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(d.loadingControls());
    // The text differs from the 12 set under the guard, so a change is reported. The preview says
    // "left" because the side chosen while loading stayed in the control; only its preview was
    // suppressed.
    d.options.e_offset.setText("14");
    EXPECT_EQ(panel.calls, Strings{"VerticalOnly(left,14)"}) << "previews again after the scope";
}

TEST_F(DialogTest, ApplySavesRebuildsThePanelStopsAutoHideAndStaysOpen) {
    openDialog();
    auto& d = dlg();
    panel.calls.clear();
    // Changing one control is what enables Apply; the showing itself leaves it disabled.
    d.options.o_show.setChecked(false);
    ASSERT_TRUE(d.b_save.enabled());
    d.b_save.click();
    // The order is part of the check: the panel is rebuilt from the saved file first, and
    // auto-hide is stopped afterwards because the dialog stays up.
    EXPECT_EQ(panel.calls, (Strings{"FormShow", "stopAutoHide"}));
    EXPECT_EQ(key("show"), "0");
    EXPECT_FALSE(d.b_save.enabled());
    EXPECT_TRUE(d.visible());
}

TEST_F(DialogTest, OkSavesEvenWithApplyDisabledAndHides) {
    openDialog();
    auto& d = dlg();
    panel.calls.clear();
    ASSERT_FALSE(d.b_save.enabled());
    d.b_ok.click();
    // Unlike Apply, OK does not stop auto-hide, as the dialog is leaving the screen.
    EXPECT_EQ(panel.calls, Strings{"FormShow"});
    EXPECT_EQ(key("reinit"), "1") << "the dialog's defaults were written";
    EXPECT_FALSE(d.visible());
}

TEST_F(DialogTest, CancelUndoesEveryPreviewBecauseThePanelReReadsTheFile) {
    // The file starts with the panel on the left at offset 40, so both previews below move away
    // from known values.
    putSettings("[Qim:PA]\r\nright=0\r\noffset=40\r\nopacity=30\r\ntransparent=1\r\n");
    const std::string before = settingsText();
    openDialog();
    auto& d = dlg();
    // One step up takes the offset from 40 to 41, and the panel follows at once, before anything
    // is saved.
    d.options.u_offset.step(true);
    d.options.o_right.setChecked(true);
    EXPECT_TRUE(panel.right);
    EXPECT_EQ(panel.offset, 41);
    d.options.x_transpar.setPosition(50);
    // The previews have recorded calls of their own; dropping them leaves only what Cancel does.
    panel.calls.clear();

    d.b_cancel.click();
    // Cancel keeps no list of previews to reverse. It makes the panel run FormShow, which reads
    // right=0 and offset=40 from the untouched file.
    EXPECT_EQ(panel.calls, Strings{"FormShow"});
    EXPECT_FALSE(panel.right);
    EXPECT_EQ(panel.offset, 40);
    EXPECT_EQ(settingsText(), before) << "nothing was saved";
    EXPECT_FALSE(d.visible());
}

TEST_F(DialogTest, KeyboardMenuActsWhileTheDialogIsActiveAndAltF4NeverCloses) {
    openDialog();
    auto& d = dlg();
    auto& peer = p.peerOf(d);
    (void)peer;
    panel.calls.clear();

    // A true result means the dialog took the key, so it does not go on to the focused control.
    EXPECT_TRUE(d.peerKeyDown('S', {.ctrl = true})) << "Ctrl+S with Apply disabled";
    EXPECT_EQ(panel.calls, (Strings{"FormShow", "stopAutoHide"}));
    // No settings were put in place for this test, so the file can exist only because Ctrl+S wrote
    // it.
    EXPECT_TRUE(p.files.fileText(kSettings).has_value());
    EXPECT_TRUE(d.visible());

    // 0x73 is F4. The key is swallowed, and the close query below refuses too, so a close request
    // that arrives by another way is also turned down.
    EXPECT_TRUE(d.peerKeyDown(0x73, {.alt = true}));
    EXPECT_FALSE(d.peerCloseQuery()) << "the window refuses to close";
    EXPECT_TRUE(d.visible());

    panel.calls.clear();
    // Ctrl+S has stored hide=1. This unsaved change to 0 is what Esc has to drop, as the key read
    // back below shows.
    d.options.o_hide.setChecked(false);
    EXPECT_TRUE(d.peerKeyDown(0x1B, {}));
    EXPECT_EQ(panel.calls, Strings{"FormShow"});
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(key("hide"), "1") << "Esc saved nothing";

    openDialog();
    panel.calls.clear();
    d.options.o_hide.setChecked(false);
    // Ctrl+Enter acts as OK: the same change that Esc dropped is now written, and the dialog
    // hides.
    EXPECT_TRUE(d.peerKeyDown(0x0D, {.ctrl = true}));
    EXPECT_EQ(key("hide"), "0");
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(d.peerKeyDown('S', {})) << "a plain key is the controls' own";
}

// Peers that note each change of a control's enabled state, so a test sees a button greyed
// and enabled again at once (which a real button answers by giving up the keyboard focus).
class EnabledLog final : public ui::WidgetBackend {
public:
    // Called for a windowed control that needs a peer. Each peer gets the same list, so changes of
    // different buttons stay in the order in which they happened.
    std::unique_ptr<ui::WidgetPeer> createPeer(ui::WindowedControl& control) override {
        return std::make_unique<Peer>(control, changes);
    }
    // Shared with the peers, which the dialog keeps beyond this log's life.
    std::shared_ptr<std::vector<std::string>> changes = std::make_shared<std::vector<std::string>>();

private:
    class Peer final : public ui::WidgetPeer {
    public:
        Peer(ui::WindowedControl& control, std::shared_ptr<std::vector<std::string>> changes)
            : control_(control), changes_(std::move(changes)) {}
        // The aspect tells only what changed, so the new state is read from the control. Other
        // aspects, such as text or font, are ignored.
        void update(ui::WidgetAspect aspect) override {
            if (aspect == ui::WidgetAspect::Enabled)
                changes_->push_back(control_.name() + (control_.enabled() ? " on" : " off"));
        }

    private:
        // A plain reference without ownership: the control has to outlive its peer.
        ui::WindowedControl& control_;
        std::shared_ptr<std::vector<std::string>> changes_;
    };
};

TEST_F(DialogTest, APageSwitchDropsTheFocusFromItsPageButton) {
    EnabledLog log;
    // The log is installed before the dialog opens, so that the page buttons get their peers from
    // it.
    p.backend.setWidgetBackend(&log);
    openDialog();
    const char* buttons[] = {"b_opt", "b_btn", "b_skn", "b_edt", "b_inf"};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        // Opening the dialog and the previous page's switch leave entries behind; without
        // clearing, the exact comparison below would fail.
        log.changes->clear();
        dlg().showPage(page);
        // The page change itself also rebuilds the button page's picture, which marks and
        // then clears that page's "СОХРАНИТЬ"; only the page buttons count here.
        std::erase_if(*log.changes, [](const std::string& change) { return change.rfind("b_subsave ", 0) == 0; });
        // The comparison is exact, so a second button being toggled, a repeated toggle or the
        // order on-off would all fail.
        EXPECT_EQ(*log.changes, (Strings{std::string(buttons[page]) + " off", std::string(buttons[page]) + " on"}));
    }
    // The log is a local object and the backend holds only its address, so it is taken out before
    // the function returns. An ASSERT in the loop above would return early and skip this step.
    p.backend.setWidgetBackend(nullptr);
}

TEST_F(DialogTest, DoubleClickOnTheClosingZoneOnlyEnablesApply) {
    openDialog();
    auto& d = dlg();
    panel.calls.clear();
    d.z_ctr.dblClick();
    EXPECT_TRUE(d.b_save.enabled());
    EXPECT_TRUE(panel.calls.empty());
    // No settings file existed before, so its absence shows that nothing was written by the double
    // click.
    EXPECT_FALSE(p.files.fileText(kSettings).has_value());
}

TEST_F(DialogTest, F1AsksForTheHelpTopicOfTheCurrentPage) {
    // The help file must exist, since without it the dialog shows a message and asks for no topic.
    p.files.setFile(std::string(dialog_test::kFolder) + "qimphelp.hlp", "help");
    openDialog();
    auto& d = dlg();
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        d.showPage(page);
        EXPECT_TRUE(d.peerKeyDown(0x70, {}));
        ASSERT_FALSE(p.help.calls().empty());
        // Topics follow the page index: page 0 asks for 5 and page 4 asks for 9. Reordering the
        // pages would shift the topics with them.
        EXPECT_EQ(p.help.calls().back().context, 5 + page);
        EXPECT_EQ(p.help.calls().back().file, std::string(dialog_test::kFolder) + "qimphelp.hlp");
    }
    EXPECT_TRUE(p.messages.shown().empty());
}

TEST_F(DialogTest, HelpTopicWithoutTheHelpFileShowsTheMessage) {
    p.messages.script(ui::MessageResult::Ok);
    // The file is missing, so the topic number plays no part; the test after this call checks that
    // help was not asked at all.
    dlg().showHelpTopic(9999);
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].text,
              "Файл справки «QimPHELP.HLP» не найден.\nУбедитесь что он существует и хранится\nв каталоге программы, "
              "и попробуйте ещё раз...");
    EXPECT_EQ(p.messages.shown()[0].caption, "");
    EXPECT_EQ(p.messages.shown()[0].flags, kOkTopmost);
    EXPECT_TRUE(p.help.calls().empty());
}

TEST_F(DialogTest, F1WithTheDownloadLinkShownBlinksItSixTimesOnTheInformationPage) {
    // The dialog opens on a page other than the information page, so the switch made by F1 can be
    // seen.
    openDialog(dialog::PageButtons);
    auto& d = dlg();
    d.showHelpLinks(false);  // what the panel's assembly does without a help file
    EXPECT_TRUE(d.peerKeyDown(0x70, {}));
    EXPECT_EQ(d.tabber.pageIndex(), 4);
    EXPECT_TRUE(p.help.calls().empty());
    EXPECT_TRUE(p.messages.shown().empty());

    std::string colours;
    // Each advance moves the clock by one timer period, and the colour is noted after it. Odd
    // ticks turn the link red and even ones blue, so 12 ticks give six blinks; the two further
    // steps show that it has stopped on blue.
    for (int tick = 1; tick <= 14; ++tick) {
        p.backend.advance(250);
        colours += d.information.w_hlp_get.font().color == dialog::kLinkRed ? 'R' : 'B';
    }
    EXPECT_EQ(colours, "RBRBRBRBRBRBBB") << "12 ticks, then the link stays blue";
    EXPECT_FALSE(p.backend.timerRunning(d.t_help));
}

TEST_F(DialogTest, PrepareOpenDialogSetsTitleAndFilterOfEachUseAndNothingElse) {
    auto& d = dlg();
    struct Row {
        int use;
        const char* title;
        const char* filter;
    };
    // A filter is a row of label and pattern pairs split by "|", with the patterns inside a pair
    // split by ";". Use 0 thus offers two choices and the others one. Use 5 must stay last,
    // because the out-of-range check expects its title to be left over.
    const Row rows[] = {
        {0, "Укажите файл или программу…", "Все файлы|*.*|Программы|*.exe;*.com;*.bat"},
        {1, "Укажите программу…", "Программы|*.exe;*.com;*.bat"},
        {2, "Укажите изображение для кнопки…",
         "Программы, изображения и библиотеки|*.ico;*.bmp;*.cur;*.ani;*.exe;*.dll;*.icl"},
        {3, "Укажите любой файл, содержащийся в нужном каталоге…", "Все файлы|*.*"},
        {4, "Укажите файл темы интерфейса…", "Темы интерфейса|*.qsf"},
        {5, "Укажите изображение…", "Точечные рисунки формата Bitmap|*.bmp"},
    };
    // A name from an earlier use is planted here to show that preparing the dialog keeps it.
    d.d_open.fileName = "C:\\last.exe";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.use);
        d.prepareOpenDialog(row.use);
        EXPECT_EQ(d.d_open.title, row.title);
        EXPECT_EQ(d.d_open.filter, row.filter);
        EXPECT_EQ(d.d_open.fileName, "C:\\last.exe");
    }
    // -1 and 6 lie just outside the valid uses 0 to 5. They must leave the previous title alone.
    for (int outside : {-1, 6}) {
        d.prepareOpenDialog(outside);
        EXPECT_EQ(d.d_open.title, rows[5].title);
    }
    EXPECT_TRUE(d.d_open.pathMustExist);
    EXPECT_TRUE(d.d_open.fileMustExist);
}

TEST_F(DialogTest, GeneralSaveWritesItsKeysInOrderIntoANewFileInOneReplacement) {
    openDialog();
    const int writesBefore = p.files.writeCount();
    dlg().b_save.click();
    EXPECT_EQ(p.files.writeCount() - writesBefore, 1) << "the whole save is one replacement of the file";
    const std::string text = settingsText();
    const Strings order = {"reinit",      "pause",   "react_show", "react_hide", "show", "hide",
                           "transparent", "opacity", "right",      "offset",     "wait", "hint",
                           "color",       "system",  "skin_qif",   "skin_ext"};
    std::size_t at = text.find("[Qim:PA]");
    ASSERT_NE(at, std::string::npos);
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        // The search starts where the last key was found, so a key out of order is missed. The
        // line break before the name and the "=" after it make the match whole: "show" cannot be
        // found inside "react_show=".
        const std::size_t found = text.find("\r\n" + name + "=", at);
        ASSERT_NE(found, std::string::npos);
        // One character further is enough to keep the next search from finding the same place. The
        // ASSERT above matters here, since npos + 1 would wrap to 0 and restart from the top.
        at = found + 1;
    }
    // This is 0x80000018 read as a signed 32-bit number: -2147483648 + 24.
    EXPECT_EQ(key("color"), "-2147483624") << "the system colour code while it is chosen";
    EXPECT_EQ(key("skin_qif"), "skin.qif");
}

// A save that cannot be written leaves the file byte for byte as it was (no mix of old and
// new keys), shows the message once, and OK goes on as after a save.
TEST_F(DialogTest, AFailingSaveLeavesTheFileAsItWasWithOneMessageAndTheProtocolGoesOn) {
    // The text has mixed line ends, spaces around a key and no final line break. Any rewriting
    // that tidied the file would show in the comparison below.
    putSettings("[Qim:PA]\nreinit=0\r\n  pause = 1750\n[Qim:PA:1]\nhint=x");
    openDialog();
    auto& d = dlg();
    d.options.o_transpar.setChecked(true);
    const std::string before = settingsText();
    // Zero writes are let through, so the very first one fails.
    p.files.failWritesAfter(0);
    p.messages.script(ui::MessageResult::Ok);
    panel.calls.clear();
    d.b_ok.click();

    EXPECT_EQ(
        messageTexts(),
        Strings{"Произошла ошибка во время записи параметров в файл настроек.\nВозможно отсутствует разрешение на "
                "запись в файл «QimPA.QiF»"});
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].caption, "");
    EXPECT_EQ(p.messages.shown()[0].flags, kOkTopmost);
    EXPECT_EQ(settingsText(), before);
    EXPECT_EQ(panel.calls, Strings{"FormShow"}) << "OK goes on as after a save";
    EXPECT_FALSE(d.visible());
}

TEST_F(DialogTest, ReadOnlySettingsFileMakesApplyShowTheMessage) {
    putSettings("[Qim:PA]\r\nright=1\r\n");
    // The file is locked before the dialog opens, which shows that reading still works and only
    // the save meets the refusal.
    p.files.setReadOnly(kSettings, true);
    openDialog();
    p.messages.script(ui::MessageResult::Ok);
    dlg().b_save.click();
    EXPECT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(settingsText(), "[Qim:PA]\r\nright=1\r\n");
    // Apply is left disabled after a failed save just as after a good one.
    EXPECT_FALSE(dlg().b_save.enabled());
}

}  // namespace
