// The driver's commands that touch the system: processes, the clipboard, the registry, files
// and a process's loaded modules and footprint.
#include "driver.h"

#include <psapi.h>

#include <algorithm>
#include <map>

namespace qimdriver {

namespace {

// The match is exact and case-sensitive: only "HKLM" selects the machine hive, and every other
// text, "hklm" included, falls to the current user's.
HKEY hiveOf(const std::wstring& name) { return name == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

// Called while cmdRaiseHandled has it registered. Continuing suits an exception raised by
// RaiseException, where it means returning from that call; after a real faulting instruction it
// would run the same instruction again. Other exceptions are passed on to the usual search for a
// handler.
LONG CALLBACK continueProbe(EXCEPTION_POINTERS* info) {
    return info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION ? EXCEPTION_CONTINUE_EXECUTION
                                                                              : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// Returns the started program's own exit code, so the caller sees it as if it had run the program
// directly. The option is recognised only in front of the program: in "run --pidfile F EXE A", i
// moves from 2 to 4, and everything after EXE belongs to the program.
int cmdRun(const Args& args) {
    std::size_t i = 2;
    std::wstring pidFile;
    if (i < args.size() && args[i] == L"--pidfile") {
        if (i + 1 >= args.size()) usage("run: --pidfile needs a file");
        pidFile = args[i + 1];
        i += 2;
    }
    if (i >= args.size()) usage("run: no program");
    // Only the program's path is quoted. The arguments are joined with plain spaces, so one that
    // holds a space reaches the program as several unless it carries its own quotes.
    // CreateProcessW may write into the command line, which is why it gets the string's own
    // buffer.
    std::wstring line = L"\"" + args[i] + L"\"";
    for (std::size_t k = i + 1; k < args.size(); ++k) line += L" " + args[k];
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(args[i].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "qimdriver: cannot start program (error %lu)\n", GetLastError());
        // 127 is what a shell gives for a command it cannot find, which sets this case apart from
        // the driver's usual 1 and 2.
        return 127;
    }
    if (!pidFile.empty()) {
        // Written to a temporary name and renamed, so a reader never sees half a number.
        const std::wstring temp = pidFile + L".tmp";
        FILE* f = _wfopen(temp.c_str(), L"wb");
        if (f) {
            fprintf(f, "%lu\n", pi.dwProcessId);
            fclose(f);
            // Replacing is needed because a file from an earlier run may still be there, and a
            // plain rename would fail on it.
            MoveFileExW(temp.c_str(), pidFile.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
    }
    CloseHandle(pi.hThread);
    // The program's whole life, however long a scenario keeps it: the scenario ends it, or the
    // test run's end of the prefix does.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    // Read only after the wait: a process still running would give STILL_ACTIVE (259) instead of
    // its result.
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

int cmdWaitExit(const Args& args) {
    if (args.size() < 3) usage("wait-exit PID");
    const DWORD pid = static_cast<DWORD>(wcstoul(args[2].c_str(), nullptr, 0));
    // The options begin after the process id; of the parsed filter only the timeout is used here.
    const Filter f = parseFilter(args, 3);
    HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    // A process that cannot be opened counts as ended, so the command succeeds with "gone" in
    // place of an exit code.
    if (p == nullptr) {
        out("gone");
        return 0;
    }
    const DWORD r = WaitForSingleObject(p, f.timeoutMs);
    DWORD code = 0;
    GetExitCodeProcess(p, &code);
    CloseHandle(p);
    if (r != WAIT_OBJECT_0) {
        fprintf(stderr, "qimdriver: process %lu still running after %lu ms\n", pid, f.timeoutMs);
        return 1;
    }
    out(std::to_string(code));
    return 0;
}

// Only one program can have the clipboard open at a time, so opening is tried 20 times, 20 ms
// apart. Once it opens, the answer is final: without Unicode text nothing is printed and the
// result is 1.
int cmdClipboard() {
    for (int i = 0; i < 20; ++i) {
        if (OpenClipboard(nullptr)) {
            // The handle stays the clipboard's property: it is locked and read before
            // CloseClipboard, and never freed here.
            HANDLE h = GetClipboardData(CF_UNICODETEXT);
            int rc = 1;
            if (h) {
                if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
                    out(utf8(p));
                    GlobalUnlock(h);
                    rc = 0;
                }
            }
            CloseClipboard();
            return rc;
        }
        Sleep(20);
    }
    fprintf(stderr, "qimdriver: the clipboard stayed open by another program for 400 ms\n");
    return 1;
}

int cmdRegRead(const Args& args) {
    if (args.size() < 5) usage("reg-read HKCU|HKLM KEY NAME");
    HKEY root = args[2] == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    wchar_t buf[4096] = {};
    // One character is held back, so 8190 of the 8192 bytes are offered and the zeroed last
    // element always ends the string. A value that needs more room fails the call and gives 1, as
    // does one of another type, such as a DWORD.
    DWORD bytes = sizeof buf - sizeof(wchar_t);
    if (RegGetValueW(root, args[3].c_str(), args[4].c_str(), RRF_RT_REG_SZ, nullptr, buf, &bytes) != ERROR_SUCCESS)
        return 1;
    out(utf8(buf));
    return 0;
}

int cmdRegWrite(const Args& args) {
    if (args.size() < 7) usage("reg-write HKCU|HKLM KEY NAME sz|dword|binary VALUE");
    HKEY key = nullptr;
    // Opens the key or creates it, missing parent keys included, so a scenario need not prepare
    // the path first.
    if (RegCreateKeyExW(hiveOf(args[2]), args[3].c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return 1;
    }
    LONG r = ERROR_INVALID_PARAMETER;
    if (args[5] == L"sz") {
        // The size is in bytes and counts the terminating zero: "ab" is stored as (2 + 1) * 2 = 6
        // bytes.
        r = RegSetValueExW(key, args[4].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(args[6].c_str()),
                           static_cast<DWORD>((args[6].size() + 1) * sizeof(wchar_t)));
    } else if (args[5] == L"dword") {
        // Base 0 lets the prefix decide: "16" and "0x10" both store 16, while "010" is octal and
        // stores 8.
        const DWORD v = static_cast<DWORD>(wcstoul(args[6].c_str(), nullptr, 0));
        r = RegSetValueExW(key, args[4].c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    } else if (args[5] == L"binary") {
        // Hex digits, two a byte.
        std::vector<BYTE> bytes;
        // "0aff" gives the two bytes 0x0a and 0xff. The bound i + 1 takes whole pairs only, so a
        // single digit left at the end is not stored.
        for (std::size_t i = 0; i + 1 < args[6].size(); i += 2) {
            bytes.push_back(static_cast<BYTE>(wcstoul(args[6].substr(i, 2).c_str(), nullptr, 16)));
        }
        r = RegSetValueExW(key, args[4].c_str(), 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    } else {
        // Closed here because usage ends the process and does not return to the close below.
        RegCloseKey(key);
        usage("reg-write: the type is sz, dword or binary");
    }
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? 0 : 1;
}

int cmdRegType(const Args& args) {
    if (args.size() < 5) usage("reg-type HKCU|HKLM KEY NAME");
    HKEY key = nullptr;
    if (RegOpenKeyExW(hiveOf(args[2]), args[3].c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 1;
    DWORD type = 0;
    // Without a data buffer the call reports the type alone, so a value of any size will do.
    const LONG r = RegQueryValueExW(key, args[4].c_str(), nullptr, &type, nullptr, nullptr);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) return 1;
    static const std::map<DWORD, std::string> names = {
        {REG_SZ, "REG_SZ"},       {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
        {REG_DWORD, "REG_DWORD"}, {REG_MULTI_SZ, "REG_MULTI_SZ"},   {REG_QWORD, "REG_QWORD"}};
    const auto it = names.find(type);
    // A type outside the table is printed as its number, for example "0" for REG_NONE.
    out(it != names.end() ? it->second : std::to_string(type));
    return 0;
}

int cmdResources(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (p == nullptr) return 1;
    PROCESS_MEMORY_COUNTERS_EX mem{};
    mem.cb = sizeof mem;
    // PrivateUsage exists only in the extended structure; the size passed tells the function that
    // this larger form was given.
    GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem), sizeof mem);
    FILETIME created, exited, kernel, user;
    GetProcessTimes(p, &created, &exited, &kernel, &user);
    // FILETIME counts units of 100 ns, 10000 to a millisecond. The division drops the remainder,
    // so 156250 units give 15 ms, and kernel and user time are each cut this way before they are
    // added.
    const auto ms = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000ULL;
    };
    out("gdi " + std::to_string(GetGuiResources(p, GR_GDIOBJECTS)) + " user " +
        std::to_string(GetGuiResources(p, GR_USEROBJECTS)) + " private " + std::to_string(mem.PrivateUsage) +
        " cpu_ms " + std::to_string(ms(kernel) + ms(user)));
    CloseHandle(p);
    return 0;
}

// The texts are what the launching side handed over (a shell association's "%1", say), so a
// scenario can read back exactly which arguments arrived.
int cmdTouch(const Args& args) {
    // FILE is sure to be there because the command table demands one argument. Opening empties an
    // existing file, and from this moment the file exists, which is all that hotkey-latency waits
    // for.
    FILE* f = _wfopen(args[2].c_str(), L"wb");
    if (f == nullptr) return 1;
    if (args.size() == 3) fputs("x\n", f);
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string line = utf8(args[i]) + "\n";
        fwrite(line.data(), 1, line.size(), f);
    }
    fclose(f);
    return 0;
}

// modules PID: the base names of the modules a process has loaded, one a line, lower case.
int cmdModules(const Args& args) {
    if (args.size() < 3) usage("modules PID [--paths]");
    const bool paths = args.size() > 3 && args[3] == L"--paths";
    const DWORD pid = static_cast<DWORD>(wcstoul(args[2].c_str(), nullptr, 0));
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (p == nullptr) return 1;
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!EnumProcessModules(p, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
        CloseHandle(p);
        return 1;
    }
    // needed is the size of the full list in bytes and can exceed the room offered. With 8-byte
    // handles, 1200 bytes keep 150 entries, while 4800 bytes (600 modules) are cut to the 512 that
    // were filled in.
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE m : modules) {
        wchar_t name[MAX_PATH] = {};
        const DWORD length =
            paths ? GetModuleFileNameExW(p, m, name, MAX_PATH) : GetModuleBaseNameW(p, m, name, MAX_PATH);
        // A module whose name cannot be read is left out, and the listing goes on with the next.
        if (length == 0) continue;
        CharLowerW(name);
        out(utf8(name));
    }
    CloseHandle(p);
    return 0;
}

// raise-handled: raises one access violation and handles it, so a trace of the process
// (WINEDEBUG=+seh) shows exactly what a swallowed fault of a program looks like.
int cmdRaiseHandled() {
    // The 1 puts the handler ahead of other vectored handlers, and those run before any
    // frame-based handler.
    PVOID handler = AddVectoredExceptionHandler(1, continueProbe);
    // No memory is touched; only the code is that of an access violation. The flags of 0 make the
    // exception continuable, without which continueProbe could not let execution go on to the next
    // line.
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    RemoveVectoredExceptionHandler(handler);
    out("raised");
    return 0;
}

}  // namespace qimdriver
