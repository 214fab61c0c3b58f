// The platform's open-file and colour dialogs (GetOpenFileNameW, ChooseColorW), owned by the
// asking form's window.
#pragma once

#include "ui/dialogs_port.h"

namespace ui::win32 {

class Win32CommonDialogs final : public CommonDialogs {
public:
    std::optional<std::string> openFile(const OpenFileRequest& request) override;
    std::optional<std::string> saveFile(const SaveFileRequest& request) override;
    std::optional<Color> chooseColor(Form* owner, Color initial, bool fullOpen) override;

private:
    unsigned long customColors_[16] = {};  // kept between runs, as the dialog's own memory
};

}  // namespace ui::win32
