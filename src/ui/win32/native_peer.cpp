// The native peers of the windowed controls (see native_peer.h). What differs between the
// kinds of control stands in one table, `kKinds`: the window class and styles, the room a
// caption has, and what the WM_COMMAND notifications mean.
#include "ui/win32/native_peer.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/win32/input_state.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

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

// WS_TABSTOP where Tab stops now, and WS_GROUP on the first radio button of a container,
// where its group starts, as a dialog's controls carry them. The focus itself moves along
// the toolkit's tab order (Win32Widgets::tabKey), not along the windows' z-order, which puts
// later controls above earlier ones for painting and so runs the other way.
DWORD tabStyle(const WindowedControl& control) {
    DWORD style = control.inTabOrder() ? WS_TABSTOP : 0;
    if (const auto* radio = dynamic_cast<const RadioButton*>(&control); radio != nullptr && radio->startsGroup()) {
        style |= WS_GROUP;
    }
    return style;
}

// The room a caption has in a button of each kind, as the system's button draws it: right
// of the 13-pixel box and half a digit's gap for a check box or radio button, between the
// 7-pixel margins (and a pixel of clearance each side) for a group box, inside the edge
// and focus frame for a push button; none for controls without a caption.
enum class CaptionRoom { None, BesideTheBox, InsideTheFrame, InsideTheEdge };

// The side of the box the system draws for a check box or radio button at `dpi`.
int checkBoxSize(int dpi) { return 12 * dpi / kDefaultDpi + 1; }

// A kind of control as the system makes it.
struct KindTraits {
    WidgetKind kind;
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    CaptionRoom captionRoom;
    void (NativePeer::*command)(WORD code);  // none: the kind's notifications mean nothing here
};

constexpr KindTraits kKinds[] = {
    {WidgetKind::GroupBox, L"BUTTON", BS_GROUPBOX, 0, CaptionRoom::InsideTheFrame, nullptr},
    {WidgetKind::Button, L"BUTTON", BS_PUSHBUTTON, 0, CaptionRoom::InsideTheEdge, &NativePeer::clickedButton},
    {WidgetKind::CheckBox, L"BUTTON", BS_AUTOCHECKBOX, 0, CaptionRoom::BesideTheBox, &NativePeer::clickedCheckBox},
    // Not the automatic kind: that one unchecks every radio button up to the next group
    // mark among all the form's children; the portable control unchecks its own siblings.
    {WidgetKind::RadioButton, L"BUTTON", BS_RADIOBUTTON, 0, CaptionRoom::BesideTheBox, &NativePeer::clickedRadioButton},
    {WidgetKind::Edit, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, CaptionRoom::None, &NativePeer::changedEdit},
    {WidgetKind::Memo, L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, CaptionRoom::None,
     &NativePeer::changedEdit},
    {WidgetKind::UpDown, UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, CaptionRoom::None, nullptr},
    {WidgetKind::TrackBar, TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, 0, CaptionRoom::None, nullptr},
    {WidgetKind::ComboBox, WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 0, CaptionRoom::None,
     &NativePeer::changedComboBox},
    {WidgetKind::HotKey, HOTKEY_CLASSW, 0, 0, CaptionRoom::None, &NativePeer::changedHotKey},
};

const KindTraits& traitsOf(WidgetKind kind) {
    for (const KindTraits& traits : kKinds) {
        if (traits.kind == kind) return traits;
    }
    return kKinds[0];
}

}  // namespace

NativePeer* peerOf(HWND child) {
    if (child == nullptr) return nullptr;
    return static_cast<NativePeer*>(GetPropW(child, kPeerProperty));
}

HCURSOR cursorFor(Cursor cursor) {
    if (cursor != Cursor::Hand) return nullptr;
    static HCURSOR hand = LoadCursorW(GetModuleHandleW(nullptr), L"MYHAND");
    return hand;
}

NativePeer::NativePeer(Win32Widgets& widgets, WindowedControl& control, HWND parent)
    : widgets_(widgets), control_(control) {
    const KindTraits& traits = traitsOf(control.kind());
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | traits.style | tabStyle(control);
    const Rect& r = control.bounds();
    hwnd_ = CreateWindowExW(traits.exStyle, traits.className, L"", style, r.left, r.top, r.width, windowHeight(),
                            parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr) return;
    SetPropW(hwnd_, kPeerProperty, this);
    comctl32::setWindowSubclass(hwnd_, childProc, kChildSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Each control goes above those placed before it: a container is placed before what
    // it holds, so a group box lies under its controls and, clipped by them, never paints
    // over them.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (WidgetAspect a : {WidgetAspect::Font, WidgetAspect::Text, WidgetAspect::Range, WidgetAspect::Position,
                           WidgetAspect::Checked, WidgetAspect::ReadOnly, WidgetAspect::Items, WidgetAspect::Value,
                           WidgetAspect::AcceptFiles, WidgetAspect::Enabled, WidgetAspect::Visible}) {
        update(a);
    }
}

NativePeer::~NativePeer() {
    if (hwnd_ == nullptr) return;
    HWND hwnd = detach();
    DestroyWindow(hwnd);
}

HWND NativePeer::detach() {
    HWND hwnd = hwnd_;
    RemovePropW(hwnd, kPeerProperty);
    RemovePropW(hwnd, kFontHeightProperty);
    RemovePropW(hwnd, kFontBoldProperty);
    comctl32::removeWindowSubclass(hwnd, childProc, kChildSubclassId);
    hwnd_ = nullptr;
    return hwnd;
}

void NativePeer::update(WidgetAspect aspect) {
    if (hwnd_ == nullptr) return;
    switch (aspect) {
    case WidgetAspect::Bounds: updateBounds(); break;
    case WidgetAspect::Focus:
        if (control_.focused()) focusByKeyboard();
        break;
    case WidgetAspect::AcceptFiles: updateAcceptFiles(); break;
    case WidgetAspect::Items: updateItems(); break;
    case WidgetAspect::Value: updateValue(); break;
    case WidgetAspect::Visible: ShowWindow(hwnd_, control_.showing() ? SW_SHOWNA : SW_HIDE); break;
    case WidgetAspect::Enabled: EnableWindow(hwnd_, control_.enabled() ? TRUE : FALSE); break;
    case WidgetAspect::Text: updateText(); break;
    case WidgetAspect::Checked: updateChecked(); break;
    case WidgetAspect::TabStop: updateTabStyle(); break;
    case WidgetAspect::Font: applyFont(); break;
    case WidgetAspect::Range: updateRange(); break;
    case WidgetAspect::Position: updatePosition(); break;
    case WidgetAspect::ReadOnly: updateReadOnly(); break;
    }
}

void NativePeer::updateBounds() {
    const Rect& r = control_.bounds();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.width, windowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (control_.kind() == WidgetKind::ComboBox) fitClosedHeight();
    applyFont();
}

// What the shell's DragAcceptFiles does, without loading the shell for it: the extended
// style is what the system's drop delivery looks for. The shell comes with the first drop,
// which needs it to read the names.
void NativePeer::updateAcceptFiles() {
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    const LONG_PTR accept = WS_EX_ACCEPTFILES;
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, control_.acceptsFiles() ? (style | accept) : (style & ~accept));
}

void NativePeer::updateItems() {
    auto* list = dynamic_cast<ComboBox*>(&control_);
    if (list == nullptr) return;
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

void NativePeer::updateValue() {
    if (auto* list = dynamic_cast<ComboBox*>(&control_)) {
        SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(list->itemIndex()), 0);
    } else if (auto* field = dynamic_cast<HotKeyField*>(&control_)) {
        syncing_ = true;
        const unsigned invalid = field->invalidCombinations();
        SendMessageW(hwnd_, HKM_SETRULES, invalid, MAKELPARAM(hotKeyModifiers(field->replacementModifiers()), 0));
        SendMessageW(hwnd_, HKM_SETHOTKEY, MAKEWORD(field->value() & 0xFF, hotKeyModifiers(field->value())), 0);
        syncing_ = false;
    }
}

void NativePeer::updateText() {
    const WidgetKind kind = control_.kind();
    if (kind == WidgetKind::UpDown || kind == WidgetKind::TrackBar || kind == WidgetKind::ComboBox ||
        kind == WidgetKind::HotKey)
        return;
    {
        const std::wstring text = kind == WidgetKind::Memo ? withCrLf(wide(control_.text())) : wide(control_.text());
        // The user's own typing comes back here through EN_CHANGE: setting the same text
        // again would put the caret back at the start of the field.
        if (text == wide(windowText(hwnd_))) return;
        syncing_ = true;
        SetWindowTextW(hwnd_, text.c_str());
        syncing_ = false;
    }
    applyFont();
}

void NativePeer::updateChecked() {
    if (auto* box = dynamic_cast<CheckBox*>(&control_)) {
        SendMessageW(hwnd_, BM_SETCHECK, box->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (auto* radio = dynamic_cast<RadioButton*>(&control_)) {
        SendMessageW(hwnd_, BM_SETCHECK, radio->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        updateTabStyle();  // the checked radio button is its group's stop
    }
}

void NativePeer::updateRange() {
    if (auto* track = dynamic_cast<TrackBar*>(&control_)) {
        SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, track->min());
        SendMessageW(hwnd_, TBM_SETRANGEMAX, FALSE, track->max());
        SendMessageW(hwnd_, TBM_SETPAGESIZE, 0, track->pageSize());
        SendMessageW(hwnd_, TBM_SETLINESIZE, 0, 1);
        SendMessageW(hwnd_, TBM_SETPOS, TRUE, track->position());
    } else if (auto* updown = dynamic_cast<UpDown*>(&control_)) {
        SendMessageW(hwnd_, UDM_SETRANGE32, static_cast<WPARAM>(updown->min()), updown->max());
    }
}

void NativePeer::updatePosition() {
    if (auto* track = dynamic_cast<TrackBar*>(&control_)) {
        SendMessageW(hwnd_, TBM_SETPOS, TRUE, track->position());
    } else if (auto* updown = dynamic_cast<UpDown*>(&control_)) {
        SendMessageW(hwnd_, UDM_SETPOS32, 0, updown->position());
    }
}

void NativePeer::updateReadOnly() {
    if (auto* edit = dynamic_cast<Edit*>(&control_)) {
        SendMessageW(hwnd_, EM_SETREADONLY, edit->readOnly() ? TRUE : FALSE, 0);
        SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(edit->maxLength()), 0);
    }
}

void NativePeer::command(WORD code) {
    const KindTraits& traits = traitsOf(control_.kind());
    if (traits.command != nullptr) (this->*traits.command)(code);
}

void NativePeer::clickedButton(WORD code) {
    if (code == BN_CLICKED) static_cast<Button&>(control_).click();
}

void NativePeer::clickedCheckBox(WORD code) {
    if (code != BN_CLICKED) return;
    const bool checked = SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    static_cast<CheckBox&>(control_).setChecked(checked);
    update(WidgetAspect::Checked);  // a handler may have set it back
}

void NativePeer::clickedRadioButton(WORD code) {
    if (code != BN_CLICKED) return;
    static_cast<RadioButton&>(control_).setChecked(true);
    update(WidgetAspect::Checked);
}

void NativePeer::changedEdit(WORD code) {
    if (code == EN_CHANGE && !syncing_) static_cast<Edit&>(control_).setText(windowText(hwnd_));
}

void NativePeer::changedComboBox(WORD code) {
    if (code != CBN_SELCHANGE || syncing_) return;
    auto& list = static_cast<ComboBox&>(control_);
    list.setItemIndex(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
    update(WidgetAspect::Value);  // a handler may have chosen another item
}

void NativePeer::changedHotKey(WORD code) {
    if (code == EN_CHANGE) readHotKey();
}

void NativePeer::readHotKey() {
    if (syncing_) return;
    static_cast<HotKeyField&>(control_).setValue(shortcutOfHotKey(SendMessageW(hwnd_, HKM_GETHOTKEY, 0, 0)));
}

LRESULT NativePeer::notify(const NMHDR& header) {
    if (control_.kind() == WidgetKind::UpDown && header.code == UDN_DELTAPOS) {
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        if (change.iDelta != 0) static_cast<UpDown&>(control_).step(change.iDelta > 0);
        return TRUE;  // the portable control moved; the native one follows through update()
    }
    return 0;
}

void NativePeer::scrolled() {
    auto* track = dynamic_cast<TrackBar*>(&control_);
    if (track == nullptr) return;
    track->setPosition(static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)));
    update(WidgetAspect::Position);  // clamped or refused by the control
}

void NativePeer::focusByKeyboard() {
    if (hwnd_ == nullptr) return;
    SetFocus(hwnd_);
    if (control_.kind() == WidgetKind::Edit) SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

// The form's route first; what is left goes to the native control.
bool NativePeer::childMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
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
    default: return false;
    }
}

// A drop list's window reaches down over its open list; other controls are their bounds.
int NativePeer::windowHeight() const {
    const int height = control_.bounds().height;
    auto* list = dynamic_cast<const ComboBox*>(&control_);
    if (list == nullptr) return height;
    int item = hwnd_ != nullptr ? static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0)) : 0;
    if (item <= 0) item = 14;
    return height + item * list->dropDownCount() + 2;
}

// The closed list as tall as the control: its selection field plus the 3D edges.
void NativePeer::fitClosedHeight() {
    const int field = std::max(1, control_.bounds().height - 6);
    if (SendMessageW(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) != field) {
        SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
}

// The file manager's drop: every name, whatever its length, in the platform's order.
void NativePeer::dropped(HDROP drop) {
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

// The room the caption has (see CaptionRoom); -1 for controls without a caption. The box of
// a check box or radio button grows with the scale, as the system draws it: 12 pixels at
// 96 DPI times the scale, and one.
int NativePeer::captionRoom(HDC dc) const {
    const int width = control_.bounds().width;
    switch (traitsOf(control_.kind()).captionRoom) {
    case CaptionRoom::BesideTheBox: {
        SIZE digit{};
        GetTextExtentPoint32W(dc, L"0", 1, &digit);
        return width - checkBoxSize(control_.form().dpi()) - digit.cx / 2;
    }
    case CaptionRoom::InsideTheFrame: return width - 16;
    case CaptionRoom::InsideTheEdge: return width - 6;
    case CaptionRoom::None: break;
    }
    return -1;
}

// The captions were laid out for the dialog's small face; where this system substitutes
// a wider one, a caption that would lose its last letters is given the next smaller
// height of the face until it fits (down to 7 pixels), so every letter stays readable.
//
// Heights here are the font's own, for 96 DPI; the font cache makes each at the form's scale.
void NativePeer::applyFont() {
    Font font = control_.font();
    const int dpi = control_.form().dpi();
    const std::wstring caption = wide(control_.text());
    if (!caption.empty()) {
        HDC dc = GetDC(hwnd_);
        for (; font.height < -kSmallestCaptionHeight; ++font.height) {
            HGDIOBJ old = SelectObject(dc, widgets_.fonts().get(font, dpi));
            SIZE need{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &need);
            const int room = captionRoom(dc);
            SelectObject(dc, old);
            if (room < 0 || need.cx <= room) break;
        }
        ReleaseDC(hwnd_, dc);
    }
    if (font == appliedFont_ && dpi == appliedDpi_) return;
    appliedFont_ = font;
    appliedDpi_ = dpi;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(widgets_.fonts().get(font, dpi)), TRUE);
    // A font handle means nothing in another process; these say which font the caption
    // has to whoever looks at the window from outside (the end-to-end driver measures it):
    // its character height in pixels, as it is made at the scale.
    const int pixels = -fontAt(font, dpi).height;
    SetPropW(hwnd_, kFontHeightProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(pixels)));
    SetPropW(hwnd_, kFontBoldProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(font.bold ? 1 : 0)));
}

void NativePeer::updateTabStyle() {
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(WS_TABSTOP | WS_GROUP)) | tabStyle(control_);
    if (wanted != style) SetWindowLongPtrW(hwnd_, GWL_STYLE, wanted);
}

}  // namespace ui::win32
