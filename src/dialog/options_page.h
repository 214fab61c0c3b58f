// The options page ("ПАРАМЕТРЬI"): autostart, start-up re-initialization, visibility,
// transparency, position, hints and delays. Position, opacity and hints are previewed on the
// live panel at once and reach the settings file only with Apply or OK; the autostart entry
// is written to the registry at the click. `loadGeneralSettings` and `saveGeneralSettings`
// load and save the whole general section, the interface page's theme choice included.
#pragma once

#include <span>
#include <string>

#include "dialog/page_layout.h"
#include "ui/text_label.h"
#include "ui/widgets.h"

namespace settings {
struct GeneralSettings;
}

namespace dialog {

class Tsettings;

inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValueName = "Qim Panel";

class OptionsPage {
public:
    explicit OptionsPage(Tsettings& dialog);
    // Lays the controls out on `page` and binds their handlers.
    void build(ui::NotebookPage& page);
    // The page's controls as they are laid out (see page_layout.h).
    [[nodiscard]] static std::span<const LayoutRow<OptionsPage>> layout();

    ui::GroupBox& z_auto;
    ui::CheckBox& o_autostart;
    ui::RadioButton& o_user;
    ui::RadioButton& o_machine;
    ui::CheckBox& o_reinit;
    ui::TextLabel& s_pause;
    ui::TrackBar& x_reinit;
    ui::TextLabel& s_reinit;

    ui::GroupBox& z_position;
    ui::RadioButton& o_right;
    ui::RadioButton& o_left;
    ui::TextLabel& s_offset;
    ui::Edit& e_offset;
    ui::UpDown& u_offset;
    ui::TextLabel& s_pix;

    ui::GroupBox& z_visibility;
    ui::CheckBox& o_show;
    ui::CheckBox& o_hide;
    ui::CheckBox& o_transpar;
    ui::TextLabel& s_only;
    ui::TrackBar& x_transpar;
    ui::TextLabel& s_transpar;

    ui::GroupBox& z_hint;
    ui::TextLabel& s_wait;
    ui::TextLabel& t_wait;
    ui::Edit& e_wait;
    ui::UpDown& u_wait;
    ui::TextLabel& s_enough;
    ui::TextLabel& t_enough;
    ui::Edit& e_enough;
    ui::UpDown& u_enough;
    ui::TextLabel& s_hc;
    ui::BevelPanel& p_hc;
    ui::Button& b_hc;
    ui::CheckBox& o_hc;
    ui::BevelPanel& p_test;

    ui::GroupBox& z_react;
    ui::TextLabel& t_show;
    ui::TrackBar& x_show;
    ui::TextLabel& s_show;
    ui::TextLabel& t_hide;
    ui::TrackBar& x_hide;
    ui::TextLabel& s_hide;

    void loadGeneralSettings();
    // Writes the general section in one step; when that fails the message is shown and the
    // file stays as it was.
    void saveGeneralSettings();
    // The general settings as the page (and the interface page's theme choice) shows them.
    [[nodiscard]] settings::GeneralSettings shownGeneralSettings() const;

    void o_autostartClick();
    void o_reinitClick();
    void x_reinitChange();
    void o_mainframeXYZ();
    void e_offsetChange();
    void parametersChange();
    void o_transparClick();
    void x_showChange();
    void x_hideChange();
    void hntparametersChange();
    void o_hcClick();
    void b_hcClick();

    // The autostart command line: the quoted program path and " /auto".
    [[nodiscard]] std::string autostartCommand() const;
    // After a registry failure the three autostart controls stay greyed until the program
    // starts again.
    [[nodiscard]] bool autostartLocked() const { return autostartLocked_; }

    // A number field's value: its text as a number, 0 when it is none.
    [[nodiscard]] static int textToInt(const std::string& text);

private:
    Tsettings& dialog_;
    bool autostartLocked_ = false;
};

}  // namespace dialog
