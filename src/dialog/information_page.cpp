// The information page's controls (see information_page.h).
#include "dialog/information_page.h"

#include "dialog/settingz.h"

namespace dialog {

InformationPage::InformationPage(Tsettings& dialog, ui::NotebookPage& page)
    : w_hlp(dialog.create<ui::TextLabel>("w_hlp")),
      w_hlp_get(dialog.create<ui::TextLabel>("w_hlp_get")),
      dialog_(dialog),
      page_(page) {}

void InformationPage::build() {
    for (ui::TextLabel* link : {&w_hlp, &w_hlp_get}) {
        link->setFontColor(kLinkBlue);
        link->setAlignment(ui::TextAlign::Center);
    }
    w_hlp.setCaption("СПРАВКА");
    w_hlp.place(&page_, {152, 210, 200, 15});
    w_hlp_get.setCaption("СКАЧАТЬ  СПРАВКУ");
    w_hlp_get.place(&page_, {152, 210, 200, 15});
    w_hlp_get.setVisible(false);
}

}  // namespace dialog
