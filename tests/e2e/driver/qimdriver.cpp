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
//   captions HWND [--font FACE HEIGHT CHARSET] [--dpi N]
//                                      every visible captioned child (button, check box, radio
//                                      button, group box) measured with its own font against the
//                                      room it gives its caption; "ok|clipped|overlaps ... font H"
//                                      (H: the font's height in pixels) a
//                                      line, exit 1 when any caption does not fit; the font
//                                      names the controls' font where their own is unreadable;
//                                      N: the scale the controls are made at (96)
//   alpha HWND                         the layered window's alpha (GetLayeredWindowAttributes),
//                                      or "none" (exit 1) when it has none
//   reg-write HKCU|HKLM KEY NAME sz|dword|binary VALUE   write a value of that type
//   reg-type HKCU|HKLM KEY NAME        the value's type (REG_SZ, REG_DWORD, ...), exit 1 if absent
//   save-time HWND TEXT [CHORD]        click the button captioned TEXT (or send CHORD) and wait
//                                      until that button is disabled: "START END MS", the two
//                                      moments in seconds since 1970 and the span in ms
//   type TEXT                          each UTF-16 unit sent as a typed character
//   set-text HWND TEXT                 WM_SETTEXT on an edit, as a paste would put it there
//   contents HWND                      "class<TAB>what it holds" of each child, asked of the
//                                      control (an edit's text, a drop-down list's item, a
//                                      hot-key field's key)

// The commands are in the files of what they touch: windows.cpp, input.cpp, system.cpp and
// measurements.cpp; driver.h holds their table's entry and the helpers they share.
#include "driver.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

namespace qimdriver {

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

HWND parseHwnd(const std::wstring& s) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(wcstoull(s.c_str(), nullptr, 0)));
}

}  // namespace qimdriver

namespace {

using namespace qimdriver;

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
    {L"contents", "HWND", 1, [](const Args& a) { return cmdContents(parseHwnd(a[2])); }},
    {L"screen", "", 0,
     [](const Args&) {
         return out(std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
                    std::to_string(GetSystemMetrics(SM_CYSCREEN))),
                0;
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
    {L"type", "TEXT", 1, [](const Args& a) { return cmdType(a[2]); }},
    {L"set-text", "HWND TEXT", 2, [](const Args& a) { return cmdSetText(parseHwnd(a[2]), a[3]); }},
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
    {L"modules", "", 0, cmdModules},
    {L"raise-handled", "", 0, [](const Args&) { return cmdRaiseHandled(); }},
    // Measurements.
    {L"launch-time", "", 0, cmdLaunchTime},
    {L"hotkey-latency", "", 0, cmdHotKeyLatency},
    {L"save-time", "", 0, cmdSaveTime},
    {L"first-sighting", "", 0, cmdFirstSighting},
};

int dispatch(const Args& args) {
    if (args.size() < 2) usage("no command");
    const std::wstring& cmd = args[1];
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
