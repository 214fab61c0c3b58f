// qimdriver: the end-to-end tests' hands and eyes inside the Wine prefix. It runs as a
// separate Windows program beside qimpanel.exe, so the panel's own message loop keeps
// running while windows are looked at and input is sent, exactly as a user's actions reach
// it. Every command prints plain UTF-8 lines and exits 0 on success, 1 when the thing asked
// for is not there (or a wait ran out of time), 2 on a usage error.
//
// Commands (HWND as 0x hex, as printed by find):
//   run [--pidfile F] EXE [ARGS...]   start EXE, write its process id to F, wait, exit with its code
//   launch-time EXE [ARGS...]          ms from CreateProcess until a visible window of it exists;
//                                      the process is ended afterwards (start-up measurement)
//   find [filters]                     list top-level windows: --class C --title T --pid P --visible
//                                      --hidden; one line "HWND pid class<TAB>title" each
//   wait-window [filters] [--timeout MS]   the first matching window, within the deadline
//   wait-gone HWND [--timeout MS]      until the window no longer exists
//   wait-exit PID [--timeout MS]       until the process ends; prints its exit code
//   info HWND                          class, title, pid, rect, client, style, exstyle, visible
//   rect HWND | client HWND | style HWND | exstyle HWND | visible HWND
//   region HWND [X,Y ...]              "none" without a region; else each point "X,Y in|out"
//                                      (window coordinates), or the region's rectangles
//   texts HWND                         the window's text, then "class<TAB>text" of each child
//                                      (a drop-down list's selected item)
//   focus HWND                         the window with the keyboard focus in HWND's thread:
//                                      "HWND class<TAB>text" (a hot-key field's key as
//                                      "ctrl+alt+0x4B", "none" empty), or "none" (exit 1)
//   answer HWND IDOK|IDYES|IDNO|IDCANCEL  post the button's WM_COMMAND to a message box
//   move X Y | click X Y [left|right|double]   pointer input through SendInput
//   mouse-down X Y [left|right]        move there and press the mouse button, leaving it held
//   mouse-up X Y [left|right]          move there and release it (a drag's end, or a held press)
//   ctrl-click X Y                     a left click with Ctrl held
//   keys CHORD                         e.g. ctrl+alt+q, alt+f4, enter, 0x41
//   hotkey-free CHORD                  exit 0 when RegisterHotKey accepts it (released at once)
//   clipboard                          the clipboard's Unicode text
//   reg-read HKCU|HKLM KEY NAME        a string value
//   resources PID                      "gdi N user N private N cpu_ms N"
//   screen                             "width height"
//   touch FILE [TEXT...]               create FILE (a launched program's marker); it holds each
//                                      TEXT on a line (UTF-8), or "x" without any
//   first-sighting EXE [ARGS...]       the rectangle of the program's first visible window at the
//                                      moment it appeared (polled every ms); the process is ended
//   modules PID [--paths]              the lower-case names of the process's loaded modules
//                                      (with --paths their full paths)
//   raise-handled                      raise one access violation and handle it (a trace probe)
//   hotkey-latency CHORD FILE N        N times: delete FILE, send CHORD, wait for FILE; prints
//                                      each latency in ms and then "median M"
//   press-repeat CHORD N               send CHORD N times at once, 0 ms apart (one SendInput)
//   controls HWND                      each child window: "HWND class visible enabled checked
//                                      X Y W H<TAB>text", the place in HWND's client coordinates
//   captions HWND [--font FACE HEIGHT CHARSET]
//                                      every visible captioned child (button, check box, radio
//                                      button, group box) measured with its own font against the
//                                      room it gives its caption; "ok|clipped|overlaps ..." a
//                                      line, exit 1 when any caption does not fit; the font
//                                      names the controls' font where their own is unreadable
//   alpha HWND                         the layered window's alpha (GetLayeredWindowAttributes),
//                                      or "none" (exit 1) when it has none
//   reg-write HKCU|HKLM KEY NAME sz|dword|binary VALUE   write a value of that type
//   reg-type HKCU|HKLM KEY NAME        the value's type (REG_SZ, REG_DWORD, ...), exit 1 if absent
//   save-time HWND TEXT [CHORD]        click the button captioned TEXT (or send CHORD) and wait
//                                      until that button is disabled: "START END MS", the two
//                                      moments in seconds since 1970 and the span in ms
#include <windows.h>
#include <commctrl.h>

#include <psapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

void out(const std::string& line) {
    const std::string s = line + "\n";
    fwrite(s.data(), 1, s.size(), stdout);
    fflush(stdout);
}

std::string hex(std::uintptr_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
    return buf;
}

[[noreturn]] void usage(const std::string& why) {
    fprintf(stderr, "qimdriver: %s\n", why.c_str());
    std::exit(2);
}

HWND parseHwnd(const std::wstring& s) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(wcstoull(s.c_str(), nullptr, 0))); }

std::wstring windowText(HWND h) {
    const int n = GetWindowTextLengthW(h);
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(h, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return s;
}

std::wstring className(HWND h) {
    wchar_t buf[256] = {};
    GetClassNameW(h, buf, 256);
    return buf;
}

DWORD windowPid(HWND h) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return pid;
}

struct Filter {
    std::optional<std::wstring> cls;
    std::optional<std::wstring> title;
    std::optional<DWORD> pid;
    std::optional<bool> visible;
    DWORD timeoutMs = 10000;
};

// Reads filter options from args[from..]; leaves anything else in `rest`.
Filter parseFilter(const std::vector<std::wstring>& args, std::size_t from, std::vector<std::wstring>* rest = nullptr) {
    Filter f;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::wstring& a = args[i];
        auto value = [&]() -> const std::wstring& {
            if (i + 1 >= args.size()) usage("missing value after " + utf8(a));
            return args[++i];
        };
        if (a == L"--class") f.cls = value();
        else if (a == L"--title") f.title = value();
        else if (a == L"--pid") f.pid = static_cast<DWORD>(wcstoul(value().c_str(), nullptr, 0));
        else if (a == L"--visible") f.visible = true;
        else if (a == L"--hidden") f.visible = false;
        else if (a == L"--timeout") f.timeoutMs = static_cast<DWORD>(wcstoul(value().c_str(), nullptr, 0));
        else if (rest) rest->push_back(a);
        else usage("unknown option " + utf8(a));
    }
    return f;
}

std::vector<HWND> findWindows(const Filter& f) {
    struct Ctx {
        const Filter* f;
        std::vector<HWND> found;
    } ctx{&f, {}};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto& c = *reinterpret_cast<Ctx*>(p);
            if (c.f->cls && className(h) != *c.f->cls) return TRUE;
            if (c.f->title && windowText(h) != *c.f->title) return TRUE;
            if (c.f->pid && windowPid(h) != *c.f->pid) return TRUE;
            if (c.f->visible && (IsWindowVisible(h) != FALSE) != *c.f->visible) return TRUE;
            c.found.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

void printWindow(HWND h) {
    out(hex(reinterpret_cast<std::uintptr_t>(h)) + " " + std::to_string(windowPid(h)) + " " + utf8(className(h)) + "\t" +
        utf8(windowText(h)));
}

std::string rectText(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
}

std::string clientText(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

int cmdRun(const std::vector<std::wstring>& args) {
    std::size_t i = 2;
    std::wstring pidFile;
    if (i < args.size() && args[i] == L"--pidfile") {
        if (i + 1 >= args.size()) usage("run: --pidfile needs a file");
        pidFile = args[i + 1];
        i += 2;
    }
    if (i >= args.size()) usage("run: no program");
    std::wstring line = L"\"" + args[i] + L"\"";
    for (std::size_t k = i + 1; k < args.size(); ++k) line += L" " + args[k];
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(args[i].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "qimdriver: cannot start program (error %lu)\n", GetLastError());
        return 127;
    }
    if (!pidFile.empty()) {
        // Written to a temporary name and renamed, so a reader never sees half a number.
        const std::wstring temp = pidFile + L".tmp";
        FILE* f = _wfopen(temp.c_str(), L"wb");
        if (f) {
            fprintf(f, "%lu\n", pi.dwProcessId);
            fclose(f);
            MoveFileExW(temp.c_str(), pidFile.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
    }
    CloseHandle(pi.hThread);
    // The program's whole life, however long a scenario keeps it: the scenario ends it, or the
    // test run's end of the prefix does.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

// How long the start-up commands wait for a program's first window.
constexpr DWORD kStartTimeoutMs = 30000;

bool hasVisibleWindow(DWORD pid) {
    Filter f;
    f.pid = pid;
    f.visible = true;
    return !findWindows(f).empty();
}

int cmdLaunchTime(const std::vector<std::wstring>& args) {
    if (args.size() < 3) usage("launch-time: no program");
    std::wstring line = L"\"" + args[2] + L"\"";
    for (std::size_t k = 3; k < args.size(); ++k) line += L" " + args[k];
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(args[2].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "qimdriver: cannot start program (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(pi.hThread);
    bool seen = false;
    bool ended = false;
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (!seen && !ended && GetTickCount64() < deadline) {
        seen = hasVisibleWindow(pi.dwProcessId);
        if (!seen) ended = WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0;
    }
    QueryPerformanceCounter(&t1);
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    if (!seen) {
        if (ended) fprintf(stderr, "qimdriver: the program ended without a visible window\n");
        else fprintf(stderr, "qimdriver: no visible window within %lu ms\n", kStartTimeoutMs);
        return 1;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
    out(buf);
    return 0;
}

int cmdWaitWindow(const std::vector<std::wstring>& args) {
    const Filter f = parseFilter(args, 2);
    const ULONGLONG deadline = GetTickCount64() + f.timeoutMs;
    do {
        auto found = findWindows(f);
        if (!found.empty()) {
            out(hex(reinterpret_cast<std::uintptr_t>(found.front())));
            return 0;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    fprintf(stderr, "qimdriver: no such window within %lu ms\n", f.timeoutMs);
    return 1;
}

int cmdWaitGone(const std::vector<std::wstring>& args) {
    if (args.size() < 3) usage("wait-gone HWND");
    HWND h = parseHwnd(args[2]);
    const Filter f = parseFilter(args, 3);
    const ULONGLONG deadline = GetTickCount64() + f.timeoutMs;
    do {
        if (!IsWindow(h)) return 0;
        Sleep(20);
    } while (GetTickCount64() < deadline);
    fprintf(stderr, "qimdriver: window %s still there after %lu ms\n", utf8(args[2]).c_str(), f.timeoutMs);
    return 1;
}

int cmdWaitExit(const std::vector<std::wstring>& args) {
    if (args.size() < 3) usage("wait-exit PID");
    const DWORD pid = static_cast<DWORD>(wcstoul(args[2].c_str(), nullptr, 0));
    const Filter f = parseFilter(args, 3);
    HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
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

int cmdRegion(const std::vector<std::wstring>& args) {
    if (args.size() < 3) usage("region HWND [X,Y ...]");
    HWND h = parseHwnd(args[2]);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(h, rgn);
    if (kind == ERROR) {
        DeleteObject(rgn);
        out("none");
        return 0;
    }
    if (args.size() == 3) {
        const DWORD bytes = GetRegionData(rgn, 0, nullptr);
        std::vector<char> buf(bytes);
        auto* data = reinterpret_cast<RGNDATA*>(buf.data());
        GetRegionData(rgn, bytes, data);
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; ++i) {
            out(std::to_string(rects[i].left) + " " + std::to_string(rects[i].top) + " " + std::to_string(rects[i].right) +
                " " + std::to_string(rects[i].bottom));
        }
    } else {
        for (std::size_t i = 3; i < args.size(); ++i) {
            int x = 0, y = 0;
            if (swscanf(args[i].c_str(), L"%d,%d", &x, &y) != 2) usage("region: points are X,Y");
            out(std::to_string(x) + "," + std::to_string(y) + (PtInRegion(rgn, x, y) ? " in" : " out"));
        }
    }
    DeleteObject(rgn);
    return 0;
}

// A drop-down list's window text is empty; it shows its selected item.
std::wstring selectedItem(HWND combo) {
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return {};
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

// What an edit shows, asked of the edit itself: another process's GetWindowText gives only
// the text the window was created with.
std::wstring editText(HWND edit) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(edit, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied)) {
        return {};
    }
    return text;
}

int cmdTexts(HWND h) {
    out(utf8(windowText(h)));
    EnumChildWindows(
        h,
        [](HWND c, LPARAM) -> BOOL {
            const std::wstring kind = className(c);
            const std::wstring text = kind == L"ComboBox" ? selectedItem(c) : kind == L"Edit" ? editText(c) : windowText(c);
            out(utf8(kind) + "\t" + utf8(text));
            return TRUE;
        },
        0);
    return 0;
}

void sendMouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

void moveTo(int x, int y) {
    SetCursorPos(x, y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((x * 65535.0) / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
    in.mi.dy = static_cast<LONG>((y * 65535.0) / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

int cmdClick(const std::vector<std::wstring>& args) {
    if (args.size() < 4) usage("click X Y [left|right|double]");
    const int x = _wtoi(args[2].c_str());
    const int y = _wtoi(args[3].c_str());
    const std::wstring kind = args.size() > 4 ? args[4] : L"left";
    moveTo(x, y);
    Sleep(30);
    if (kind == L"right") {
        sendMouse(MOUSEEVENTF_RIGHTDOWN);
        Sleep(30);
        sendMouse(MOUSEEVENTF_RIGHTUP);
    } else {
        const int times = kind == L"double" ? 2 : 1;
        for (int i = 0; i < times; ++i) {
            sendMouse(MOUSEEVENTF_LEFTDOWN);
            Sleep(20);
            sendMouse(MOUSEEVENTF_LEFTUP);
            if (i + 1 < times) Sleep(40);
        }
    }
    return 0;
}

// A press or a release alone, so that a scenario can look at the screen while the button is
// held and move the pointer in between; the system keeps the button down after this program
// has ended, as it would for a user's hand on the mouse.
int cmdMouseButton(const std::vector<std::wstring>& args, bool down) {
    const char* what = down ? "mouse-down X Y [left|right]" : "mouse-up X Y [left|right]";
    if (args.size() < 4) usage(what);
    const int x = _wtoi(args[2].c_str());
    const int y = _wtoi(args[3].c_str());
    const std::wstring kind = args.size() > 4 ? args[4] : L"left";
    DWORD flags = 0;
    if (kind == L"left") flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    else if (kind == L"right") flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    else usage(what);
    moveTo(x, y);
    Sleep(30);
    sendMouse(flags);
    return 0;
}

struct Chord {
    std::vector<WORD> modifiers;
    WORD key = 0;
    UINT hotKeyModifiers = 0;
};

Chord parseChord(const std::wstring& text) {
    static const std::map<std::wstring, WORD> named = {
        {L"enter", VK_RETURN}, {L"esc", VK_ESCAPE}, {L"tab", VK_TAB},    {L"space", VK_SPACE},
        {L"left", VK_LEFT},    {L"right", VK_RIGHT}, {L"up", VK_UP},      {L"down", VK_DOWN},
        {L"home", VK_HOME},    {L"end", VK_END},     {L"delete", VK_DELETE}, {L"insert", VK_INSERT},
        {L"backspace", VK_BACK}, {L"pageup", VK_PRIOR}, {L"pagedown", VK_NEXT},
    };
    Chord c;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t plus = text.find(L'+', start);
        if (plus == start && plus + 1 == text.size()) plus = std::wstring::npos;  // the key "+" itself
        std::wstring part = text.substr(start, plus == std::wstring::npos ? std::wstring::npos : plus - start);
        for (auto& ch : part) ch = static_cast<wchar_t>(towlower(ch));
        if (part == L"ctrl") { c.modifiers.push_back(VK_CONTROL); c.hotKeyModifiers |= MOD_CONTROL; }
        else if (part == L"alt") { c.modifiers.push_back(VK_MENU); c.hotKeyModifiers |= MOD_ALT; }
        else if (part == L"shift") { c.modifiers.push_back(VK_SHIFT); c.hotKeyModifiers |= MOD_SHIFT; }
        else if (part == L"win") { c.modifiers.push_back(VK_LWIN); c.hotKeyModifiers |= MOD_WIN; }
        else if (named.count(part)) c.key = named.at(part);
        else if (part.size() > 1 && part[0] == L'f' && iswdigit(part[1])) c.key = static_cast<WORD>(VK_F1 + _wtoi(part.c_str() + 1) - 1);
        else if (part.size() > 2 && part[0] == L'0' && part[1] == L'x') c.key = static_cast<WORD>(wcstoul(part.c_str(), nullptr, 16));
        else if (part.size() == 1) c.key = static_cast<WORD>(towupper(part[0]));
        else usage("unknown key " + utf8(part));
        if (plus == std::wstring::npos) break;
        start = plus + 1;
    }
    if (c.key == 0) usage("no key in chord");
    return c;
}

void sendKey(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

int cmdKeys(const std::wstring& chord) {
    const Chord c = parseChord(chord);
    for (WORD m : c.modifiers) sendKey(m, false);
    sendKey(c.key, false);
    Sleep(20);
    sendKey(c.key, true);
    for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it) sendKey(*it, true);
    return 0;
}

int cmdHotKeyFree(const std::wstring& chord) {
    const Chord c = parseChord(chord);
    if (RegisterHotKey(nullptr, 0x7ABC, c.hotKeyModifiers, c.key)) {
        UnregisterHotKey(nullptr, 0x7ABC);
        out("free");
        return 0;
    }
    out("taken");
    return 1;
}

int cmdClipboard() {
    for (int i = 0; i < 20; ++i) {
        if (OpenClipboard(nullptr)) {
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

int cmdRegRead(const std::vector<std::wstring>& args) {
    if (args.size() < 5) usage("reg-read HKCU|HKLM KEY NAME");
    HKEY root = args[2] == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    wchar_t buf[4096] = {};
    DWORD bytes = sizeof buf - sizeof(wchar_t);
    if (RegGetValueW(root, args[3].c_str(), args[4].c_str(), RRF_RT_REG_SZ, nullptr, buf, &bytes) != ERROR_SUCCESS) return 1;
    out(utf8(buf));
    return 0;
}

int cmdResources(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (p == nullptr) return 1;
    PROCESS_MEMORY_COUNTERS_EX mem{};
    mem.cb = sizeof mem;
    GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem), sizeof mem);
    FILETIME created, exited, kernel, user;
    GetProcessTimes(p, &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000ULL;
    };
    out("gdi " + std::to_string(GetGuiResources(p, GR_GDIOBJECTS)) + " user " + std::to_string(GetGuiResources(p, GR_USEROBJECTS)) +
        " private " + std::to_string(mem.PrivateUsage) + " cpu_ms " + std::to_string(ms(kernel) + ms(user)));
    CloseHandle(p);
    return 0;
}

// The texts are what the launching side handed over (a shell association's "%1", say), so a
// scenario can read back exactly which arguments arrived.
int cmdTouch(const std::vector<std::wstring>& args) {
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

int cmdHotKeyLatency(const std::vector<std::wstring>& args) {
    if (args.size() < 5) usage("hotkey-latency CHORD FILE N");
    const std::wstring& chord = args[2];
    const std::wstring& file = args[3];
    const int n = _wtoi(args[4].c_str());
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    std::vector<double> ms;
    constexpr DWORD kMarkerTimeoutMs = 10000;
    for (int i = 0; i < n; ++i) {
        DeleteFileW(file.c_str());
        Sleep(300);  // pacing between two measured presses: the previous launch over, the panel idle
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        cmdKeys(chord);
        bool seen = false;
        const ULONGLONG deadline = GetTickCount64() + kMarkerTimeoutMs;
        while (!seen && GetTickCount64() < deadline) {
            seen = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (!seen) Sleep(1);
        }
        QueryPerformanceCounter(&t1);
        if (!seen) {
            fprintf(stderr, "qimdriver: press %d made no marker within %lu ms\n", i + 1, kMarkerTimeoutMs);
            return 1;
        }
        ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", ms.back());
        out(buf);
    }
    std::vector<double> sorted = ms;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        for (std::size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j) std::swap(sorted[j - 1], sorted[j]);
    }
    const std::size_t m = sorted.size();
    const double median = m % 2 ? sorted[m / 2] : (sorted[m / 2 - 1] + sorted[m / 2]) / 2;
    char buf[64];
    std::snprintf(buf, sizeof buf, "median %.1f", median);
    out(buf);
    return 0;
}

// The focus of another program's thread, as its own GetFocus would report it. The text is
// asked of the window itself (WM_GETTEXT), so an edit reports what it shows.
std::wstring controlContents(HWND c);

int cmdFocus(HWND h) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(h, nullptr), &gui) || gui.hwndFocus == nullptr) {
        out("none");
        return 1;
    }
    out(hex(reinterpret_cast<std::uintptr_t>(gui.hwndFocus)) + " " + utf8(className(gui.hwndFocus)) + "\t" +
        utf8(controlContents(gui.hwndFocus)));
    return 0;
}

// --- Dialog controls, layered alpha, typed registry values, repeated presses ---

struct ChildInfo {
    HWND hwnd;
    std::wstring cls;
    std::wstring text;
    RECT rect;  // in the parent's client coordinates
    LONG style;
    bool visible;
};

std::vector<ChildInfo> childWindows(HWND parent) {
    struct Ctx {
        HWND parent;
        std::vector<ChildInfo> found;
    } ctx{parent, {}};
    EnumChildWindows(
        parent,
        [](HWND c, LPARAM p) -> BOOL {
            auto& x = *reinterpret_cast<Ctx*>(p);
            RECT r{};
            GetWindowRect(c, &r);
            MapWindowPoints(HWND_DESKTOP, x.parent, reinterpret_cast<POINT*>(&r), 2);
            x.found.push_back({c, className(c), windowText(c), r, GetWindowLongW(c, GWL_STYLE), IsWindowVisible(c) != FALSE});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

int cmdControls(HWND h) {
    for (const ChildInfo& c : childWindows(h)) {
        const LRESULT check = SendMessageW(c.hwnd, BM_GETCHECK, 0, 0);
        out(hex(reinterpret_cast<std::uintptr_t>(c.hwnd)) + " " + utf8(c.cls) + " " + (c.visible ? "1" : "0") + " " +
            (IsWindowEnabled(c.hwnd) ? "1" : "0") + " " + (c.cls == L"Button" && check == BST_CHECKED ? "1" : "0") + " " +
            std::to_string(c.rect.left) + " " + std::to_string(c.rect.top) + " " +
            std::to_string(c.rect.right - c.rect.left) + " " + std::to_string(c.rect.bottom - c.rect.top) + "\t" +
            utf8(c.text));
    }
    return 0;
}

// The system clock in seconds since 1970, to the microsecond: the same clock Linux's own
// tools read, so the driver's moments line up with what they record beside it.
double epochSeconds() {
    FILETIME ft{};
    GetSystemTimePreciseAsFileTime(&ft);
    const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<double>(ticks - 116444736000000000ULL) / 1e7;
}

// save-time HWND TEXT [CHORD]: the time a window's save takes, from the input that starts it
// until the button captioned TEXT is disabled again. The button must be enabled. Without a
// chord the button itself is clicked (the moment is its release, when it acts); with one the
// chord is sent (the moment is the key's press). The button's state is polled every ms.
// Prints "START END MS": the two moments in seconds since 1970 and the span in ms.
int cmdSaveTime(const std::vector<std::wstring>& args) {
    if (args.size() < 4) usage("save-time HWND TEXT [CHORD]");
    HWND button = nullptr;
    for (const ChildInfo& c : childWindows(parseHwnd(args[2]))) {
        if (_wcsicmp(c.cls.c_str(), L"Button") == 0 && c.text == args[3]) button = c.hwnd;
    }
    if (button == nullptr) {
        fprintf(stderr, "qimdriver: no button \"%s\"\n", utf8(args[3]).c_str());
        return 1;
    }
    if (!IsWindowEnabled(button)) {
        fprintf(stderr, "qimdriver: the button \"%s\" is disabled already\n", utf8(args[3]).c_str());
        return 1;
    }
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    double start = 0;
    if (args.size() > 4) {
        const Chord c = parseChord(args[4]);
        for (WORD m : c.modifiers) sendKey(m, false);
        QueryPerformanceCounter(&t0);
        start = epochSeconds();
        sendKey(c.key, false);
        sendKey(c.key, true);
        for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it) sendKey(*it, true);
    } else {
        RECT r{};
        GetWindowRect(button, &r);
        moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Sleep(30);
        sendMouse(MOUSEEVENTF_LEFTDOWN);
        Sleep(20);
        QueryPerformanceCounter(&t0);
        start = epochSeconds();
        sendMouse(MOUSEEVENTF_LEFTUP);
    }
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (IsWindowEnabled(button)) {
        if (GetTickCount64() > deadline) {
            fprintf(stderr, "qimdriver: the button was still enabled after 20 s\n");
            return 1;
        }
        Sleep(1);
    }
    QueryPerformanceCounter(&t1);
    const double end = epochSeconds();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6f %.6f %.1f", start, end,
                  1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
    out(buf);
    return 0;
}

// The face a program gets for FACE in CHARSET when it falls back as the panel's toolkit
// does: the face itself where the system has it in that character set, else Tahoma.
bool faceInCharset(const std::wstring& face, BYTE charset) {
    LOGFONTW query{};
    query.lfCharSet = charset;
    if (face.size() >= LF_FACESIZE) return false;
    face.copy(query.lfFaceName, face.size());
    HDC dc = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &query,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
            *reinterpret_cast<bool*>(data) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

std::wstring usableFace(const std::wstring& face, BYTE charset) { return faceInCharset(face, charset) ? face : L"Tahoma"; }

// The font a control draws its caption with. The control's own (WM_GETFONT) where this
// process can read it; a font handle of another process is not usable everywhere (Wine keeps
// GDI objects per process), and then the face the caller names, at the height and weight the
// control's window properties give where it has them.
class ControlFont {
public:
    ControlFont(HWND control, const std::optional<LOGFONTW>& fallback) {
        DWORD_PTR handle = 0;
        SendMessageTimeoutW(control, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, 2000, &handle);
        LOGFONTW lf{};
        const bool own = handle != 0 && GetObjectW(reinterpret_cast<HFONT>(handle), sizeof lf, &lf) == sizeof lf;
        if (!own) {
            if (!fallback) return;
            lf = *fallback;
            // The panel's controls say which height and weight they were given.
            if (const auto height = reinterpret_cast<std::intptr_t>(GetPropW(control, L"QimFontHeight")); height > 0) {
                lf.lfHeight = -static_cast<LONG>(height);
                lf.lfWeight = GetPropW(control, L"QimFontBold") != nullptr ? FW_BOLD : FW_NORMAL;
            }
        }
        font_ = CreateFontIndirectW(&lf);
    }
    ~ControlFont() {
        if (font_ != nullptr) DeleteObject(font_);
    }
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;
    [[nodiscard]] bool valid() const { return font_ != nullptr; }
    [[nodiscard]] HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

enum class CaptionKind { None, PushButton, CheckOrRadio, GroupBox };

CaptionKind captionKind(const ChildInfo& c) {
    if (c.cls != L"Button") return CaptionKind::None;
    switch (c.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return CaptionKind::PushButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return CaptionKind::CheckOrRadio;
    case BS_GROUPBOX:
        return CaptionKind::GroupBox;
    default:
        return CaptionKind::None;
    }
}

bool intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

// The room each kind of button gives its caption, as the system's button draws it: a check
// box or radio button puts its text right of a 13-pixel box and half a digit's width of gap;
// a group box writes its caption between 7-pixel margins with a pixel of clearance on each
// side; a push button inside its 3-pixel edge and focus frame on each side. The caption's
// rectangle (in the parent's coordinates) must also stay clear of every other visible
// control but the group boxes it lies in.
int cmdCaptions(HWND parent, const std::vector<std::wstring>& args) {
    std::optional<LOGFONTW> fallback;
    if (args.size() >= 7 && args[3] == L"--font") {
        LOGFONTW lf{};
        const std::wstring face = usableFace(args[4], static_cast<BYTE>(_wtoi(args[6].c_str())));
        face.copy(lf.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
        lf.lfHeight = _wtoi(args[5].c_str());
        lf.lfCharSet = static_cast<BYTE>(_wtoi(args[6].c_str()));
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
        fallback = lf;
    }
    const std::vector<ChildInfo> children = childWindows(parent);
    int bad = 0;
    for (const ChildInfo& c : children) {
        const CaptionKind kind = captionKind(c);
        if (!c.visible || kind == CaptionKind::None || c.text.empty()) continue;
        ControlFont font(c.hwnd, fallback);
        if (!font.valid()) usage("captions: the control's font is not known here; name it with --font");
        HDC dc = GetDC(c.hwnd);
        HGDIOBJ old = SelectObject(dc, font.get());
        SIZE need{};
        GetTextExtentPoint32W(dc, c.text.c_str(), static_cast<int>(c.text.size()), &need);
        SIZE digit{};
        GetTextExtentPoint32W(dc, L"0", 1, &digit);
        SelectObject(dc, old);
        ReleaseDC(c.hwnd, dc);

        const int width = c.rect.right - c.rect.left;
        const int height = c.rect.bottom - c.rect.top;
        RECT text = c.rect;  // where the caption is drawn, in the parent's coordinates
        int room = 0;
        int roomHeight = height;
        switch (kind) {
        case CaptionKind::CheckOrRadio: {
            const int box = 13 + digit.cx / 2;
            room = width - box;
            text.left = c.rect.left + box;
            text.right = text.left + need.cx;
            text.top = c.rect.top + (height - need.cy) / 2;
            text.bottom = text.top + need.cy;
            break;
        }
        case CaptionKind::GroupBox:
            room = width - 16;
            text.left = c.rect.left + 8;
            text.right = text.left + need.cx;
            text.bottom = text.top + need.cy;
            break;
        case CaptionKind::PushButton:
            room = width - 6;
            roomHeight = height - 4;
            text.left = c.rect.left + (width - need.cx) / 2;
            text.right = text.left + need.cx;
            text.top = c.rect.top + (height - need.cy) / 2;
            text.bottom = text.top + need.cy;
            break;
        case CaptionKind::None:
            break;
        }
        std::string verdict = "ok";
        std::string against;
        if (need.cx > room || need.cy > roomHeight) {
            verdict = "clipped";
        } else {
            for (const ChildInfo& o : children) {
                if (o.hwnd == c.hwnd || !o.visible) continue;
                if (captionKind(o) == CaptionKind::GroupBox && inside(c.rect, o.rect)) continue;  // its container
                RECT other = o.rect;
                // Neighbouring group boxes may share a frame line; only what lies inside a
                // group box's frame can hide a caption.
                if (captionKind(o) == CaptionKind::GroupBox) InflateRect(&other, -2, -2);
                if (intersects(other, text)) {
                    verdict = "overlaps";
                    against = " " + utf8(o.cls) + " \"" + utf8(o.text) + "\"";
                    break;
                }
            }
        }
        if (verdict != "ok") ++bad;
        out(verdict + " " + utf8(c.cls) + " need " + std::to_string(need.cx) + "x" + std::to_string(need.cy) + " room " +
            std::to_string(room) + "x" + std::to_string(roomHeight) + against + "\t" + utf8(c.text));
    }
    return bad == 0 ? 0 : 1;
}

int cmdAlpha(HWND h) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if ((GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYERED) == 0 || !GetLayeredWindowAttributes(h, &key, &alpha, &flags) ||
        (flags & LWA_ALPHA) == 0) {
        out("none");
        return 1;
    }
    out(std::to_string(alpha));
    return 0;
}

HKEY hiveOf(const std::wstring& name) { return name == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

int cmdRegWrite(const std::vector<std::wstring>& args) {
    if (args.size() < 7) usage("reg-write HKCU|HKLM KEY NAME sz|dword|binary VALUE");
    HKEY key = nullptr;
    if (RegCreateKeyExW(hiveOf(args[2]), args[3].c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return 1;
    }
    LONG r = ERROR_INVALID_PARAMETER;
    if (args[5] == L"sz") {
        r = RegSetValueExW(key, args[4].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(args[6].c_str()),
                           static_cast<DWORD>((args[6].size() + 1) * sizeof(wchar_t)));
    } else if (args[5] == L"dword") {
        const DWORD v = static_cast<DWORD>(wcstoul(args[6].c_str(), nullptr, 0));
        r = RegSetValueExW(key, args[4].c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    } else if (args[5] == L"binary") {
        // Hex digits, two a byte.
        std::vector<BYTE> bytes;
        for (std::size_t i = 0; i + 1 < args[6].size(); i += 2) {
            bytes.push_back(static_cast<BYTE>(wcstoul(args[6].substr(i, 2).c_str(), nullptr, 16)));
        }
        r = RegSetValueExW(key, args[4].c_str(), 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    } else {
        RegCloseKey(key);
        usage("reg-write: the type is sz, dword or binary");
    }
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? 0 : 1;
}

int cmdRegType(const std::vector<std::wstring>& args) {
    if (args.size() < 5) usage("reg-type HKCU|HKLM KEY NAME");
    HKEY key = nullptr;
    if (RegOpenKeyExW(hiveOf(args[2]), args[3].c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 1;
    DWORD type = 0;
    const LONG r = RegQueryValueExW(key, args[4].c_str(), nullptr, &type, nullptr, nullptr);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) return 1;
    static const std::map<DWORD, std::string> names = {{REG_SZ, "REG_SZ"},         {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
                                                       {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"},
                                                       {REG_MULTI_SZ, "REG_MULTI_SZ"}, {REG_QWORD, "REG_QWORD"}};
    const auto it = names.find(type);
    out(it != names.end() ? it->second : std::to_string(type));
    return 0;
}

// All presses in one SendInput call, so they reach the system's queue with nothing between.
int cmdPressRepeat(const std::vector<std::wstring>& args) {
    if (args.size() < 4) usage("press-repeat CHORD N");
    const Chord c = parseChord(args[2]);
    const int n = _wtoi(args[3].c_str());
    std::vector<INPUT> inputs;
    const auto key = [&](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD m : c.modifiers) key(m, false);
    for (int i = 0; i < n; ++i) {
        key(c.key, false);
        key(c.key, true);
    }
    for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it) key(*it, true);
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size() ? 0 : 1;
}


// ---- Exceptions, first sightings and footprint -------------------------------------------
// Commands of their own, dispatched through startupCommand.

LONG CALLBACK continueProbe(EXCEPTION_POINTERS* info) {
    return info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION ? EXCEPTION_CONTINUE_EXECUTION
                                                                              : EXCEPTION_CONTINUE_SEARCH;
}

// raise-handled: raises one access violation and handles it, so a trace of the process
// (WINEDEBUG=+seh) shows exactly what a swallowed fault of a program looks like.
int cmdRaiseHandled() {
    PVOID handler = AddVectoredExceptionHandler(1, continueProbe);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    RemoveVectoredExceptionHandler(handler);
    out("raised");
    return 0;
}

// first-sighting EXE [ARGS...]: starts the program and looks every millisecond from its
// creation on for its first visible window; prints that window's rectangle as it was at that
// moment ("left top width height") and the process is ended afterwards.
int cmdFirstSighting(const std::vector<std::wstring>& args) {
    if (args.size() < 3) usage("first-sighting: no program");
    std::wstring line = L"\"" + args[2] + L"\"";
    for (std::size_t k = 3; k < args.size(); ++k) line += L" " + args[k];
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(args[2].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "qimdriver: cannot start program (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(pi.hThread);
    Filter f;
    f.pid = pi.dwProcessId;
    f.visible = true;
    std::optional<std::string> seen;
    bool ended = false;
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (!seen && !ended && GetTickCount64() < deadline) {
        const auto found = findWindows(f);
        if (!found.empty()) {
            seen = rectText(found.front());
        } else {
            ended = WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0;
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    if (!seen) {
        if (ended) fprintf(stderr, "qimdriver: the program ended without a visible window\n");
        else fprintf(stderr, "qimdriver: no visible window within %lu ms\n", kStartTimeoutMs);
        return 1;
    }
    out(*seen);
    return 0;
}

// modules PID: the base names of the modules a process has loaded, one a line, lower case.
int cmdModules(const std::vector<std::wstring>& args) {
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
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE m : modules) {
        wchar_t name[MAX_PATH] = {};
        const DWORD length = paths ? GetModuleFileNameExW(p, m, name, MAX_PATH) : GetModuleBaseNameW(p, m, name, MAX_PATH);
        if (length == 0) continue;
        CharLowerW(name);
        out(utf8(name));
    }
    CloseHandle(p);
    return 0;
}

// The commands of this section; -1 for any other.
int startupCommand(const std::wstring& cmd, const std::vector<std::wstring>& args) {
    if (cmd == L"raise-handled") return cmdRaiseHandled();
    if (cmd == L"first-sighting") return cmdFirstSighting(args);
    if (cmd == L"modules") return cmdModules(args);
    return -1;
}

// A left click with Ctrl held: the key goes down before the button and up after it.
int cmdCtrlClick(const std::vector<std::wstring>& args) {
    if (args.size() < 4) usage("ctrl-click X Y");
    moveTo(_wtoi(args[2].c_str()), _wtoi(args[3].c_str()));
    Sleep(30);
    sendKey(VK_CONTROL, false);
    Sleep(20);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(20);
    sendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(20);
    sendKey(VK_CONTROL, true);
    return 0;
}

// --- The button page's commands: text typed into the focused control, and text put into an
// edit as the user's paste would.

// type TEXT: each UTF-16 unit sent as a typed character (SendInput with KEYEVENTF_UNICODE).
int cmdType(const std::wstring& text) {
    for (wchar_t ch : text) {
        INPUT in[2]{};
        for (INPUT& i : in) {
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = static_cast<WORD>(ch);
            i.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
        Sleep(5);
    }
    return 0;
}

// set-text HWND TEXT: WM_SETTEXT on an edit, which notifies its parent of the change.
int cmdSetText(HWND hwnd, const std::wstring& text) {
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? 0 : 1;
}

// contents HWND: every child with its class and what it holds, asked of the control itself
// (WM_GETTEXT, which reaches edits of another process; a drop-down list's selected item; a
// hot-key field's key),
// one "class<TAB>text" a line.
std::wstring controlContents(HWND c) {
    wchar_t cls[64] = {};
    GetClassNameW(c, cls, 64);
    if (_wcsicmp(cls, HOTKEY_CLASSW) == 0) {
        // A hot-key field holds a key, not a text: "ctrl+alt+0x4B", "none" when empty.
        const LRESULT value = SendMessageW(c, HKM_GETHOTKEY, 0, 0);
        const unsigned key = LOBYTE(LOWORD(value)), flags = HIBYTE(LOWORD(value));
        if (key == 0) return L"none";
        std::wstring chord;
        if (flags & HOTKEYF_CONTROL) chord += L"ctrl+";
        if (flags & HOTKEYF_ALT) chord += L"alt+";
        if (flags & HOTKEYF_SHIFT) chord += L"shift+";
        wchar_t code[8];
        swprintf(code, 8, L"0x%02X", key);
        return chord + code;
    }
    if (_wcsicmp(cls, L"ComboBox") == 0) {
        const LRESULT sel = SendMessageW(c, CB_GETCURSEL, 0, 0);
        if (sel < 0) return L"";
        const LRESULT length = SendMessageW(c, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
        if (length <= 0) return L"";
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(c, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item.data()));
        item.resize(wcslen(item.c_str()));
        return item;
    }
    std::wstring text(32768, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(c, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &got);
    text.resize(wcslen(text.c_str()));
    return text;
}

int cmdContents(HWND h) {
    EnumChildWindows(
        h,
        [](HWND c, LPARAM) -> BOOL {
            out(utf8(className(c)) + "\t" + utf8(controlContents(c)));
            return TRUE;
        },
        0);
    return 0;
}

// The commands of this section; -1 for any other.
int buttonPageCommand(const std::wstring& cmd, const std::vector<std::wstring>& args) {
    if (cmd == L"type") return args.size() < 3 ? (usage("type TEXT"), 2) : cmdType(args[2]);
    if (cmd == L"contents") {
        if (args.size() < 3) usage("contents HWND");
        return cmdContents(parseHwnd(args[2]));
    }
    if (cmd == L"set-text") {
        if (args.size() < 4) usage("set-text HWND TEXT");
        return cmdSetText(parseHwnd(args[2]), args[3]);
    }
    return -1;
}

using Args = std::vector<std::wstring>;

// The window a command names by its first argument; the driver ends (status 1) when there is
// no such window.
HWND windowArgument(const Args& args) {
    HWND h = parseHwnd(args[2]);
    if (!IsWindow(h)) {
        fprintf(stderr, "qimdriver: no window %s\n", utf8(args[2]).c_str());
        std::exit(1);
    }
    return h;
}

int cmdFind(const Args& args) {
    auto found = findWindows(parseFilter(args, 2));
    for (HWND h : found) printWindow(h);
    return found.empty() ? 1 : 0;
}

int cmdInfo(const Args& args) {
    HWND h = windowArgument(args);
    out("class " + utf8(className(h)));
    out("title " + utf8(windowText(h)));
    out("pid " + std::to_string(windowPid(h)));
    out("rect " + rectText(h));
    out("client " + clientText(h));
    out("style " + hex(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE))));
    out("exstyle " + hex(static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE))));
    out(std::string("visible ") + (IsWindowVisible(h) ? "1" : "0"));
    out("owner " + hex(reinterpret_cast<std::uintptr_t>(GetWindow(h, GW_OWNER))));
    return 0;
}

int cmdAnswer(const Args& args) {
    HWND h = windowArgument(args);
    if (args.size() < 4) usage("answer HWND IDOK|IDYES|IDNO|IDCANCEL");
    static const std::map<std::wstring, WPARAM> ids = {{L"IDOK", IDOK}, {L"IDYES", IDYES}, {L"IDNO", IDNO}, {L"IDCANCEL", IDCANCEL}};
    auto it = ids.find(args[3]);
    if (it == ids.end()) usage("answer: unknown button");
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(it->second, BN_CLICKED), 0);
    return 0;
}

// One command of the driver: its name, the arguments it needs (shown when too few are given;
// a command that checks its own arguments needs none here), their number, and what it does,
// with the whole command line.
struct Command {
    const wchar_t* name;
    const char* arguments;
    std::size_t leastArguments;
    int (*run)(const Args& args);
};

// The commands by what they touch: the windows and what they show, input, the system
// (processes, the clipboard, the registry, files), and the measurements.
const Command kCommands[] = {
    // Windows.
    {L"find", "", 0, cmdFind},
    {L"wait-window", "", 0, cmdWaitWindow},
    {L"wait-gone", "", 0, cmdWaitGone},
    {L"info", "HWND", 1, cmdInfo},
    {L"rect", "HWND", 1, [](const Args& a) { return out(rectText(windowArgument(a))), 0; }},
    {L"client", "HWND", 1, [](const Args& a) { return out(clientText(windowArgument(a))), 0; }},
    {L"style", "HWND", 1,
     [](const Args& a) { return out(hex(static_cast<DWORD>(GetWindowLongW(windowArgument(a), GWL_STYLE)))), 0; }},
    {L"exstyle", "HWND", 1,
     [](const Args& a) { return out(hex(static_cast<DWORD>(GetWindowLongW(windowArgument(a), GWL_EXSTYLE)))), 0; }},
    {L"visible", "HWND", 1, [](const Args& a) { return out(IsWindowVisible(windowArgument(a)) ? "1" : "0"), 0; }},
    {L"region", "HWND", 1, [](const Args& a) { return windowArgument(a), cmdRegion(a); }},
    {L"texts", "HWND", 1, [](const Args& a) { return cmdTexts(windowArgument(a)); }},
    {L"focus", "HWND", 1, [](const Args& a) { return cmdFocus(windowArgument(a)); }},
    {L"controls", "HWND", 1, [](const Args& a) { return cmdControls(windowArgument(a)); }},
    {L"captions", "HWND", 1, [](const Args& a) { return cmdCaptions(windowArgument(a), a); }},
    {L"alpha", "HWND", 1, [](const Args& a) { return cmdAlpha(windowArgument(a)); }},
    {L"answer", "HWND", 1, cmdAnswer},
    {L"screen", "", 0,
     [](const Args&) {
         return out(std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " + std::to_string(GetSystemMetrics(SM_CYSCREEN))), 0;
     }},
    // Input.
    {L"move", "X Y", 2,
     [](const Args& a) {
         moveTo(_wtoi(a[2].c_str()), _wtoi(a[3].c_str()));
         return 0;
     }},
    {L"click", "", 0, cmdClick},
    {L"mouse-down", "", 0, [](const Args& a) { return cmdMouseButton(a, true); }},
    {L"mouse-up", "", 0, [](const Args& a) { return cmdMouseButton(a, false); }},
    {L"ctrl-click", "", 0, cmdCtrlClick},
    {L"keys", "CHORD", 1, [](const Args& a) { return cmdKeys(a[2]); }},
    {L"hotkey-free", "CHORD", 1, [](const Args& a) { return cmdHotKeyFree(a[2]); }},
    {L"press-repeat", "", 0, cmdPressRepeat},
    // The system.
    {L"run", "", 0, cmdRun},
    {L"wait-exit", "", 0, cmdWaitExit},
    {L"clipboard", "", 0, [](const Args&) { return cmdClipboard(); }},
    {L"reg-read", "", 0, cmdRegRead},
    {L"reg-write", "", 0, cmdRegWrite},
    {L"reg-type", "", 0, cmdRegType},
    {L"resources", "PID", 1,
     [](const Args& a) { return cmdResources(static_cast<DWORD>(wcstoul(a[2].c_str(), nullptr, 0))); }},
    {L"touch", "FILE [TEXT...]", 1, cmdTouch},
    // Measurements.
    {L"launch-time", "", 0, cmdLaunchTime},
    {L"hotkey-latency", "", 0, cmdHotKeyLatency},
    {L"save-time", "", 0, cmdSaveTime},
};

int dispatch(const Args& args) {
    if (args.size() < 2) usage("no command");
    const std::wstring& cmd = args[1];
    if (const int result = startupCommand(cmd, args); result >= 0) return result;
    if (const int result = buttonPageCommand(cmd, args); result >= 0) return result;
    for (const Command& command : kCommands) {
        if (cmd != command.name) continue;
        if (args.size() < 2 + command.leastArguments) usage(utf8(cmd) + " " + command.arguments);
        return command.run(args);
    }
    usage("unknown command " + utf8(cmd));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in "\n" alone, for the shell
    std::vector<std::wstring> args(argv, argv + argc);
    return dispatch(args);
}
