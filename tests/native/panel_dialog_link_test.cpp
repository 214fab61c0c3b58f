// The panel reaches the settings dialog through its link alone: here a recorder stands in
// for the dialog and sees each request the panel makes, in order. (The tests with the real
// dialog, in dialog_with_panel_test.cpp and the panel's own suites, prove the link wired.)
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog/deferred_dialog.h"
#include "links/dialog_link.h"
#include "panel_running_support.h"

namespace qim_test {
namespace {

using Strings = std::vector<std::string>;

class RecordingDialogLink final : public dialog::DialogLink {
public:
    void showActiveTheme(const themes::ThemeInfo& info) override {
        calls.push_back("theme " + info.name + " " + info.version);
    }
    void showHelpLinks(bool helpFilePresent) override {
        calls.push_back(helpFilePresent ? "help file" : "help download");
    }
    void reflectSide(bool right) override { calls.push_back(right ? "side right" : "side left"); }
    void reflectAutoHide(bool autoHide) override { calls.push_back(autoHide ? "auto-hide on" : "auto-hide off"); }
    [[nodiscard]] bool holdsPanelOut() const override { return false; }
    void openPage(dialog::Page page) override { calls.push_back("page " + std::to_string(page)); }
    void showHelpTopic(int context) override { calls.push_back("topic " + std::to_string(context)); }
    // Kept apart from `calls`: every assembly sends it.
    void showHotKeyStates() override { ++hotKeyStates; }
    void editButtonWithFiles(int button, const std::vector<std::string>& paths) override {
        std::string call = "edit button " + std::to_string(button);
        for (const std::string& path : paths) call += " " + path;
        calls.push_back(call);
    }
    Strings calls;
    int hotKeyStates = 0;
};

TEST(PanelDialogLinkTest, EachRequestOfThePanelGoesThroughTheLink) {
    RunningPanelEnv env("right=1\nhide=1\n");
    RecordingDialogLink link;
    env.create();
    env.link(link);
    env.qimpa->show();
    EXPECT_EQ(link.calls, (Strings{"theme Default 1.0", "help download"})) << "the assembly of the show handler";

    link.calls.clear();
    env.q().m_settingsClick();
    env.q().m_infoClick();
    env.q().m_helpClick();
    env.q().m_rClick();
    env.q().m_nohideClick();
    EXPECT_EQ(link.calls, (Strings{"page 0", "page 4", "topic 9999", "side left", "theme Default 1.0", "help download",
                                   "auto-hide off"}))
        << "the side command reassembles the panel on the other side";
    env.dialogLink.reset();
}

// The link lasts as long as its scope, however the scope ends: after it the panel asks the
// dialog nothing, though the dialog is still there.
TEST(PanelDialogLinkTest, TheLinkEndsWithItsScopeEvenByAnException) {
    RunningPanelEnv env("right=1\n");
    RecordingDialogLink link;
    env.begin();
    {
        const panel::DialogLinkScope scope(*env.qimpa, link);
        env.q().m_settingsClick();
    }
    EXPECT_EQ(link.calls, Strings{"page 0"});
    try {
        const panel::DialogLinkScope scope(*env.qimpa, link);
        throw std::runtime_error("a fault while the forms run");
    } catch (const std::runtime_error&) {
    }
    env.q().m_settingsClick();
    env.q().m_helpClick();
    env.q().m_rClick();
    EXPECT_EQ(link.calls, Strings{"page 0"});
}

TEST(PanelDialogLinkTest, WithoutADialogThePanelAsksNothing) {
    RunningPanelEnv env("right=1\n");
    env.begin();
    env.q().m_settingsClick();
    env.q().m_helpClick();
    env.q().m_rClick();
    env.q().m_nohideClick();
    EXPECT_FALSE(env.q().m_r.checked());
}

// The dialog made after the panel: what the panel's show told it arrives once it is made,
// the latest of each only; a side or auto-hide change made before reaches no dialog; a page
// or a help topic asked for before makes it.
TEST(PanelDialogLinkTest, ADeferredDialogGetsTheLatestStateWhenMade) {
    RunningPanelEnv env("right=1\nhide=1\n");
    RecordingDialogLink* made = nullptr;
    int makes = 0;
    dialog::DeferredDialog link([&] {
        ++makes;
        auto dialog = std::make_unique<RecordingDialogLink>();
        made = dialog.get();
        return dialog;
    });
    env.create();
    env.link(link);
    env.qimpa->show();
    env.q().m_rClick();  // reassembles: the theme and the links told again
    env.q().m_nohideClick();
    EXPECT_FALSE(link.made());
    EXPECT_EQ(makes, 0);

    (void)link.dialog();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->calls, (Strings{"theme Default 1.0", "help download"}));
    (void)link.dialog();
    EXPECT_EQ(makes, 1);

    made->calls.clear();
    env.q().m_settingsClick();
    env.q().m_rClick();
    EXPECT_EQ(made->calls, (Strings{"page 0", "side right", "theme Default 1.0", "help download"}));
    env.dialogLink.reset();
}

TEST(PanelDialogLinkTest, ADeferredDialogIsMadeByAPageOrATopic) {
    for (bool page : {true, false}) {
        SCOPED_TRACE(page ? "page" : "topic");
        RecordingDialogLink* made = nullptr;
        dialog::DeferredDialog link([&] {
            auto dialog = std::make_unique<RecordingDialogLink>();
            made = dialog.get();
            return dialog;
        });
        link.showHelpLinks(true);
        link.reflectSide(true);
        if (page) {
            link.openPage(dialog::PageInformation);
        } else {
            link.showHelpTopic(7);
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->calls, (Strings{"help file", page ? "page 4" : "topic 7"}));
    }
}

}  // namespace
}  // namespace qim_test
