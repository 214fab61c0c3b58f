// savetest.exe: the settings file's saves on the real system, through the program's own Win32
// file system (the class qimpanel.exe saves with), under the conditions a user's machine
// brings: a save killed at any moment, and another program holding the file open.
//
//   savetest kill-test FOLDER KILLS [MAX_MS]
//       Saves FOLDER\QimPA.QiF in a loop in a child process and ends the child with
//       TerminateProcess at a random moment (0 to MAX_MS ms, default 12, or four saves' time
//       when that is longer, after it started saving), KILLS times. After every kill the file must be one whole version: the one seen
//       last or one the child saved since. Prints the kills, how often the version moved on and
//       how many saves a kill interrupted (their temporary files are left behind), and fails
//       when the kills did not land among saves.
//   savetest save-loop FILE FIRST EVENT      (the child: versions FIRST, FIRST+1, ...)
//   savetest hold FILE SECONDS READY_FILE
//       Opens FILE for reading, sharing it for reading and writing only (as an editor or a
//       scanner might), writes READY_FILE, holds the file SECONDS seconds and closes it.
//   savetest click TEXT HWND...
//       Finds the child button captioned TEXT in each window and then clicks them all one right
//       after the other (BM_CLICK, posted), so that the programs act at the same moment.
//   savetest wait-enabled TEXT 0|1 TIMEOUT_MS HWND...
//       Waits until the button captioned TEXT of every window is disabled (0) or enabled (1);
//       fails on the deadline.
//
// Exit status: 0 as expected, 1 a check failed, 2 bad use or a system call failed.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/ini.h"
#include "ui/win32/system_ports.h"
#include "ui/win32/text.h"

namespace {

int fail(const char* why) {
    std::fprintf(stderr, "savetest: %s (error %lu)\n", why, GetLastError());
    return 2;
}

// Version n of the settings file: every key holds n, with enough text that a save takes a
// while.
std::string version(long long n) {
    const std::string value = std::to_string(n);
    std::string text;
    for (int section = 0; section < 16; ++section) {
        text += "[Qim:PA:" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 40; ++key)
            text += "key" + std::to_string(key) + "=" + value + std::string(static_cast<std::size_t>(key), '.') + "\r\n";
    }
    return text;
}

ui::Bytes bytes(const std::string& text) { return ui::Bytes(text.begin(), text.end()); }

int saveLoop(const std::wstring& file, long long first, const std::wstring& eventName) {
    ui::win32::Win32FileSystem files;
    const std::string path = ui::win32::narrow(file);
    HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
    if (started == nullptr) return fail("no start event");
    SetEvent(started);
    for (long long n = first;; ++n) {
        if (!files.writeFileAtomic(path, bytes(version(n)))) return 3;
    }
}

int countTemporaryFiles(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\qim*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do ++count;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

void spinMicroseconds(long long microseconds) {
    LARGE_INTEGER frequency{}, start{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do QueryPerformanceCounter(&now);
    while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < microseconds);
}

int killTest(const std::wstring& folder, int kills, int maxMs) {
    const std::wstring file = folder + L"\\QimPA.QiF";
    const std::string path = ui::win32::narrow(file);
    ui::win32::Win32FileSystem files;
    if (!files.writeFileAtomic(path, bytes(version(0)))) return fail("the first save failed");
    // The kills spread over a few saves' time, however slow the machine is today.
    LARGE_INTEGER frequency{}, before{}, after{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    for (int i = 0; i < 5; ++i)
        if (!files.writeFileAtomic(path, bytes(version(0)))) return fail("a timing save failed");
    QueryPerformanceCounter(&after);
    const long long saveMicroseconds = (after.QuadPart - before.QuadPart) * 1000000 / frequency.QuadPart / 5;
    const long long windowMicroseconds = std::max(1000LL * maxMs, 4 * saveMicroseconds);

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<long long> pause(0, windowMicroseconds);
    long long next = 1, lastSeen = 0;
    int progressed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const long long first = next;
        const std::wstring eventName = L"Local\\qim-savetest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(kill);
        HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        if (started == nullptr) return fail("CreateEvent");
        std::wstring command = L"\"" + std::wstring(self) + L"\" save-loop \"" + file + L"\" " + std::to_wstring(first) +
                               L" " + eventName;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
            return fail("CreateProcess");
        const HANDLE waits[2] = {started, child.hProcess};
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 30000);
        if (woke != WAIT_OBJECT_0) {
            std::fprintf(stderr, "savetest: kill %d: the saver did not start (%lu)\n", kill, woke);
            return 1;
        }
        spinMicroseconds(pause(random));
        TerminateProcess(child.hProcess, 99);
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(child.hProcess, &status);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
        CloseHandle(started);
        if (status != 99) {
            std::fprintf(stderr, "savetest: kill %d: the saver stopped by itself, status %lu\n", kill, status);
            return 1;
        }

        const std::optional<ui::Bytes> read = files.readFile(path);
        if (!read) {
            std::fprintf(stderr, "savetest: kill %d: the settings file is gone or cannot be read\n", kill);
            return 1;
        }
        const std::string text(read->begin(), read->end());
        const auto value = settings::IniDocument::parse(text).value("Qim:PA:0", "key0");
        if (!value) {
            std::fprintf(stderr, "savetest: kill %d: the file is empty or torn (%zu bytes)\n", kill, text.size());
            return 1;
        }
        const long long seen = std::atoll(value->c_str());
        if (!(seen == lastSeen || (seen >= first && seen >= lastSeen))) {
            std::fprintf(stderr, "savetest: kill %d: version %lld after %lld, the child began at %lld\n", kill, seen,
                         lastSeen, first);
            return 1;
        }
        if (text != version(seen)) {
            std::fprintf(stderr, "savetest: kill %d: version %lld is not whole (%zu bytes)\n", kill, seen, text.size());
            return 1;
        }
        if (seen != lastSeen) ++progressed;
        lastSeen = seen;
        next = std::max(next, seen + 1) + 100000;  // later children save versions no earlier one did
    }
    const int interrupted = countTemporaryFiles(folder);
    std::printf("kills %d, the version moved on %d times, %d saves interrupted, the file whole every time\n", kills,
                progressed, interrupted);
    std::printf("a save took %lld us; kills at 0 to %lld us after the saver started\n", saveMicroseconds,
                windowMicroseconds);
    if (progressed <= kills / 4) {
        std::fprintf(stderr, "savetest: the saves hardly went on between the kills\n");
        return 1;
    }
    if (interrupted == 0) {
        std::fprintf(stderr, "savetest: no kill landed in the middle of a save\n");
        return 1;
    }
    return 0;
}

int hold(const std::wstring& file, int seconds, const std::wstring& ready) {
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return fail("cannot open the file to hold");
    HANDLE mark = CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return fail("cannot write the ready file");
    CloseHandle(mark);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    CloseHandle(held);
    return 0;
}

struct ButtonSearch {
    std::wstring text;
    HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<ButtonSearch*>(parameter);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    const int length = GetWindowTextLengthW(child);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
    if (_wcsicmp(className, L"Button") == 0 && text == search->text) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// The child button captioned `text` of each window; empty when one has none.
std::vector<HWND> findButtons(const std::wstring& text, const std::vector<std::wstring>& windows) {
    std::vector<HWND> buttons;
    for (const std::wstring& window : windows) {
        ButtonSearch search{text};
        HWND parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(wcstoull(window.c_str(), nullptr, 0)));
        EnumChildWindows(parent, findButton, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            std::fprintf(stderr, "savetest: no button \"%s\" in window %ls\n", ui::win32::narrow(text).c_str(),
                         window.c_str());
            return {};
        }
        buttons.push_back(search.found);
    }
    return buttons;
}

int click(const std::wstring& text, const std::vector<std::wstring>& windows) {
    const std::vector<HWND> buttons = findButtons(text, windows);
    if (buttons.empty()) return 1;
    for (HWND button : buttons) PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}

// Waits until the buttons captioned `text` of all the windows are enabled (or all disabled).
int waitEnabled(const std::wstring& text, bool enabled, int timeoutMs, const std::vector<std::wstring>& windows) {
    const std::vector<HWND> buttons = findButtons(text, windows);
    if (buttons.empty()) return 1;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        bool all = true;
        for (HWND button : buttons) all = all && (IsWindowEnabled(button) != FALSE) == enabled;
        if (all) return 0;
        if (GetTickCount64() > deadline) return 1;
        Sleep(10);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> args(argv, argv + argc);
    const std::wstring command = args.size() > 1 ? args[1] : L"";
    if (command == L"kill-test" && (args.size() == 4 || args.size() == 5))
        return killTest(args[2], _wtoi(args[3].c_str()), args.size() == 5 ? _wtoi(args[4].c_str()) : 12);
    if (command == L"save-loop" && args.size() == 5) return saveLoop(args[2], _wtoi64(args[3].c_str()), args[4]);
    if (command == L"hold" && args.size() == 5) return hold(args[2], _wtoi(args[3].c_str()), args[4]);
    if (command == L"click" && args.size() >= 4) return click(args[2], std::vector<std::wstring>(args.begin() + 3, args.end()));
    if (command == L"wait-enabled" && args.size() >= 6)
        return waitEnabled(args[2], args[3] == L"1", _wtoi(args[4].c_str()),
                           std::vector<std::wstring>(args.begin() + 5, args.end()));
    std::fprintf(stderr,
                 "usage: savetest kill-test FOLDER KILLS [MAX_MS] | save-loop FILE FIRST EVENT | hold FILE SECONDS READY | "
                 "click TEXT HWND... | wait-enabled TEXT 0|1 TIMEOUT_MS HWND...\n");
    return 2;
}
