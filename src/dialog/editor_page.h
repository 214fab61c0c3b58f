// The theme editor page ("РЕДАКТОР", notebook page "tab_edt"): themes put together from
// bitmaps and saved as theme files. Its controls are placed on `page`.
#pragma once

#include "ui/widgets.h"

namespace dialog {

class Tsettings;

class EditorPage {
public:
    EditorPage(Tsettings& dialog, ui::NotebookPage& page) : dialog_(dialog), page_(page) {}
    [[nodiscard]] ui::NotebookPage& page() const { return page_; }

private:
    [[maybe_unused]] Tsettings& dialog_;
    ui::NotebookPage& page_;
};

}  // namespace dialog
