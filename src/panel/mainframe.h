// The panel form `Tqimpa`: the narrow always-on-top window at a screen edge with its fifteen
// buttons, the hide button, the sensor that wakes a hidden panel, the nine timers and the
// context menu. The form owns all of them and handles their events in methods named after
// the control and the event. The routines are split by concern over several files: creation
// (creation.cpp), assembly (assembly.cpp), placement (placement.cpp), button looks
// (looks.cpp), auto-hide and slides, menu commands, button actions, hot-key presses and
// macros (their own files). Every control, timer and menu item exists from construction on;
// the constructor binds every handler through bindHandlers (handlers.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dropfile/dropfile.h"
#include "links/dialog_link.h"
#include "links/panel_link.h"
#include "panel/hotkey_manager.h"
#include "settings/keys.h"
#include "themes/theme_types.h"
#include "ui/application.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/widgets.h"

namespace settings {
class SettingsFile;
struct GeneralSettings;
}  // namespace settings

namespace panel {

inline constexpr int kPanelWidth = 24;
inline constexpr int kPanelHeight = 355;
inline constexpr int kButtonTop = 27;  // b_1's top; each further button 20 pixels lower
inline constexpr int kButtonPitch = 20;
inline constexpr int kButtonHeight = 20;
inline constexpr const char* kPanelCaption = "Qim Panel";
// A window manager answers a placement within a moment; a move of the window that comes
// this long after the last one the panel saw is another program's (or the user's) of its own.
inline constexpr unsigned kAnswersSettleMs = 1000;

// Pixels a slide moves per tick: 1 on the NT family from version 5 on, else 4, and 4 under
// "/quick" or "/fast" whatever the system.
[[nodiscard]] int slideStepFor(const ui::OsVersion& version, const std::string& firstArgument);

// The screen pixels each of the panel's own pixels becomes at `dpi`: the nearest whole number
// (ui::wholeScale), made smaller while the panel would be taller than the screen.
[[nodiscard]] int panelScaleFor(int dpi, int screenHeight);

// The first argument of `assemblePanel`.
enum class AssemblyMode { VerticalOnly = 0, Full = 1, KeepPlace = 2 };

// `hoverItem` values besides the button numbers 1 to 15.
inline constexpr int kNoItem = -1;
inline constexpr int kHideItem = 0;
// `resetHighlight` argument that gives every item its idle look.
inline constexpr int kAllItems = -2;

class Tqimpa : public ui::Form, public dialog::PanelLink {
public:
    // Creates every control, timer and menu item, then runs `FormCreate`.
    explicit Tqimpa(ui::Application& app);
    ~Tqimpa() override;

    // --- Controls, bottom to top ---
    ui::Image& i_face;
    std::array<ui::Image*, settings::kButtonCount> b_;  // b_1 .. b_15 at index 0 .. 14
    std::array<ui::Image*, settings::kButtonCount> i_;  // i_1 .. i_15
    ui::Image& i_hide;
    ui::Image& i_of;
    ui::Image& i_on;
    ui::Image& i_dn;
    ui::Image& j_of;
    ui::Image& j_on;
    ui::Image& j_dn;
    ui::Image& i_buf;
    ui::Label& s_feel;
    ui::Edit& e_hint;
    [[nodiscard]] ui::Image& b(int n) const { return *b_.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] ui::Image& icon(int n) const { return *i_.at(static_cast<std::size_t>(n - 1)); }

    launch::THotKeyManager hkmng;
    // Files dropped on the panel's window (drop.cpp).
    dropfile::TDropFile paneldrop;

    // --- Timers, in the order they are created (ties fire in that order) ---
    ui::Timer t_offset;
    ui::Timer t_out;
    ui::Timer t_tensec;
    ui::Timer t_reboot;
    ui::Timer t_useless;
    ui::Timer t_checker;
    ui::Timer t_slide_in;
    ui::Timer t_slide_out;
    ui::Timer t_reactor;
    // Closes the account of the panel's answers to moves of the system: moves that come
    // further apart than this after the last are a new event, answered afresh.
    ui::Timer t_answers;

    // --- The context menu ---
    ui::PopupMenu m_popup;
    ui::MenuItem& m_settings;
    ui::MenuItem& m_separator_1;
    ui::MenuItem& m_panel;
    ui::MenuItem& m_r;
    ui::MenuItem& m_l;
    ui::MenuItem& m_separator_0;
    ui::MenuItem& m_nohide;
    ui::MenuItem& m_hkstates;  // the fifteen buttons' hot keys and what became of them
    ui::MenuItem& m_hide;
    ui::MenuItem& m_show;
    ui::MenuItem& m_separator_2;
    ui::MenuItem& m_hk;
    ui::MenuItem& m_info;
    ui::MenuItem& m_help_get;
    ui::MenuItem& m_help;
    ui::MenuItem& m_separator_3;
    ui::MenuItem& m_reboot;
    ui::MenuItem& m_quit;

    // --- Module state ---
    int slideStep = 1;         // pixels per slide tick
    bool panelHidden = false;  // hiding, hidden or parked
    // The panel's answers to a system that moves it: the placement they follow, and how
    // many answers it has had.
    std::uint64_t answeredPlacement_ = 0;
    int answers_ = 0;
    bool themeErrorShown = false;  // the theme failure message was shown in this run
    int hoverItem = kNoItem;
    bool buttonPressed = false;

    // --- Creation (creation.cpp) ---
    void FormCreate();
    // Sets the whole-window alpha; false only when the system call failed.
    bool setPanelOpacity(bool enable, int alpha) override;
    [[nodiscard]] const std::string& firstArgument() const { return firstArgument_; }

    // --- Assembly (assembly.cpp) ---
    void assemblePanel(AssemblyMode mode, int right, int offset);

    // --- Placement (placement.cpp) ---
    void FormShow() override;
    void t_offsetTimer();
    void m_rClick();
    // The system moved the panel away from `asked`, where the panel had put it.
    void FormMovedBySystem(const ui::Rect& asked);
    // The system has left the window alone for a while: its next move is answered afresh.
    void t_answersTimer();

    // --- Button looks (looks.cpp) ---
    void resetHighlight(int item);
    void buttonMouseMove(ui::Control& sender);
    void buttonMouseDown(ui::Control& sender, ui::MouseButton button);
    void buttonMouseUp();
    void i_hideMouseMove();
    void i_hideMouseDown();
    void i_hideMouseUp();
    void i_faceMouseMove();
    void t_outTimer();

    // --- Auto-hide and slides ---
    void startHiding();
    void startShowing();
    void m_hideClick();
    void m_showClick();
    void m_nohideClick();
    void t_checkerTimer();
    void t_uselessTimer();
    void s_feelMouseMove();
    void s_feelClick();
    void t_reactorTimer();
    void t_slide_outTimer();
    void t_slide_inTimer();
    void t_tensecTimer();

    // --- Menu commands and restart ---
    void m_settingsClick();
    void m_hkstatesClick();
    // The list m_hkstates shows: one line a button, its key and its state at the last
    // assembly.
    [[nodiscard]] std::string hotKeyStatesText();
    void i_faceDblClick();
    void m_infoClick();
    void m_helpClick();
    void m_help_getClick();
    void m_quitClick();
    void m_rebootClick();
    void t_rebootTimer();

    // --- Button actions, hot keys and macros ---
    void buttonClick(ui::Control& sender);
    void hkmngHotKeyPressed(std::uint32_t HotKey, std::uint16_t Index);
    void runButtonAction(int action, int macro, const std::string& hint, const std::string& workdir,
                         const std::string& shell) override;
    void runPanelMacro(int macro, const std::string& hint);
    // --- Files dropped on the panel (drop.cpp) ---
    // One dropped file, reported by `paneldrop`; the files of a drop are gathered.
    void paneldropDropFile(const std::string& FileWithPath);
    // The drop's end, at the client point of the drop: a program button starts with the
    // files as its arguments, another button is opened in the dialog with them.
    void FormFilesDropped(ui::Point client);
    // Files dragged over the panel: over the sensor of a hidden panel they arm the show
    // delay as the pointer's move does (the pointer's own moves do not come during a drag).
    void FormFileDragOver();
    // From the sensor's first showing on, drags of files over the window are watched.
    void watchFileDragsOverSensor();
    // Binds every handler of the panel to its event (handlers.cpp).
    void bindHandlers();

    // --- What the settings dialog asks of the panel ---
    void assemblePanel(dialog::PreviewPlacement mode, bool right, int offset) override;
    void stopAutoHide() override;
    [[nodiscard]] int panelHeight() override { return height(); }
    [[nodiscard]] int panelScale() override { return pixelScale(); }
    [[nodiscard]] int heldHotKey() override { return m_hk.shortCut(); }
    void setHeldHotKey(int code) override { m_hk.setShortCut(code); }
    [[nodiscard]] bool hotKeyAvailable(int code) override {
        return hkmng.hotKeyAvailable(static_cast<std::uint32_t>(code));
    }
    void setHotKeysReleased(bool released) override { hkmng.setReleased(released); }
    // What became of button n's hot key at the last assembly (nothing set before the first).
    [[nodiscard]] dialog::ButtonHotKeyReport buttonHotKey(int button) override;
    [[nodiscard]] const gfx::Bitmap& idleButtonPicture() override { return i_of.picture(); }

    // The program folder with its trailing separator, and the settings file in it.
    [[nodiscard]] std::string programFolder() const;
    [[nodiscard]] std::string settingsPath() const;

private:
    // "right" and "offset" as the settings file holds them now: the place the panel is
    // rebuilt at by its show handler and when it is shown again.
    struct SavedPlace {
        int right = 0;
        int offset = 0;
    };
    [[nodiscard]] SavedPlace readSavedPlace() const;
    [[nodiscard]] bool atItsEdge(const ui::Rect& r) const;
    // The theme step of the assembly; returns the theme's shape for the region step.
    // The vertical offset of the panel's place now, in its own pixels, as `assemblePanel`
    // takes it.
    [[nodiscard]] int currentOffset();
    int applyTheme(settings::SettingsFile& file, const settings::GeneralSettings& general, bool right);
    void composeIcons();
    void showHelpItems();
    // The settings dialog is open: the panel does not hide by itself.
    [[nodiscard]] bool heldOutByDialog() const;

    friend class DialogLinkScope;
    dialog::DialogLink* dialogLink_ = nullptr;
    std::string firstArgument_;
    bool quitQuestionOpen_ = false;                    // the quit question is being asked
    std::vector<launch::ButtonHotKey> buttonHotKeys_;  // button 1 first; from the last assembly
    std::vector<std::string> droppedFiles_;            // the files of the drop being reported
};

// The settings dialog, created after the panel, as the panel's link for as long as the scope
// lives: the panel shows its active theme and help links there, reflects its side and hiding
// options in it while it is visible, and opens it on a page or a help topic. Once the scope
// ends (before the dialog goes, whatever ends it) the panel asks no dialog anything.
class DialogLinkScope {
public:
    DialogLinkScope(Tqimpa& panel, dialog::DialogLink& link) : panel_(panel) { panel_.dialogLink_ = &link; }
    ~DialogLinkScope() { panel_.dialogLink_ = nullptr; }
    DialogLinkScope(const DialogLinkScope&) = delete;
    DialogLinkScope& operator=(const DialogLinkScope&) = delete;

private:
    Tqimpa& panel_;
};

}  // namespace panel
