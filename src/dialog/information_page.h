// The information page ("ИНФОРМАЦИЯ", notebook page "tab_inf"): the title, the version, the
// author and the links to the maker's mail, sites, themes, updates and help. A link's text
// turns navy while a mouse button is held on it and blue again when it is let go; a left
// click opens it in between. Two Ctrl-clicks on the title (in one run of the program) play
// `t_egg`'s animation, which spells the title in Russian and renames the dialog.
//
// The two help links share one row: the panel's assembly shows `w_hlp` when the help file
// exists and `w_hlp_get` (the download link, blinked by F1) when it does not.
#pragma once

#include <array>
#include <span>
#include <string>

#include "dialog/page_layout.h"
#include "ui/text_label.h"
#include "ui/timer.h"
#include "ui/widgets.h"

namespace dialog {

class Tsettings;

// The link colours: blue at rest, navy while pressed, red in the download link's blink.
inline constexpr ui::Color kLinkBlue = ui::rgbColor(0, 0, 255);
inline constexpr ui::Color kLinkNavy = ui::rgbColor(0, 0, 128);
inline constexpr ui::Color kLinkRed = ui::rgbColor(255, 0, 0);

// The title's last state, and the caption the dialog takes when the animation ends.
inline constexpr const char* kRussianTitle = "Qim Панель";
inline constexpr const char* kRussianDialogCaption = "Qim Панель »»» Настройки…";

class InformationPage {
public:
    explicit InformationPage(Tsettings& dialog);
    // Lays the labels out on `page` and binds their handlers.
    void build(ui::NotebookPage& page);
    // The page's labels as they are laid out (see page_layout.h).
    [[nodiscard]] static std::span<const LayoutRow<InformationPage>> layout();
    // The dialog creation's steps for this page: the version, the author block.
    void FormCreate();
    [[nodiscard]] ui::NotebookPage& page() const { return *page_; }

    ui::TextLabel& t_title;
    ui::TextLabel& t_version;
    ui::TextLabel& t_autor;
    ui::TextLabel& t_qim;
    ui::TextLabel& t_mirok;
    ui::TextLabel& w_mail;
    ui::TextLabel& w_web_a;
    ui::TextLabel& w_web_z;
    ui::TextLabel& w_skn;
    ui::TextLabel& w_upd;
    ui::TextLabel& w_hlp_get;
    ui::TextLabel& w_hlp;
    ui::Timer t_egg;

    // The seven links, top to bottom.
    [[nodiscard]] std::array<ui::TextLabel*, 7> links() const {
        return {&w_mail, &w_web_a, &w_web_z, &w_skn, &w_upd, &w_hlp_get, &w_hlp};
    }

    void w_mailClick();
    void w_web_aClick();
    void w_web_zClick();
    void w_updClick();
    void w_hlp_getClick();
    void w_hlpClick();
    void t_titleMouseUp(ui::ShiftState shift);
    void t_eggTimer();

    // The address the e-mail link opens: "mailto:", the maker's address and the subject.
    [[nodiscard]] static std::string mailAddress();

private:
    Tsettings& dialog_;
    ui::NotebookPage* page_ = nullptr;
    int titleClicks_ = 0;  // Ctrl-clicks on the title in this run; never reset
    int eggStep_ = 0;      // t_egg's steps since the animation started
};

}  // namespace dialog
