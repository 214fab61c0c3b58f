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
//   savetest edit-race FOLDER PROCESSES COUNT [unlocked] [--through FILE]
//       PROCESSES writers save COUNT keys each (each its own section, one save a key, through
//       the settings accessor) into FOLDER\QimPA.QiF, all at once; then every key must be
//       there, and no writer may hold more handles after its saves than before. Prints the
//       failed writers and the keys lost. "unlocked": the writers save without the edit lock;
//       --through: every second writer saves through FILE, a symbolic link to that file.
//   savetest edit-loop FILE SECTION COUNT EVENT [unlocked]   (one writer)
//   savetest save-one FILE SECTION KEY VALUE
//       One save of one key through the settings accessor; prints how long it took.
//   savetest lock-hold FILE SECONDS READY_FILE
//       Takes FILE's edit lock, writes READY_FILE, keeps the lock SECONDS seconds and ends
//       without letting it go.
//   savetest edit-time FOLDER SAVES
//       Times SAVES saves of one key into FOLDER\QimPA.QiF with and without the edit lock, and
//       the lock alone; prints the medians.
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
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/ini.h"
#include "settings/settings_file.h"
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
            text +=
                "key" + std::to_string(key) + "=" + value + std::string(static_cast<std::size_t>(key), '.') + "\r\n";
    }
    return text;
}

// "k" and 7 give "k7".
std::string numbered(const char* prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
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

// Notes a retry in the test run's retry log, the file QIM_RETRY_LOG_WIN names (the runner
// counts every retry), and on stderr.
void noteRetry(const std::string& what) {
    std::fprintf(stderr, "savetest: %s\n", what.c_str());
    const wchar_t* log = _wgetenv(L"QIM_RETRY_LOG_WIN");
    if (log == nullptr || *log == L'\0') return;
    if (FILE* f = _wfopen(log, L"ab")) {
        std::fprintf(f, "savetest: %s\n", what.c_str());
        std::fclose(f);
    }
}

// Starts a child of this program. Wine now and then refuses a process creation on a busy
// machine (ERROR_INTERNAL_ERROR) and grants the next one; a few tries keep that out of the
// results, each noted as a retry, and the last error is told when every try failed.
bool startChild(std::wstring command, PROCESS_INFORMATION& child) {
    DWORD error = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
            return true;
        error = GetLastError();
        if (attempt + 1 < 5) noteRetry("CreateProcess refused (error " + std::to_string(error) + "), trying again");
        Sleep(50);
    }
    std::fprintf(stderr, "savetest: CreateProcess failed 5 times, error %lu\n", error);
    return false;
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
        const std::wstring eventName =
            L"Local\\qim-savetest-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(kill);
        HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        if (started == nullptr) return fail("CreateEvent");
        std::wstring command =
            L"\"" + std::wstring(self) + L"\" save-loop \"" + file + L"\" " + std::to_wstring(first) + L" " + eventName;
        PROCESS_INFORMATION child{};
        if (!startChild(command, child)) return fail("CreateProcess");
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

// The program's Win32 file system without the edit lock: what two programs saving at once
// would do if nothing kept their edits apart.
class UnlockedFiles final : public ui::FileSystem {
public:
    bool exists(const std::string& path) override { return files_.exists(path); }
    bool isFile(const std::string& path) override { return files_.isFile(path); }
    std::optional<ui::Bytes> readFile(const std::string& path) override { return files_.readFile(path); }
    std::optional<ui::Bytes> readPrefix(const std::string& path, std::size_t maxBytes) override {
        return files_.readPrefix(path, maxBytes);
    }
    std::optional<ui::FileRange> readRange(const std::string& path, std::uint64_t offset,
                                           std::size_t maxBytes) override {
        return files_.readRange(path, offset, maxBytes);
    }
    bool writeFileAtomic(const std::string& path, const ui::Bytes& data) override {
        return files_.writeFileAtomic(path, data);
    }
    bool deleteFile(const std::string& path) override { return files_.deleteFile(path); }
    std::string currentDirectory() override { return files_.currentDirectory(); }
    bool setCurrentDirectory(const std::string& path) override { return files_.setCurrentDirectory(path); }

private:
    ui::win32::Win32FileSystem files_;
};

long long microsecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return (now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
}

LARGE_INTEGER now() {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return counter;
}

// The handles this process has open, from the system's list of every process's handles
// (GetProcessHandleCount is not told the truth under Wine); -1 when the list is not given.
long openHandles() {
    struct Entry {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct List {
        ULONG count;
        Entry entries[1];
    };
    constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
    constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
    std::vector<std::uint8_t> buffer(1 << 20);
    NTSTATUS status = 0;
    ULONG needed = 0;
    while ((status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &needed)) == kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0) return -1;
    const auto* list = reinterpret_cast<const List*>(buffer.data());
    long count = 0;
    for (ULONG i = 0; i < list->count; ++i)
        if (list->entries[i].process == GetCurrentProcessId()) ++count;
    return count;
}

// One writer of the race: COUNT keys of its own section, one save each, through the settings
// accessor as the panel and the dialog save, once the start event is set. Exit 3: a save
// failed; 4: the saves left handles open.
int editLoop(const std::wstring& file, const std::wstring& section, int count, const std::wstring& eventName,
             bool locked) {
    ui::win32::Win32FileSystem lockedFiles;
    UnlockedFiles unlockedFiles;
    ui::FileSystem& files = locked ? static_cast<ui::FileSystem&>(lockedFiles) : unlockedFiles;
    ui::win32::Win32TextCodec codec;
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, eventName.c_str());
    HANDLE ready = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, (eventName + L"-ready").c_str());
    if (start == nullptr || ready == nullptr) return fail("no start event");
    ReleaseSemaphore(ready, 1, nullptr);
    if (WaitForSingleObject(start, 30000) != WAIT_OBJECT_0) return fail("no start");
    long handlesBefore = -1;
    for (int i = 1; i <= count; ++i) {
        try {
            settings::SettingsFile(files, codec, ui::win32::narrow(file))
                .writeString(ui::win32::narrow(section), numbered("k", i), numbered("v", i));
        } catch (const settings::WriteError&) {
            std::fprintf(stderr, "savetest: %ls: save %d failed\n", section.c_str(), i);
            return 3;
        }
        if (i == 1) handlesBefore = openHandles();  // after the first save's set-up
    }
    const long handlesAfter = openHandles();
    if (handlesBefore < 0 || handlesAfter < 0) return fail("the list of handles is not given");
    if (handlesAfter > handlesBefore) {
        std::fprintf(stderr, "savetest: %ls: %ld handles after the first save, %ld after the last\n", section.c_str(),
                     handlesBefore, handlesAfter);
        return 4;
    }
    return 0;
}

// PROCESSES writers save COUNT keys each, all at once, into one file; afterwards every key of
// every writer must be there.
int editRace(const std::wstring& folder, int processes, int count, bool locked, const std::wstring& through) {
    const std::wstring file = folder + L"\\QimPA.QiF";
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring eventName = L"Local\\qim-savetest-race-" + std::to_wstring(GetCurrentProcessId());
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    HANDLE ready = CreateSemaphoreW(nullptr, 0, processes, (eventName + L"-ready").c_str());
    if (start == nullptr || ready == nullptr) return fail("CreateEvent");
    std::vector<HANDLE> children;
    for (int p = 1; p <= processes; ++p) {
        const std::wstring& path = (p % 2 == 0 && !through.empty()) ? through : file;
        std::wstring command = L"\"" + std::wstring(self) + L"\" edit-loop \"" + path + L"\" S" + std::to_wstring(p) +
                               L" " + std::to_wstring(count) + L" " + eventName + (locked ? L"" : L" unlocked");
        PROCESS_INFORMATION child{};
        if (!startChild(command, child)) return fail("CreateProcess");
        CloseHandle(child.hThread);
        children.push_back(child.hProcess);
    }
    // Every writer reports at the start line and then waits for the start event, so they
    // begin together however long each took to start.
    for (int p = 0; p < processes; ++p)
        if (WaitForSingleObject(ready, 30000) != WAIT_OBJECT_0) return fail("the writers did not reach the start");
    const LARGE_INTEGER started = now();
    SetEvent(start);
    int failed = 0;
    for (HANDLE child : children) {
        if (WaitForSingleObject(child, 120000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "savetest: a writer did not end in 120 s\n");
            TerminateProcess(child, 98);
        }
        DWORD status = 1;
        GetExitCodeProcess(child, &status);
        if (status != 0) {
            std::fprintf(stderr, "savetest: a writer ended with status %lu\n", status);
            ++failed;
        }
        CloseHandle(child);
    }
    const long long elapsed = microsecondsSince(started);
    CloseHandle(start);
    CloseHandle(ready);
    ui::win32::Win32FileSystem files;
    ui::win32::Win32TextCodec codec;
    const settings::SettingsFile result(files, codec, ui::win32::narrow(file));
    int lost = 0;
    for (int p = 1; p <= processes; ++p)
        for (int i = 1; i <= count; ++i)
            if (result.readString(numbered("S", p), numbered("k", i), "") != numbered("v", i)) ++lost;
    std::printf("%s%s: %d writers, %d saves each, %lld ms: %d failed, %d keys lost\n", locked ? "locked" : "unlocked",
                through.empty() ? "" : ", half through a link", processes, count, elapsed / 1000, failed, lost);
    return failed == 0 && lost == 0 ? 0 : 1;
}

// One save of one key through the settings accessor, timed.
int saveOne(const std::wstring& file, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    ui::win32::Win32FileSystem files;
    ui::win32::Win32TextCodec codec;
    const LARGE_INTEGER started = now();
    try {
        settings::SettingsFile(files, codec, ui::win32::narrow(file))
            .writeString(ui::win32::narrow(section), ui::win32::narrow(key), ui::win32::narrow(value));
    } catch (const settings::WriteError&) {
        std::fprintf(stderr, "savetest: the save failed\n");
        return 1;
    }
    std::printf("saved in %lld ms\n", microsecondsSince(started) / 1000);
    return 0;
}

// Takes the edit lock of FILE, writes READY_FILE, keeps the lock SECONDS seconds and then
// ends without letting it go, as a program that hangs and then dies would.
int lockHold(const std::wstring& file, int seconds, const std::wstring& ready) {
    ui::win32::Win32FileSystem files;
    std::unique_ptr<ui::FileSystem::EditLock> lock = files.lockForEdit(ui::win32::narrow(file));
    if (!lock) return fail("the edit lock was not taken");
    HANDLE mark = CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return fail("cannot write the ready file");
    CloseHandle(mark);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    (void)lock.release();
    ExitProcess(0);
}

long long median(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The cost of the lock: SAVES saves of one key into a settings file of the usual size, by
// turns with and without the lock, and the lock taken and let go alone; medians.
int editTime(const std::wstring& folder, int saves) {
    const std::string path = ui::win32::narrow(folder + L"\\QimPA.QiF");
    ui::win32::Win32FileSystem lockedFiles;
    UnlockedFiles unlockedFiles;
    ui::win32::Win32TextCodec codec;
    {
        settings::SettingsEdit edit;
        for (int key = 0; key < 18; ++key) edit.writeInteger("Qim:PA", numbered("key", key), key * 100);
        for (int button = 1; button <= 15; ++button)
            for (const char* key : {"action", "shell", "workdir", "hint", "hk", "macros"})
                edit.writeString(numbered("Qim:PA:", button), key, "C:\\Program Files\\Some Program\\run.exe");
        settings::SettingsFile(lockedFiles, codec, path).commit(edit);
    }
    std::vector<long long> locked, unlocked, lockAlone;
    for (int i = 0; i < saves; ++i) {
        for (ui::FileSystem* files :
             {static_cast<ui::FileSystem*>(&lockedFiles), static_cast<ui::FileSystem*>(&unlockedFiles)}) {
            const LARGE_INTEGER started = now();
            settings::SettingsFile(*files, codec, path).writeInteger("Qim:PA", "offset", i);
            (files == &lockedFiles ? locked : unlocked).push_back(microsecondsSince(started));
        }
        const LARGE_INTEGER started = now();
        { const auto lock = lockedFiles.lockForEdit(path); }
        lockAlone.push_back(microsecondsSince(started));
    }
    std::printf("%d saves each: median %lld us with the lock, %lld us without; the lock alone %lld us\n", saves,
                median(locked), median(unlocked), median(lockAlone));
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
        if (GetTickCount64() > deadline) {
            std::fprintf(stderr, "savetest: \"%s\" not %s after %d ms\n", ui::win32::narrow(text).c_str(),
                         enabled ? "enabled" : "disabled", timeoutMs);
            return 1;
        }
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
    if (command == L"edit-race" && args.size() >= 5) {
        bool locked = true;
        std::wstring through;
        for (std::size_t i = 5; i < args.size(); ++i) {
            if (args[i] == L"unlocked") locked = false;
            else if (args[i] == L"--through" && i + 1 < args.size()) through = args[++i];
            else return fail("edit-race: unknown option");
        }
        return editRace(args[2], _wtoi(args[3].c_str()), _wtoi(args[4].c_str()), locked, through);
    }
    if (command == L"edit-loop" && (args.size() == 6 || (args.size() == 7 && args[6] == L"unlocked")))
        return editLoop(args[2], args[3], _wtoi(args[4].c_str()), args[5], args.size() == 6);
    if (command == L"save-one" && args.size() == 6) return saveOne(args[2], args[3], args[4], args[5]);
    if (command == L"lock-hold" && args.size() == 5) return lockHold(args[2], _wtoi(args[3].c_str()), args[4]);
    if (command == L"edit-time" && args.size() == 4) return editTime(args[2], _wtoi(args[3].c_str()));
    if (command == L"hold" && args.size() == 5) return hold(args[2], _wtoi(args[3].c_str()), args[4]);
    if (command == L"click" && args.size() >= 4)
        return click(args[2], std::vector<std::wstring>(args.begin() + 3, args.end()));
    if (command == L"wait-enabled" && args.size() >= 6)
        return waitEnabled(args[2], args[3] == L"1", _wtoi(args[4].c_str()),
                           std::vector<std::wstring>(args.begin() + 5, args.end()));
    std::fprintf(stderr,
                 "usage: savetest kill-test FOLDER KILLS [MAX_MS] | save-loop FILE FIRST EVENT | "
                 "edit-race FOLDER PROCESSES COUNT [unlocked] [--through FILE] | edit-loop FILE SECTION COUNT EVENT "
                 "[unlocked] | "
                 "save-one FILE SECTION KEY VALUE | lock-hold FILE SECONDS READY | edit-time FOLDER SAVES | "
                 "hold FILE SECONDS READY | "
                 "click TEXT HWND... | wait-enabled TEXT 0|1 TIMEOUT_MS HWND...\n");
    return 2;
}
