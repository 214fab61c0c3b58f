// The form window (see form_peer.h).
#include "ui/win32/form_peer.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "ui/application.h"
#include "ui/win32/backend.h"
#include "ui/win32/dib.h"
#include "ui/win32/handles.h"
#include "ui/win32/input_state.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"QimForm";
constexpr DWORD kWsExLayered = 0x80000;
constexpr DWORD kLwaAlpha = 2;

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

DWORD styleFor(const FormStyle& s) {
    if (s.borderless) return WS_POPUP | WS_CLIPCHILDREN;
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN;  // WS_CAPTION holds the single fixed border
    if (s.borderIcons) style |= WS_SYSMENU;
    return style;
}

DWORD exStyleFor(const FormStyle& s) {
    DWORD ex = 0;
    if (s.topmost) ex |= WS_EX_TOPMOST;
    if (s.toolWindow) ex |= WS_EX_TOOLWINDOW;
    return ex;
}

Point clientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The user32 function looked up anew each time, as old systems lack it; the library is
// released again before returning (user32 stays loaded, so the pointer stays good).
SetLayeredWindowAttributesFn lookUpSetLayeredWindowAttributes() {
    UniqueLibrary user32(LoadLibraryA("user32"));
    if (!user32) return nullptr;
    return reinterpret_cast<SetLayeredWindowAttributesFn>(
        reinterpret_cast<void*>(GetProcAddress(user32.get(), "SetLayeredWindowAttributes")));
}

// While it lives, windows made on this thread are unaware of the display's scale, so that the
// system enlarges them as a whole (where it can: from Windows 10 version 1607 on); the
// thread's own awareness comes back after.
class UnawareWindows {
public:
    explicit UnawareWindows(bool active) {
        if (!active) return;
        using SetContextFn = HANDLE(WINAPI*)(HANDLE);
        HMODULE user32 = GetModuleHandleW(L"user32");
        if (user32 == nullptr) return;
        set_ = reinterpret_cast<SetContextFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
        if (set_ != nullptr) previous_ = set_(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)));  // UNAWARE
    }
    ~UnawareWindows() {
        if (set_ != nullptr && previous_ != nullptr) set_(previous_);
    }
    UnawareWindows(const UnawareWindows&) = delete;
    UnawareWindows& operator=(const UnawareWindows&) = delete;

private:
    HANDLE(WINAPI* set_)(HANDLE) = nullptr;
    HANDLE previous_ = nullptr;
};

}  // namespace

Win32FormPeer::Win32FormPeer(Win32Backend& backend, FormEvents& events, const FormStyle& style)
    : backend_(backend), events_(events), style_(styleFor(style)), exStyle_(exStyleFor(style)) {
    {
        const UnawareWindows systemScaled(!style.scalesItself);
        create(kFormClass, CS_DBLCLKS, exStyle_, style_, L"", backend.applicationWindowIfMade());
    }
    if (!style.borderless) {
        // The application window, the task switcher's entry of the program, gets it too.
        showProgramIcon(hwnd());
        showProgramIcon(backend.applicationWindow());
    }
    backend_.formCreated(hwnd());
}

// A form's window is a top-level one, so its own style tells whether it shows; the system's
// IsWindowVisible asks the server for the window's parents each time.
bool Win32FormPeer::shown() const { return (GetWindowLongW(hwnd(), GWL_STYLE) & WS_VISIBLE) != 0; }

Win32FormPeer::~Win32FormPeer() {
    setWatchesFileDrags(false);
    backend_.unwatchLeave(*this);
    backend_.formDestroyed(hwnd());
    destroy();
}

// A hidden window's place is kept and given to the system once, as it shows: a form is
// placed and sized several times while it is made, and each move of a window costs the
// system a round trip to the display.
void Win32FormPeer::setBounds(const Rect& r) {
    if (!shown()) {
        pendingBounds_ = r;
        return;
    }
    place(nullptr, r, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::place(HWND after, const Rect& r, UINT flags) {
    placing_ = true;
    SetWindowPos(hwnd(), after, r.left, r.top, r.width, r.height, flags);
    placing_ = false;
}

void Win32FormPeer::setClientSize(int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style_, FALSE, exStyle_);
    const Rect now = bounds();
    setBounds({now.left, now.top, r.right - r.left, r.bottom - r.top});
}

Rect Win32FormPeer::bounds() {
    if (pendingBounds_) return *pendingBounds_;
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect Win32FormPeer::frame() const {
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, style_, FALSE, exStyle_);
    // The client area's place in the window, and what the frame adds to the window's size.
    return {static_cast<int>(-r.left), static_cast<int>(-r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

Rect Win32FormPeer::clientRect() {
    if (pendingBounds_) {
        const Rect f = frame();
        return {0, 0, std::max(0, pendingBounds_->width - f.width), std::max(0, pendingBounds_->height - f.height)};
    }
    RECT r{};
    GetClientRect(hwnd(), &r);
    return {0, 0, r.right - r.left, r.bottom - r.top};
}

Point Win32FormPeer::clientToScreen(Point client) {
    if (pendingBounds_) {
        const Rect f = frame();
        return {pendingBounds_->left + f.left + client.x, pendingBounds_->top + f.top + client.y};
    }
    POINT p{client.x, client.y};
    ClientToScreen(hwnd(), &p);
    return {p.x, p.y};
}

void Win32FormPeer::setVisible(bool visible) {
    if (visible && pendingBounds_) {
        // Placed and shown in one step, as ShowWindow shows a window: on top, activated.
        const Rect r = *pendingBounds_;
        pendingBounds_.reset();
        place(HWND_TOP, r, SWP_SHOWWINDOW);
    } else {
        ShowWindow(hwnd(), visible ? SW_SHOW : SW_HIDE);
    }
    if (visible) UpdateWindow(hwnd());
}

void Win32FormPeer::setCaption(const std::string& caption) { SetWindowTextW(hwnd(), wide(caption).c_str()); }

namespace {

// The region with each of its pixels made a scale x scale block: its rectangles, as the system
// lists them, each corner times the scale.
UniqueRegion inBlocks(HRGN region, int scale) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size == 0) return UniqueRegion();
    std::vector<RECT> storage((size + sizeof(RECT) - 1) / sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(storage.data());
    if (GetRegionData(region, size, data) == 0) return UniqueRegion();
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    const auto times = [scale](RECT& r) {
        r.left *= scale;
        r.top *= scale;
        r.right *= scale;
        r.bottom *= scale;
    };
    for (DWORD i = 0; i < data->rdh.nCount; ++i) times(rects[i]);
    times(data->rdh.rcBound);
    return UniqueRegion(ExtCreateRegion(nullptr, size, data));
}

}  // namespace

void Win32FormPeer::setRegion(const std::vector<Point>& polygon, int scale) {
    if (polygon.empty()) {
        SetWindowRgn(hwnd(), nullptr, TRUE);
        return;
    }
    std::vector<POINT> points;
    points.reserve(polygon.size());
    for (const Point& p : polygon) points.push_back({p.x, p.y});
    // Cut at the form's own pixels as the system fills a polygon, then enlarged block by block.
    UniqueRegion region(CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING));
    if (region && scale > 1) region = inBlocks(region.get(), scale);
    if (!region) return;
    // On success the system owns the region.
    if (SetWindowRgn(hwnd(), region.get(), TRUE) != 0) region.release();
}

bool Win32FormPeer::layeredAvailable() { return lookUpSetLayeredWindowAttributes() != nullptr; }

void Win32FormPeer::addLayeredStyle() {
    const LONG ex = GetWindowLongW(hwnd(), GWL_EXSTYLE);
    SetWindowLongW(hwnd(), GWL_EXSTYLE, ex | static_cast<LONG>(kWsExLayered));
    alpha_.reset();  // a window newly layered has no alpha of its own yet
}

void Win32FormPeer::setAlpha(std::uint8_t alpha) {
    const SetLayeredWindowAttributesFn fn = lookUpSetLayeredWindowAttributes();
    if (fn == nullptr) return;  // an old system: the window simply stays opaque
    // Every assembly sets the alpha; the system is asked only when it changes.
    if (alpha_ == alpha) return;
    if (!fn(hwnd(), 0, alpha, kLwaAlpha)) {
        throw ui::Error("Невозможно установить прозрачность окна (ошибка " + std::to_string(GetLastError()) + ")");
    }
    alpha_ = alpha;
}

void Win32FormPeer::invalidate(const Rect& r) {
    // A hidden window is painted whole when it shows.
    if (!shown()) return;
    const RECT rect{r.left, r.top, r.right(), r.bottom()};
    InvalidateRect(hwnd(), &rect, FALSE);
}

namespace {

// The window a disabled form waits on: a shown, enabled window it owns (its open dialog, its
// question), or nothing.
HWND enabledPopupOf(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window) || !IsWindowEnabled(window))
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

void Win32FormPeer::bringToFront() {
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A form disabled by a modal window of its own (its open dialog, a question) must not take
    // the keyboard from it: the modal window comes to the front instead, as a click on the
    // disabled form would bring it.
    HWND modal = IsWindowEnabled(hwnd()) ? nullptr : enabledPopupOf(hwnd());
    SetForegroundWindow(modal != nullptr ? modal : hwnd());
}

void Win32FormPeer::paint() {
    PaintScope scope(hwnd());
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    if (frame_.width() != width || frame_.height() != height) frame_ = gfx::Bitmap(width, height);
    events_.peerPaint(frame_);

    BITMAPINFO info = topDownDib(width, height);
    SetDIBitsToDevice(scope.dc(), 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), frame_.pixels().data(), &info, DIB_RGB_COLORS);
}

void Win32FormPeer::trackLeave() {
    if (watchingLeave_) return;
    watchingLeave_ = true;
    overAt_.reset();  // each watch asks afresh
    backend_.watchLeave(*this);
}

bool Win32FormPeer::pointerOver(POINT screen) const {
    // A resting pointer over a window that stays where it is: still over, without the two
    // questions to the system below (under Wine each asks the server, on every wake-up of
    // the program).
    RECT window{};
    GetWindowRect(hwnd(), &window);
    if (overAt_ && overAt_->point.x == screen.x && overAt_->point.y == screen.y && EqualRect(&overAt_->window, &window))
        return true;
    // Over a child control counts as gone, as for the system's own tracking; while the form
    // holds the mouse (a press that went outside), it has not left.
    const bool over = WindowFromPoint(screen) == hwnd() || GetCapture() == hwnd();
    if (over) {
        overAt_ = OverAt{screen, window};
    } else {
        overAt_.reset();
    }
    return over;
}

void Win32FormPeer::pointerLeft() {
    watchingLeave_ = false;
    events_.peerMouseLeave();
}

LRESULT Win32FormPeer::mouseDown(MouseButton button, LPARAM lParam, WPARAM wParam) {
    backend_.formInput(hwnd());
    SetCapture(hwnd());  // the release reaches the form even off the window
    events_.peerMouseDown(button, clientPoint(lParam), mouseShift(wParam));
    return 0;
}

LRESULT Win32FormPeer::mouseUp(MouseButton button, LPARAM lParam, WPARAM wParam) {
    backend_.formInput(hwnd());
    // Released before the form acts: a click may open a menu or a message box.
    if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == hwnd()) ReleaseCapture();
    events_.peerMouseUp(button, clientPoint(lParam), mouseShift(wParam));
    return 0;
}

void Win32FormPeer::setAcceptsFiles(bool accept) {
    // What the shell's DragAcceptFiles does, without loading the shell for it; the shell comes
    // with the first drop, which needs it to read the names.
    const LONG_PTR style = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    const LONG_PTR flag = WS_EX_ACCEPTFILES;
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, accept ? (style | flag) : (style & ~flag));
    exStyle_ = accept ? (exStyle_ | WS_EX_ACCEPTFILES) : (exStyle_ & ~static_cast<DWORD>(WS_EX_ACCEPTFILES));
}

// The COM interface has no virtual destructor: the object deletes itself in Release, through
// its own type, and is never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The window's OLE drop target: it takes files only (a file list, as the file manager drags
// it), reports every move of such a drag and the drop itself to the window. It outlives the
// window's registration only as long as OLE holds it, and then reports nothing.
class FileDragTarget final : public IDropTarget {
public:
    explicit FileDragTarget(Win32FormPeer& peer) : peer_(&peer) {}
    void detach() { peer_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect) override {
        FORMATETC format = fileList();
        files_ = data != nullptr && data->QueryGetData(&format) == S_OK;
        return over(point, effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL point, DWORD* effect) override { return over(point, effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        files_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) override {
        files_ = false;
        if (effect != nullptr) *effect = DROPEFFECT_NONE;
        if (data == nullptr) return S_OK;
        FORMATETC format = fileList();
        STGMEDIUM medium{};
        if (data->GetData(&format, &medium) != S_OK) return S_OK;
        std::vector<std::string> names;
        if (const auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal)); drop != nullptr) {
            const UINT count = shell32::dragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                const UINT length = shell32::dragQueryFile(drop, i, nullptr, 0);
                std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
                const UINT got = shell32::dragQueryFile(drop, i, name.data(), length + 1);
                name.resize(got);
                names.push_back(narrow(name));
            }
            GlobalUnlock(medium.hGlobal);
        }
        ole32::releaseStgMedium(&medium);
        if (names.empty() || peer_ == nullptr) return S_OK;
        if (effect != nullptr) *effect = DROPEFFECT_COPY;
        peer_->filesDroppedAt(names, {point.x, point.y});
        return S_OK;
    }

private:
    ~FileDragTarget() = default;
    static FORMATETC fileList() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }
    HRESULT over(POINTL point, DWORD* effect) {
        if (effect != nullptr) *effect = files_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        if (files_ && peer_ != nullptr) peer_->fileDragOver({point.x, point.y});
        return S_OK;
    }

    Win32FormPeer* peer_;
    ULONG references_ = 1;
    bool files_ = false;
};
#pragma GCC diagnostic pop

void Win32FormPeer::setWatchesFileDrags(bool watch) {
    if (watch == (dragTarget_ != nullptr)) return;
    if (!watch) {
        (void)ole32::revokeDragDrop(hwnd());
        dragTarget_->detach();
        dragTarget_->Release();
        dragTarget_ = nullptr;
        return;
    }
    // OLE on this thread, once; a second call only counts it again.
    static const HRESULT initialized = ole32::oleInitialize();
    if (FAILED(initialized)) return;
    auto* target = new FileDragTarget(*this);
    if (FAILED(ole32::registerDragDrop(hwnd(), target))) {
        target->detach();
        target->Release();
        return;
    }
    dragTarget_ = target;
}

Point Win32FormPeer::screenToClient(POINT screen) const {
    POINT client = screen;
    ScreenToClient(hwnd(), &client);
    return {client.x, client.y};
}

void Win32FormPeer::fileDragOver(POINT screen) { events_.peerFileDragOver(screenToClient(screen)); }

void Win32FormPeer::filesDroppedAt(const std::vector<std::string>& names, POINT screen) {
    events_.peerFilesDropped(names, screenToClient(screen));
}

void Win32FormPeer::dropped(HDROP drop) {
    std::vector<std::string> names;
    POINT point{};
    (void)shell32::dragQueryPoint(drop, &point);
    const UINT count = shell32::dragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = shell32::dragQueryFile(drop, i, nullptr, 0);
        std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
        const UINT got = shell32::dragQueryFile(drop, i, name.data(), length + 1);
        name.resize(got);
        names.push_back(narrow(name));
    }
    shell32::dragFinish(drop);
    events_.peerFilesDropped(names, {point.x, point.y});
}

LRESULT Win32FormPeer::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the whole client area is painted from the form's picture
    case WM_MOUSEMOVE:
        trackLeave();
        events_.peerMouseMove(clientPoint(lParam), mouseShift(wParam));
        return 0;
    case WM_LBUTTONDOWN: return mouseDown(MouseButton::Left, lParam, wParam);
    case WM_RBUTTONDOWN: return mouseDown(MouseButton::Right, lParam, wParam);
    case WM_MBUTTONDOWN: return mouseDown(MouseButton::Middle, lParam, wParam);
    case WM_LBUTTONUP: return mouseUp(MouseButton::Left, lParam, wParam);
    case WM_RBUTTONUP: return mouseUp(MouseButton::Right, lParam, wParam);
    case WM_MBUTTONUP: return mouseUp(MouseButton::Middle, lParam, wParam);
    case WM_LBUTTONDBLCLK:
        backend_.formInput(hwnd());
        events_.peerDoubleClick(clientPoint(lParam), mouseShift(wParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Moved or sized by anything but the program's own placing (a window manager under
        // Wine, which answers a placement with a place of its own a moment later): the form
        // learns where the window really is.
        if (!placing_ && !pendingBounds_ &&
            (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) !=
                (SWP_NOMOVE | SWP_NOSIZE)) {
            RECT r{};
            GetWindowRect(hwnd(), &r);
            events_.peerMovedBySystem({r.left, r.top, r.right - r.left, r.bottom - r.top});
        }
        return defaultProcessing(message, wParam, lParam);
    case WM_DROPFILES: dropped(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_DPICHANGED: {
        // The form places and sizes itself for the new scale, told of the rectangle the
        // system suggests (on the monitor the window is now on).
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        events_.peerDpiChanged(LOWORD(wParam), {r.left, r.top, r.right - r.left, r.bottom - r.top});
        return 0;
    }
    case WM_DISPLAYCHANGE: events_.peerDisplayChanged(); return defaultProcessing(message, wParam, lParam);
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA) events_.peerDisplayChanged();
        return defaultProcessing(message, wParam, lParam);
    case WM_CONTEXTMENU: return 0;  // the form opens its popup menu itself on the right button's release
    case WM_CLOSE:
        // The form decides: it may refuse, end the program or hide.
        events_.peerClose();
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (events_.peerKeyDown(static_cast<int>(wParam), keyShift())) return 0;
        return defaultProcessing(message, wParam, lParam);
    default: return defaultProcessing(message, wParam, lParam);
    }
}

void Win32FormPeer::reportException(const std::exception& e) noexcept { backend_.showException(e); }

}  // namespace ui::win32
