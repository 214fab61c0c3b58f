// hotkey_holder: another program holding a global hot key, the way a user's other tools do.
//   hotkey_holder.exe CHORD STATUSFILE [WAIT_MS]
// CHORD is e.g. ctrl+alt+k: the modifiers ctrl, alt, shift and win, the key a letter, a digit
// or f1..f12. The program registers the combination for its thread: at once when it is free,
// or, given WAIT_MS, the moment its holder lets it go, looking every 20 ms until WAIT_MS have
// passed. It then writes "held" to STATUSFILE, and every press that reaches it rewrites the
// file as "held N" with the count; it ends when STATUSFILE is removed (looked at every 50 ms)
// or when it is ended. When the time runs out it writes "refused" and ends with status 1;
// status 2 is a usage error. A window program with no window, so that it opens no console and
// takes the focus from no one.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

bool parseChord(const std::wstring& chord, UINT& modifiers, UINT& key) {
    modifiers = 0;
    key = 0;
    std::size_t start = 0;
    while (start <= chord.size()) {
        std::size_t end = chord.find(L'+', start);
        if (end == std::wstring::npos) end = chord.size();
        const std::wstring part = chord.substr(start, end - start);
        start = end + 1;
        if (_wcsicmp(part.c_str(), L"ctrl") == 0) {
            modifiers |= MOD_CONTROL;
        } else if (_wcsicmp(part.c_str(), L"alt") == 0) {
            modifiers |= MOD_ALT;
        } else if (_wcsicmp(part.c_str(), L"shift") == 0) {
            modifiers |= MOD_SHIFT;
        } else if (_wcsicmp(part.c_str(), L"win") == 0) {
            modifiers |= MOD_WIN;
        } else if (part.size() == 1 && part[0] < 0x80 && std::iswalnum(part[0]) != 0) {
            key = static_cast<UINT>(std::towupper(part[0]));
        } else if (part.size() >= 2 && (part[0] == L'f' || part[0] == L'F')) {
            const long n = std::wcstol(part.c_str() + 1, nullptr, 10);
            if (n < 1 || n > 12) return false;
            key = VK_F1 + static_cast<UINT>(n) - 1;
        } else {
            return false;
        }
    }
    return key != 0;
}

bool writeStatus(const std::wstring& path, const std::string& text) {
    // Written beside and moved over, so a reader never sees half of it.
    const std::wstring temp = path + L".new";
    FILE* f = _wfopen(temp.c_str(), L"wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    std::fclose(f);
    return ok && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// A line for the scenario's log, where the program was started with an output to write to.
void logLine(const std::string& text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    UINT modifiers = 0, key = 0;
    if (argv == nullptr || argc < 3 || argc > 4 || !parseChord(argv[1], modifiers, key)) return 2;
    const std::wstring status = argv[2];
    const DWORD wait = argc == 4 ? static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)) : 0;

    constexpr int kId = 1;
    const DWORD start = GetTickCount();
    while (RegisterHotKey(nullptr, kId, modifiers, key) == 0) {
        if (GetTickCount() - start >= wait) {
            writeStatus(status, "refused");
            return 1;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    logLine("hotkey_holder: held after " + std::to_string(GetTickCount() - start) + " ms\n");
    if (!writeStatus(status, "held")) return 2;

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
    UnregisterHotKey(nullptr, kId);
    return 0;
}
