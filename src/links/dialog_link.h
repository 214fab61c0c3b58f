// What the panel asks of the settings dialog, the mirror of `PanelLink`: show the active
// theme's identification and the help link that fits, reflect a side or an auto-hide change
// the panel's menu made while the dialog is visible, open the dialog on a page, and show a
// help topic. The dialog form implements it; the panel knows the dialog by this link alone,
// so a page's change builds nothing of the panel, and the panel's tests may record it.
#pragma once

#include <string>
#include <vector>

#include "themes/theme_types.h"

namespace dialog {

// The pages, by their index in the notebook.
enum Page : int { PageOptions = 0, PageButtons = 1, PageInterface = 2, PageEditor = 3, PageInformation = 4 };

class DialogLink {
public:
    virtual ~DialogLink() = default;
    // The interface page's labels of the active theme (the version without "версия ").
    virtual void showActiveTheme(const themes::ThemeInfo& info) = 0;
    // The information page's help link when the help file is there, else its download link.
    virtual void showHelpLinks(bool helpFilePresent) = 0;
    // The options page's side (true: right edge), as if the user chose it; only while the
    // dialog is visible.
    virtual void reflectSide(bool right) = 0;
    // The options page's "hide" box; only while the dialog is visible.
    virtual void reflectAutoHide(bool autoHide) = 0;
    // Whether the dialog is open: while it is, the panel never hides by itself, whatever the
    // dialog previews or the panel's own commands rebuild.
    [[nodiscard]] virtual bool holdsPanelOut() const = 0;
    // Shows the dialog, modeless, on `page` and in front.
    virtual void openPage(Page page) = 0;
    // The help file's topic `context`; the dialog reports a missing help file itself.
    virtual void showHelpTopic(int context) = 0;
    // The panel registered its hot keys anew: the button page shows what became of them.
    virtual void showHotKeyStates() = 0;
    // Files dropped on panel button `button` (1 to 15) that it does not start: shows the
    // dialog on the button page with that button chosen and fills its fields from each file
    // in turn, as the page's drop box does; nothing is stored until the user saves.
    virtual void editButtonWithFiles(int button, const std::vector<std::string>& paths) = 0;
};

}  // namespace dialog
