// The common dialog components (see common_dialogs.h).
#include "ui/common_dialogs.h"

#include "ui/form.h"

namespace ui {

// Each dialog copies its fields into a call on the owner form's backend and waits for an optional
// answer. No dialog backend and a cancel both return false and leave the fields as they were.
bool OpenDialog::execute() {
    CommonDialogs* dialogs = owner_.platform().backend.commonDialogs();
    if (dialogs == nullptr) return false;
    OpenFileRequest request;
    request.owner = &owner_;
    request.title = title;
    request.filter = filter;
    request.fileName = fileName;
    request.initialDir = initialDir;
    request.pathMustExist = pathMustExist;
    request.fileMustExist = fileMustExist;
    const auto chosen = dialogs->openFile(request);
    if (!chosen) return false;
    fileName = *chosen;
    return true;
}

bool SaveDialog::execute() {
    CommonDialogs* dialogs = owner_.platform().backend.commonDialogs();
    if (dialogs == nullptr) return false;
    SaveFileRequest request;
    request.owner = &owner_;
    request.title = title;
    request.filter = filter;
    request.defaultExt = defaultExt;
    request.fileName = fileName;
    request.initialDir = initialDir;
    request.overwritePrompt = overwritePrompt;
    request.pathMustExist = pathMustExist;
    const auto chosen = dialogs->saveFile(request);
    if (!chosen) return false;
    // The chosen path replaces the old one, so the next run passes it in the request as the
    // starting file name.
    fileName = *chosen;
    return true;
}

bool ColorDialog::execute() {
    Backend& backend = owner_.platform().backend;
    CommonDialogs* dialogs = backend.commonDialogs();
    if (dialogs == nullptr) return false;
    // The colour is resolved for the call only; `color` itself keeps a system colour if the user
    // cancels.
    const auto chosen = dialogs->chooseColor(&owner_, backend.systemColor(color), fullOpen);
    if (!chosen) return false;
    // After OK a system colour held here is replaced by the value the dialog returned.
    color = *chosen;
    return true;
}

}  // namespace ui
