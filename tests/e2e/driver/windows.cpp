// The driver's commands that look at windows: finding and waiting for them, their places,
// styles, regions and texts, the controls of a dialog and whether their captions fit, the
// focus, the layered alpha, and the answer to a message box.
#include "driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>

namespace qimdriver {

namespace {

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

std::wstring usableFace(const std::wstring& face, BYTE charset) {
    return faceInCharset(face, charset) ? face : L"Tahoma";
}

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
        height_ = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        font_ = CreateFontIndirectW(&lf);
    }
    ~ControlFont() {
        if (font_ != nullptr) DeleteObject(font_);
    }
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;
    [[nodiscard]] bool valid() const { return font_ != nullptr; }
    [[nodiscard]] HFONT get() const { return font_; }
    // The height the font was made with, in pixels.
    [[nodiscard]] int height() const { return height_; }

private:
    HFONT font_ = nullptr;
    int height_ = 0;
};

enum class CaptionKind { None, PushButton, CheckOrRadio, GroupBox };

CaptionKind captionKind(const ChildInfo& c) {
    if (c.cls != L"Button") return CaptionKind::None;
    switch (c.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return CaptionKind::PushButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE: return CaptionKind::CheckOrRadio;
    case BS_GROUPBOX: return CaptionKind::GroupBox;
    default: return CaptionKind::None;
    }
}

bool intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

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

Filter parseFilter(const Args& args, std::size_t from, std::vector<std::wstring>* rest) {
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
    out(hex(reinterpret_cast<std::uintptr_t>(h)) + " " + std::to_string(windowPid(h)) + " " + utf8(className(h)) +
        "\t" + utf8(windowText(h)));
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
            x.found.push_back(
                {c, className(c), windowText(c), r, GetWindowLongW(c, GWL_STYLE), IsWindowVisible(c) != FALSE});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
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
    SendMessageTimeoutW(c, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &got);
    text.resize(wcslen(text.c_str()));
    return text;
}

int cmdFind(const Args& args) {
    auto found = findWindows(parseFilter(args, 2));
    for (HWND h : found) printWindow(h);
    return found.empty() ? 1 : 0;
}

int cmdWaitWindow(const Args& args) {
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

int cmdWaitGone(const Args& args) {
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

int cmdRegion(const Args& args) {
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
            out(std::to_string(rects[i].left) + " " + std::to_string(rects[i].top) + " " +
                std::to_string(rects[i].right) + " " + std::to_string(rects[i].bottom));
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

int cmdTexts(HWND h) {
    out(utf8(windowText(h)));
    EnumChildWindows(
        h,
        [](HWND c, LPARAM) -> BOOL {
            const std::wstring kind = className(c);
            const std::wstring text = kind == L"ComboBox" ? selectedItem(c)
                                      : kind == L"Edit"   ? editText(c)
                                                          : windowText(c);
            out(utf8(kind) + "\t" + utf8(text));
            return TRUE;
        },
        0);
    return 0;
}

// The focus of another program's thread, as its own GetFocus would report it. The text is
// asked of the window itself (WM_GETTEXT), so an edit reports what it shows.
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

int cmdControls(HWND h) {
    for (const ChildInfo& c : childWindows(h)) {
        const LRESULT check = SendMessageW(c.hwnd, BM_GETCHECK, 0, 0);
        out(hex(reinterpret_cast<std::uintptr_t>(c.hwnd)) + " " + utf8(c.cls) + " " + (c.visible ? "1" : "0") + " " +
            (IsWindowEnabled(c.hwnd) ? "1" : "0") + " " + (c.cls == L"Button" && check == BST_CHECKED ? "1" : "0") +
            " " + std::to_string(c.rect.left) + " " + std::to_string(c.rect.top) + " " +
            std::to_string(c.rect.right - c.rect.left) + " " + std::to_string(c.rect.bottom - c.rect.top) + "\t" +
            utf8(c.text));
    }
    return 0;
}

// The room each kind of button gives its caption, as the system's button draws it: a check
// box or radio button puts its text right of its box (13 pixels at 96 DPI: 12 times the scale
// and one, 16 at 120, 19 at 144, 25 at 192 DPI, as seen under Wine) and half a digit's gap;
// a group box writes its caption between 7-pixel margins with a pixel of clearance on each
// side; a push button inside its 3-pixel edge and focus frame on each side. The caption's
// rectangle (in the parent's coordinates) must also stay clear of every other visible
// control but the group boxes it lies in. "--dpi N" gives the scale the controls are made at
// (96 unless given); the font named with "--font" is for 96 DPI and is made at that scale
// where a control does not tell its own height.
int cmdCaptions(HWND parent, const Args& args) {
    int dpi = 96;
    for (std::size_t i = 3; i + 1 < args.size(); ++i) {
        if (args[i] == L"--dpi") dpi = std::max(1, _wtoi(args[i + 1].c_str()));
    }
    std::optional<LOGFONTW> fallback;
    if (args.size() >= 7 && args[3] == L"--font") {
        LOGFONTW lf{};
        const std::wstring face = usableFace(args[4], static_cast<BYTE>(_wtoi(args[6].c_str())));
        face.copy(lf.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
        lf.lfHeight = MulDiv(_wtoi(args[5].c_str()), dpi, 96);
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
            const int box = 12 * dpi / 96 + 1 + digit.cx / 2;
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
        case CaptionKind::None: break;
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
        out(verdict + " " + utf8(c.cls) + " need " + std::to_string(need.cx) + "x" + std::to_string(need.cy) +
            " room " + std::to_string(room) + "x" + std::to_string(roomHeight) + " font " +
            std::to_string(font.height()) + against + "\t" + utf8(c.text));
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

int cmdAnswer(const Args& args) {
    HWND h = windowArgument(args);
    if (args.size() < 4) usage("answer HWND IDOK|IDYES|IDNO|IDCANCEL");
    static const std::map<std::wstring, WPARAM> ids = {
        {L"IDOK", IDOK}, {L"IDYES", IDYES}, {L"IDNO", IDNO}, {L"IDCANCEL", IDCANCEL}};
    auto it = ids.find(args[3]);
    if (it == ids.end()) usage("answer: unknown button");
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(it->second, BN_CLICKED), 0);
    return 0;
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

}  // namespace qimdriver
