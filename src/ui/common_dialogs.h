// The form library's common dialog components: open-file and save-file dialogs that keep
// their title, filter, options and last file between runs, and a colour dialog that keeps its
// colour.
// Both run through the backend's CommonDialogs; on a backend without one they report a
// cancel.
#pragma once

#include <string>

#include "ui/dialogs_port.h"

namespace ui {

class Form;

class OpenDialog {
public:
    explicit OpenDialog(Form& owner) : owner_(owner) {}
    std::string title;
    std::string filter;
    std::string fileName;
    std::string initialDir;
    bool pathMustExist = true;
    bool fileMustExist = true;
    // Shows the dialog; on OK stores the chosen path in fileName and returns true.
    bool execute();

private:
    Form& owner_;
};

class SaveDialog {
public:
    explicit SaveDialog(Form& owner) : owner_(owner) {}
    std::string title;
    std::string filter;
    std::string defaultExt;
    std::string fileName;
    std::string initialDir;
    bool overwritePrompt = true;
    bool pathMustExist = true;
    // Shows the dialog; on OK stores the chosen path in fileName and returns true.
    bool execute();

private:
    Form& owner_;
};

class ColorDialog {
public:
    explicit ColorDialog(Form& owner) : owner_(owner) {}
    Color color = 0;  // may be a system colour: it is resolved to its RGB value for the dialog
    bool fullOpen = false;
    // Shows the dialog; on OK stores the chosen colour and returns true.
    bool execute();

private:
    Form& owner_;
};

}  // namespace ui
