// hotkey_holder: another program holding a global hot key, the way a user's other tools do.
//   hotkey_holder.exe MODIFIERS VIRTUALKEY STATUSFILE
// MODIFIERS are the system's MOD_* bits and VIRTUALKEY the key's code (decimal or 0x...). It
// registers the combination for its thread and writes "held" or "refused" to STATUSFILE; every
// press that reaches it rewrites the file as "held N" with the count. It ends when STATUSFILE
// is removed (looked at every 50 ms), or with status 2 on bad arguments. A window program with
// no window, so that it opens no console and takes the focus from no one.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

bool writeStatus(const std::wstring& path, const std::string& text) {
    // Written beside and moved over, so a reader never sees half of it.
    const std::wstring temp = path + L".new";
    FILE* f = _wfopen(temp.c_str(), L"wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    std::fclose(f);
    return ok && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 4) return 2;
    const UINT modifiers = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 0));
    const UINT key = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 0));
    const std::wstring status = argv[3];
    if (key == 0 || key > 0xFF) return 2;

    constexpr int kId = 1;
    const bool held = RegisterHotKey(nullptr, kId, modifiers, key) != 0;
    if (!writeStatus(status, held ? "held" : "refused")) return 2;

    const UINT_PTR watch = SetTimer(nullptr, 0, 50, nullptr);
    unsigned presses = 0;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_HOTKEY && msg.wParam == kId) {
            ++presses;
            writeStatus(status, "held " + std::to_string(presses));
        } else if (msg.message == WM_TIMER && msg.wParam == watch) {
            if (GetFileAttributesW(status.c_str()) == INVALID_FILE_ATTRIBUTES) break;
        }
        DispatchMessageW(&msg);
    }
    KillTimer(nullptr, watch);
    if (held) UnregisterHotKey(nullptr, kId);
    return 0;
}
