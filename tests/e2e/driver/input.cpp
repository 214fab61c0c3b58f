// The driver's commands that send input as a user's hands would: the pointer's moves and
// clicks, key chords, typed text, and text put into an edit as a paste would.
#include "driver.h"

#include <map>

namespace qimdriver {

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

Chord parseChord(const std::wstring& text) {
    static const std::map<std::wstring, WORD> named = {
        {L"enter", VK_RETURN},   {L"esc", VK_ESCAPE},   {L"tab", VK_TAB},       {L"space", VK_SPACE},
        {L"left", VK_LEFT},      {L"right", VK_RIGHT},  {L"up", VK_UP},         {L"down", VK_DOWN},
        {L"home", VK_HOME},      {L"end", VK_END},      {L"delete", VK_DELETE}, {L"insert", VK_INSERT},
        {L"backspace", VK_BACK}, {L"pageup", VK_PRIOR}, {L"pagedown", VK_NEXT},
    };
    Chord c;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t plus = text.find(L'+', start);
        if (plus == start && plus + 1 == text.size()) plus = std::wstring::npos;  // the key "+" itself
        std::wstring part = text.substr(start, plus == std::wstring::npos ? std::wstring::npos : plus - start);
        for (auto& ch : part) ch = static_cast<wchar_t>(towlower(ch));
        if (part == L"ctrl") {
            c.modifiers.push_back(VK_CONTROL);
            c.hotKeyModifiers |= MOD_CONTROL;
        } else if (part == L"alt") {
            c.modifiers.push_back(VK_MENU);
            c.hotKeyModifiers |= MOD_ALT;
        } else if (part == L"shift") {
            c.modifiers.push_back(VK_SHIFT);
            c.hotKeyModifiers |= MOD_SHIFT;
        } else if (part == L"win") {
            c.modifiers.push_back(VK_LWIN);
            c.hotKeyModifiers |= MOD_WIN;
        } else if (named.count(part)) c.key = named.at(part);
        else if (part.size() > 1 && part[0] == L'f' && iswdigit(part[1]))
            c.key = static_cast<WORD>(VK_F1 + _wtoi(part.c_str() + 1) - 1);
        else if (part.size() > 2 && part[0] == L'0' && part[1] == L'x')
            c.key = static_cast<WORD>(wcstoul(part.c_str(), nullptr, 16));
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

int cmdClick(const Args& args) {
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
int cmdMouseButton(const Args& args, bool down) {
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

// A left click with Ctrl held: the key goes down before the button and up after it.
int cmdCtrlClick(const Args& args) {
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

// All presses in one SendInput call, so they reach the system's queue with nothing between.
int cmdPressRepeat(const Args& args) {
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

}  // namespace qimdriver
