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
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

}  // namespace

std::optional<std::string> Win32CommonDialogs::openFile(const OpenFileRequest& request) {
    const std::wstring filter = filterList(request.filter);
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring start = wide(request.fileName);
    start.copy(file.data(), std::min(start.size(), file.size() - 1));
    const std::wstring title = wide(request.title);
    const std::wstring folder = wide(request.initialDir);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = ownerWindow(request.owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (request.pathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
    if (request.fileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (!comdlg32::getOpenFileName(&ofn)) return std::nullopt;
    return narrow(file.data());
}

std::optional<std::string> Win32CommonDialogs::saveFile(const SaveFileRequest& request) {
    const std::wstring filter = filterList(request.filter);
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring start = wide(request.fileName);
    start.copy(file.data(), std::min(start.size(), file.size() - 1));
    const std::wstring title = wide(request.title);
    const std::wstring folder = wide(request.initialDir);
    const std::wstring extension = wide(request.defaultExt);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = ownerWindow(request.owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (request.overwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (request.pathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
    if (!comdlg32::getSaveFileName(&ofn)) return std::nullopt;
    return narrow(file.data());
}

std::optional<Color> Win32CommonDialogs::chooseColor(Form* owner, Color initial, bool fullOpen) {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = ownerWindow(owner);
    cc.rgbResult = static_cast<COLORREF>(initial) & 0x00FFFFFFu;
    cc.lpCustColors = reinterpret_cast<COLORREF*>(customColors_);
    cc.Flags = CC_RGBINIT | (fullOpen ? CC_FULLOPEN : 0);
    if (!comdlg32::chooseColor(&cc)) return std::nullopt;
    return static_cast<Color>(cc.rgbResult & 0x00FFFFFFu);
}

}  // namespace ui::win32
