// The application's hint window: a small top-most popup of our own that never takes the
// focus, sized to its text, painted in the system's status font on the hint colour with a
// one-pixel border. Its class name "QimHintWindow" and its window text (the hint itself) let
// outside tools find and read it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/geometry.h"
#include "ui/win32/handles.h"
#include "ui/win32/window.h"

namespace ui::win32 {

class HintWindow final : public Window {
public:
    using ExceptionSink = std::function<void(const std::exception&)>;
    explicit HintWindow(ExceptionSink sink);

    void show(const std::wstring& text, Point screen, Color background);
    void hide();

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void reportException(const std::exception& e) noexcept override;
    void ensureCreated();
    void paint();

    ExceptionSink sink_;
    UniqueFont font_;
    std::wstring text_;
    COLORREF background_ = 0;
};

// A settings colour as a COLORREF: system colours are looked up by their index.
[[nodiscard]] COLORREF toColorRef(Color color);

}  // namespace ui::win32
