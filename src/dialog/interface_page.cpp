// The interface page: theme choice, the countdown, the theme file check and the links (see
// interface_page.h).
#include "dialog/interface_page.h"

#include <cctype>

#include "dialog/page_layout.h"
#include "dialog/settingz.h"
#include "settings/general_settings.h"
#include "settings/switches.h"
#include "themes/theme_apply.h"
#include "themes/theme_file.h"

namespace dialog {

namespace {

// One more than the ten seconds the user gets: o_externalClick runs the timer handler at once, and
// that lowers the counter to 10 before anything is shown.
constexpr int kCountdownStart = 11;

// Characters of UTF-8 text, not bytes: "мыло" is four.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        // A UTF-8 continuation byte has the bit pattern 10xxxxxx, so only bytes that begin a
        // character are counted. The letter "м" is D0 BC: D0 counts, while BC masked with C0 gives
        // 80 and is skipped.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Only the text is lowered, so the prefix must be passed in lower case already. The cast to
// unsigned char is required because std::tolower is undefined for negative values, which bytes
// above 0x7F can be where char is signed.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Written out instead of std::isalnum, whose answer depends on the locale. Bytes of non-ASCII
// letters are refused under every locale.
bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

themes::ThemeInfo builtinThemeInfo() {
    // The panel's own identification of the built-in theme, with the note the page shows.
    themes::ThemeInfo info = themes::builtinPanelThemeInfo();
    // Only the note is replaced; the name, version, author and addresses stay as the panel reports
    // them. o_internalClick shows the result in the selected column.
    info.note = "встроенная тема\nпрограммы\nQim Panel";
    return info;
}

bool isWebAddress(const std::string& address) {
    std::size_t rest = 0;
    if (startsWithNoCase(address, "http://")) rest = 7;
    else if (startsWithNoCase(address, "https://")) rest = 8;
    else return false;
    if (address.size() == rest) return false;
    // One token with a host: blanks, quotes and control characters would let the shell read
    // the text as something else than one address.
    for (const char character : address) {
        const auto c = static_cast<unsigned char>(character);
        // The comparison is done on unsigned values: as signed char, the bytes of a Cyrillic
        // address would be negative, fall below the blank and be refused.
        if (c <= ' ' || c == '"' || c == 0x7F) return false;
    }
    return address[rest] != '/';
}

// Requires exactly one @ with text on both sides, then checks each side against its own set of
// characters. For "a@" the sign is at 1 and the size is 2, so the first test already refuses it.
bool isPlainMailAddress(const std::string& address) {
    const std::size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    for (std::size_t i = 0; i < at; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        // The allowed set leaves out ?, & and %, so the text cannot add further fields to the
        // mailto address that ss_webClick builds from it.
        if (!isAsciiAlnum(c) && c != '.' && c != '_' && c != '-' && c != '+') return false;
    }
    const std::string domain = address.substr(at + 1);
    if (domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.') return false;
    for (const char character : domain) {
        const auto c = static_cast<unsigned char>(character);
        // Stricter than the part before the @: the underscore and the plus sign are refused in the
        // domain.
        if (!isAsciiAlnum(c) && c != '.' && c != '-') return false;
    }
    return true;
}

// The dialog creates the controls and the page keeps references to them. The countdown timer is
// the page's own, ticks every 1000 ms and starts switched off. dialog_ is initialised last, so the
// other initialisers use the parameter.
InterfacePage::InterfacePage(Tsettings& dialog)
    : z_skin(dialog.create<ui::GroupBox>("z_skin")),
      o_internal(dialog.create<ui::RadioButton>("o_internal")),
      o_external(dialog.create<ui::RadioButton>("o_external")),
      b_skin(dialog.create<ui::Button>("b_skin")),
      z_update(dialog.create<ui::GroupBox>("z_update")),
      b_download_z(dialog.create<ui::Button>("b_download_z")),
      b_download_a(dialog.create<ui::Button>("b_download_a")),
      z_fill_1(dialog.create<ui::GroupBox>("z_fill_1")),
      z_info(dialog.create<ui::GroupBox>("z_info")),
      as_title(dialog.create<ui::BevelPanel>("as_title")),
      as_name(dialog.create<ui::BevelPanel>("as_name")),
      as_version(dialog.create<ui::BevelPanel>("as_version")),
      as_author(dialog.create<ui::BevelPanel>("as_author")),
      as_mail(dialog.create<ui::BevelPanel>("as_mail")),
      as_web(dialog.create<ui::BevelPanel>("as_web")),
      ss_title(dialog.create<ui::BevelPanel>("ss_title")),
      ss_name(dialog.create<ui::BevelPanel>("ss_name")),
      ss_version(dialog.create<ui::BevelPanel>("ss_version")),
      ss_author(dialog.create<ui::BevelPanel>("ss_author")),
      ss_mail(dialog.create<ui::BevelPanel>("ss_mail")),
      ss_web(dialog.create<ui::BevelPanel>("ss_web")),
      z_author(dialog.create<ui::GroupBox>("z_author")),
      s_postscript(dialog.create<ui::TextLabel>("s_postscript")),
      e_invisible(dialog.create<ui::Memo>("e_invisible")),
      t_skin(dialog.platform().backend, "t_skin", 1000, false),
      dialog_(dialog) {}

namespace {

// The page's controls, in the order they are placed: the active theme's column beside the
// selected one's, row by row. The groups of the top row start one pixel above the page, and
// neighbouring groups share their edges.
// clang-format off
constexpr LayoutRow<InterfacePage> kLayout[] = {
    {QIM_CONTROL(z_skin), ControlKind::GroupBox, "", {3, -1, 245, 93}, 0,
     " в ы б о р    т е м  ы   и н т е р ф е й с а ", "tab_skn"},
    {QIM_CONTROL(o_internal), ControlKind::RadioButton, "z_skin", {8, 14, 230, 17}, 1, "ВСТРОЕННАЯ  (ПО УМОЛЧАНИЮ)"},
    {QIM_CONTROL(o_external), ControlKind::RadioButton, "z_skin", {8, 32, 230, 17}, 2, "ВНЕШНЯЯ  (ПОЛЬЗОВАТЕЛЬСКАЯ)"},
    {QIM_CONTROL(b_skin), ControlKind::Button, "z_skin", {8, 58, 229, 25}, 3, "ЗАГРУЗИТЬ  ВНЕШНЮЮ  ТЕМУ"},

    {QIM_CONTROL(z_update), ControlKind::GroupBox, "", {3, 91, 245, 75}, 0,
     " т е м ы    и н т е р ф е й с а    в    и н т е р н е т е ", "z_skin"},
    {QIM_CONTROL(b_download_z), ControlKind::Button, "z_update", {8, 16, 229, 23}, 4,
     "СКАЧАТЬ  НОВЬIЕ  ТЕМЬI   (сервер 0)"},
    {QIM_CONTROL(b_download_a), ControlKind::Button, "z_update", {8, 44, 229, 23}, 5,
     "СКАЧАТЬ  НОВЬIЕ  ТЕМЬI   (сервер 1)"},

    {QIM_CONTROL(z_fill_1), ControlKind::GroupBox, "", {3, 164, 245, 73}, 0, nullptr, "z_update"},

    {QIM_CONTROL(z_info), ControlKind::GroupBox, "", {252, -1, 250, 121}, 0, " и н ф о р м а ц и я ", "tab_skn"},
    {QIM_CONTROL(as_title), ControlKind::Panel, "z_info", {6, 13, 118, 18}, 0, "АКТИВНАЯ  ТЕМА"},
    {QIM_CONTROL(ss_title), ControlKind::Panel, "z_info", {126, 13, 118, 18}, 0, "ВЬIБРАННАЯ  ТЕМА"},
    {QIM_CONTROL(as_name), ControlKind::Panel, "z_info", {6, 33, 118, 16}, 0, "название"},
    {QIM_CONTROL(ss_name), ControlKind::Panel, "z_info", {126, 33, 118, 16}, 0, "название"},
    {QIM_CONTROL(as_version), ControlKind::Panel, "z_info", {6, 50, 118, 16}, 0, "версия"},
    {QIM_CONTROL(ss_version), ControlKind::Panel, "z_info", {126, 50, 118, 16}, 0, "версия"},
    {QIM_CONTROL(as_author), ControlKind::Panel, "z_info", {6, 67, 118, 16}, 0, "автор"},
    {QIM_CONTROL(ss_author), ControlKind::Panel, "z_info", {126, 67, 118, 16}, 0, "автор"},
    {QIM_CONTROL(as_mail), ControlKind::Panel, "z_info", {6, 84, 118, 16}, 0, "мыло"},
    {QIM_CONTROL(ss_mail), ControlKind::Panel, "z_info", {126, 84, 118, 16}, 0, "мыло"},
    {QIM_CONTROL(as_web), ControlKind::Panel, "z_info", {6, 101, 118, 16}, 0, "сайт"},
    {QIM_CONTROL(ss_web), ControlKind::Panel, "z_info", {126, 101, 118, 16}, 0, "сайт"},

    {QIM_CONTROL(z_author), ControlKind::GroupBox, "", {252, 119, 250, 118}, 0,
     " и н ф о    о т    а в т о р а    т е м ы ", "z_info"},
    {QIM_CONTROL(s_postscript), ControlKind::Label, "z_author", {6, 14, 238, 98}, 0, "", nullptr,
     ui::TextAlign::Center},
    // The note's hidden copy, under the note.
    {QIM_CONTROL(e_invisible), ControlKind::Memo, "z_author", {6, 14, 100, 20}, 6, nullptr, "s_postscript"},
};
// clang-format on

}  // namespace

std::span<const LayoutRow<InterfacePage>> InterfacePage::layout() { return kLayout; }

// Sets the look of the panels, places the controls and binds the handlers. The handlers capture
// this, so the page must not move afterwards.
void InterfacePage::build(ui::NotebookPage& page) {
    for (ui::BevelPanel* title : {&as_title, &ss_title}) title->setBevels(ui::Bevel::Raised, ui::Bevel::None);
    for (ui::BevelPanel* field :
         {&as_name, &ss_name, &as_version, &ss_version, &as_author, &ss_author, &as_mail, &ss_mail, &as_web, &ss_web}) {
        field->setBevels(ui::Bevel::Lowered, ui::Bevel::None);
    }
    s_postscript.setWordWrap(true);
    e_invisible.setVisible(false);
    e_invisible.setEnabled(false);
    placeLayout(*this, &page, layout());
    // ss_webClick serves the mail and the web panels of both columns and takes tag 1 as the sign
    // of a mail panel. Any other tag makes it treat the caption as a web address.
    as_mail.setTag(1);
    ss_mail.setTag(1);

    o_internal.onClick = [this](ui::Control&) { o_internalClick(); };
    o_external.onClick = [this](ui::Control&) { o_externalClick(); };
    b_skin.onClick = [this](ui::Control&) { b_skinClick(); };
    b_download_z.onClick = [this](ui::Control&) { b_download_zClick(); };
    b_download_a.onClick = [this](ui::Control&) { dialog_.w_sknClick(); };
    // The panel pointer is captured by value; a reference to the loop variable would dangle once
    // the loop is over.
    for (ui::BevelPanel* p : {&as_mail, &as_web, &ss_mail, &ss_web}) {
        p->onClick = [this, p](ui::Control&) { ss_webClick(*p); };
    }
    t_skin.onTimer = [this](ui::Timer&) { t_skinTimer(); };
}

// Fills only the selected column and the note. The active column is filled by showThemeChoice,
// which copies what this method has shown.
void InterfacePage::showSelected(const themes::ThemeInfo& info) {
    ss_name.setCaption(info.name);
    ss_version.setCaption("версия " + info.version);
    ss_author.setCaption(info.author);
    ss_mail.setCaption(info.mail);
    ss_web.setCaption(info.web);
    s_postscript.setCaption(info.note);
    e_invisible.setText(info.note);
}

// The identification is read into a local and shown only on success, so a file that cannot be read
// leaves the selected column as it was. The caller decides what to do with selectedPath_ and the
// radio buttons.
bool InterfacePage::readSelected(const std::string& path, bool quiet) {
    ui::Platform& platform = dialog_.platform();
    const themes::ThemeFilePorts ports{platform.files, platform.codec, platform.messages, &dialog_};
    themes::ThemeInfo info;
    if (!themes::readThemeFile(ports, path, themes::ThemeReadMode::Info, quiet, &info, nullptr)) return false;
    showSelected(info);
    return true;
}

// Sets only the built-in button; showThemeChoice later derives the external one as its opposite.
// In safe mode the stored choice is ignored, and both ways to an external theme, the radio button
// and the load button, are disabled.
void InterfacePage::loadExternalChoice(bool external) {
    if (settings::isSafeMode(settings::firstArgumentOf(dialog_.platform().process))) {
        o_internal.setChecked(true);
        o_external.setEnabled(false);
        b_skin.setEnabled(false);
    } else {
        o_internal.setChecked(!external);
    }
}

// Must run after loadThemePath and loadExternalChoice, because it uses the values that both leave.
// With the built-in theme chosen it returns early and leaves the two columns alone.
void InterfacePage::showThemeChoice() {
    o_external.setChecked(!o_internal.checked());
    if (!o_external.checked()) return;
    // Stopped after o_external is set, since o_externalClick is what starts the countdown and none
    // is wanted while a stored theme is being loaded.
    t_skin.setEnabled(false);
    if (readSelected(selectedPath_, true)) {
        // At load time the stored theme is both the active and the selected one, so the active
        // column is copied from the column readSelected has just filled.
        as_name.setCaption(ss_name.caption());
        as_version.setCaption(ss_version.caption());
        as_author.setCaption(ss_author.caption());
        as_mail.setCaption(ss_mail.caption());
        as_web.setCaption(ss_web.caption());
    } else {
        o_internal.setChecked(true);
    }
}

// Ends a running countdown, so that it cannot go on overwriting the selected column. selectedPath_
// is kept, and with it the path that the next save writes.
void InterfacePage::o_internalClick() {
    t_skin.setEnabled(false);
    showSelected(builtinThemeInfo());
    dialog_.markChanged();
}

// Every click starts the countdown afresh. The direct call shows "10" at once instead of after the
// first second.
void InterfacePage::o_externalClick() {
    counter_ = kCountdownStart;
    t_skin.setEnabled(true);
    t_skinTimer();
}

// Borrows the five panels of the selected column for the message, with the number in ss_mail. The
// counter goes from 11 to 10 on the direct call and reaches 0 on the tenth tick, when the built-in
// theme is chosen again.
void InterfacePage::t_skinTimer() {
    --counter_;
    ss_name.setCaption("ЗАГРУЗИТЕ");
    ss_version.setCaption("ВНЕШНЮЮ  ТЕМУ");
    ss_author.setCaption("В  ТЕЧЕНИЕ");
    ss_mail.setCaption(std::to_string(counter_));
    ss_web.setCaption("СЕКУНД");
    if (counter_ <= 0) {
        t_skin.setEnabled(false);
        o_internal.setChecked(true);
    }
}

void InterfacePage::b_skinClick() {
    o_external.setChecked(true);
    // Has to follow the line above: o_externalClick starts the countdown, which would otherwise go
    // back to the built-in theme while the user is still looking for a file.
    t_skin.setEnabled(false);
    b_skin.setEnabled(false);
    b_skin.setEnabled(true);
    dialog_.prepareOpenDialog(4);
    // Cancelling returns before selectedPath_ is touched, so the earlier path is kept although the
    // built-in theme is checked.
    if (!dialog_.d_open.execute()) {
        o_internal.setChecked(true);
        return;
    }
    const std::string chosen = dialog_.d_open.fileName;
    // The path is taken over only after the file has been read as a theme. This read is not quiet,
    // unlike the one at load time, because here the user has just picked the file.
    if (readSelected(chosen, false)) selectedPath_ = chosen;
    else o_internal.setChecked(true);
    dialog_.markChanged();
}

// Serves four panels whose captions may come from a theme file, so each text has to pass the check
// for its kind before it is opened. Text that fails is ignored without a message.
void InterfacePage::ss_webClick(ui::BevelPanel& sender) {
    const std::string& caption = sender.caption();
    // Drops the placeholders "мыло" and "сайт", which are four characters but eight bytes, so the
    // count has to be in characters. The countdown number shown in ss_mail is dropped as well.
    if (characterCount(caption) < 5) return;
    if (sender.tag() == 1) {
        if (isPlainMailAddress(caption)) dialog_.openAddress("mailto:" + caption);
        // A mail panel stops here whatever the outcome, so a web address in the mail field is not
        // opened.
        return;
    }
    if (isWebAddress(caption)) dialog_.openAddress(caption);
}

void InterfacePage::b_download_zClick() { dialog_.openAddress(std::string(settings::kMirrorSite) + "/skins"); }

}  // namespace dialog
