// The button page: its controls, loading and storing one button, the browse buttons, the
// test run, the drop box, the picture converter's trigger and the hot-key assignment (see
// buttons_page.h).
#include "dialog/buttons_page.h"

#include <initializer_list>

#include "dialog/dialog_pictures.h"
#include "dialog/hotkey_assignment.h"
#include "dialog/page_layout.h"
#include "dialog/settingz.h"
#include "gfx/bmp.h"
#include "ports/file_rollback.h"
#include "settings/button_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "settings/shortcut_text.h"
#include "themes/theme_apply.h"

namespace dialog {

// The order is part of the stored format: a button's macro is saved as its index in this list and
// passed to the panel as the same index. Moving an entry would change what buttons already saved
// do.
const std::vector<std::string> kMacroItems = {
    "ОТКРЬIТЬ  НАСТРОЙКИ  ПРОГРАММЬI",
    "СКРЬIТЬ  ПАНЕЛЬ  НА  10  СЕКУНД",
    "СКРЬIТЬ  ПАНЕЛЬ",
    "ЗАКРЬIТЬ  ПРОГРАММУ",
    "ПЕРЕЗАПУСТИТЬ  ПРОГРАММУ",
    "КОПИРОВАТЬ  ПОДСКАЗКУ  В  БУФФЕР  ОБМЕНА",
};

namespace {

// From its left edge at 104 the field ends at 474, two pixels short of the browse button at 476.
constexpr int kIconFieldWide = 370;
// 104 + 325 ends at 429, which uncovers the index field at 430 and its arrows at 458.
constexpr int kIconFieldNarrow = 325;  // while an icon index applies
// Both pictures of a button are saved at this depth, whatever the depth of the file they came
// from.
constexpr int kBitmapDepth = 24;
constexpr char32_t kEnter = U'\r';
// The hot-key lamp's colours.
constexpr ui::Color kHeldLamp = base::rgbColor(0, 160, 0);
// The panel tried to take the key and did not get it.
constexpr ui::Color kRefusedLamp = base::rgbColor(208, 0, 0);
// Stands for two states: a key not registered yet, and a key the panel holds whose press runs
// another button.
constexpr ui::Color kPendingLamp = base::rgbColor(224, 168, 0);

// The folder part of a path with its trailing backslash; empty without one.
std::string folderOf(const std::string& path) {
    // "C:\Tools\a.exe" gives "C:\Tools\"; a bare "a.exe" gives an empty text.
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The counterpart of folderOf: "C:\Tools\a.exe" gives "a.exe", and a text without a backslash
// comes back whole.
std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The page's controls, in the order they are placed. The macro list lies over the command
// field and shows only for the macro action; the icon index lies under the picture field,
// which leaves it uncovered only while it is narrowed for a program or library file.
// clang-format off
constexpr LayoutRow<ButtonsPage> kLayout[] = {
    // The group starts one pixel above the page; in it the drop box shares an edge with the
    // converter's group, whose corner boxes lie on the corners picture. The save, test and
    // browse buttons are left out of the tab order.
    {QIM_CONTROL(z_button), ControlKind::GroupBox, "", {3, -1, 499, 238}, 0,
     " и н д и в и д у а л ь н ы е    н а с т р о й к и    к н о п к и ", "tab_btn"},
    {QIM_CONTROL(o_button), ControlKind::ComboBox, "z_button", {12, 17, 100, 19}, 1},
    {QIM_CONTROL(b_subsave), ControlKind::Button, "z_button", {119, 14, 110, 25}, 0, "СОХРАНИТЬ"},

    {QIM_CONTROL(z_hk), ControlKind::GroupBox, "z_button", {4, 40, 233, 45}, 0, " « г о р я ч а я    к л а в и ш а » "},
    {QIM_CONTROL(e_hk), ControlKind::HotKeyField, "z_hk", {8, 16, 100, 19}, 2},
    {QIM_CONTROL(p_hk), ControlKind::Panel, "z_hk", {109, 19, 5, 13}},
    {QIM_CONTROL(b_hk), ControlKind::Button, "z_hk", {115, 13, 110, 25}, 3, "НАЗНАЧИТЬ"},

    {QIM_CONTROL(z_icon), ControlKind::GroupBox, "z_button", {240, 10, 248, 75}, 0,
     " и з о б р а ж е н и е    д л я    к н о п к и "},
    {QIM_CONTROL(p_bg), ControlKind::Picture, "z_icon", {8, 16, 32, 32}},
    {QIM_CONTROL(i_corner), ControlKind::Picture, "z_icon", {44, 15, 34, 34}},
    {QIM_CONTROL(o_oa), ControlKind::CheckBox, "z_icon", {46, 17, 14, 14}, 4, nullptr, "i_corner"},
    {QIM_CONTROL(o_ob), ControlKind::CheckBox, "z_icon", {63, 17, 14, 14}, 5, nullptr, "i_corner"},
    {QIM_CONTROL(o_oc), ControlKind::CheckBox, "z_icon", {46, 34, 14, 14}, 6, nullptr, "i_corner"},
    {QIM_CONTROL(o_od), ControlKind::CheckBox, "z_icon", {63, 34, 14, 14}, 7, nullptr, "i_corner"},
    {QIM_CONTROL(i_cvt), ControlKind::Picture, "z_icon", {88, 24, 16, 16}},
    {QIM_CONTROL(i_dst), ControlKind::Picture, "z_icon", {112, 24, 16, 16}},
    {QIM_CONTROL(i_tmp), ControlKind::Picture, "z_icon", {100, 16, 16, 16}, 0, nullptr, "i_cvt i_dst"},
    {QIM_CONTROL(i_dzt), ControlKind::Picture, "z_icon", {100, 32, 16, 16}, 0, nullptr, "i_cvt i_dst"},
    {QIM_CONTROL(o_a), ControlKind::RadioButton, "z_icon", {8, 52, 15, 17}, 8},
    {QIM_CONTROL(o_z), ControlKind::RadioButton, "z_icon", {25, 52, 15, 17}, 9},
    {QIM_CONTROL(p_opt), ControlKind::Panel, "z_icon", {143, 12, 100, 56}},
    {QIM_CONTROL(o_vga), ControlKind::RadioButton, "p_opt", {0, 0, 100, 17}, 10, "VGA  COLOR  ico"},
    {QIM_CONTROL(o_tru), ControlKind::RadioButton, "p_opt", {0, 20, 100, 17}, 11, "HIGH  COLOR  ico"},
    // The last option reaches one pixel below its panel, which cuts off its blank foot.
    {QIM_CONTROL(o_skn), ControlKind::RadioButton, "p_opt", {0, 40, 100, 17}, 12, "SKIN¤  COLOR  ico", "p_opt"},

    {QIM_CONTROL(z_dnd), ControlKind::GroupBox, "z_button", {424, 84, 64, 64}, 0, "drag && drop", "z_icon"},
    {QIM_CONTROL(i_dnd), ControlKind::Picture, "z_dnd", {16, 20, 32, 32}},

    {QIM_CONTROL(o_exe), ControlKind::RadioButton, "z_button", {8, 92, 400, 17}, 13,
     "ЗАПУСК  ПРОГРАММЬI  или  ФАЙЛА     (без возможности использования аргументов)"},
    {QIM_CONTROL(o_cmd), ControlKind::RadioButton, "z_button", {8, 112, 400, 17}, 14,
     "ЗАПУСК  КОМАНДНОЙ  СТРОКОЙ       (с возможностью использования аргументов)"},
    {QIM_CONTROL(o_mcr), ControlKind::RadioButton, "z_button", {8, 132, 400, 17}, 15,
     "ЗАПУСК  ВСТРОЕННОГО  ПРОГРАММНОГО  МАКРОСА"},

    {QIM_CONTROL(s_cmdline), ControlKind::Label, "z_button", {23, 154, 78, 13}, 0, "ЗАПУСК:"},
    {QIM_CONTROL(e_cmdline), ControlKind::Edit, "z_button", {104, 151, 325, 19}, 16},
    {QIM_CONTROL(o_macros), ControlKind::ComboBox, "z_button", {104, 151, 325, 19}, 17, nullptr, "e_cmdline"},
    {QIM_CONTROL(b_test), ControlKind::Button, "z_button", {432, 151, 42, 19}, 0, "ТЕСТ"},
    {QIM_CONTROL(b_cmdline), ControlKind::Button, "z_button", {476, 151, 19, 19}, 0, "..."},
    {QIM_CONTROL(s_workdir), ControlKind::Label, "z_button", {23, 174, 78, 13}, 0, "КАТАЛОГ:"},
    {QIM_CONTROL(e_workdir), ControlKind::Edit, "z_button", {104, 171, 370, 19}, 18},
    {QIM_CONTROL(b_workdir), ControlKind::Button, "z_button", {476, 171, 19, 19}, 0, "..."},
    {QIM_CONTROL(s_hint), ControlKind::Label, "z_button", {23, 194, 78, 13}, 0, "ПОДСКАЗКА:"},
    {QIM_CONTROL(e_hint), ControlKind::Edit, "z_button", {104, 191, 370, 19}, 19},
    {QIM_CONTROL(s_icon), ControlKind::Label, "z_button", {23, 214, 78, 13}, 0, "ИЗОБРАЖЕНИЕ:"},
    {QIM_CONTROL(e_index), ControlKind::Edit, "z_button", {430, 211, 28, 19}, 20, "0"},
    {QIM_CONTROL(u_index), ControlKind::UpDown, "z_button", {458, 211, 15, 19}, 0, nullptr, nullptr,
     ui::TextAlign::Left, {0, 0, 1, 0}},
    {QIM_CONTROL(e_icon), ControlKind::Edit, "z_button", {104, 211, kIconFieldWide, 19}, 21, nullptr,
     "e_index u_index"},
    {QIM_CONTROL(b_icon), ControlKind::Button, "z_button", {476, 211, 19, 19}, 0, "..."},
};
// clang-format on

}  // namespace

// Only creates the controls, each under the name the layout table uses. `build` then gives them
// their rules, places and handlers, and `create` fills the button list and loads the first button.
ButtonsPage::ButtonsPage(Tsettings& dialog)
    : z_button(dialog.create<ui::GroupBox>("z_button")),
      o_button(dialog.create<ui::ComboBox>("o_button")),
      b_subsave(dialog.create<ui::Button>("b_subsave")),
      z_hk(dialog.create<ui::GroupBox>("z_hk")),
      e_hk(dialog.create<ui::HotKeyField>("e_hk")),
      p_hk(dialog.create<ui::BevelPanel>("p_hk")),
      b_hk(dialog.create<ui::Button>("b_hk")),
      z_icon(dialog.create<ui::GroupBox>("z_icon")),
      p_bg(dialog.create<PagePicture>("p_bg")),
      i_corner(dialog.create<PagePicture>("i_corner")),
      o_oa(dialog.create<ui::CheckBox>("o_oa")),
      o_ob(dialog.create<ui::CheckBox>("o_ob")),
      o_oc(dialog.create<ui::CheckBox>("o_oc")),
      o_od(dialog.create<ui::CheckBox>("o_od")),
      i_cvt(dialog.create<PagePicture>("i_cvt")),
      i_dst(dialog.create<PagePicture>("i_dst")),
      i_tmp(dialog.create<PagePicture>("i_tmp")),
      i_dzt(dialog.create<PagePicture>("i_dzt")),
      o_a(dialog.create<ui::RadioButton>("o_a")),
      o_z(dialog.create<ui::RadioButton>("o_z")),
      p_opt(dialog.create<ui::BevelPanel>("p_opt")),
      o_vga(dialog.create<ui::RadioButton>("o_vga")),
      o_tru(dialog.create<ui::RadioButton>("o_tru")),
      o_skn(dialog.create<ui::RadioButton>("o_skn")),
      z_dnd(dialog.create<ui::GroupBox>("z_dnd")),
      i_dnd(dialog.create<PagePicture>("i_dnd")),
      o_exe(dialog.create<ui::RadioButton>("o_exe")),
      o_cmd(dialog.create<ui::RadioButton>("o_cmd")),
      o_mcr(dialog.create<ui::RadioButton>("o_mcr")),
      s_cmdline(dialog.create<ui::TextLabel>("s_cmdline")),
      e_cmdline(dialog.create<ui::Edit>("e_cmdline")),
      o_macros(dialog.create<ui::ComboBox>("o_macros")),
      b_test(dialog.create<ui::Button>("b_test")),
      b_cmdline(dialog.create<ui::Button>("b_cmdline")),
      s_workdir(dialog.create<ui::TextLabel>("s_workdir")),
      e_workdir(dialog.create<ui::Edit>("e_workdir")),
      b_workdir(dialog.create<ui::Button>("b_workdir")),
      s_hint(dialog.create<ui::TextLabel>("s_hint")),
      e_hint(dialog.create<ui::Edit>("e_hint")),
      s_icon(dialog.create<ui::TextLabel>("s_icon")),
      e_icon(dialog.create<ui::Edit>("e_icon")),
      e_index(dialog.create<ui::Edit>("e_index")),
      u_index(dialog.create<ui::UpDown>("u_index")),
      b_icon(dialog.create<ui::Button>("b_icon")),
      dialog_(dialog) {}

ButtonsPage::~ButtonsPage() = default;

gfx::Bitmap ButtonsPage::resourcePicture(const char* name) const { return dialogPicture(dialog_.platform(), name); }

std::span<const LayoutRow<ButtonsPage>> ButtonsPage::layout() { return kLayout; }

// Sets the starting states and places the controls before it connects the handlers, so nothing set
// up here can start a conversion or mark the button as changed. The converter is made last; until
// it exists convertButtonIcon does nothing.
void ButtonsPage::build(ui::NotebookPage& page) {
    page_ = &page;
    o_button.setDropDownCount(settings::kButtonCount);
    // The enabled state of this button doubles as the page's mark for unsaved changes: edits
    // switch it on, a load or a successful save switches it off, and o_buttonChange reads it to
    // decide whether to ask.
    b_subsave.setEnabled(false);
    // A key with no modifier or with one alone gets no modifiers put in its place: the field
    // then holds the bare key, which the length rule refuses.
    e_hk.setRules(ui::HotKeyField::kNone | ui::HotKeyField::kShift | ui::HotKeyField::kCtrl | ui::HotKeyField::kAlt, 0);
    e_hk.setValue(0);
    b_hk.setEnabled(false);
    p_hk.setBevels(ui::Bevel::Lowered, ui::Bevel::None);
    // These three depend on o_oa and stay disabled until it is checked (o_oaClick).
    for (ui::CheckBox* corner : {&o_ob, &o_oc, &o_od}) corner->setEnabled(false);
    i_cvt.setStretch(true);
    i_cvt.setCursor(ui::Cursor::Hand);
    i_dst.setStretch(true);
    i_tmp.setVisible(false);
    // Hidden, but needed: it carries the reduced picture from convertButtonIcon to
    // saveButtonSettings, which writes it to the button's "ico" file.
    i_dzt.setVisible(false);
    o_a.setChecked(true);
    p_opt.setBevels(ui::Bevel::None, ui::Bevel::None);
    o_vga.setChecked(true);
    o_exe.setChecked(true);
    o_macros.setVisible(false);
    o_macros.setItems(kMacroItems);
    e_index.setEnabled(false);
    e_index.setVisible(false);
    u_index.setVisible(false);
    // Runs before the handlers are connected, so the texts and sizes from the table do not count
    // as edits.
    placeLayout(*this, &page, layout());

    o_button.onChange = [this](ui::Control&) { o_buttonChange(); };
    o_button.onKeyDown = [this](ui::Control&, int&, ui::ShiftState shift) { o_buttonKeyDown(shift); };
    b_subsave.onClick = [this](ui::Control&) { b_subsaveClick(); };
    e_hk.onEnter = [this](ui::Control&) { e_hkEnter(); };
    e_hk.onExit = [this](ui::Control&) { e_hkExit(); };
    // Another program made active takes the keyboard from the field: the keys go back too.
    e_hk.onKeyboardFocus = [this](ui::Control&, bool focused) {
        // Both conditions are needed: the field must have the keyboard and also be the dialog's
        // focused control. Otherwise the panel gets its hot keys back.
        hotKeyFieldFocused(focused && dialog_.focused() == &e_hk);
    };
    b_hk.onClick = [this](ui::Control&) { b_hkClick(); };
    for (ui::RadioButton* kind : {&o_exe, &o_cmd, &o_mcr}) kind->onClick = [this](ui::Control&) { o_exeClick(); };
    for (ui::Edit* field : {&e_cmdline, &e_workdir, &e_hint, &e_icon})
        field->onChange = [this](ui::Control&) { subparametersChange(); };
    o_macros.onChange = [this](ui::Control&) { subparametersChange(); };
    b_test.onClick = [this](ui::Control&) { b_testClick(); };
    b_cmdline.onClick = [this](ui::Control&) { b_cmdlineClick(); };
    b_workdir.onClick = [this](ui::Control&) { b_workdirClick(); };
    b_icon.onClick = [this](ui::Control&) { b_iconClick(); };
    e_icon.onExit = [this](ui::Control&) { e_iconExit(); };
    e_icon.onKeyPress = [this](ui::Control&, char32_t& key) { e_iconKeyPress(key); };
    // A new icon index picks another picture from the same file, so it converts again at once.
    e_index.onChange = [this](ui::Control&) { i_cvtClick(); };

    i_cvt.onClick = [this](ui::Control&) { i_cvtClick(); };
    i_cvt.onMouseDown = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
        i_cvtMouseDown(button);
    };
    i_cvt.onMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { i_cvtMouseUp(); };
    for (ui::RadioButton* option : {&o_a, &o_z, &o_vga, &o_tru, &o_skn})
        option->onClick = [this](ui::Control&) { i_cvtClick(); };
    for (ui::CheckBox* corner : {&o_ob, &o_oc, &o_od}) corner->onClick = [this](ui::Control&) { i_cvtClick(); };
    // This corner has its own handler because it also governs whether the other three can be used.
    o_oa.onClick = [this](ui::Control&) { o_oaClick(); };

    dragndrop.setDropTarget(&z_dnd);
    dragndrop.OnDropFile = [this](dropfile::TDropFile&, const std::string& FileWithPath, const std::string&,
                                  const std::string&) { dragndropDropFile(FileWithPath); };

    converter_ =
        std::make_unique<IconConverter>(dialog_.platform().files, dialog_.platform().icons, resourcePicture("noicon"));
}

// Must run after `build`: selecting the first item loads a button only because onChange is
// connected by then. Items count from 0 and buttons from 1, so item 0 is button 1.
void ButtonsPage::create() {
    for (int n = 1; n <= settings::kButtonCount; ++n) o_button.addItem("КНОПКА  #  " + std::to_string(n));
    i_cvt.setPicture(resourcePicture("cvt_of"));
    i_corner.setPicture(resourcePicture("corners"));
    i_dnd.setPicture(resourcePicture("dnd"));
    // Selecting the first button loads it (o_buttonChange).
    o_button.setItemIndex(0);
}

// --- Loading and storing ---

void ButtonsPage::o_buttonChange() {
    // Still enabled means the fields hold edits of the button shown until now.
    if (b_subsave.enabled()) {
        // The list has already moved to the new item, so the old one comes from the tag. Going
        // from the first button to the third, the tag is 0 and the question names button 1, while
        // itemIndex() is 2 and button 3 is loaded below.
        const int previous = o_button.tag() + 1;
        const ui::MessageResult answer = dialog_.platform().messages.show(
            "Настройки для кнопки # " + std::to_string(previous) + " не были сохранены.\nСохранить их сейчас?", "",
            ui::kMbYesNo | ui::kMbTopmost, &dialog_);
        // Any answer but Yes leaves the stored settings alone, and the load below replaces the
        // edited fields.
        if (answer == ui::MessageResult::Yes) (void)saveButtonSettings(previous);
    }
    // Remembers the item now shown, for the next change of button.
    o_button.setTag(o_button.itemIndex());
    loadButtonSettings(o_button.itemIndex() + 1);
    b_subsave.setEnabled(false);
}

// Fills the page from the stored section of `button` (counted from 1), hands its hot key to the
// panel and rebuilds the pictures. The fields' previous contents are lost, so a caller must first
// deal with unsaved edits, as o_buttonChange does.
void ButtonsPage::loadButtonSettings(int button) {
    ui::Platform& p = dialog_.platform();
    const settings::SettingsFile file(p.files, p.codec, dialog_.settingsPath());
    const settings::ButtonSettings values =
        settings::readButtonSettings(file, button, settings::SettingsReader::Dialog);

    // Each option set on its own: a value outside the three leaves all of them unchecked.
    o_exe.setChecked(values.action == 0);
    o_cmd.setChecked(values.action == 1);
    o_mcr.setChecked(values.action == 2);
    // Called directly so that the macro list and the enabled fields follow the action just loaded.
    o_exeClick();
    o_macros.setItemIndex(values.macro);
    e_cmdline.setText(values.shell);
    e_workdir.setText(values.workdir);
    e_hint.setText(values.hint);
    // The settings hold no path of the original picture. The field points at the copy the last
    // save wrote instead, for example "%qimpa%\img3.bmp" for button 3.
    e_icon.setText("%qimpa%\\img" + std::to_string(button) + ".bmp");
    // The accepted combination is kept by the panel link, not by the page. The field is filled
    // from there, so field and held key start out equal and a save without a new combination skips
    // the hot-key check.
    dialog_.panel().setHeldHotKey(settings::textToShortCut(values.hk, p.keyboard));
    e_hk.setValue(dialog_.panel().heldHotKey());
    showHotKeyState();
    // Setting the text alone converts nothing; this call settles the icon index controls and
    // builds both pictures from the new path.
    e_iconExit();
    // Must come last: o_exeClick and e_iconExit above have switched the mark on, although nothing
    // was edited.
    b_subsave.setEnabled(false);
}

// Stores the fields as `button`, counted from 1, and returns true only when the section and both
// pictures are written. On failure it reports the error and leaves the mark for unsaved changes as
// it was.
bool ButtonsPage::saveButtonSettings(int button) {
    ui::Platform& p = dialog_.platform();
    // A combination typed and never offered to "НАЗНАЧИТЬ" passes the same checks now; only
    // an accepted one is stored.
    // The check concerns the button being saved, which is no longer the one shown when the
    // save comes from picking another button.
    if (e_hk.value() != dialog_.panel().heldHotKey()) (void)assignHotKey(e_hk.value(), button);

    settings::ButtonSettings values;
    // The reverse of loading: a stored action outside 0 to 2 left all three options unchecked, and
    // it is written as -1 unless one has been picked since.
    values.action = o_mcr.checked() ? 2 : o_cmd.checked() ? 1 : o_exe.checked() ? 0 : -1;
    values.macro = o_macros.itemIndex();
    values.shell = e_cmdline.text();
    values.workdir = e_workdir.text();
    values.hint = e_hint.text();
    // Takes the held combination and not the field's, so one that was refused above never reaches
    // the file.
    values.hk = settings::shortCutToText(dialog_.panel().heldHotKey(), p.keyboard);

    const std::string folder = dialog_.programFolder();
    // Button 2 gets "img2.bmp" with the full picture from i_dst and "ico2.bmp" with the reduced
    // one from i_dzt.
    const std::string sourcePath = folder + "img" + std::to_string(button) + ".bmp";
    const std::string iconPath = folder + "ico" + std::to_string(button) + ".bmp";
    // Both pictures are encoded in memory before any file is touched, so a picture that cannot be
    // encoded stops the save before its first write.
    const gfx::BmpBytes source = gfx::writeBmp(i_dst.picture(), kBitmapDepth);
    const gfx::BmpBytes icon = gfx::writeBmp(i_dzt.picture(), kBitmapDepth);

    // The section goes first, in one replacement of the file; then the two pictures, each
    // replaced in one step. Should a step fail, the files written before it are put back as
    // they were (a file the save created is removed again), so a failed save leaves the
    // button as it was stored, or leaves no trace where there was none.
    ui::FileRollback rollback(p.files);
    // Turns the settings file's exception into the true or false that the chain below tests. Only
    // WriteError is caught; any other exception passes on to the caller.
    const auto writeSection = [&] {
        try {
            settings::SettingsFile file(p.files, p.codec, dialog_.settingsPath());
            settings::SettingsEdit edit;
            settings::writeButtonSettings(edit, button, values);
            // The edit gathers all values of the section first, so they reach the file together.
            file.commit(edit);
            return true;
        } catch (const settings::WriteError&) {
            return false;
        }
    };
    // The chain stops at the first step that fails, so no later file is written and only the
    // earlier ones need putting back.
    const bool stored = source.ok() && icon.ok() && rollback.replace(dialog_.settingsPath(), writeSection) &&
                        rollback.write(sourcePath, source.bytes) && rollback.write(iconPath, icon.bytes);
    if (!stored) (void)rollback.restore();
    if (!stored) {
        dialog_.showWriteFailure();
        return false;
    }
    // Reached only after all three writes; until then the button still counts as unsaved.
    b_subsave.setEnabled(false);
    return true;
}

void ButtonsPage::b_subsaveClick() {
    (void)saveButtonSettings(o_button.itemIndex() + 1);
    dialog_.markChanged();
}

// --- The action kind, the fields and their buttons ---

void ButtonsPage::o_exeClick() {
    // Shared by the three action options and by loading, so it reads the state of the options and
    // not which one was clicked.
    const bool macro = o_mcr.checked();
    o_macros.setVisible(macro);
    // A macro needs neither a command nor a folder. The hint and the picture stay editable, since
    // they apply to every action.
    for (ui::ChildControl* c :
         std::initializer_list<ui::ChildControl*>{&e_cmdline, &b_cmdline, &e_workdir, &s_workdir, &b_workdir})
        c->setEnabled(!macro);
    // Loading comes through here too and clears the mark again at its end.
    b_subsave.setEnabled(true);
}

void ButtonsPage::subparametersChange() { b_subsave.setEnabled(true); }

// Any key pressed with Ctrl while the button list has the focus allows a save without an edit. It
// also makes the next change of button ask about saving.
void ButtonsPage::o_buttonKeyDown(ui::ShiftState shift) {
    if (shift.ctrl) b_subsave.setEnabled(true);
}

// The common path of the browse button and the drop box. "C:\Tools\a.exe" becomes the command,
// "C:\Tools\" the folder, "a.exe" the hint, and the file itself the source of the picture. What
// was in these fields is replaced.
void ButtonsPage::takeFile(const std::string& path) {
    e_cmdline.setText(path);
    e_workdir.setText(folderOf(path));
    e_hint.setText(nameOf(path));
    e_icon.setText(path);
    // Needed after setText, which only marks the button as changed: this looks for icons in the
    // file and converts the picture.
    e_iconExit();
}

void ButtonsPage::b_cmdlineClick() {
    b_cmdline.setEnabled(false);
    b_cmdline.setEnabled(true);
    // The kind of open dialog follows the action: 0 while o_exe is checked, 1 for the other two.
    dialog_.prepareOpenDialog(o_exe.checked() ? 0 : 1);
    if (dialog_.d_open.execute()) takeFile(dialog_.d_open.fileName);
}

void ButtonsPage::b_workdirClick() {
    b_workdir.setEnabled(false);
    b_workdir.setEnabled(true);
    dialog_.prepareOpenDialog(3);
    // A file is picked but only its folder is kept: "D:\Docs\x.txt" gives "D:\Docs\".
    if (dialog_.d_open.execute()) e_workdir.setText(folderOf(dialog_.d_open.fileName));
}

void ButtonsPage::b_iconClick() {
    b_icon.setEnabled(false);
    b_icon.setEnabled(true);
    dialog_.prepareOpenDialog(2);
    // A cancelled dialog leaves the path, the index and the pictures as they are.
    if (!dialog_.d_open.execute()) return;
    e_icon.setText(dialog_.d_open.fileName);
    e_iconExit();
}

void ButtonsPage::b_testClick() {
    b_test.setEnabled(false);
    b_test.setEnabled(true);
    // With no option checked this runs action 0, unlike a save, which stores -1.
    const int action = o_mcr.checked() ? 2 : o_cmd.checked() ? 1 : 0;
    // Runs what the fields hold now, saved or not, and stores nothing.
    dialog_.panel().runButtonAction(action, o_macros.itemIndex(), e_hint.text(), e_workdir.text(), e_cmdline.text());
}

void ButtonsPage::dragndropDropFile(const std::string& FileWithPath) { takeFile(FileWithPath); }

// Applies the path in the picture field: decides whether an icon index makes sense, fits the
// field's width to that and converts. It runs when the field is left, on Enter, after a browse or
// a drop, and at each load.
void ButtonsPage::e_iconExit() {
    bool indexed = false;
    if (isModuleExtension(lowerExtension(e_icon.text()))) {
        e_index.setEnabled(false);
        const int count = dialog_.platform().icons.iconCount(e_icon.text());
        // A module with 12 icons gives the range 0 to 11 and shows the index. One without icons
        // gives -1: the range becomes 0 to 0, the index stays hidden and the field wide.
        const int maximum = count - 1;
        u_index.setRange(0, maximum < 0 ? 0 : maximum);
        // The index starts again at the first icon each time a module's path is applied, even if
        // the path is the same.
        u_index.setPosition(0);
        indexed = maximum >= 0;
    }
    // Placed again at its own place with the new width, so that its window follows.
    const ui::Rect& at = e_icon.localBounds();
    const int width = indexed ? kIconFieldNarrow : kIconFieldWide;
    // Only a change of width places the field again.
    if (at.width != width) e_icon.place(&z_button, {at.left, at.top, width, at.height});
    e_index.setVisible(indexed);
    u_index.setVisible(indexed);
    e_index.setEnabled(indexed);
    // Runs for every path, module or not, and so also marks the button as changed.
    i_cvtClick();
}

// Enter applies the path without leaving the field. The key is handed back as 0, which marks it as
// used.
void ButtonsPage::e_iconKeyPress(char32_t& key) {
    if (key != kEnter) return;
    key = 0;
    e_iconExit();
}

// --- The converter ---

ConverterOptions ButtonsPage::converterOptions() const {
    ConverterOptions options;
    // Follows o_a alone: o_z needs no test of its own.
    options.fuchsia = !o_a.checked();
    // Vga is the fallback, taken when neither o_skn nor o_tru is checked.
    options.style = o_skn.checked() ? ColorStyle::Skin : o_tru.checked() ? ColorStyle::High : ColorStyle::Vga;
    options.corners = {o_oa.checked(), o_ob.checked(), o_oc.checked(), o_od.checked()};
    return options;
}

// The one trigger for a conversion: the picture, the options, the corners and the icon index all
// lead here. It always marks the button as changed, so loading has to clear the mark afterwards.
void ButtonsPage::i_cvtClick() {
    // Two passes, as the trigger always ran: the first brings the source area's display up
    // to date, the second gives the results.
    convertButtonIcon();
    convertButtonIcon();
    b_subsave.setEnabled(true);
}

// One conversion pass: gathers the source, the options and the panel's idle button picture, and
// spreads the result over the page's picture boxes. It changes only what is displayed; the files
// are written by saveButtonSettings.
void ButtonsPage::convertButtonIcon() {
    // Before `build` has made the converter a pass does nothing and is not counted.
    if (!converter_) return;
    ++conversions_;
    // An index that does not read as a number, such as an empty field, counts as 0.
    const PictureSource source{e_icon.text(), settings::parseInteger(e_index.text()).value_or(0),
                               dialog_.programFolder()};
    const ConvertedPicture result =
        converter_->convert(source, converterOptions(), dialog_.panel().idleButtonPicture());
    p_bg.setPicture(result.full);
    // These two boxes are what a save reads: i_dst for the "img" file and i_dzt for the "ico"
    // file.
    i_dst.setPicture(result.full);
    i_dzt.setPicture(result.reduced);
}

void ButtonsPage::i_cvtMouseDown(ui::MouseButton button) {
    if (button == ui::MouseButton::Left) i_cvt.setPicture(resourcePicture("cvt_on"));
}

// Any mouse button's release restores the normal picture, though only the left one changes it.
void ButtonsPage::i_cvtMouseUp() { i_cvt.setPicture(resourcePicture("cvt_of")); }

// The other three corners can be checked only while o_oa is. Unchecking it clears them before they
// are disabled, so no disabled corner stays checked and still counts in converterOptions.
void ButtonsPage::o_oaClick() {
    if (!o_oa.checked()) {
        for (ui::CheckBox* corner : {&o_ob, &o_oc, &o_od}) corner->setChecked(false);
    }
    for (ui::CheckBox* corner : {&o_ob, &o_oc, &o_od}) corner->setEnabled(o_oa.checked());
    // Converts once the corners have reached their final state.
    i_cvtClick();
}

// --- The hot key ---

void ButtonsPage::e_hkEnter() {
    // Entering the field allows an assignment again; b_hkClick switches the button off after each
    // one.
    b_hk.setEnabled(true);
    hotKeyFieldFocused(true);
}

void ButtonsPage::e_hkExit() { hotKeyFieldFocused(false); }

// While the field has the keyboard the panel gives up its hot keys, so that pressing one can be
// read by the field and does not run a button.
void ButtonsPage::hotKeyFieldFocused(bool focused) {
    // Entering the field and gaining the keyboard can both report the same state; only a real
    // change is passed to the panel.
    if (focused == panelHotKeysReleased_) return;
    panelHotKeysReleased_ = focused;
    dialog_.panel().setHotKeysReleased(focused);
}

// Checks `combination` for `button` and, if allowed, makes it the held one. Nothing is stored
// here: saveButtonSettings writes the held combination. If it is refused, a message gives the
// reason and the held combination stays.
bool ButtonsPage::assignHotKey(int combination, int button) {
    ui::Platform& p = dialog_.platform();
    PanelLink& panel = dialog_.panel();
    const settings::SettingsFile file(p.files, p.codec, dialog_.settingsPath());
    // The check gets the held combination and the button's number beside the new one. It asks the
    // panel through the callback whether a key is free, and it can read the other buttons' keys
    // from the settings file.
    const HotKeyVerdict verdict = checkHotKey(
        {combination, panel.heldHotKey(), button}, [&panel](int code) { return panel.hotKeyAvailable(code); }, file,
        p.keyboard);
    if (verdict.allowed) {
        panel.setHeldHotKey(combination);
        showHotKeyState();
        return true;
    }
    (void)p.messages.show(hotKeyRefusal(verdict), "", ui::kMbOk | ui::kMbTopmost, &dialog_);
    // Puts the field back in step with the held key, so the next save does not check the refused
    // combination again and repeat the message.
    e_hk.setValue(panel.heldHotKey());
    return false;
}

// Compares the held combination with what the panel last registered for the shown button, and sets
// the lamp's colour and hint. The mask 0xFFFF keeps the key with Shift, Ctrl and Alt: Ctrl+Alt+A
// is 0xC041. The order of the tests matters, because the panel's state describes the held key only
// once the two codes agree.
void ButtonsPage::showHotKeyState() {
    ui::Platform& p = dialog_.platform();
    PanelLink& panel = dialog_.panel();
    const int button = shownButton();
    const int code = panel.heldHotKey();
    const std::string key = settings::shortCutToText(code, p.keyboard);
    const ButtonHotKeyReport report = panel.buttonHotKey(button);
    // Tested first, so an empty combination reads as not assigned whatever the panel reports.
    if (code == 0) {
        p_hk.setColor(ui::kClBtnFace);
        p_hk.setHint("«горячая клавиша» не назначена");
    } else if ((code & 0xFFFF) != report.code) {
        // Saved or assigned since the panel last took its keys: not registered yet.
        p_hk.setColor(kPendingLamp);
        p_hk.setHint(key + ": вступит в силу после «СОХРАНИТЬ» и «ПРИМЕНИТЬ» или «OK»");
    } else if (report.state == HotKeyState::Refused) {
        // The codes agree from here on, so the reported state belongs to this very combination.
        p_hk.setColor(kRefusedLamp);
        p_hk.setHint(key + ": не действует, её держит другая программа");
    } else if (report.state == HotKeyState::Held && report.runs != button) {
        // report.runs is the button that a press really starts, so the hint can name it.
        p_hk.setColor(kPendingLamp);
        p_hk.setHint(key + ": держит панель, но нажатие запускает кнопку # " + std::to_string(report.runs));
    } else if (report.state == HotKeyState::Held) {
        p_hk.setColor(kHeldLamp);
        p_hk.setHint(key + ": действует, её держит панель");
    } else {
        // The codes agree, but the key is neither held nor refused.
        p_hk.setColor(ui::kClBtnFace);
        p_hk.setHint("«горячая клавиша» не назначена");
    }
}

void ButtonsPage::b_hkClick() {
    (void)assignHotKey(e_hk.value(), shownButton());
    // An accepted combination is not in the settings file yet, so a save must be possible.
    b_subsave.setEnabled(true);
    // Stays off until the field is entered again (e_hkEnter).
    b_hk.setEnabled(false);
}

}  // namespace dialog
