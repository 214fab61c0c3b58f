// The panel form's make-up: every control in its place and z-order, the timers with their
// intervals and the context menu with its captions. The panel is made of graphic controls only, so its picture is
// rendered by the toolkit and its mouse events are routed to the topmost control under the
// pointer: the sensor `s_feel`, when visible, over everything.
#include "panel/mainframe.h"

#include <string>

#include "gfx/compose.h"
#include "settings/program_folder.h"
#include "ui/platform.h"

namespace panel {

namespace {

ui::FormStyle panelStyle() {
    ui::FormStyle style;
    style.borderless = true;
    style.topmost = true;
    style.toolWindow = true;
    style.scalesItself = true;
    return style;
}

ui::Image& makeImage(ui::Form& form, const std::string& name, const ui::Rect& bounds, bool stretch,
                     bool visible = true) {
    auto& image = form.create<ui::Image>(name);
    image.setBounds(bounds);
    image.setStretch(stretch);
    image.setVisible(visible);
    return image;
}

// The hidden templates the looks are copied from; they never show, so they have no place.
ui::Image& makeTemplate(ui::Form& form, const std::string& name) {
    return makeImage(form, name, {0, 0, 0, 0}, true, false);
}

// b_1 .. b_15, the button backgrounds, stretched; Tag = N.
std::array<ui::Image*, settings::kButtonCount> makeButtons(ui::Form& form) {
    std::array<ui::Image*, settings::kButtonCount> images{};
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        images[static_cast<std::size_t>(n - 1)] = &makeImage(
            form, "b_" + std::to_string(n), {0, kButtonTop + kButtonPitch * (n - 1), kPanelWidth, kButtonHeight}, true);
        images[static_cast<std::size_t>(n - 1)]->setTag(n);
    }
    return images;
}

// i_1 .. i_15, the icons over the backgrounds, at their natural size; Tag = N.
std::array<ui::Image*, settings::kButtonCount> makeIcons(ui::Form& form) {
    std::array<ui::Image*, settings::kButtonCount> images{};
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        images[static_cast<std::size_t>(n - 1)] =
            &makeImage(form, "i_" + std::to_string(n),
                       {gfx::kIconLeftOnButton, kButtonTop + gfx::kIconTopOnButton + kButtonPitch * (n - 1),
                        gfx::kIconSize, gfx::kIconSize},
                       false);
        images[static_cast<std::size_t>(n - 1)]->setTag(n);
    }
    return images;
}

}  // namespace

Tqimpa::Tqimpa(ui::Application& app)
    : ui::Form(app, "qimpa", panelStyle()),
      i_face(makeImage(*this, "i_face", {0, 0, kPanelWidth, kPanelHeight}, true)),
      b_(makeButtons(*this)),
      i_(makeIcons(*this)),
      i_hide(makeImage(*this, "i_hide", {7, 328, 10, 10}, true)),
      i_of(makeTemplate(*this, "i_of")),
      i_on(makeTemplate(*this, "i_on")),
      i_dn(makeTemplate(*this, "i_dn")),
      j_of(makeTemplate(*this, "j_of")),
      j_on(makeTemplate(*this, "j_on")),
      j_dn(makeTemplate(*this, "j_dn")),
      i_buf(makeImage(*this, "i_buf", {0, 0, 0, 0}, false, false)),
      s_feel(create<ui::Label>("s_feel")),
      e_hint(create<ui::Edit>("e_hint")),
      hkmng(app.platform().hotKeys),
      t_offset(app.platform().backend, "t_offset", 100, true),
      t_out(app.platform().backend, "t_out", 250, false),
      t_tensec(app.platform().backend, "t_tensec", 10000, false),
      t_reboot(app.platform().backend, "t_reboot", 1000, false),
      t_useless(app.platform().backend, "t_useless", 1000, false),
      t_checker(app.platform().backend, "t_checker", 250, false),
      t_slide_in(app.platform().backend, "t_slide_in", 10, false),
      t_slide_out(app.platform().backend, "t_slide_out", 10, false),
      t_reactor(app.platform().backend, "t_reactor", 500, false),
      t_answers(app.platform().backend, "t_answers", kAnswersSettleMs, false),
      m_popup(app.platform().backend, "m_popup"),
      m_settings(m_popup.root().add("m_settings", "Настройки")),
      m_separator_1(m_popup.root().add("m_separator_1", "-")),
      m_panel(m_popup.root().add("m_panel", "Панель")),
      m_r(m_panel.add("m_r", "R   справа")),
      m_l(m_panel.add("m_l", "L   слева")),
      m_separator_0(m_panel.add("m_separator_0", "-")),
      m_nohide(m_panel.add("m_nohide", "Не скрывать")),
      m_hkstates(m_popup.root().add("m_hkstates", "Горячие клавиши…")),
      m_hide(m_popup.root().add("m_hide", "Скрыть")),
      m_show(m_popup.root().add("m_show", "Показать")),
      m_separator_2(m_popup.root().add("m_separator_2", "-")),
      m_hk(m_popup.root().add("m_hk", "Hot Key")),
      m_info(m_popup.root().add("m_info", "Информация")),
      m_help_get(m_popup.root().add("m_help_get", "Помощь…")),
      m_help(m_popup.root().add("m_help", "Помощь")),
      m_separator_3(m_popup.root().add("m_separator_3", "-")),
      m_reboot(m_popup.root().add("m_reboot", "Перезапуск")),
      m_quit(m_popup.root().add("m_quit", "Выход")) {
    setCaption(kPanelCaption);
    popupMenu = &m_popup;

    s_feel.setBounds({0, 0, kPanelWidth, kPanelHeight});
    s_feel.setTransparent(true);
    s_feel.setVisible(false);
    // The carrier of the text the macro CopyHint puts on the clipboard; it never shows, so
    // it gets no native window.
    e_hint.setVisible(false);

    m_settings.setDefault(true);
    m_r.setRadioItem(true);
    m_l.setRadioItem(true);
    m_r.setGroupIndex(1);
    m_l.setGroupIndex(1);
    m_l.setChecked(true);
    m_hk.setVisible(false);

    bindHandlers();
    FormCreate();
}

Tqimpa::~Tqimpa() = default;

std::string Tqimpa::programFolder() const { return settings::programFolderOf(platform().process); }

std::string Tqimpa::settingsPath() const { return settings::settingsPathOf(platform().process); }

void Tqimpa::assemblePanel(dialog::PreviewPlacement mode, bool right, int offset) {
    assemblePanel(mode == dialog::PreviewPlacement::VerticalOnly ? AssemblyMode::VerticalOnly : AssemblyMode::Full,
                  right ? 1 : 0, offset);
}

dialog::ButtonHotKeyReport Tqimpa::buttonHotKey(int button) {
    if (button < 1 || static_cast<std::size_t>(button) > buttonHotKeys_.size()) return {};
    const launch::ButtonHotKey& key = buttonHotKeys_[static_cast<std::size_t>(button - 1)];
    dialog::ButtonHotKeyReport report;
    report.code = static_cast<int>(key.code);
    report.runs = key.runs;
    switch (key.state) {
    case launch::HotKeyState::NotSet: report.state = dialog::HotKeyState::NotSet; break;
    case launch::HotKeyState::Held: report.state = dialog::HotKeyState::Held; break;
    case launch::HotKeyState::Refused: report.state = dialog::HotKeyState::Refused; break;
    }
    return report;
}

void Tqimpa::stopAutoHide() {
    t_checker.setEnabled(false);
    t_useless.setEnabled(false);
}

}  // namespace panel
