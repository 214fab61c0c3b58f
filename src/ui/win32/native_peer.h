// `NativePeer`: the native child window of one of the toolkit's windowed controls (see
// widgets_win32.h), and what ties the windows to the peers and forms: each child carries its
// peer in a window property and is subclassed by `childProc`; the form's window carries its
// form and is subclassed by `formProc` (subclass_procs.cpp), which hands the children's
// notifications to their peers.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "ui/font.h"
#include "ui/widget_backend.h"
#include "ui/widgets.h"
#include "ui/win32/widgets_win32.h"

namespace ui::win32 {

inline constexpr UINT_PTR kChildSubclassId = 0x514D;  // "QM"
inline constexpr UINT_PTR kFormSubclassId = 0x5146;   // "QF"
inline constexpr wchar_t kPeerProperty[] = L"QimWidgetPeer";
inline constexpr wchar_t kFormProperty[] = L"QimWidgetForm";

LRESULT CALLBACK childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref);

class NativePeer;
// The peer a child window carries; none for another window or once the peer has left it.
[[nodiscard]] NativePeer* peerOf(HWND child);
// The program's hand cursor, the resource "myHand"; nothing (the class's own) for the arrow.
[[nodiscard]] HCURSOR cursorFor(Cursor cursor);

class NativePeer final : public WidgetPeer {
public:
    NativePeer(Win32Widgets& widgets, WindowedControl& control, HWND parent);
    ~NativePeer() override;
    NativePeer(const NativePeer&) = delete;
    NativePeer& operator=(const NativePeer&) = delete;

    // Parts the peer from its window, so that no later message of the window reaches it;
    // the window, no longer the peer's.
    HWND detach();

    [[nodiscard]] WindowedControl& control() const { return control_; }
    [[nodiscard]] Win32Widgets& widgets() const { return widgets_; }
    [[nodiscard]] HWND hwnd() const { return hwnd_; }

    void update(WidgetAspect aspect) override;

    // WM_COMMAND from this control.
    void command(WORD code);
    // WM_NOTIFY from this control; the result of the message.
    LRESULT notify(const NMHDR& header);
    // WM_HSCROLL from this track bar.
    void scrolled();
    // Gives this control the keyboard focus as Tab or an arrow key does: an edit then has
    // its whole text selected, ready to be replaced.
    void focusByKeyboard();
    // Messages to the child itself, before its own window procedure; true when handled.
    bool childMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // What each kind of control does with its WM_COMMAND notifications (see the kinds' table).
    void clickedButton(WORD code);
    void clickedCheckBox(WORD code);
    void clickedRadioButton(WORD code);
    void changedEdit(WORD code);
    void changedComboBox(WORD code);
    void changedHotKey(WORD code);

private:
    // The steps of `update`, one for each aspect that needs more than one call.
    void updateBounds();
    void updateAcceptFiles();
    void updateItems();
    void updateValue();
    void updateText();
    void updateChecked();
    void updateRange();
    void updatePosition();
    void updateReadOnly();

    // The hot-key field's value as the native field holds it now.
    void readHotKey();
    [[nodiscard]] int windowHeight() const;
    void fitClosedHeight();
    void dropped(HDROP drop);
    [[nodiscard]] int captionRoom(HDC dc) const;
    void applyFont();
    void updateTabStyle();

    static constexpr int kSmallestCaptionHeight = 7;
    static constexpr const wchar_t* kFontHeightProperty = L"QimFontHeight";
    static constexpr const wchar_t* kFontBoldProperty = L"QimFontBold";

    Win32Widgets& widgets_;
    WindowedControl& control_;
    HWND hwnd_ = nullptr;
    bool syncing_ = false;  // our own SetWindowText, not the user's typing
    std::optional<Font> appliedFont_;
    int appliedDpi_ = 0;
};

}  // namespace ui::win32
