// The common dialogs on Win32 (see dialogs_win32.h).
#include "ui/win32/dialogs_win32.h"

#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "ui/form.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// Turns portable dialog requests into calls of the system's modal open, save and colour dialogs,
// and their answers back into UTF-8 paths or colours. For files, a FileDialogSetup on the stack
// holds the converted texts and the structure pointing at them; the dialog writes the chosen path
// into its buffer, and chosen() reads it afterwards. Colours need no such holder, but the custom
// colour table lives in the dialogs object and is shared by its calls. A form that is null or has
// another kind of peer gives a dialog without an owner.
HWND ownerWindow(Form* form) {
    if (form == nullptr) return nullptr;
    auto* peer = dynamic_cast<Win32FormPeer*>(&form->peer());
    return peer != nullptr ? peer->hwnd() : nullptr;
}

// "Description|pattern|..." becomes the NUL-separated list the dialogs read, ending in two NULs.
std::wstring filterList(const std::string& filter) {
    std::wstring list = wide(filter);
    for (wchar_t& c : list) {
        if (c == L'|') c = L'\0';
    }
    // "Text|*.txt" ends as Text, NUL, *.txt, NUL, NUL: the first NUL closes the last pattern, the
    // second the list.
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

// What the open and save dialogs share: the owner, the filter, the title, the folder and a
// name buffer (starting with the proposed name) that outlive the structure pointing at them.
class FileDialogSetup {
public:
    FileDialogSetup(Form* owner, const std::string& title, const std::string& filter, const std::string& fileName,
                    const std::string& initialDir, DWORD flags)
        : filter_(filterList(filter)), file_(32768, L'\0'), title_(wide(title)), folder_(wide(initialDir)) {
        const std::wstring start = wide(fileName);
        // At most 32767 of the 32768 characters are copied, so a longer name is cut and the last
        // NUL stays.
        start.copy(file_.data(), std::min(start.size(), file_.size() - 1));
        ofn_.lStructSize = sizeof(ofn_);
        ofn_.hwndOwner = ownerWindow(owner);
        ofn_.lpstrFilter = filter_.c_str();
        // Counted from 1: the first description and pattern pair is preselected.
        ofn_.nFilterIndex = 1;
        ofn_.lpstrFile = file_.data();
        ofn_.nMaxFile = static_cast<DWORD>(file_.size());
        ofn_.lpstrInitialDir = folder_.empty() ? nullptr : folder_.c_str();
        ofn_.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
        ofn_.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | flags;
    }
    // ofn_ points into this object's own strings and buffer, so a copy would point into the
    // original.
    FileDialogSetup(const FileDialogSetup&) = delete;
    FileDialogSetup& operator=(const FileDialogSetup&) = delete;

    OPENFILENAMEW* get() { return &ofn_; }
    void setDefaultExtension(const std::string& extension) {
        extension_ = wide(extension);
        // The structure keeps only the pointer, hence the member; an empty extension becomes null,
        // and nothing is appended to a typed name.
        ofn_.lpstrDefExt = extension_.empty() ? nullptr : extension_.c_str();
    }
    [[nodiscard]] std::string chosen() const { return narrow(file_.data()); }

private:
    std::wstring filter_;
    std::vector<wchar_t> file_;
    std::wstring title_;
    std::wstring folder_;
    std::wstring extension_;
    OPENFILENAMEW ofn_{};
};

DWORD flagIf(bool condition, DWORD flag) { return condition ? flag : 0; }

}  // namespace

std::optional<std::string> Win32CommonDialogs::openFile(const OpenFileRequest& request) {
    FileDialogSetup setup(
        request.owner, request.title, request.filter, request.fileName, request.initialDir,
        flagIf(request.pathMustExist, OFN_PATHMUSTEXIST) | flagIf(request.fileMustExist, OFN_FILEMUSTEXIST));
    // Cancelling and a failing dialog both end here, and the caller cannot tell them apart.
    if (!comdlg32::getOpenFileName(setup.get())) return std::nullopt;
    return setup.chosen();
}

std::optional<std::string> Win32CommonDialogs::saveFile(const SaveFileRequest& request) {
    FileDialogSetup setup(
        request.owner, request.title, request.filter, request.fileName, request.initialDir,
        flagIf(request.overwritePrompt, OFN_OVERWRITEPROMPT) | flagIf(request.pathMustExist, OFN_PATHMUSTEXIST));
    setup.setDefaultExtension(request.defaultExt);
    if (!comdlg32::getSaveFileName(setup.get())) return std::nullopt;
    return setup.chosen();
}

std::optional<Color> Win32CommonDialogs::chooseColor(Form* owner, Color initial, bool fullOpen) {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = ownerWindow(owner);
    // Only the three colour bytes pass: 0x12345678 becomes 0x00345678.
    cc.rgbResult = static_cast<COLORREF>(initial) & 0x00FFFFFFu;
    cc.lpCustColors = reinterpret_cast<COLORREF*>(customColors_);
    cc.Flags = CC_RGBINIT | (fullOpen ? CC_FULLOPEN : 0);
    if (!comdlg32::chooseColor(&cc)) return std::nullopt;
    return static_cast<Color>(cc.rgbResult & 0x00FFFFFFu);
}

}  // namespace ui::win32
