// The information page's controls and handlers (see information_page.h).
#include "dialog/information_page.h"

#include "base/version.h"
#include "dialog/settingz.h"
#include "settings/keys.h"
#include "settings/program_folder.h"

namespace dialog {

namespace {

// Builds a label font from the values the page varies. Fields of ui::Font that are not set here
// keep their defaults.
ui::Font fontOf(const char* face, int height, bool bold, bool underline = false) {
    ui::Font font;
    font.face = face;
    font.height = height;
    font.bold = bold;
    font.underline = underline;
    return font;
}

}  // namespace

// Each label is created by the dialog and held here only by reference, so the page must not be
// used after those controls are gone; the timer t_egg is the page's own member. dialog_ is
// declared last in the class and so is initialised last, which is why the initialisers above it
// use the parameter dialog.
InformationPage::InformationPage(Tsettings& dialog)
    : t_title(dialog.create<ui::TextLabel>("t_title")),
      t_version(dialog.create<ui::TextLabel>("t_version")),
      t_autor(dialog.create<ui::TextLabel>("t_autor")),
      t_qim(dialog.create<ui::TextLabel>("t_qim")),
      t_mirok(dialog.create<ui::TextLabel>("t_mirok")),
      w_mail(dialog.create<ui::TextLabel>("w_mail")),
      w_web_a(dialog.create<ui::TextLabel>("w_web_a")),
      w_web_z(dialog.create<ui::TextLabel>("w_web_z")),
      w_skn(dialog.create<ui::TextLabel>("w_skn")),
      w_upd(dialog.create<ui::TextLabel>("w_upd")),
      w_hlp_get(dialog.create<ui::TextLabel>("w_hlp_get")),
      w_hlp(dialog.create<ui::TextLabel>("w_hlp")),
      t_egg(dialog.application().platform().backend, "t_egg", 50, false),
      dialog_(dialog) {}

namespace {

// The page's labels, top to bottom; the two help links share the last row.
// clang-format off
constexpr LayoutRow<InformationPage> kLayout[] = {
    {QIM_CONTROL(t_title), ControlKind::Label, "", {2, 2, 500, 46}, 0, "Qim Panel", nullptr, ui::TextAlign::Center},
    {QIM_CONTROL(t_version), ControlKind::Label, "", {2, 48, 500, 13}, 0, "ВЕРСИЯ 0.0", nullptr, ui::TextAlign::Center},
    {QIM_CONTROL(t_autor), ControlKind::Label, "", {2, 66, 500, 13}, 0, "АВТОР", nullptr, ui::TextAlign::Center},
    {QIM_CONTROL(t_qim), ControlKind::Label, "", {2, 80, 500, 16}, 0, "", nullptr, ui::TextAlign::Center},
    {QIM_CONTROL(t_mirok), ControlKind::Label, "", {2, 96, 500, 16}, 0, "", nullptr, ui::TextAlign::Center},
    {QIM_CONTROL(w_mail), ControlKind::Label, "", {2, 118, 500, 16}, 0, settings::kMakerMail, nullptr,
     ui::TextAlign::Center},
    {QIM_CONTROL(w_web_a), ControlKind::Label, "", {2, 134, 500, 16}, 0, settings::kHomePage, nullptr,
     ui::TextAlign::Center},
    {QIM_CONTROL(w_web_z), ControlKind::Label, "", {2, 150, 500, 16}, 0, settings::kMirrorSite, nullptr,
     ui::TextAlign::Center},
    {QIM_CONTROL(w_skn), ControlKind::Label, "", {2, 172, 500, 16}, 0, "[ темы интерфейса ]", nullptr,
     ui::TextAlign::Center},
    {QIM_CONTROL(w_upd), ControlKind::Label, "", {2, 188, 500, 16}, 0, "[новости об обновлениях]", nullptr,
     ui::TextAlign::Center},
    {QIM_CONTROL(w_hlp_get), ControlKind::Label, "", {2, 210, 500, 16}, 0, "[справка -> скачать]", "w_hlp",
     ui::TextAlign::Center},
    {QIM_CONTROL(w_hlp), ControlKind::Label, "", {2, 210, 500, 16}, 0, "[ справка ]", "w_hlp_get",
     ui::TextAlign::Center},
};
// clang-format on

}  // namespace

std::span<const LayoutRow<InformationPage>> InformationPage::layout() { return kLayout; }

// The handlers bound here capture this, so the page object must stay at its address for as long as
// the labels and the timer can fire.
void InformationPage::build(ui::NotebookPage& page) {
    // page() dereferences this pointer without a check, so it may be called only after build.
    page_ = &page;
    const ui::Font addressFont = fontOf("MS Sans Serif", -11, true, true);
    const ui::Font commandFont = fontOf("MS Sans Serif", -11, true);
    t_title.setFont(fontOf("Arial Black", -32, true));
    t_version.setFont(fontOf("Small Fonts", -9, true));
    for (ui::TextLabel* name : {&t_qim, &t_mirok}) name->setFont(fontOf("Arial", -11, true));
    for (ui::TextLabel* address : {&w_mail, &w_web_a, &w_web_z}) address->setFont(addressFont);
    for (ui::TextLabel* command : {&w_skn, &w_upd, &w_hlp_get, &w_hlp}) command->setFont(commandFont);
    placeLayout(*this, &page, layout());
    // Both help links occupy the same rectangle, {2, 210, 500, 16}, so only one may be visible at
    // a time. The page starts with w_hlp.
    w_hlp_get.setVisible(false);

    // The press and release handlers capture nothing and recolour the sender, so the same pair
    // serves all seven links.
    for (ui::TextLabel* link : links()) {
        link->setFontColor(kLinkBlue);
        link->setCursor(ui::Cursor::Hand);
        // The button argument is ignored, so a right or middle press turns the link navy as well,
        // although only onClick opens it.
        link->onMouseDown = [](ui::Control& sender, ui::MouseButton, ui::ShiftState, int, int) {
            static_cast<ui::TextLabel&>(sender).setFontColor(kLinkNavy);
        };
        link->onMouseUp = [](ui::Control& sender, ui::MouseButton, ui::ShiftState, int, int) {
            static_cast<ui::TextLabel&>(sender).setFontColor(kLinkBlue);
        };
    }
    w_mail.onClick = [this](ui::Control&) { w_mailClick(); };
    w_web_a.onClick = [this](ui::Control&) { w_web_aClick(); };
    w_web_z.onClick = [this](ui::Control&) { w_web_zClick(); };
    w_skn.onClick = [this](ui::Control&) { dialog_.w_sknClick(); };
    w_upd.onClick = [this](ui::Control&) { w_updClick(); };
    w_hlp_get.onClick = [this](ui::Control&) { w_hlp_getClick(); };
    w_hlp.onClick = [this](ui::Control&) { w_hlpClick(); };
    // The title listens to the mouse release instead of onClick, because only the mouse events
    // carry the shift state that t_titleMouseUp needs.
    t_title.onMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState shift, int, int) {
        t_titleMouseUp(shift);
    };
    t_egg.onTimer = [this](ui::Timer&) { t_eggTimer(); };
}

void InformationPage::FormCreate() {
    t_version.setCaption("ВЕРСИЯ " + std::string(base::AppVersion));
    t_autor.setCaption("ABTOP");
    t_qim.setCaption(settings::kAuthorName);
    t_mirok.setCaption("( Mirok )");
}

// The result has the form mailto:ADDRESS?subject="SUBJECT", with the quotes as part of the text.
// The leading std::string is what makes the chain of + work, since two C strings cannot be added.
std::string InformationPage::mailAddress() {
    return std::string("mailto:") + settings::kMakerMail + "?subject=\"" + settings::kMailSubject + "\"";
}

void InformationPage::w_mailClick() { dialog_.openAddress(mailAddress()); }

void InformationPage::w_web_aClick() { dialog_.openAddress(settings::kHomePage); }

void InformationPage::w_web_zClick() { dialog_.openAddress(settings::kMirrorSite); }

void InformationPage::w_updClick() { dialog_.openAddress(std::string(settings::kHomePage) + "/update"); }

void InformationPage::w_hlp_getClick() { dialog_.openAddress(settings::helpDownloadAddress()); }

void InformationPage::w_hlpClick() { dialog_.showHelpTopic(9999); }

// A release without Ctrl neither counts nor resets the count, so the two Ctrl-clicks need not be
// consecutive. The test is for exactly 2, so a third Ctrl-click does not restart the animation.
void InformationPage::t_titleMouseUp(ui::ShiftState shift) {
    if (!shift.ctrl) return;
    ++titleClicks_;
    if (titleClicks_ == 2) {
        // The timer handler increments before it looks at the step, so starting from 0 makes the
        // first tick step 1.
        eggStep_ = 0;
        t_egg.setEnabled(true);
    }
}

void InformationPage::t_eggTimer() {
    ++eggStep_;
    // Five steps take a letter off "Qim Panel" down to "Qim ", four rest, six add one letter
    // each of "Панель", four rest; the dialog is renamed at the twentieth.
    static constexpr const char* kShrinking[] = {"Qim Pane", "Qim Pan", "Qim Pa", "Qim P", "Qim "};
    static constexpr const char* kGrowing[] = {"П", "а", "н", "е", "л", "ь"};
    if (eggStep_ >= 1 && eggStep_ <= 5) {
        // Step 1 takes entry 0 and step 5 takes entry 4, "Qim ", whose trailing space separates
        // the Russian word that follows.
        t_title.setCaption(kShrinking[eggStep_ - 1]);
    } else if (eggStep_ >= 10 && eggStep_ <= 15) {
        // The letter is appended to whatever the label shows, so this relies on step 5 having left
        // "Qim ". Step 10 adds the first letter and step 15 the sixth, which gives kRussianTitle.
        // The letters are strings because a Cyrillic letter takes two bytes in UTF-8.
        t_title.setCaption(t_title.caption() + kGrowing[eggStep_ - 10]);
    }
    // Stopping the timer here ends the animation; no branch above changes the title after step 15.
    if (eggStep_ >= 20) {
        t_egg.setEnabled(false);
        dialog_.setCaption(kRussianDialogCaption);
    }
}

}  // namespace dialog
