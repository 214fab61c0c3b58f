// The interface page ("ИНТЕРФЕЙС"): the choice between the built-in theme and an external
// theme file, the active and the selected theme side by side with the selected theme's note,
// and the download buttons. Turning the external theme on without choosing a file counts
// down ten seconds and falls back to the built-in theme. The choice is saved with the
// general settings ("skin_qif", "skin_ext").
#pragma once

#include <span>
#include <string>

#include "dialog/page_layout.h"
#include "themes/theme_types.h"
#include "ui/text_label.h"
#include "ui/timer.h"
#include "ui/widgets.h"

namespace dialog {

class Tsettings;

// The built-in theme as this page and the panel name it.
[[nodiscard]] themes::ThemeInfo builtinThemeInfo();

// Whether an address taken from a theme file may be opened: only web addresses (http or
// https), or for the e-mail panels a plain e-mail address. Anything else, such as a file path
// or a program, could run something on the user's machine.
[[nodiscard]] bool isWebAddress(const std::string& address);
[[nodiscard]] bool isPlainMailAddress(const std::string& address);

class InterfacePage {
public:
    explicit InterfacePage(Tsettings& dialog);
    // Lays the controls out on `page` and binds their handlers.
    void build(ui::NotebookPage& page);
    // The page's controls as they are laid out (see page_layout.h).
    [[nodiscard]] static std::span<const LayoutRow<InterfacePage>> layout();

    ui::GroupBox& z_skin;
    ui::RadioButton& o_internal;
    ui::RadioButton& o_external;
    ui::Button& b_skin;
    ui::GroupBox& z_update;
    ui::Button& b_download_z;
    ui::Button& b_download_a;
    ui::GroupBox& z_fill_1;
    ui::GroupBox& z_info;
    ui::BevelPanel& as_title;
    ui::BevelPanel& as_name;
    ui::BevelPanel& as_version;
    ui::BevelPanel& as_author;
    ui::BevelPanel& as_mail;
    ui::BevelPanel& as_web;
    ui::BevelPanel& ss_title;
    ui::BevelPanel& ss_name;
    ui::BevelPanel& ss_version;
    ui::BevelPanel& ss_author;
    ui::BevelPanel& ss_mail;
    ui::BevelPanel& ss_web;
    ui::GroupBox& z_author;
    ui::TextLabel& s_postscript;
    ui::Memo& e_invisible;
    ui::Timer t_skin;

    // The page's part of loadGeneralSettings: the stored theme path ("skin_qif") and the
    // external choice ("skin_ext", refused under "/safemode") go into the page, then
    // `showThemeChoice` reads an external theme quietly and shows it, or falls back to the
    // built-in one.
    void loadThemePath(const std::string& path) { selectedPath_ = path; }
    void loadExternalChoice(bool external);
    void showThemeChoice();
    [[nodiscard]] const std::string& selectedThemePath() const { return selectedPath_; }
    [[nodiscard]] int countdown() const { return counter_; }

    void o_internalClick();
    void o_externalClick();
    void t_skinTimer();
    void b_skinClick();
    void ss_webClick(ui::BevelPanel& sender);
    void b_download_zClick();

private:
    // Reads a theme file for identification and shows it in the selected column.
    bool readSelected(const std::string& path, bool quiet);
    void showSelected(const themes::ThemeInfo& info);

    Tsettings& dialog_;
    std::string selectedPath_;
    int counter_ = 0;
};

}  // namespace dialog
