// The platform's common dialogs, as a port: the open-file and save-file dialogs and the
// colour dialog. The
// Win32 backend shows the real ones; the headless backend answers what a test scripted and
// records what it was asked. Reached through Backend::commonDialogs().
#pragma once

#include <optional>
#include <string>

#include "ui/geometry.h"

namespace ui {

class Form;

struct OpenFileRequest {
    Form* owner = nullptr;
    std::string title;
    // Description and pattern pairs separated by "|", as "Все файлы|*.*|Программы|*.exe".
    std::string filter;
    std::string fileName;  // the name the dialog starts with (the last one chosen)
    std::string initialDir;
    bool pathMustExist = true;
    bool fileMustExist = true;
};

struct SaveFileRequest {
    Form* owner = nullptr;
    std::string title;
    std::string filter;      // as for the open-file dialog
    std::string defaultExt;  // appended, after a dot, to a name typed without one
    std::string fileName;    // the name proposed
    std::string initialDir;
    bool overwritePrompt = true;  // ask before an existing file is replaced
    bool pathMustExist = true;    // the folder must exist
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // The file the user chose (full path), or nothing when the dialog was cancelled.
    [[nodiscard]] virtual std::optional<std::string> openFile(const OpenFileRequest& request) = 0;
    // The path to save to that the user chose (full path), or nothing when cancelled. The
    // question before replacing an existing file belongs to the dialog: a No keeps it open.
    [[nodiscard]] virtual std::optional<std::string> saveFile(const SaveFileRequest& request) = 0;
    // The colour chosen (0x00BBGGRR), or nothing when cancelled. `initial` is already an RGB
    // value; `fullOpen` shows the custom colours part at once.
    [[nodiscard]] virtual std::optional<Color> chooseColor(Form* owner, Color initial, bool fullOpen) = 0;
};

}  // namespace ui
