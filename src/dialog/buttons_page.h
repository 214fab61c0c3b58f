// The button page ("КНОПКИ", notebook page "tab_btn"): one panel button at a time, its
// action, command or macro, working folder, hint, picture and hot key. A button is loaded
// from its section and stored back only by the page's own "СОХРАНИТЬ", which writes the
// section and the button's two pictures together. The picture converter (its controls in
// the group `z_icon`), the hot-key assignment (`z_hk`) and the drop box (`z_dnd`) live here
// too; the converter's composition is icon_converter.h's, the hot-key checks
// hotkey_assignment.h's.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dialog/icon_converter.h"
#include "dialog/page_layout.h"
#include "dialog/page_picture.h"
#include "dropfile/dropfile.h"
#include "ui/text_label.h"
#include "ui/widgets.h"

namespace dialog {

class Tsettings;

// The six macro texts, in the order of their numbers.
extern const std::vector<std::string> kMacroItems;

class ButtonsPage {
public:
    explicit ButtonsPage(Tsettings& dialog);
    ~ButtonsPage();
    // Lays the controls out on `page` and binds their handlers.
    void build(ui::NotebookPage& page);
    // The page's controls as they are laid out (see page_layout.h).
    [[nodiscard]] static std::span<const LayoutRow<ButtonsPage>> layout();
    // The page's steps of the dialog's creation: the fifteen buttons in `o_button`, the
    // converter's pictures, and the first button loaded.
    void create();
    [[nodiscard]] ui::NotebookPage& page() const { return *page_; }

    ui::GroupBox& z_button;
    ui::ComboBox& o_button;
    ui::Button& b_subsave;

    ui::GroupBox& z_hk;
    ui::HotKeyField& e_hk;
    // Beside the field: a lamp whose colour and hint tell what became of the button's key at
    // the panel's last registration (held, refused because another program holds it, none).
    ui::BevelPanel& p_hk;
    ui::Button& b_hk;

    ui::GroupBox& z_icon;
    PagePicture& p_bg;  // the source area: the composition of key colour, theme, source, corners
    PagePicture& i_corner;
    ui::CheckBox& o_oa;
    ui::CheckBox& o_ob;
    ui::CheckBox& o_oc;
    ui::CheckBox& o_od;
    PagePicture& i_cvt;
    PagePicture& i_dst;  // holds the 32 x 32 result, shown reduced
    PagePicture& i_tmp;
    PagePicture& i_dzt;  // holds the 16 x 16 result
    ui::RadioButton& o_a;
    ui::RadioButton& o_z;
    ui::BevelPanel& p_opt;
    ui::RadioButton& o_vga;
    ui::RadioButton& o_tru;
    ui::RadioButton& o_skn;

    ui::GroupBox& z_dnd;
    PagePicture& i_dnd;

    ui::RadioButton& o_exe;
    ui::RadioButton& o_cmd;
    ui::RadioButton& o_mcr;
    ui::TextLabel& s_cmdline;
    ui::Edit& e_cmdline;
    ui::ComboBox& o_macros;
    ui::Button& b_test;
    ui::Button& b_cmdline;
    ui::TextLabel& s_workdir;
    ui::Edit& e_workdir;
    ui::Button& b_workdir;
    ui::TextLabel& s_hint;
    ui::Edit& e_hint;
    ui::TextLabel& s_icon;
    ui::Edit& e_icon;
    ui::Edit& e_index;
    ui::UpDown& u_index;
    ui::Button& b_icon;

    // The drop target on `z_dnd`.
    dropfile::TDropFile dragndrop;

    void loadButtonSettings(int button);
    // True when everything was stored; a failure shows the write-failure message.
    bool saveButtonSettings(int button);

    void o_buttonChange();
    void o_buttonKeyDown(ui::ShiftState shift);
    void o_exeClick();
    void b_cmdlineClick();
    void b_workdirClick();
    void b_iconClick();
    void subparametersChange();
    void b_subsaveClick();
    void b_testClick();
    void e_iconExit();
    void e_iconKeyPress(char32_t& key);
    void dragndropDropFile(const std::string& FileWithPath);

    // The converter (icon_converter.h).
    void i_cvtClick();
    void convertButtonIcon();
    void i_cvtMouseDown(ui::MouseButton button);
    void i_cvtMouseUp();
    void o_oaClick();

    // The hot-key assignment.
    void e_hkEnter();
    void e_hkExit();
    void b_hkClick();
    // While the hot-key field has the focus the panel's hot keys are let go, so a combination
    // the panel holds lands in the field; the field's system focus (lost while another
    // program is active) counts too, and the dialog says so as it hides (false) and shows
    // again with the field focused (true).
    void hotKeyFieldFocused(bool focused);
    // Gives `p_hk` the colour and hint of the shown button's accepted key as the panel
    // registered it; run as a button loads, after "НАЗНАЧИТЬ" and at each of the panel's
    // assemblies.
    void showHotKeyState();

    // The number of the button shown (1 to 15).
    [[nodiscard]] int shownButton() const { return o_button.itemIndex() + 1; }
    // How many conversions ran, for the tests of the page's steps.
    [[nodiscard]] int conversions() const { return conversions_; }

private:
    [[nodiscard]] ConverterOptions converterOptions() const;
    // Fills command, folder, hint and picture source from a chosen or dropped file.
    void takeFile(const std::string& path);
    // Whether a hot-key combination for `button` passes the checks; a refusal shows its
    // message and puts the button's accepted key back into the field.
    bool assignHotKey(int combination, int button);
    [[nodiscard]] gfx::Bitmap resourcePicture(const char* name) const;

    Tsettings& dialog_;
    ui::NotebookPage* page_ = nullptr;
    std::unique_ptr<IconConverter> converter_;
    int conversions_ = 0;
    bool panelHotKeysReleased_ = false;  // what the panel was last told by hotKeyFieldFocused
};

}  // namespace dialog
