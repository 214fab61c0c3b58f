// The settings dialog made later than the panel (see deferred_dialog.h).
#include "dialog/deferred_dialog.h"

namespace dialog {

// Callers get the dialog with the kept state already applied. If `make_` throws, `dialog_` stays
// null and the kept values stay too, so the next call tries again. The result of `make_` is used
// at once, so the factory must not return null.
DialogLink& DeferredDialog::dialog() {
    if (dialog_ == nullptr) {
        dialog_ = make_();
        if (theme_) dialog_->showActiveTheme(*theme_);
        if (helpFilePresent_) dialog_->showHelpLinks(*helpFilePresent_);
        theme_.reset();
        helpFilePresent_.reset();
    }
    return *dialog_;
}

// The last theme wins: two changes before the dialog exists leave the second one in `theme_`, and
// `dialog()` passes that one on.
void DeferredDialog::showActiveTheme(const themes::ThemeInfo& info) {
    if (dialog_ != nullptr) {
        dialog_->showActiveTheme(info);
    } else {
        theme_ = info;
    }
}

void DeferredDialog::showHelpLinks(bool helpFilePresent) {
    if (dialog_ != nullptr) {
        dialog_->showHelpLinks(helpFilePresent);
    } else {
        helpFilePresent_ = helpFilePresent;
    }
}

void DeferredDialog::reflectSide(bool right) {
    if (dialog_ != nullptr) dialog_->reflectSide(right);
}

void DeferredDialog::reflectAutoHide(bool autoHide) {
    if (dialog_ != nullptr) dialog_->reflectAutoHide(autoHide);
}

// Answers no while there is no dialog, without making one just to ask it.
bool DeferredDialog::holdsPanelOut() const { return dialog_ != nullptr && dialog_->holdsPanelOut(); }

void DeferredDialog::openPage(Page page) { dialog().openPage(page); }

void DeferredDialog::showHelpTopic(int context) { dialog().showHelpTopic(context); }

void DeferredDialog::editButtonWithFiles(int button, const std::vector<std::string>& paths) {
    dialog().editButtonWithFiles(button, paths);
}

void DeferredDialog::showHotKeyStates() {
    if (dialog_ != nullptr) dialog_->showHotKeyStates();
}

}  // namespace dialog
