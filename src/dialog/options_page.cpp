// The options page: its controls, their previews on the panel, the autostart entry and the
// load and save of the general settings (see options_page.h).
#include "dialog/options_page.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "dialog/page_layout.h"
#include "dialog/settingz.h"
#include "settings/general_settings.h"
#include "settings/settings_file.h"
#include "ui/system_colors.h"

namespace dialog {

namespace {

// Colour of the system note once the panel has refused an opacity (see o_transparClick).
constexpr ui::Color kClRed = ui::rgbColor(255, 0, 0);
constexpr ui::Color kClGray = ui::rgbColor(128, 128, 128);

}  // namespace

// All controls are created by the dialog and only referenced here, so the page depends on the
// dialog outliving its use. dialog_ comes last in the list, and the initialisers use the parameter
// instead.
OptionsPage::OptionsPage(Tsettings& dialog)
    : z_auto(dialog.create<ui::GroupBox>("z_auto")),
      o_autostart(dialog.create<ui::CheckBox>("o_autostart")),
      o_user(dialog.create<ui::RadioButton>("o_user")),
      o_machine(dialog.create<ui::RadioButton>("o_machine")),
      o_reinit(dialog.create<ui::CheckBox>("o_reinit")),
      s_pause(dialog.create<ui::TextLabel>("s_pause")),
      x_reinit(dialog.create<ui::TrackBar>("x_reinit")),
      s_reinit(dialog.create<ui::TextLabel>("s_reinit")),
      z_position(dialog.create<ui::GroupBox>("z_position")),
      o_right(dialog.create<ui::RadioButton>("o_right")),
      o_left(dialog.create<ui::RadioButton>("o_left")),
      s_offset(dialog.create<ui::TextLabel>("s_offset")),
      e_offset(dialog.create<ui::Edit>("e_offset")),
      u_offset(dialog.create<ui::UpDown>("u_offset")),
      s_pix(dialog.create<ui::TextLabel>("s_pix")),
      z_visibility(dialog.create<ui::GroupBox>("z_visibility")),
      o_show(dialog.create<ui::CheckBox>("o_show")),
      o_hide(dialog.create<ui::CheckBox>("o_hide")),
      o_transpar(dialog.create<ui::CheckBox>("o_transpar")),
      s_only(dialog.create<ui::TextLabel>("s_only")),
      x_transpar(dialog.create<ui::TrackBar>("x_transpar")),
      s_transpar(dialog.create<ui::TextLabel>("s_transpar")),
      z_hint(dialog.create<ui::GroupBox>("z_hint")),
      s_wait(dialog.create<ui::TextLabel>("s_wait")),
      t_wait(dialog.create<ui::TextLabel>("t_wait")),
      e_wait(dialog.create<ui::Edit>("e_wait")),
      u_wait(dialog.create<ui::UpDown>("u_wait")),
      s_enough(dialog.create<ui::TextLabel>("s_enough")),
      t_enough(dialog.create<ui::TextLabel>("t_enough")),
      e_enough(dialog.create<ui::Edit>("e_enough")),
      u_enough(dialog.create<ui::UpDown>("u_enough")),
      s_hc(dialog.create<ui::TextLabel>("s_hc")),
      p_hc(dialog.create<ui::BevelPanel>("p_hc")),
      b_hc(dialog.create<ui::Button>("b_hc")),
      o_hc(dialog.create<ui::CheckBox>("o_hc")),
      p_test(dialog.create<ui::BevelPanel>("p_test")),
      z_react(dialog.create<ui::GroupBox>("z_react")),
      t_show(dialog.create<ui::TextLabel>("t_show")),
      x_show(dialog.create<ui::TrackBar>("x_show")),
      s_show(dialog.create<ui::TextLabel>("s_show")),
      t_hide(dialog.create<ui::TextLabel>("t_hide")),
      x_hide(dialog.create<ui::TrackBar>("x_hide")),
      s_hide(dialog.create<ui::TextLabel>("s_hide")),
      dialog_(dialog) {}

namespace {

// The page's controls, in the order they are placed. The groups of the top row start one
// pixel above the page, neighbouring groups share their edges, and the rows of check boxes
// and radio buttons, like the labels beside a track bar, overlap by a pixel or two.
// clang-format off
constexpr LayoutRow<OptionsPage> kLayout[] = {
    {QIM_CONTROL(z_auto), ControlKind::GroupBox, "", {3, -1, 245, 101}, 0,
     " а в т о м а т и ч е с к и й    з а п у с к    п р о г р а м м ы ", "tab_opt"},
    // These check boxes are left out of the tab order: the mouse sets them.
    {QIM_CONTROL(o_autostart), ControlKind::CheckBox, "z_auto", {8, 12, 235, 17}, 0,
     "ЗАПУСКАТЬ  С  ОПЕРАЦИОННОЙ  СИСТЕМОЙ"},
    {QIM_CONTROL(o_user), ControlKind::RadioButton, "z_auto", {24, 28, 200, 17}, 1, "ДЛЯ  ТЕКУЩЕГО  ПОЛЬЗОВАТЕЛЯ",
     "o_autostart"},
    {QIM_CONTROL(o_machine), ControlKind::RadioButton, "z_auto", {24, 44, 200, 17}, 2, "ДЛЯ  ВСЕХ  ПОЛЬЗОВАТЕЛЕЙ",
     "o_user"},
    {QIM_CONTROL(o_reinit), ControlKind::CheckBox, "z_auto", {8, 60, 220, 17}, 0, "РЕИНИЦИАЛИЗАЦИЯ  ПРИ  АВТОЗАПУСКЕ",
     "o_machine"},
    {QIM_CONTROL(s_pause), ControlKind::Label, "z_auto", {23, 79, 55, 15}, 0, "ЗАДЕРЖКА"},
    {QIM_CONTROL(x_reinit), ControlKind::TrackBar, "z_auto", {76, 75, 125, 22}, 3, nullptr, "o_reinit s_pause",
     ui::TextAlign::Left, {1750, 5000, 250, 2500}},
    {QIM_CONTROL(s_reinit), ControlKind::Label, "z_auto", {197, 79, 25, 15}, 0, "2500", "x_reinit",
     ui::TextAlign::Right},

    {QIM_CONTROL(z_position), ControlKind::GroupBox, "", {252, -1, 250, 69}, 0, " р а з м е щ е н и е    п а н е л и ",
     "tab_opt"},
    {QIM_CONTROL(o_right), ControlKind::RadioButton, "z_position", {8, 12, 220, 17}, 4, "С  ПРАВОЙ  СТОРОНЬI  ЭКРАНА"},
    {QIM_CONTROL(o_left), ControlKind::RadioButton, "z_position", {8, 28, 220, 17}, 5, "С  ЛЕВОЙ  СТОРОНЬI  ЭКРАНА",
     "o_right"},
    {QIM_CONTROL(s_offset), ControlKind::Label, "z_position", {23, 46, 140, 11}, 0, "СМЕЩЕНИЕ  ОТ  ЦЕНТРА  НА"},
    {QIM_CONTROL(e_offset), ControlKind::Edit, "z_position", {166, 43, 35, 19}, 6, "0", "o_left"},
    {QIM_CONTROL(u_offset), ControlKind::UpDown, "z_position", {201, 43, 15, 19}, 0, nullptr, "o_left",
     ui::TextAlign::Left, {-999, 999, 1, 0}},
    {QIM_CONTROL(s_pix), ControlKind::Label, "z_position", {223, 46, 25, 13}, 0, "пикс."},

    {QIM_CONTROL(z_visibility), ControlKind::GroupBox, "", {3, 99, 245, 90}, 0, " в и д и м о с т ь    п а н е л и ",
     "z_auto"},
    {QIM_CONTROL(o_show), ControlKind::CheckBox, "z_visibility", {8, 12, 220, 17}, 0,
     "ПОКАЗЬIВАТЬ  ПАНЕЛЬ  ПРИ  ЗАПУСКЕ"},
    {QIM_CONTROL(o_hide), ControlKind::CheckBox, "z_visibility", {8, 28, 220, 17}, 0,
     "АВТОМАТИЧЕСКИ  СКРЬIВАТЬ  ПАНЕЛЬ", "o_show"},
    {QIM_CONTROL(o_transpar), ControlKind::CheckBox, "z_visibility", {8, 44, 150, 17}, 0, "ПРОЗРАЧНОСТЬ  ОКНА :",
     "o_hide"},
    {QIM_CONTROL(s_only), ControlKind::Label, "z_visibility", {160, 46, 62, 15}, 0, "(2000 + XP)", nullptr,
     ui::TextAlign::Right},
    {QIM_CONTROL(x_transpar), ControlKind::TrackBar, "z_visibility", {19, 59, 182, 22}, 7, nullptr,
     "o_transpar s_only", ui::TextAlign::Left, {0, 50, 1, 25}},
    {QIM_CONTROL(s_transpar), ControlKind::Label, "z_visibility", {197, 63, 25, 15}, 0, "25 %", "x_transpar",
     ui::TextAlign::Right},

    {QIM_CONTROL(z_hint), ControlKind::GroupBox, "", {252, 67, 250, 122}, 0, " п о д с к а з к и ", "z_position"},
    {QIM_CONTROL(s_wait), ControlKind::Label, "z_hint", {7, 18, 76, 13}, 0, "ЗАДЕРЖКА:"},
    {QIM_CONTROL(t_wait), ControlKind::Label, "z_hint", {143, 19, 20, 13}, 0, "ms"},
    {QIM_CONTROL(e_wait), ControlKind::Edit, "z_hint", {84, 15, 35, 19}, 8, "1000"},
    {QIM_CONTROL(u_wait), ControlKind::UpDown, "z_hint", {119, 15, 15, 19}, 0, nullptr, nullptr, ui::TextAlign::Left,
     {100, 10000, 100, 1000}},
    {QIM_CONTROL(s_enough), ControlKind::Label, "z_hint", {7, 38, 76, 13}, 0, "ВИДИМОСТЬ:"},
    {QIM_CONTROL(t_enough), ControlKind::Label, "z_hint", {143, 39, 20, 13}, 0, "ms"},
    {QIM_CONTROL(e_enough), ControlKind::Edit, "z_hint", {84, 35, 35, 19}, 9, "5000"},
    {QIM_CONTROL(u_enough), ControlKind::UpDown, "z_hint", {119, 35, 15, 19}, 0, nullptr, nullptr, ui::TextAlign::Left,
     {1000, 10000, 100, 5000}},
    {QIM_CONTROL(s_hc), ControlKind::Label, "z_hint", {7, 58, 76, 13}, 0, "ЦВЕТ  ФОНА:"},
    {QIM_CONTROL(p_hc), ControlKind::Panel, "z_hint", {84, 55, 51, 19}, 0, "Qim"},
    {QIM_CONTROL(b_hc), ControlKind::Button, "z_hint", {144, 55, 75, 19}, 10, "ВЬIБРАТЬ"},
    {QIM_CONTROL(o_hc), ControlKind::CheckBox, "z_hint", {84, 76, 150, 17}, 11, "СИСТЕМНЬIЙ  ЦВЕТ  ФОНА"},
    {QIM_CONTROL(p_test), ControlKind::Panel, "z_hint", {5, 96, 240, 16}, 0,
     "наведите курсор сюда для теста подсказки"},

    {QIM_CONTROL(z_react), ControlKind::GroupBox, "", {3, 188, 499, 49}, 0, " з а д е р ж к а ", "z_visibility z_hint"},
    {QIM_CONTROL(t_show), ControlKind::Label, "z_react", {7, 13, 111, 15}, 0, "ПРИ  ПОЯВЛЕНИИ:"},
    {QIM_CONTROL(x_show), ControlKind::TrackBar, "z_react", {116, 9, 85, 22}, 12, nullptr, "t_show",
     ui::TextAlign::Left, {0, 2500, 250, 1000}},
    {QIM_CONTROL(s_show), ControlKind::Label, "z_react", {197, 13, 25, 15}, 0, "1000", "x_show", ui::TextAlign::Right},
    {QIM_CONTROL(t_hide), ControlKind::Label, "z_react", {7, 29, 111, 15}, 0, "ПРИ  ИСЧЕЗНОВЕНИИ:", "x_show"},
    {QIM_CONTROL(x_hide), ControlKind::TrackBar, "z_react", {116, 25, 85, 22}, 13, nullptr,
     "t_show x_show s_show t_hide", ui::TextAlign::Left, {0, 2500, 250, 1000}},
    {QIM_CONTROL(s_hide), ControlKind::Label, "z_react", {197, 29, 25, 15}, 0, "1000", "x_show x_hide",
     ui::TextAlign::Right},
};
// clang-format on

}  // namespace

std::span<const LayoutRow<OptionsPage>> OptionsPage::layout() { return kLayout; }

// Sets the starting states, places the controls and only then binds the handlers, so nothing done
// in the first part runs this page's handlers. The list of greyed controls names its element type
// because it mixes labels, buttons and track bars, from which no common pointer type could be
// deduced.
void OptionsPage::build(ui::NotebookPage& page) {
    // Greyed at creation: the autostart details until autostart is on, the transparency
    // until it is on, and the system note until the panel refuses an opacity.
    for (ui::ChildControl* greyed : std::initializer_list<ui::ChildControl*>{
             &o_user, &o_machine, &o_reinit, &s_pause, &x_reinit, &s_reinit, &s_only, &x_transpar, &s_transpar}) {
        greyed->setEnabled(false);
    }
    e_offset.setMaxLength(3);
    p_hc.setBevels(ui::Bevel::None, ui::Bevel::Lowered);
    p_hc.setColor(ui::kClInfoBk);
    p_hc.setFontColor(ui::kClInfoText);
    p_test.setHint("Подсказка программы «Qim Panel»…");
    p_test.setBevels(ui::Bevel::Lowered, ui::Bevel::None);
    p_test.setFontColor(kClGray);
    placeLayout(*this, &page, layout());

    // The check box and both radio buttons share one handler, which reads the state of all three
    // and so need not know which was clicked.
    o_autostart.onClick = [this](ui::Control&) { o_autostartClick(); };
    o_user.onClick = [this](ui::Control&) { o_autostartClick(); };
    o_machine.onClick = [this](ui::Control&) { o_autostartClick(); };
    o_reinit.onClick = [this](ui::Control&) { o_reinitClick(); };
    x_reinit.onChange = [this](ui::Control&) { x_reinitChange(); };
    // Both side buttons lead to the same handler, which looks only at o_right and takes its being
    // off as the left side.
    o_right.onClick = [this](ui::Control&) { o_mainframeXYZ(); };
    o_left.onClick = [this](ui::Control&) { o_mainframeXYZ(); };
    e_offset.onChange = [this](ui::Control&) { e_offsetChange(); };
    o_show.onClick = [this](ui::Control&) { parametersChange(); };
    o_hide.onClick = [this](ui::Control&) { parametersChange(); };
    o_transpar.onClick = [this](ui::Control&) { o_transparClick(); };
    // The track bar shares the check box's handler, because a new position needs the same work:
    // the label, the panel's opacity and the changed mark.
    x_transpar.onChange = [this](ui::Control&) { o_transparClick(); };
    x_show.onChange = [this](ui::Control&) { x_showChange(); };
    x_hide.onChange = [this](ui::Control&) { x_hideChange(); };
    e_wait.onChange = [this](ui::Control&) { hntparametersChange(); };
    // The visibility time acts as the delay does: a step applies it to the hints at once and
    // marks the dialog changed, so the value the user sees is the value in effect.
    e_enough.onChange = [this](ui::Control&) { hntparametersChange(); };
    o_hc.onClick = [this](ui::Control&) { o_hcClick(); };
    b_hc.onClick = [this](ui::Control&) { b_hcClick(); };
    // The colour sample acts as a second button for choosing the colour.
    p_hc.onClick = [this](ui::Control&) { b_hcClick(); };
}

namespace {

using settings::GeneralSettings;

// The control that shows a general key on the dialog's pages: `load` puts the key's value
// into it, `gather` reads back the value it shows. The load and the gather walk the key
// table (forEachGeneralKey) and find each key's binding here by the member that holds it.
template <typename Value>
struct KeyBinding {
    // Identifies the key: findBinding compares this pointer to member with the one the key table
    // passes.
    Value GeneralSettings::*member;
    // Plain function pointers are enough because the lambdas in the tables capture nothing, and
    // they let the tables be constexpr, which the static_assert below needs.
    void (*load)(Tsettings& dialog, const Value& value);
    // Takes the dialog as const, so gathering the values for a save cannot change a control.
    Value (*gather)(const Tsettings& dialog);
};

// The order of the rows has no effect: the load and the gather follow the key table and look each
// row up. A new bool key needs a row here, or the build stops at the static_assert.
constexpr KeyBinding<bool> kFlagBindings[] = {
    {&GeneralSettings::reinit, [](Tsettings& d, const bool& v) { d.options.o_reinit.setChecked(v); },
     [](const Tsettings& d) { return d.options.o_reinit.checked(); }},
    {&GeneralSettings::show, [](Tsettings& d, const bool& v) { d.options.o_show.setChecked(v); },
     [](const Tsettings& d) { return d.options.o_show.checked(); }},
    {&GeneralSettings::hide, [](Tsettings& d, const bool& v) { d.options.o_hide.setChecked(v); },
     [](const Tsettings& d) { return d.options.o_hide.checked(); }},
    {&GeneralSettings::transparent, [](Tsettings& d, const bool& v) { d.options.o_transpar.setChecked(v); },
     [](const Tsettings& d) { return d.options.o_transpar.checked(); }},
    // The side is a pair of radio buttons: "right" off checks the left one.
    {&GeneralSettings::right,
     [](Tsettings& d, const bool& v) {
         // With the value false this unchecks the right button, and the next line checks the left
         // one so that the pair is not left without a choice. Reading back needs only o_right.
         d.options.o_right.setChecked(v);
         if (!d.options.o_right.checked()) d.options.o_left.setChecked(true);
     },
     [](const Tsettings& d) { return d.options.o_right.checked(); }},
    {&GeneralSettings::system, [](Tsettings& d, const bool& v) { d.options.o_hc.setChecked(v); },
     [](const Tsettings& d) { return d.options.o_hc.checked(); }},
    {&GeneralSettings::skinExt, [](Tsettings& d, const bool& v) { d.skin.loadExternalChoice(v); },
     [](const Tsettings& d) { return d.skin.o_external.checked(); }},
};

// The delays and the opacity live in track bars and are read as positions. The offset and the two
// hint times live in edit fields, so they pass through text, and text that is no number is
// gathered as 0.
constexpr KeyBinding<int> kNumberBindings[] = {
    {&GeneralSettings::pause, [](Tsettings& d, const int& v) { d.options.x_reinit.setPosition(v); },
     [](const Tsettings& d) { return d.options.x_reinit.position(); }},
    {&GeneralSettings::reactShow, [](Tsettings& d, const int& v) { d.options.x_show.setPosition(v); },
     [](const Tsettings& d) { return d.options.x_show.position(); }},
    {&GeneralSettings::reactHide, [](Tsettings& d, const int& v) { d.options.x_hide.setPosition(v); },
     [](const Tsettings& d) { return d.options.x_hide.position(); }},
    {&GeneralSettings::opacity, [](Tsettings& d, const int& v) { d.options.x_transpar.setPosition(v); },
     [](const Tsettings& d) { return d.options.x_transpar.position(); }},
    {&GeneralSettings::offset, [](Tsettings& d, const int& v) { d.options.e_offset.setText(std::to_string(v)); },
     [](const Tsettings& d) { return OptionsPage::textToInt(d.options.e_offset.text()); }},
    {&GeneralSettings::wait, [](Tsettings& d, const int& v) { d.options.e_wait.setText(std::to_string(v)); },
     [](const Tsettings& d) { return OptionsPage::textToInt(d.options.e_wait.text()); }},
    {&GeneralSettings::hint, [](Tsettings& d, const int& v) { d.options.e_enough.setText(std::to_string(v)); },
     [](const Tsettings& d) { return OptionsPage::textToInt(d.options.e_enough.text()); }},
    {&GeneralSettings::color, [](Tsettings& d, const int& v) { d.options.p_hc.setColor(v); },
     [](const Tsettings& d) { return d.options.p_hc.color(); }},
};

// The theme path has no control of its own; the interface page keeps it as a string. Loading it
// only stores it, and the file is read later by showThemeChoice.
constexpr KeyBinding<std::string> kTextBindings[] = {
    {&GeneralSettings::skinQif, [](Tsettings& d, const std::string& v) { d.skin.loadThemePath(v); },
     [](const Tsettings& d) { return d.skin.selectedThemePath(); }},
};

// A linear search that also runs at compile time. It returns the first row for the member, or
// nullptr when there is none.
template <typename Value, std::size_t N>
constexpr const KeyBinding<Value>* findBinding(const KeyBinding<Value> (&table)[N], Value GeneralSettings::*member) {
    for (const KeyBinding<Value>& binding : table) {
        if (binding.member == member) return &binding;
    }
    return nullptr;
}

// The overloads choose the table by the member's type, which lets one generic lambda walk keys of
// all three types. A key of a fourth type would need its own table and overload.
constexpr const KeyBinding<bool>* bindingOf(bool GeneralSettings::*member) {
    return findBinding(kFlagBindings, member);
}
constexpr const KeyBinding<int>* bindingOf(int GeneralSettings::*member) {
    return findBinding(kNumberBindings, member);
}
constexpr const KeyBinding<std::string>* bindingOf(std::string GeneralSettings::*member) {
    return findBinding(kTextBindings, member);
}

// Each general key has a binding, and each binding is one key's.
constexpr bool eachKeyBoundOnce() {
    // Checks in two steps: every key must find a row, and the number of keys must equal the number
    // of rows, now 7 + 8 + 1 = 16. A row left over from a removed key, or a second row for the
    // same key, makes the rows outnumber the keys and fails the comparison.
    std::size_t keys = 0;
    bool bound = true;
    settings::forEachGeneralKey([&](const auto&, auto member) {
        ++keys;
        bound = bound && bindingOf(member) != nullptr;
    });
    return bound && keys == std::size(kFlagBindings) + std::size(kNumberBindings) + std::size(kTextBindings);
}
// This is what allows the load and the gather to dereference the result of bindingOf without a
// null check.
static_assert(eachKeyBoundOnce(), "every general key needs one control binding on the dialog");

}  // namespace

// Text that parseInteger refuses counts as 0, so a half-typed field acts as 0 instead of raising
// an error.
int OptionsPage::textToInt(const std::string& text) { return settings::parseInteger(text).value_or(0); }

// The path is quoted because it may contain blanks: C:\My Tools\panel.exe becomes "C:\My
// Tools\panel.exe" /auto. Without the quotes the command could be split at the blank.
std::string OptionsPage::autostartCommand() const {
    std::string command = "\"";
    command += dialog_.platform().process.exePath();
    command += "\" /auto";
    return command;
}

// Brings the page in line with what is stored, in a fixed order: the autostart state from the
// registry, the general keys from the settings file, then everything derived from them. The
// autostart state is not a general key and is not in the file.
void OptionsPage::loadGeneralSettings() {
    ui::Registry& registry = dialog_.platform().registry;
    // Lasts until the end of the method. While it is in force, the handlers that setting a control
    // may run leave the registry and the panel's placement alone.
    const Tsettings::LoadingControls loading(dialog_);
    const settings::SettingsFile file(dialog_.platform().files, dialog_.platform().codec, dialog_.settingsPath());
    const settings::GeneralSettings general = settings::readGeneralSettings(file, settings::SettingsReader::Dialog);

    // Starts from off, so that a reload after the stored value has been removed does not keep an
    // old tick.
    o_autostart.setChecked(false);
    // The current user's hive is looked at first. If both hives hold the value, the machine button
    // is checked last and wins, as the two radio buttons belong to one group.
    for (ui::RegistryHive hive : {ui::RegistryHive::CurrentUser, ui::RegistryHive::LocalMachine}) {
        // Where full access is refused the value counts as absent, whatever is stored there.
        // Its type and data are not looked at: a number left by another program counts too.
        if (!registry.openFullAccess(hive, kRunKey) || !registry.valueExists(hive, kRunKey, kRunValueName)) continue;
        o_autostart.setChecked(true);
        (hive == ui::RegistryHive::CurrentUser ? o_user : o_machine).setChecked(true);
    }
    {
        // The autostart box's handler settles its controls and the stored value, as a click would.
        const Tsettings::LoadingControls live(dialog_, false);
        // With loading switched off for this block the handler really writes. A value that was
        // found is written again with the program's present path, which repairs the entry after
        // the program has been moved. If none was found, the deletions run for both hives.
        o_autostartClick();
    }

    // Loading is in force again here, so setting the side or the offset does not rearrange the
    // panel for each key.
    settings::forEachGeneralKey([&](const auto&, auto member) { bindingOf(member)->load(dialog_, general.*member); });
    // What follows from the values: the delays' labels, the transparency's controls and the
    // panel's opacity, the hint colour's sample and the hints, the theme shown.
    x_reinitChange();
    x_showChange();
    x_hideChange();
    // This handler does not test for loading, so the call applies the stored opacity to the panel
    // straight away.
    o_transparClick();
    // Must come after the keys are loaded: with the system colour ticked it replaces the stored
    // colour in the sample, and then it passes the colour and both times to the hints.
    o_hcClick();
    // Needs both the theme path and the external choice, which the walk over the keys has put into
    // the interface page.
    dialog_.skin.showThemeChoice();
    // Kept as the last step, because the handlers called above mark the dialog as changed although
    // the controls now show just what is stored.
    dialog_.b_save.setEnabled(false);
}

// Collects the values from the controls, those of the interface page included, without validating
// or storing them. The result starts from the defaults of GeneralSettings, and each key is then
// overwritten.
settings::GeneralSettings OptionsPage::shownGeneralSettings() const {
    settings::GeneralSettings values;
    settings::forEachGeneralKey([&](const auto&, auto member) { values.*member = bindingOf(member)->gather(dialog_); });
    return values;
}

// Writes all the general keys in one commit. The autostart entry is missing on purpose:
// o_autostartClick puts it into the registry at the moment of the click, not at the save.
void OptionsPage::saveGeneralSettings() {
    settings::SettingsFile file(dialog_.platform().files, dialog_.platform().codec, dialog_.settingsPath());
    settings::SettingsEdit edit;
    settings::writeGeneralSettings(edit, shownGeneralSettings());
    // A failed write is reported to the user and goes no further, so the caller does not learn of
    // it. Other exceptions pass through.
    try {
        file.commit(edit);
    } catch (const settings::WriteError&) {
        dialog_.showWriteFailure();
    }
}

// Works in two halves: first it enables or greys the dependent controls, which is also wanted
// while loading, then it brings the registry in line with the box.
void OptionsPage::o_autostartClick() {
    const bool on = o_autostart.checked();
    // After a refused write the choice of user or machine stays greyed, even if this handler runs
    // again.
    if (!autostartLocked_) {
        o_user.setEnabled(on);
        o_machine.setEnabled(on);
    }
    o_reinit.setEnabled(on);
    s_pause.setEnabled(on);
    if (on) {
        // The delay's controls depend on o_reinit as well as on autostart, so with autostart on
        // the decision is left to that handler, which also overrides the state just given to
        // s_pause.
        o_reinitClick();
    } else {
        x_reinit.setEnabled(false);
        s_reinit.setEnabled(false);
        s_pause.setEnabled(false);
    }
    // From here on the registry is changed. A handler run caused by the program setting a control
    // under LoadingControls must stop before that.
    if (dialog_.loadingControls()) return;

    // With neither button chosen, all users is the default. The guard keeps the handler that this
    // check may run from writing to the registry; the write follows below, once the hive is known.
    if (!o_user.checked() && !o_machine.checked()) {
        const Tsettings::LoadingControls loading(dialog_);
        o_machine.setChecked(true);
    }
    // The primary hive is the one the user chose. The value must end up there and not in the
    // secondary one, or the program would be registered to start twice.
    const ui::RegistryHive primary = o_user.checked() ? ui::RegistryHive::CurrentUser : ui::RegistryHive::LocalMachine;
    const ui::RegistryHive secondary =
        primary == ui::RegistryHive::CurrentUser ? ui::RegistryHive::LocalMachine : ui::RegistryHive::CurrentUser;
    ui::Registry& registry = dialog_.platform().registry;
    if (on) {
        // The other hive's value is deleted only after this write has succeeded. The result of
        // that deletion is ignored, since the user may have no rights in the machine's hive.
        if (registry.writeString(primary, kRunKey, kRunValueName, autostartCommand())) {
            (void)registry.deleteValue(secondary, kRunKey, kRunValueName);
            return;
        }
        // No right to write there: the box goes off (which removes the value wherever this
        // program may), and the autostart controls stay greyed for the rest of the run.
        o_autostart.setChecked(false);
        // Set after the box has gone off, and never cleared in this method. It stops a later
        // loadGeneralSettings, which calls this handler again, from enabling the two radio
        // buttons.
        autostartLocked_ = true;
        o_autostart.setEnabled(false);
        o_machine.setEnabled(false);
        o_user.setEnabled(false);
        // Leaves before the deletions below, as unticking the box has already run them through
        // this same handler.
        return;
    }
    (void)registry.deleteValue(primary, kRunKey, kRunValueName);
    (void)registry.deleteValue(secondary, kRunKey, kRunValueName);
}

// Reached by a click and from o_autostartClick, which calls it only while autostart is on. It
// therefore need not test o_autostart itself.
void OptionsPage::o_reinitClick() {
    const bool on = o_reinit.checked();
    x_reinit.setEnabled(on);
    s_reinit.setEnabled(on);
    s_pause.setEnabled(on);
    dialog_.markChanged();
}

// Shows the track bar's position as a bare number, such as 2500, and marks the change; the new
// delay is stored with the next save.
void OptionsPage::x_reinitChange() {
    s_reinit.setCaption(std::to_string(x_reinit.position()));
    dialog_.markChanged();
}

// Previews the chosen side on the real panel at once, before anything is saved. A change of side
// needs the full placement, and the offset is passed along so that the panel keeps its height on
// the screen.
void OptionsPage::o_mainframeXYZ() {
    if (!dialog_.loadingControls()) {
        dialog_.panel().assemblePanel(PreviewPlacement::Full, o_right.checked(), textToInt(e_offset.text()));
    }
    dialog_.markChanged();
}

// The offset moves the panel only up or down, so the lighter placement is enough. It runs at every
// edit of the text, and text that is no number places the panel with offset 0.
void OptionsPage::e_offsetChange() {
    if (!dialog_.loadingControls()) {
        dialog_.panel().assemblePanel(PreviewPlacement::VerticalOnly, o_right.checked(), textToInt(e_offset.text()));
    }
    dialog_.markChanged();
}

// Showing at start and hiding automatically have no preview, so a click on either only marks the
// dialog as changed.
void OptionsPage::parametersChange() { dialog_.markChanged(); }

// Serves the check box, the track bar and the load, and applies the result to the real panel as a
// preview. The position is a percentage of transparency from 0 to 50, so 25 is shown as "25 %".
void OptionsPage::o_transparClick() {
    const bool on = o_transpar.checked();
    x_transpar.setEnabled(on);
    s_transpar.setEnabled(on);
    const int position = x_transpar.position();
    s_transpar.setCaption(std::to_string(position) + " %");
    // The call is made even with transparency off, so a refusal can show up before the user turns
    // it on. The note about the supported systems then becomes bold, red and enabled, and nothing
    // here sets it back.
    if (!dialog_.panel().setPanelOpacity(on, settings::opacityAlpha(position))) {
        s_only.setFontBold(true);
        s_only.setFontColor(kClRed);
        s_only.setEnabled(true);
    }
    // Turning transparency off also sets the panel to the opaque value, so that the last previewed
    // opacity does not remain in effect.
    if (!on) (void)dialog_.panel().setPanelOpacity(true, settings::kOpaqueAlpha);
    dialog_.markChanged();
}

// Like x_hideChange, this only updates the number beside the track bar and marks the change; the
// running panel is not told of the new delay here.
void OptionsPage::x_showChange() {
    s_show.setCaption(std::to_string(x_show.position()));
    dialog_.markChanged();
}

void OptionsPage::x_hideChange() {
    s_hide.setCaption(std::to_string(x_hide.position()));
    dialog_.markChanged();
}

// Applies the colour and both times together, whichever of them changed, because the controls hold
// the complete state.
void OptionsPage::hntparametersChange() {
    ui::Application& app = dialog_.application();
    app.setHintColor(p_hc.color());
    // The pause is unsigned, so a negative entry has to be raised to 0 first: -5 converted
    // directly would become a pause of more than four billion milliseconds.
    app.setHintPause(static_cast<unsigned>(std::max(0, textToInt(e_wait.text()))));
    app.setHintHidePause(static_cast<unsigned>(std::max(0, textToInt(e_enough.text()))));
    dialog_.markChanged();
}

// Ticking the box overwrites the sample with the system colour, and the colour chosen before is
// not remembered. Unticking leaves the sample as it is until another colour is picked.
void OptionsPage::o_hcClick() {
    if (o_hc.checked()) p_hc.setColor(ui::kClInfoBk);
    hntparametersChange();
}

// Opens the colour dialog, fully unfolded, on the colour in use. Cancelling returns before any
// control is touched.
void OptionsPage::b_hcClick() {
    dialog_.d_color.color = p_hc.color();
    dialog_.d_color.fullOpen = true;
    if (!dialog_.d_color.execute()) return;
    // A chosen colour and the system colour exclude each other. If the box stayed ticked, the next
    // o_hcClick, which every load runs, would put the system colour back over the choice.
    o_hc.setChecked(false);
    p_hc.setColor(dialog_.d_color.color);
    // Called again explicitly, since the handler that the unticking may run sees the sample's old
    // colour.
    hntparametersChange();
}

}  // namespace dialog
