// The base of every window the backend creates. The window procedure finds its object in
// constant time through GWLP_USERDATA, stored at WM_NCCREATE, and no exception ever leaves
// it: a handler that throws is reported through reportException and the message counts as
// handled. destroy() detaches the object from its window before destroying it, and a window
// without an object gets the default processing, so no message reaches an object that is
// being destroyed.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace ui::win32 {

// The program icon ("MAINICON", large and small) in a window's caption and task switcher
// entry. The icons are loaded at the first call: the panel, which has no caption, never
// needs them.
void showProgramIcon(HWND window);

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }

protected:
    // Registers the class once per process (with CS_DBLCLKS when asked) and creates the
    // window; throws ui::Error when the system refuses.
    void create(const wchar_t* className, UINT classStyle, DWORD exStyle, DWORD style, const std::wstring& title,
                HWND parent);
    void destroy();

    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void reportException(const std::exception& e) noexcept = 0;

    [[nodiscard]] LRESULT defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace ui::win32
