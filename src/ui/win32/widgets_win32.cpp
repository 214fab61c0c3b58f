// Native peers of the windowed controls (see widgets_win32.h).
#include "ui/win32/widgets_win32.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "ui/form.h"
#include "ui/widgets.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr UINT_PTR kChildSubclassId = 0x514D;  // "QM"
constexpr UINT_PTR kFormSubclassId = 0x5146;   // "QF"

ShiftState keyShift() {
    ShiftState s;
    s.shift = GetKeyState(VK_SHIFT) < 0;
    s.ctrl = GetKeyState(VK_CONTROL) < 0;
    s.alt = GetKeyState(VK_MENU) < 0;
    return s;
}

HWND formWindow(Form& form) {
    auto* peer = dynamic_cast<Win32FormPeer*>(&form.peer());
    return peer != nullptr ? peer->hwnd() : nullptr;
}

// Line ends of a multi-line edit are CR LF; a lone LF would show as a box.
std::wstring withCrLf(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

std::string windowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return narrow(text);
}

class NativePeer;

LRESULT CALLBACK childProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
LRESULT CALLBACK formProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// Each native child carries its peer in a window property, and the form window its form.
constexpr wchar_t kPeerProperty[] = L"QimWidgetPeer";
constexpr wchar_t kFormProperty[] = L"QimWidgetForm";

// The program's hand cursor, the resource "myHand"; the arrow where it is missing.
HCURSOR cursorFor(Cursor cursor) {
    if (cursor != Cursor::Hand) return nullptr;
    static HCURSOR hand = LoadCursorW(GetModuleHandleW(nullptr), L"MYHAND");
    return hand;
}

// The hot-key control's modifiers (HOTKEYF_*) and the toolkit's shortcut bits.
int shortcutOfHotKey(LRESULT value) {
    const int key = static_cast<int>(value & 0xFF);
    const auto modifiers = static_cast<unsigned>((value >> 8) & 0xFF);
    if (key == 0) return 0;
    return key | ((modifiers & HOTKEYF_SHIFT) != 0 ? base::kShortcutShift : 0) |
           ((modifiers & HOTKEYF_CONTROL) != 0 ? base::kShortcutCtrl : 0) |
           ((modifiers & HOTKEYF_ALT) != 0 ? base::kShortcutAlt : 0);
}

WORD hotKeyModifiers(int shortcut) {
    WORD modifiers = 0;
    if ((shortcut & base::kShortcutShift) != 0) modifiers |= HOTKEYF_SHIFT;
    if ((shortcut & base::kShortcutCtrl) != 0) modifiers |= HOTKEYF_CONTROL;
    if ((shortcut & base::kShortcutAlt) != 0) modifiers |= HOTKEYF_ALT;
    return modifiers;
}

NativePeer* peerOf(HWND child) {
    if (child == nullptr) return nullptr;
    return static_cast<NativePeer*>(GetPropW(child, kPeerProperty));
}

// WS_TABSTOP where Tab stops now, and WS_GROUP on the first radio button of a container,
// where its group starts, as a dialog's controls carry them. The focus itself moves along
// the toolkit's tab order (tabKey below), not along the windows' z-order, which puts later
// controls above earlier ones for painting and so runs the other way.
DWORD tabStyle(const WindowedControl& control) {
    DWORD style = control.inTabOrder() ? WS_TABSTOP : 0;
    if (const auto* radio = dynamic_cast<const RadioButton*>(&control); radio != nullptr && radio->startsGroup()) {
        style |= WS_GROUP;
    }
    return style;
}

class NativePeer final : public WidgetPeer {
public:
    NativePeer(Win32Widgets& widgets, WindowedControl& control, HWND parent)
        : widgets_(widgets), control_(control) {
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        const wchar_t* className = L"BUTTON";
        switch (control.kind()) {
        case WidgetKind::GroupBox: style |= BS_GROUPBOX; break;
        case WidgetKind::Button: style |= BS_PUSHBUTTON; break;
        case WidgetKind::CheckBox: style |= BS_AUTOCHECKBOX; break;
        // Not the automatic kind: that one unchecks every radio button up to the next group
        // mark among all the form's children; the portable control unchecks its own siblings.
        case WidgetKind::RadioButton: style |= BS_RADIOBUTTON; break;
        case WidgetKind::Edit:
            className = L"EDIT";
            style |= ES_AUTOHSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
            break;
        case WidgetKind::Memo:
            className = L"EDIT";
            style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
            break;
        case WidgetKind::UpDown:
            className = UPDOWN_CLASSW;
            style |= UDS_ARROWKEYS | UDS_NOTHOUSANDS;
            break;
        case WidgetKind::TrackBar:
            className = TRACKBAR_CLASSW;
            style |= TBS_HORZ | TBS_NOTICKS;
            break;
        case WidgetKind::ComboBox:
            className = WC_COMBOBOXW;
            style |= CBS_DROPDOWNLIST | WS_VSCROLL;
            break;
        case WidgetKind::HotKey:
            className = HOTKEY_CLASSW;
            break;
        }
        style |= tabStyle(control);
        const Rect& r = control.bounds();
        hwnd_ = CreateWindowExW(exStyle, className, L"", style, r.left, r.top, r.width, windowHeight(), parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        if (hwnd_ == nullptr) return;
        SetPropW(hwnd_, kPeerProperty, this);
        comctl32::setWindowSubclass(hwnd_, childProc, kChildSubclassId, reinterpret_cast<DWORD_PTR>(this));
        // Each control goes above those placed before it: a container is placed before what
        // it holds, so a group box lies under its controls and, clipped by them, never paints
        // over them.
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        for (WidgetAspect a : {WidgetAspect::Font, WidgetAspect::Text, WidgetAspect::Range, WidgetAspect::Position,
                               WidgetAspect::Checked, WidgetAspect::ReadOnly, WidgetAspect::Items,
                               WidgetAspect::Value, WidgetAspect::AcceptFiles, WidgetAspect::Enabled,
                               WidgetAspect::Visible}) {
            update(a);
        }
    }

    ~NativePeer() override {
        if (hwnd_ == nullptr) return;
        HWND hwnd = detach();
        DestroyWindow(hwnd);
    }

    // Parts the peer from its window, so that no later message of the window reaches it;
    // the window, no longer the peer's.
    HWND detach() {
        HWND hwnd = hwnd_;
        RemovePropW(hwnd, kPeerProperty);
        RemovePropW(hwnd, kFontHeightProperty);
        RemovePropW(hwnd, kFontBoldProperty);
        comctl32::removeWindowSubclass(hwnd, childProc, kChildSubclassId);
        hwnd_ = nullptr;
        return hwnd;
    }

    [[nodiscard]] WindowedControl& control() const { return control_; }
    [[nodiscard]] Win32Widgets& widgets() const { return widgets_; }
    [[nodiscard]] HWND hwnd() const { return hwnd_; }

    void update(WidgetAspect aspect) override {
        if (hwnd_ == nullptr) return;
        const WidgetKind kind = control_.kind();
        switch (aspect) {
        case WidgetAspect::Bounds: {
            const Rect& r = control_.bounds();
            SetWindowPos(hwnd_, nullptr, r.left, r.top, r.width, windowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
            if (kind == WidgetKind::ComboBox) fitClosedHeight();
            applyFont();
            break;
        }
        case WidgetAspect::Focus:
            if (control_.focused()) focusByKeyboard();
            break;
        case WidgetAspect::AcceptFiles: {
            // What the shell's DragAcceptFiles does, without loading the shell for it: the
            // extended style is what the system's drop delivery looks for. The shell comes
            // with the first drop, which needs it to read the names.
            const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
            const LONG_PTR accept = WS_EX_ACCEPTFILES;
            SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, control_.acceptsFiles() ? (style | accept) : (style & ~accept));
            break;
        }
        case WidgetAspect::Items:
            if (auto* list = dynamic_cast<ComboBox*>(&control_)) {
                syncing_ = true;
                SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
                for (const std::string& item : list->items()) {
                    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
                }
                SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(list->itemIndex()), 0);
                // Common controls 6 count the open list in items; older ones take the window's height.
                SendMessageW(hwnd_, CB_SETMINVISIBLE, static_cast<WPARAM>(list->dropDownCount()), 0);
                syncing_ = false;
                update(WidgetAspect::Bounds);
            }
            break;
        case WidgetAspect::Value:
            if (auto* list = dynamic_cast<ComboBox*>(&control_)) {
                SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(list->itemIndex()), 0);
            } else if (auto* field = dynamic_cast<HotKeyField*>(&control_)) {
                syncing_ = true;
                const unsigned invalid = field->invalidCombinations();
                SendMessageW(hwnd_, HKM_SETRULES, invalid, MAKELPARAM(hotKeyModifiers(field->replacementModifiers()), 0));
                SendMessageW(hwnd_, HKM_SETHOTKEY, MAKEWORD(field->value() & 0xFF, hotKeyModifiers(field->value())), 0);
                syncing_ = false;
            }
            break;
        case WidgetAspect::Visible:
            ShowWindow(hwnd_, control_.showing() ? SW_SHOWNA : SW_HIDE);
            break;
        case WidgetAspect::Enabled:
            EnableWindow(hwnd_, control_.enabled() ? TRUE : FALSE);
            break;
        case WidgetAspect::Text:
            if (kind == WidgetKind::UpDown || kind == WidgetKind::TrackBar || kind == WidgetKind::ComboBox || kind == WidgetKind::HotKey) break;
            {
                const std::wstring text = kind == WidgetKind::Memo ? withCrLf(wide(control_.text())) : wide(control_.text());
                // The user's own typing comes back here through EN_CHANGE: setting the same
                // text again would put the caret back at the start of the field.
                if (text == wide(windowText(hwnd_))) break;
                syncing_ = true;
                SetWindowTextW(hwnd_, text.c_str());
                syncing_ = false;
            }
            applyFont();
            break;
        case WidgetAspect::Checked:
            if (auto* box = dynamic_cast<CheckBox*>(&control_)) {
                SendMessageW(hwnd_, BM_SETCHECK, box->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
            } else if (auto* radio = dynamic_cast<RadioButton*>(&control_)) {
                SendMessageW(hwnd_, BM_SETCHECK, radio->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
                updateTabStyle();  // the checked radio button is its group's stop
            }
            break;
        case WidgetAspect::TabStop:
            updateTabStyle();
            break;
        case WidgetAspect::Font:
            applyFont();
            break;
        case WidgetAspect::Range:
            if (auto* track = dynamic_cast<TrackBar*>(&control_)) {
                SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, track->min());
                SendMessageW(hwnd_, TBM_SETRANGEMAX, FALSE, track->max());
                SendMessageW(hwnd_, TBM_SETPAGESIZE, 0, track->pageSize());
                SendMessageW(hwnd_, TBM_SETLINESIZE, 0, 1);
                SendMessageW(hwnd_, TBM_SETPOS, TRUE, track->position());
            } else if (auto* updown = dynamic_cast<UpDown*>(&control_)) {
                SendMessageW(hwnd_, UDM_SETRANGE32, static_cast<WPARAM>(updown->min()), updown->max());
            }
            break;
        case WidgetAspect::Position:
            if (auto* track = dynamic_cast<TrackBar*>(&control_)) {
                SendMessageW(hwnd_, TBM_SETPOS, TRUE, track->position());
            } else if (auto* updown = dynamic_cast<UpDown*>(&control_)) {
                SendMessageW(hwnd_, UDM_SETPOS32, 0, updown->position());
            }
            break;
        case WidgetAspect::ReadOnly:
            if (auto* edit = dynamic_cast<Edit*>(&control_)) {
                SendMessageW(hwnd_, EM_SETREADONLY, edit->readOnly() ? TRUE : FALSE, 0);
                SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(edit->maxLength()), 0);
            }
            break;
        }
    }

    // WM_COMMAND from this control.
    void command(WORD code) {
        switch (control_.kind()) {
        case WidgetKind::Button:
            if (code == BN_CLICKED) static_cast<Button&>(control_).click();
            break;
        case WidgetKind::CheckBox:
            if (code == BN_CLICKED) {
                const bool checked = SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
                static_cast<CheckBox&>(control_).setChecked(checked);
                update(WidgetAspect::Checked);  // a handler may have set it back
            }
            break;
        case WidgetKind::RadioButton:
            if (code == BN_CLICKED) {
                static_cast<RadioButton&>(control_).setChecked(true);
                update(WidgetAspect::Checked);
            }
            break;
        case WidgetKind::Edit:
        case WidgetKind::Memo:
            if (code == EN_CHANGE && !syncing_) static_cast<Edit&>(control_).setText(windowText(hwnd_));
            break;
        case WidgetKind::ComboBox:
            if (code == CBN_SELCHANGE && !syncing_) {
                auto& list = static_cast<ComboBox&>(control_);
                list.setItemIndex(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
                update(WidgetAspect::Value);  // a handler may have chosen another item
            }
            break;
        case WidgetKind::HotKey:
            if (code == EN_CHANGE) readHotKey();
            break;
        default:
            break;
        }
    }

    // The hot-key field's value as the native field holds it now.
    void readHotKey() {
        if (syncing_) return;
        static_cast<HotKeyField&>(control_).setValue(shortcutOfHotKey(SendMessageW(hwnd_, HKM_GETHOTKEY, 0, 0)));
    }

    // WM_NOTIFY from this control; the result of the message.
    LRESULT notify(const NMHDR& header) {
        if (control_.kind() == WidgetKind::UpDown && header.code == UDN_DELTAPOS) {
            const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
            if (change.iDelta != 0) static_cast<UpDown&>(control_).step(change.iDelta > 0);
            return TRUE;  // the portable control moved; the native one follows through update()
        }
        return 0;
    }

    // WM_HSCROLL from this track bar.
    void scrolled() {
        auto* track = dynamic_cast<TrackBar*>(&control_);
        if (track == nullptr) return;
        track->setPosition(static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)));
        update(WidgetAspect::Position);  // clamped or refused by the control
    }

    // Gives this control the keyboard focus as Tab or an arrow key does: an edit then has
    // its whole text selected, ready to be replaced.
    void focusByKeyboard() {
        if (hwnd_ == nullptr) return;
        SetFocus(hwnd_);
        if (control_.kind() == WidgetKind::Edit) SendMessageW(hwnd_, EM_SETSEL, 0, -1);
    }

    // Messages to the child itself, before its own window procedure; true when handled.
    bool childMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // The form's route: its shortcuts, Tab and the arrows of a radio group, the
            // control's OnKeyDown; what is left goes to the native control.
            if (control_.form().peerKeyDown(static_cast<int>(wParam), keyShift())) {
                result = 0;
                return true;
            }
            if (control_.kind() == WidgetKind::HotKey) {
                // The field clears itself on some keys without saying so: its value is read back.
                result = comctl32::defSubclassProc(hwnd_, message, wParam, lParam);
                readHotKey();
                return true;
            }
            return false;
        }
        case WM_CHAR: {
            char32_t key = static_cast<char32_t>(wParam & 0xFFFF);
            if (control_.form().peerKeyPress(key)) {
                result = 0;
                return true;
            }
            if (key == static_cast<char32_t>(wParam)) return false;
            result = comctl32::defSubclassProc(hwnd_, message, static_cast<WPARAM>(key), lParam);
            return true;
        }
        case WM_SETFOCUS:
            control_.form().focusReported(&control_);
            if (auto* field = dynamic_cast<HotKeyField*>(&control_)) field->keyboardFocusChanged(true);
            return false;
        case WM_KILLFOCUS:
            // Also as the window is deactivated, when the form's own focus stays where it is.
            if (auto* field = dynamic_cast<HotKeyField*>(&control_)) field->keyboardFocusChanged(false);
            return false;
        case WM_DROPFILES:
            dropped(reinterpret_cast<HDROP>(wParam));
            result = 0;
            return true;
        case WM_NCHITTEST:
            // A group box that answers double clicks or takes dropped files takes the mouse
            // over its own area; others let it through to the form, which routes it to its
            // labels and panels.
            if (control_.kind() == WidgetKind::GroupBox && (control_.onDblClick || control_.acceptsFiles())) {
                result = HTCLIENT;
                return true;
            }
            return false;
        case WM_LBUTTONDBLCLK:
            if (control_.kind() == WidgetKind::GroupBox) {
                static_cast<GroupBox&>(control_).dblClick();
                result = 0;
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // A drop list's window reaches down over its open list; other controls are their bounds.
    [[nodiscard]] int windowHeight() const {
        const int height = control_.bounds().height;
        auto* list = dynamic_cast<const ComboBox*>(&control_);
        if (list == nullptr) return height;
        int item = hwnd_ != nullptr ? static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0)) : 0;
        if (item <= 0) item = 14;
        return height + item * list->dropDownCount() + 2;
    }

    // The closed list as tall as the control: its selection field plus the 3D edges.
    void fitClosedHeight() {
        const int field = std::max(1, control_.bounds().height - 6);
        if (SendMessageW(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) != field) {
            SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        }
    }

    // The file manager's drop: every name, whatever its length, in the platform's order.
    void dropped(HDROP drop) {
        std::vector<std::string> names;
        const UINT count = shell32::dragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = shell32::dragQueryFile(drop, i, nullptr, 0);
            std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
            const UINT got = shell32::dragQueryFile(drop, i, name.data(), length + 1);
            name.resize(got);
            names.push_back(narrow(name));
        }
        shell32::dragFinish(drop);
        if (!names.empty()) control_.filesDropped(names);
    }

    // The room a caption has in a button of each kind, as the system's button draws it: right
    // of the 13-pixel box and half a digit's gap for a check box or radio button, between the
    // 7-pixel margins (and a pixel of clearance each side) for a group box, inside the edge
    // and focus frame for a push button; -1 for controls without a caption.
    [[nodiscard]] int captionRoom(HDC dc) const {
        const int width = control_.bounds().width;
        switch (control_.kind()) {
        case WidgetKind::CheckBox:
        case WidgetKind::RadioButton: {
            SIZE digit{};
            GetTextExtentPoint32W(dc, L"0", 1, &digit);
            return width - 13 - digit.cx / 2;
        }
        case WidgetKind::GroupBox:
            return width - 16;
        case WidgetKind::Button:
            return width - 6;
        default:
            return -1;
        }
    }

    // The captions were laid out for the dialog's small face; where this system substitutes
    // a wider one, a caption that would lose its last letters is given the next smaller
    // height of the face until it fits (down to 7 pixels), so every letter stays readable.
    void applyFont() {
        Font font = control_.font();
        const std::wstring caption = wide(control_.text());
        if (!caption.empty()) {
            HDC dc = GetDC(hwnd_);
            for (; font.height < -kSmallestCaptionHeight; ++font.height) {
                HGDIOBJ old = SelectObject(dc, widgets_.fonts().get(font));
                SIZE need{};
                GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &need);
                const int room = captionRoom(dc);
                SelectObject(dc, old);
                if (room < 0 || need.cx <= room) break;
            }
            ReleaseDC(hwnd_, dc);
        }
        if (font == appliedFont_) return;
        appliedFont_ = font;
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(widgets_.fonts().get(font)), TRUE);
        // A font handle means nothing in another process; these say which font the caption
        // has to whoever looks at the window from outside (the end-to-end driver measures it).
        SetPropW(hwnd_, kFontHeightProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-font.height)));
        SetPropW(hwnd_, kFontBoldProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(font.bold ? 1 : 0)));
    }

    static constexpr int kSmallestCaptionHeight = 7;
    static constexpr const wchar_t* kFontHeightProperty = L"QimFontHeight";
    static constexpr const wchar_t* kFontBoldProperty = L"QimFontBold";
    std::optional<Font> appliedFont_;

    void updateTabStyle() {
        const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(WS_TABSTOP | WS_GROUP)) | tabStyle(control_);
        if (wanted != style) SetWindowLongPtrW(hwnd_, GWL_STYLE, wanted);
    }

    Win32Widgets& widgets_;
    WindowedControl& control_;
    HWND hwnd_ = nullptr;
    bool syncing_ = false;  // our own SetWindowText, not the user's typing
};

LRESULT CALLBACK childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // The peer as the window carries it now: none once it has been detached.
    NativePeer* peer = peerOf(hwnd);
    if (peer == nullptr) return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed with its form's window while the peer still lives.
        peer->detach();
        return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
    }
    try {
        LRESULT result = 0;
        if (peer->childMessage(message, wParam, lParam, result)) return result;
    } catch (const std::exception& e) {
        peer->widgets().report(e);
        return 0;
    } catch (...) {
        return 0;
    }
    return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref) {
    try {
        switch (message) {
        case WM_COMMAND:
            if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
                peer->command(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header != nullptr) {
                if (NativePeer* peer = peerOf(header->hwndFrom)) return peer->notify(*header);
            }
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
                if (peer->control().kind() == WidgetKind::TrackBar) {
                    peer->scrolled();
                    return 0;
                }
                return 0;  // an up-down's scroll message: its change came with UDN_DELTAPOS
            }
            break;
        case WM_CTLCOLORSTATIC:
            // A read-only edit keeps the window colour, as the form library shows it.
            if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
                const WidgetKind kind = peer->control().kind();
                if (kind == WidgetKind::Edit || kind == WidgetKind::Memo) {
                    const HDC dc = reinterpret_cast<HDC>(wParam);
                    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                }
            }
            break;
        case WM_SETFOCUS:
            // The form window itself has the focus (it was activated, or a hidden control gave
            // the focus up to it): the control that had the focus gets it back, as in a dialog.
            if (auto* form = static_cast<Form*>(GetPropW(hwnd, kFormProperty))) {
                WindowedControl* focused = form->focused();
                auto* peer = focused != nullptr && focused->canFocus() ? dynamic_cast<NativePeer*>(focused->peer()) : nullptr;
                if (peer != nullptr) {
                    SetFocus(peer->hwnd());
                } else {
                    form->focusReported(nullptr);
                }
            }
            break;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                Cursor cursor = Cursor::Default;
                if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(wParam))) {
                    cursor = peer->control().cursor();
                } else if (reinterpret_cast<HWND>(wParam) == hwnd) {
                    if (auto* form = static_cast<Form*>(GetPropW(hwnd, kFormProperty))) {
                        POINT point{};
                        GetCursorPos(&point);
                        ScreenToClient(hwnd, &point);
                        cursor = form->cursorAt({point.x, point.y});
                    }
                }
                if (HCURSOR shape = cursorFor(cursor)) {
                    SetCursor(shape);
                    return TRUE;
                }
            }
            break;
        case WM_NCDESTROY:
            RemovePropW(hwnd, kFormProperty);
            comctl32::removeWindowSubclass(hwnd, formProc, kFormSubclassId);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        reinterpret_cast<Win32Widgets*>(ref)->report(e);
        return 0;
    } catch (...) {
        return 0;
    }
    return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
}

// The face to use for `face` in `charset`: itself when the system has it in that character
// set, else a fallback that exists.
bool faceExists(const std::wstring& face, int charset) {
    LOGFONTW query{};
    query.lfCharSet = static_cast<BYTE>(charset);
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

}  // namespace

std::wstring FontCache::faceFor(const Font& font) {
    const auto key = std::make_pair(font.face, font.charset);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    std::wstring face = wide(font.face);
    if (!faceExists(face, font.charset)) {
        face = L"Tahoma";
        if (!faceExists(face, font.charset)) {
            LOGFONTW gui{};
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
            face = gui.lfFaceName;
        }
    }
    faces_.emplace(key, face);
    return face;
}

HFONT FontCache::get(const Font& font) {
    const auto key = std::make_tuple(font.face, font.height, font.charset, font.bold, font.underline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();
    LOGFONTW lf{};
    lf.lfHeight = font.height;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = font.underline ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(font.charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = faceFor(font);
    face.copy(lf.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    UniqueFont handle(CreateFontIndirectW(&lf));
    HFONT result = handle ? handle.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (handle) fonts_.emplace(key, std::move(handle));
    return result;
}

Win32Widgets::Win32Widgets(Reporter report) : report_(std::move(report)) {}

std::unique_ptr<WidgetPeer> Win32Widgets::createPeer(WindowedControl& control) {
    HWND parent = formWindow(control.form());
    if (parent == nullptr) return nullptr;
    comctl32::ensureClasses();  // the common controls come with the first native control
    // The form's picture shows under the group boxes (see the header).
    const LONG_PTR style = GetWindowLongPtrW(parent, GWL_STYLE);
    if ((style & WS_CLIPCHILDREN) != 0) SetWindowLongPtrW(parent, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    comctl32::setWindowSubclass(parent, formProc, kFormSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetPropW(parent, kFormProperty, &control.form());
    return std::make_unique<NativePeer>(*this, control, parent);
}

bool Win32Widgets::tabKey(const MSG& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.wParam != VK_TAB) return false;
    const ShiftState shift = keyShift();
    if (shift.ctrl || shift.alt) return false;
    // A key aimed at one of a form's controls, or at the form itself while none of them has
    // the focus (the system then sends it to the active window).
    Form* form = nullptr;
    WindowedControl* from = nullptr;
    if (NativePeer* peer = peerOf(msg.hwnd)) {
        form = &peer->control().form();
        from = &peer->control();
    } else {
        for (HWND child = GetWindow(msg.hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (NativePeer* childPeer = peerOf(child)) {
                form = &childPeer->control().form();
                break;
            }
        }
    }
    if (form == nullptr) return false;
    try {
        // Tab goes on from the control the key was aimed at; the form's route does the rest
        // (its shortcuts first, then the move along the tab order).
        if (from != nullptr && form->focused() != from) form->focusReported(from);
        return form->peerKeyDown(VK_TAB, shift);
    } catch (const std::exception& e) {
        report(e);
    }
    return true;
}

void Win32Widgets::report(const std::exception& e) noexcept {
    if (report_) report_(e);
}

}  // namespace ui::win32
