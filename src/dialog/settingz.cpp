// The settings dialog's frame (see settingz.h).
#include "dialog/settingz.h"

#include <algorithm>
#include <array>

#include "base/shortcut.h"
#include "settings/button_settings.h"
#include "settings/keys.h"
#include "settings/program_folder.h"
#include "settings/settings_file.h"
#include "ui/dpi.h"

namespace dialog {

namespace {

ui::FormStyle dialogStyle() {
    ui::FormStyle style;
    style.borderless = false;  // a single fixed border with a caption
    style.borderIcons = false;
    style.scalesItself = true;
    return style;
}

struct OpenDialogUse {
    const char* title;
    const char* filter;
};

constexpr std::array<OpenDialogUse, 6> kOpenDialogUses = {{
    {"Укажите файл или программу…", "Все файлы|*.*|Программы|*.exe;*.com;*.bat"},
    {"Укажите программу…", "Программы|*.exe;*.com;*.bat"},
    {"Укажите изображение для кнопки…",
     "Программы, изображения и библиотеки|*.ico;*.bmp;*.cur;*.ani;*.exe;*.dll;*.icl"},
    {"Укажите любой файл, содержащийся в нужном каталоге…", "Все файлы|*.*"},
    {"Укажите файл темы интерфейса…", "Темы интерфейса|*.qsf"},
    {"Укажите изображение…", "Точечные рисунки формата Bitmap|*.bmp"},
}};

constexpr int kShortCtrlEnter = base::Shortcut{.key = 0x0D, .ctrl = true}.code();
constexpr int kShortCtrlS = base::Shortcut{.key = 'S', .ctrl = true}.code();
constexpr int kShortEsc = base::Shortcut{.key = 0x1B}.code();
constexpr int kShortF1 = base::Shortcut{.key = 0x70}.code();
constexpr int kShortAltF4 = base::Shortcut{.key = 0x73, .alt = true}.code();

// The frame's controls, in the order they are placed: the three zones, the notebook in the
// middle one, the page buttons above it and the closing buttons below. The buttons are left
// out of the tab order: the mouse and the keyboard menu (Ctrl+Enter, Ctrl+S, Esc) reach them.
constexpr LayoutRow<Tsettings> kLayout[] = {
    {QIM_CONTROL(z_sec), ControlKind::GroupBox, "", {3, 0, 509, 38}, 0, nullptr, "z_tab"},
    {QIM_CONTROL(z_tab), ControlKind::GroupBox, "", {3, 37, 509, 248}, 0, nullptr, "z_sec"},
    {QIM_CONTROL(z_ctr), ControlKind::GroupBox, "", {3, 284, 509, 38}, 0, nullptr, "z_tab"},
    {QIM_CONTROL(tabber), ControlKind::Notebook, "z_tab", {2, 6, 504, 240}},
    {QIM_CONTROL(b_opt), ControlKind::Button, "z_sec", {4, 8, 100, 25}, 0, "ПАРАМЕТРЬI"},
    {QIM_CONTROL(b_btn), ControlKind::Button, "z_sec", {104, 8, 100, 25}, 0, "КНОПКИ"},
    {QIM_CONTROL(b_skn), ControlKind::Button, "z_sec", {204, 8, 100, 25}, 0, "ИНТЕРФЕЙС"},
    {QIM_CONTROL(b_edt), ControlKind::Button, "z_sec", {304, 8, 100, 25}, 0, "РЕДАКТОР"},
    {QIM_CONTROL(b_inf), ControlKind::Button, "z_sec", {404, 8, 100, 25}, 0, "ИНФОРМАЦИЯ"},
    {QIM_CONTROL(b_ok), ControlKind::Button, "z_ctr", {4, 8, 100, 25}, 0, "OK"},
    {QIM_CONTROL(b_save), ControlKind::Button, "z_ctr", {204, 8, 100, 25}, 0, "ПРИМЕНИТЬ"},
    {QIM_CONTROL(b_cancel), ControlKind::Button, "z_ctr", {404, 8, 100, 25}, 0, "ОТМЕНА"},
};

}  // namespace

Tsettings::Tsettings(ui::Application& app, PanelLink& panel)
    : ui::Form(app, "settings", dialogStyle()),
      z_sec(create<ui::GroupBox>("z_sec")),
      z_tab(create<ui::GroupBox>("z_tab")),
      z_ctr(create<ui::GroupBox>("z_ctr")),
      tabber(create<ui::Notebook>("tabber")),
      b_opt(create<ui::Button>("b_opt")),
      b_btn(create<ui::Button>("b_btn")),
      b_skn(create<ui::Button>("b_skn")),
      b_edt(create<ui::Button>("b_edt")),
      b_inf(create<ui::Button>("b_inf")),
      b_ok(create<ui::Button>("b_ok")),
      b_save(create<ui::Button>("b_save")),
      b_cancel(create<ui::Button>("b_cancel")),
      m_ok(m_hk.root().add("m_ok", "Ctrl+Enter")),
      m_save(m_hk.root().add("m_save", "Ctrl+S")),
      m_cancel(m_hk.root().add("m_cancel", "Esc")),
      m_help(m_hk.root().add("m_help", "F1")),
      m_protect(m_hk.root().add("m_protect", "Alt+F4")),
      d_open(*this),
      d_color(*this),
      t_help(app.platform().backend, "t_help", 250, false),
      options(*this),
      buttons(*this),
      skin(*this),
      editor(*this),
      information(*this),
      panel_(panel) {
    setCaption("Qim Panel »»» Настройки…");
    // Laid out at the display's scale from the start: the tables are in 96-DPI pixels.
    setDpi(platform().screen.dpi());
    fitClientArea();
    ui::Screen& screen = platform().screen;
    setBounds({(screen.width() - width()) / 2, (screen.height() - height()) / 2, width(), height()});
    buildFrame();
    options.build(tabber.page(PageOptions));
    skin.build(tabber.page(PageInterface));
    editor.build(tabber.page(PageEditor));
    information.build(tabber.page(PageInformation));
    buttons.build(tabber.page(PageButtons));
    FormCreate();
}

Tsettings::~Tsettings() = default;

std::span<const LayoutRow<Tsettings>> Tsettings::layout() { return kLayout; }

void Tsettings::buildFrame() {
    placeLayout(*this, nullptr, layout());
    for (const char* name : {"tab_opt", "tab_btn", "tab_skn", "tab_edt", "tab_inf"}) tabber.addPage(name);
    b_save.setEnabled(false);

    b_opt.onClick = [this](ui::Control&) { showPage(PageOptions); };
    b_btn.onClick = [this](ui::Control&) { showPage(PageButtons); };
    b_skn.onClick = [this](ui::Control&) { showPage(PageInterface); };
    b_edt.onClick = [this](ui::Control&) { showPage(PageEditor); };
    b_inf.onClick = [this](ui::Control&) { showPage(PageInformation); };
    b_ok.onClick = [this](ui::Control&) { b_okClick(); };
    b_save.onClick = [this](ui::Control&) { b_saveClick(); };
    b_cancel.onClick = [this](ui::Control&) { b_cancelClick(); };
    z_ctr.onDblClick = [this](ui::Control&) { z_ctrDblClick(); };
    tabber.onPageChanged = [this](ui::Control&) { tabberPageChanged(); };

    for (ui::MenuItem* item : {&m_ok, &m_save, &m_cancel, &m_help, &m_protect}) item->setVisible(false);
    m_ok.setShortCut(kShortCtrlEnter);
    m_save.setShortCut(kShortCtrlS);
    m_cancel.setShortCut(kShortEsc);
    m_help.setShortCut(kShortF1);
    m_protect.setShortCut(kShortAltF4);
    m_ok.onClick = [this](ui::MenuItem&) { b_okClick(); };
    m_save.onClick = [this](ui::MenuItem&) { b_saveClick(); };
    m_cancel.onClick = [this](ui::MenuItem&) { b_cancelClick(); };
    m_help.onClick = [this](ui::MenuItem&) { m_helpClick(); };
    // m_protect has no action: its shortcut only swallows Alt+F4.
    onKeyDown = [this](ui::Form&, int key, ui::ShiftState shift) { return m_hk.dispatchKey(key, shift); };
    // No close box and Alt+F4 consumed: the dialog is closed only by its own buttons.
    onCloseQuery = [](ui::Form&) { return false; };
    onShow = [this](ui::Form&) { FormShow(); };
    onDisplayChanged = [this](ui::Form&) { keepOnScreen(); };
    onDpiChanged = [this](ui::Form&, int newDpi, const ui::Rect& suggested) { scaleChanged(newDpi, suggested); };

    d_open.pathMustExist = true;
    d_open.fileMustExist = true;
    t_help.onTimer = [this](ui::Timer&) { t_helpTimer(); };
}

void Tsettings::FormCreate() {
    // The fifteen buttons, the converter's pictures, and button 1 loaded into the page.
    buttons.create();
    skin.as_title.setFontBold(true);
    skin.ss_title.setFontBold(true);
    information.FormCreate();
}

void Tsettings::fitClientArea() {
    setClientSize(ui::scaleEdge(kDialogClientWidth, dpi()), ui::scaleEdge(kDialogClientHeight, dpi()));
}

void Tsettings::scaleChanged(int newDpi, const ui::Rect& suggested) {
    // Every control placed again and the window sized for the new scale; it stands where the
    // system suggests (on the monitor it now is on), and on the screen.
    setDpi(newDpi);
    fitClientArea();
    setBounds({suggested.left, suggested.top, width(), height()});
    keepOnScreen();
}

void Tsettings::keepOnScreen() {
    // Moved as little as brings the whole window onto the new screen; a window larger than
    // the screen keeps its top-left corner (and so its caption) on it.
    ui::Screen& screen = platform().screen;
    const int x = std::max(0, std::min(left(), screen.width() - width()));
    const int y = std::max(0, std::min(top(), screen.height() - height()));
    setBounds({x, y, width(), height()});
}

void Tsettings::FormShow() {
    // In the panel's own pixels, as the offset is stored: the panel stays on the screen.
    const int minimum = (panel_.panelHeight() / 2 - platform().screen.height() / 2) / std::max(panel_.panelScale(), 1);
    options.u_offset.setRange(minimum, -minimum);
    panel_.stopAutoHide();
    options.loadGeneralSettings();
    // Shown again with the hot-key field focused, as it was left.
    if (focused() == &buttons.e_hk) buttons.hotKeyFieldFocused(true);
}

void Tsettings::showPage(int page) {
    if (page < 0 || page >= tabber.pageCount()) return;
    std::array<ui::Button*, 5> pageButtons = {&b_opt, &b_btn, &b_skn, &b_edt, &b_inf};
    for (ui::Button* button : pageButtons) button->setFontBold(false);
    ui::Button& current = *pageButtons[static_cast<std::size_t>(page)];
    current.setFontBold(true);
    // A disabled button gives up the keyboard focus.
    current.setEnabled(false);
    current.setEnabled(true);
    tabber.setPageIndex(page);
}

void Tsettings::saveAndRebuild() {
    options.saveGeneralSettings();
    panel_.FormShow();
}

void Tsettings::b_saveClick() {
    saveAndRebuild();
    panel_.stopAutoHide();
    b_save.setEnabled(false);
}

void Tsettings::b_okClick() {
    b_ok.setEnabled(false);
    b_ok.setEnabled(true);
    saveAndRebuild();
    b_save.setEnabled(false);
    buttons.hotKeyFieldFocused(false);
    hide();
}

void Tsettings::b_cancelClick() {
    b_cancel.setEnabled(false);
    b_cancel.setEnabled(true);
    panel_.FormShow();
    buttons.hotKeyFieldFocused(false);
    hide();
}

void Tsettings::z_ctrDblClick() { b_save.setEnabled(true); }

void Tsettings::m_helpClick() {
    if (information.w_hlp_get.visible()) {
        helpBlinks_ = 0;
        t_help.setEnabled(true);
        showPage(PageInformation);
        return;
    }
    showHelpTopic(5 + tabber.pageIndex());
}

void Tsettings::t_helpTimer() {
    ++helpBlinks_;
    const bool red = helpBlinks_ % 2 == 1 && helpBlinks_ <= 11;
    information.w_hlp_get.setFontColor(red ? kLinkRed : kLinkBlue);
    if (helpBlinks_ > 11) t_help.setEnabled(false);
}

void Tsettings::showHotKeyStates() { buttons.showHotKeyState(); }

void Tsettings::showHelpTopic(int context) {
    const std::string path = settings::helpPathOf(platform().process);
    if (!platform().files.exists(path)) {
        (void)platform().messages.show(kHelpMissingMessage, "", ui::kMbOk | ui::kMbTopmost, this);
        return;
    }
    const std::string& helpFile = application().helpFile();
    (void)platform().help.showContext(helpFile.empty() ? path : helpFile, context);
}

void Tsettings::showActiveTheme(const themes::ThemeInfo& info) {
    skin.as_name.setCaption(info.name);
    skin.as_version.setCaption("версия " + info.version);
    skin.as_author.setCaption(info.author);
    skin.as_mail.setCaption(info.mail);
    skin.as_web.setCaption(info.web);
}

void Tsettings::showHelpLinks(bool helpFilePresent) {
    information.w_hlp.setVisible(helpFilePresent);
    information.w_hlp_get.setVisible(!helpFilePresent);
}

void Tsettings::reflectSide(bool right) {
    if (!visible()) return;
    // The page reacts as to the user's own choice.
    options.o_right.setChecked(right);
    options.o_left.setChecked(!right);
}

void Tsettings::reflectAutoHide(bool autoHide) {
    if (visible()) options.o_hide.setChecked(autoHide);
}

void Tsettings::openPage(Page page) {
    showPage(page);
    show();
    bringToFront();
}

void Tsettings::editButtonWithFiles(int button, const std::vector<std::string>& paths) {
    if (button < 1 || button > settings::kButtonCount) return;
    openPage(PageButtons);
    // Another button is chosen as the user would choose it: pending edits are offered for
    // saving first.
    if (buttons.shownButton() != button) buttons.o_button.setItemIndex(button - 1);
    for (const std::string& path : paths) buttons.dragndropDropFile(path);
}

void Tsettings::prepareOpenDialog(int use) {
    if (use < 0 || use >= static_cast<int>(kOpenDialogUses.size())) return;
    d_open.title = kOpenDialogUses[static_cast<std::size_t>(use)].title;
    d_open.filter = kOpenDialogUses[static_cast<std::size_t>(use)].filter;
}

void Tsettings::tabberPageChanged() {
    invalidate({0, 0, clientWidth(), clientHeight()});
    // Every change of page rebuilds the converted picture and clears the button page's mark.
    buttons.i_cvtClick();
    buttons.b_subsave.setEnabled(false);
}

void Tsettings::w_sknClick() { openAddress(std::string(settings::kHomePage) + "/skins"); }

std::string Tsettings::programFolder() const { return settings::programFolderOf(platform().process); }

std::string Tsettings::settingsPath() const { return settings::settingsPathOf(platform().process); }

void Tsettings::showWriteFailure() {
    (void)platform().messages.show(kWriteFailureMessage, "", ui::kMbOk | ui::kMbTopmost, this);
}

void Tsettings::openAddress(const std::string& address) { platform().shell.execute("open", address, "", ""); }

}  // namespace dialog
