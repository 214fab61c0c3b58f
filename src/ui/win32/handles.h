// Owners of the platform's handles, one small type per kind of handle, so that every
// handle the backend opens is released on every path, exceptions included.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace ui::win32 {

struct KernelHandleCloser {
    void operator()(HANDLE h) const noexcept {
        if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};
// A kernel object (file, process, thread, mutex). INVALID_HANDLE_VALUE counts as none.
using UniqueHandle = std::unique_ptr<void, KernelHandleCloser>;

[[nodiscard]] inline bool valid(const UniqueHandle& h) { return h && h.get() != INVALID_HANDLE_VALUE; }

struct GdiObjectDeleter {
    void operator()(HGDIOBJ h) const noexcept {
        if (h != nullptr) DeleteObject(h);
    }
};
template <typename H>
using UniqueGdi = std::unique_ptr<std::remove_pointer_t<H>, GdiObjectDeleter>;
using UniqueFont = UniqueGdi<HFONT>;
using UniqueRegion = UniqueGdi<HRGN>;
using UniqueBrush = UniqueGdi<HBRUSH>;

struct MenuDestroyer {
    void operator()(HMENU h) const noexcept {
        if (h != nullptr) DestroyMenu(h);
    }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

struct KeyCloser {
    void operator()(HKEY h) const noexcept {
        if (h != nullptr) RegCloseKey(h);
    }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

struct LibraryFreer {
    void operator()(HMODULE h) const noexcept {
        if (h != nullptr) FreeLibrary(h);
    }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

struct LocalFreer {
    void operator()(void* p) const noexcept {
        if (p != nullptr) LocalFree(p);
    }
};
template <typename T>
using UniqueLocal = std::unique_ptr<T, LocalFreer>;

struct GlobalFreer {
    void operator()(void* h) const noexcept {
        if (h != nullptr) GlobalFree(h);
    }
};
// A movable global block; released by its owner unless handed to the clipboard.
using UniqueGlobal = std::unique_ptr<void, GlobalFreer>;

// The device context of BeginPaint, ended on every path out of WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    [[nodiscard]] HDC dc() const { return dc_; }
    [[nodiscard]] const RECT& area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// A font selected into a device context for one scope.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectScope() { SelectObject(dc_, old_); }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The clipboard, open for one scope.
class ClipboardScope {
public:
    explicit ClipboardScope(HWND owner);
    ~ClipboardScope() {
        if (open_) CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    [[nodiscard]] bool open() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace ui::win32
