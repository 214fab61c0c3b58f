// arg_recorder: a program a panel button starts with the files dropped on it. It writes, in
// UTF-8 to "args.txt" in its current folder, the folder ("cwd=..."), its whole command line
// ("line=...") and each argument as the system splits the command line ("arg=..." a line),
// and ends. The file is written under another name first and then moved, so that it is
// never seen half written.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t folder[MAX_PATH * 4];
    const DWORD got = GetCurrentDirectoryW(MAX_PATH * 4, folder);
    std::string text = "cwd=" + (got > 0 && got < MAX_PATH * 4 ? utf8(folder) : std::string()) + "\n";
    const wchar_t* line = GetCommandLineW();
    text += "line=" + utf8(line) + "\n";
    int count = 0;
    wchar_t** args = CommandLineToArgvW(line, &count);
    for (int i = 1; args != nullptr && i < count; ++i) text += "arg=" + utf8(args[i]) + "\n";
    if (args != nullptr) LocalFree(args);
    const HANDLE file =
        CreateFileW(L"args.txt.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(L"args.txt.tmp", L"args.txt", MOVEFILE_REPLACE_EXISTING)) return 1;
    return 0;
}
