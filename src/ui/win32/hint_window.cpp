// The hint window (see hint_window.h).
#include "ui/win32/hint_window.h"

#include <algorithm>

namespace ui::win32 {

namespace {

// Measures a hint, places it on the screen and paints it later from the text and colour kept by
// the last show(). The first show() also makes the window and its font; hide() keeps both for the
// next hint. Measuring and painting share the font, flags and padding, so lines break at the same
// words in both.
constexpr wchar_t kHintClass[] = L"QimHintWindow";
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 1;
constexpr int kMaxTextWidth = 400;  // a longer hint wraps onto further lines
// DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
constexpr UINT kTextFlags = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS;

// Returns an empty owner when the metrics cannot be read; show() and paint() then use the stock
// GUI font.
UniqueFont statusFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return UniqueFont(CreateFontIndirectW(&metrics.lfStatusFont));
    }
    return UniqueFont(nullptr);
}

}  // namespace

COLORREF toColorRef(Color color) {
    const auto value = static_cast<std::uint32_t>(color);
    // The low byte is the index: a system colour ending in 0x18 asks for GetSysColor(24).
    if (isSystemColor(color)) return GetSysColor(static_cast<int>(value & 0xFF));
    return value & 0x00FFFFFFu;
}

HintWindow::HintWindow(ExceptionSink sink) : sink_(std::move(sink)) {}

void HintWindow::ensureCreated() {
    if (hwnd() != nullptr) return;
    create(kHintClass, CS_SAVEBITS, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, WS_POPUP, L"", nullptr);
    font_ = statusFont();
}

void HintWindow::show(const std::wstring& text, Point screen, Color background) {
    ensureCreated();
    text_ = text;
    background_ = toColorRef(background);
    SetWindowTextW(hwnd(), text_.c_str());

    // DT_CALCRECT draws nothing: it shrinks the width to short text and sets the bottom to the
    // height of the wrapped lines.
    RECT textRect{0, 0, kMaxTextWidth, 0};
    {
        HDC dc = GetDC(hwnd());
        {
            SelectScope font(dc, font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
            DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &textRect, kTextFlags | DT_CALCRECT);
        }
        ReleaseDC(hwnd(), dc);
    }
    // The extra 1 on each side is the border: text of 100 by 13 gives a window of 108 by 17, and
    // paint() takes the same margins off again.
    const int width = textRect.right - textRect.left + 2 * (kPaddingX + 1);
    const int height = textRect.bottom - textRect.top + 2 * (kPaddingY + 1);
    // Kept on the screen, as the platform's own hints are.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // With a screen 1920 wide and a hint of 108, x = 1900 becomes 1812. The outer max makes a hint
    // wider than the screen start at its left edge.
    const int x = std::max(0, std::min(screen.x, screenWidth - width));
    const int y = std::max(0, std::min(screen.y, screenHeight - height));
    SetWindowPos(hwnd(), HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
    // A hint already visible at the same size would otherwise keep showing its old text.
    InvalidateRect(hwnd(), nullptr, TRUE);
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

void HintWindow::hide() {
    if (hwnd() != nullptr) ShowWindow(hwnd(), SW_HIDE);
}

void HintWindow::paint() {
    PaintScope scope(hwnd());
    RECT client;
    GetClientRect(hwnd(), &client);
    UniqueBrush back(CreateSolidBrush(background_));
    FillRect(scope.dc(), &client, back.get());
    FrameRect(scope.dc(), &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT textRect{client.left + 1 + kPaddingX, client.top + 1 + kPaddingY, client.right - 1 - kPaddingX,
                  client.bottom - 1 - kPaddingY};
    // Declared after the paint scope, so the old font is selected back before EndPaint.
    SelectScope font(scope.dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(scope.dc(), TRANSPARENT);
    SetTextColor(scope.dc(), GetSysColor(COLOR_INFOTEXT));
    DrawTextW(scope.dc(), text_.c_str(), static_cast<int>(text_.size()), &textRect, kTextFlags);
}

LRESULT HintWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: paint(); return 0;
    // Claims the erasing as done, since paint() fills the whole client area; erasing first would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;  // the pointer over the hint still belongs to the window below
    default: return defaultProcessing(message, wParam, lParam);
    }
}

void HintWindow::reportException(const std::exception& e) noexcept {
    if (sink_) sink_(e);
}

}  // namespace ui::win32
