// The information page ("ИНФОРМАЦИЯ", notebook page "tab_inf"): version, author and links.
// The two help links are here: the panel's assembly shows `w_hlp` when the help file exists
// and `w_hlp_get` (the download link, blinked by F1) when it does not.
#pragma once

#include "ui/text_label.h"
#include "ui/widgets.h"

namespace dialog {

class Tsettings;

// The link colour, and the colour the download link blinks in.
inline constexpr ui::Color kLinkBlue = ui::rgbColor(0, 0, 255);
inline constexpr ui::Color kLinkRed = ui::rgbColor(255, 0, 0);

class InformationPage {
public:
    InformationPage(Tsettings& dialog, ui::NotebookPage& page);
    void build();
    [[nodiscard]] ui::NotebookPage& page() const { return page_; }

    ui::TextLabel& w_hlp;
    ui::TextLabel& w_hlp_get;

private:
    [[maybe_unused]] Tsettings& dialog_;
    ui::NotebookPage& page_;
};

}  // namespace dialog
