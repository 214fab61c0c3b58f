// What the driver's commands share: the entry of the command table, the argument list, the
// output and usage helpers, and the window and input helpers more than one kind of command
// uses. Each command's handler is declared here and defined in the file of what it touches.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qimdriver {

// The whole command line: the program, the command's name, then its arguments.
using Args = std::vector<std::wstring>;

// One command of the driver: its name, the arguments it needs (shown when too few are given;
// a command that checks its own arguments needs none here), their number, and what it does,
// with the whole command line.
struct Command {
    const wchar_t* name;
    const char* arguments;
    std::size_t leastArguments;
    int (*run)(const Args& args);
};

// ---- Output and arguments (qimdriver.cpp) ----
std::string utf8(const std::wstring& w);
// One line on standard output, flushed.
void out(const std::string& line);
// "0x..." as windows are named.
std::string hex(std::uintptr_t v);
[[noreturn]] void usage(const std::string& why);  // the message, then exit 2
HWND parseHwnd(const std::wstring& s);

// ---- Windows (windows.cpp) ----
std::wstring windowText(HWND h);
std::wstring className(HWND h);
DWORD windowPid(HWND h);

struct Filter {
    std::optional<std::wstring> cls;
    std::optional<std::wstring> title;
    std::optional<DWORD> pid;
    std::optional<bool> visible;
    DWORD timeoutMs = 10000;
};

// Reads filter options from args[from..]; leaves anything else in `rest`.
Filter parseFilter(const Args& args, std::size_t from, std::vector<std::wstring>* rest = nullptr);
std::vector<HWND> findWindows(const Filter& f);
void printWindow(HWND h);
std::string rectText(HWND h);    // "left top width height"
std::string clientText(HWND h);  // "width height"
// The window a command names by its first argument; the driver ends (status 1) when there is
// no such window.
HWND windowArgument(const Args& args);

struct ChildInfo {
    HWND hwnd;
    std::wstring cls;
    std::wstring text;
    RECT rect;  // in the parent's client coordinates
    LONG style;
    bool visible;
};

std::vector<ChildInfo> childWindows(HWND parent);
// What a control holds, asked of the control itself (see windows.cpp).
std::wstring controlContents(HWND c);

int cmdFind(const Args& args);
int cmdWaitWindow(const Args& args);
int cmdWaitGone(const Args& args);
int cmdInfo(const Args& args);
int cmdRegion(const Args& args);
int cmdTexts(HWND h);
int cmdFocus(HWND h);
int cmdControls(HWND h);
int cmdCaptions(HWND parent, const Args& args);
int cmdAlpha(HWND h);
int cmdAnswer(const Args& args);
int cmdContents(HWND h);

// ---- Input (input.cpp) ----
void sendMouse(DWORD flags);
void moveTo(int x, int y);

struct Chord {
    std::vector<WORD> modifiers;
    WORD key = 0;
    UINT hotKeyModifiers = 0;
};

Chord parseChord(const std::wstring& text);
void sendKey(WORD vk, bool up);

int cmdClick(const Args& args);
int cmdMouseButton(const Args& args, bool down);
int cmdCtrlClick(const Args& args);
int cmdKeys(const std::wstring& chord);
int cmdHotKeyFree(const std::wstring& chord);
int cmdPressRepeat(const Args& args);
int cmdType(const std::wstring& text);
int cmdSetText(HWND hwnd, const std::wstring& text);

// ---- The system (system.cpp) ----
int cmdRun(const Args& args);
int cmdWaitExit(const Args& args);
int cmdClipboard();
int cmdRegRead(const Args& args);
int cmdRegWrite(const Args& args);
int cmdRegType(const Args& args);
int cmdResources(DWORD pid);
int cmdTouch(const Args& args);
int cmdModules(const Args& args);
int cmdRaiseHandled();

// ---- Measurements (measurements.cpp) ----
int cmdLaunchTime(const Args& args);
int cmdFirstSighting(const Args& args);
int cmdHotKeyLatency(const Args& args);
int cmdSaveTime(const Args& args);

}  // namespace qimdriver
