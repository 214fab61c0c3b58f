// The button page ("КНОПКИ", notebook page "tab_btn"): each button's action, icon and hot
// key. Its controls are placed on `page`.
#pragma once

#include "ui/widgets.h"

namespace dialog {

class Tsettings;

class ButtonsPage {
public:
    ButtonsPage(Tsettings& dialog, ui::NotebookPage& page) : dialog_(dialog), page_(page) {}
    [[nodiscard]] ui::NotebookPage& page() const { return page_; }

private:
    [[maybe_unused]] Tsettings& dialog_;
    ui::NotebookPage& page_;
};

}  // namespace dialog
