// toolkit_check.exe: the toolkit's native peers and ports on the real system, in named cases
// run in order ("case NAME"), each check printed as "ok: ..." or "FAIL [NAME]: ...". Real key
// presses (SendInput) go through the focus and key route into edits, a drop-down list and a
// hot-key field; a file drop made in this process reaches a group box; the icons port reads
// the system's own programs and libraries and the icon files in the current folder, compared
// pixel for pixel with the system's own icon functions on those sound files; a control's hand
// cursor is set on WM_SETCURSOR. The exit status is the number of failures.
//
//   toolkit_check.exe [folder for the pictures it saves]
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gfx/bmp.h"
#include "gfx/icon_read.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/text_label.h"
#include "ui/timer.h"
#include "ui/widgets.h"
#include "ui/win32/dib.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/icons_win32.h"
#include "ui/win32/system_ports.h"
#include "ui/win32/text.h"
#include "ui/win32/widgets_win32.h"
#include "ui/win32/win32_system.h"

namespace {

int failures = 0;
const char* currentCase = "";

// One check, printed as "ok: WHAT" or, naming the case it failed in, "FAIL [CASE]: WHAT".
void check(bool ok, const std::string& what) {
    if (ok) {
        std::printf("ok: %s\n", what.c_str());
    } else {
        std::printf("FAIL [%s]: %s\n", currentCase, what.c_str());
    }
    std::fflush(stdout);
    if (!ok) ++failures;
}

ui::win32::Win32System* systemPtr = nullptr;
int timerMessages = 0;  // the WM_TIMER messages the pump has dispatched: each is one wake-up

// Runs the message loop as the backend does (Tab included) until `done` holds or `ms` pass.
bool pumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    auto* widgets = static_cast<ui::win32::Win32Widgets*>(systemPtr->backend.widgetBackend());
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (widgets->tabKey(msg)) continue;
            if (msg.message == WM_TIMER) ++timerMessages;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void pumpFor(DWORD ms) {
    pumpUntil([] { return false; }, ms);
}

void key(WORD vk, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(INPUT));
}

// Presses the keys in order and lets them go in the reverse order.
void chord(const std::vector<WORD>& keys) {
    for (WORD k : keys) key(k, true);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) key(*it, false);
}

void typeUnicode(const std::wstring& text) {
    for (wchar_t c : text) {
        INPUT input[2]{};
        for (int i = 0; i < 2; ++i) {
            input[i].type = INPUT_KEYBOARD;
            input[i].ki.wScan = static_cast<WORD>(c);
            input[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0u);
        }
        SendInput(2, input, sizeof(INPUT));
    }
}

HWND childAt(HWND form, const ui::Control& control) {
    POINT p{control.left() + control.width() / 2, control.top() + control.height() / 2};
    return ChildWindowFromPointEx(form, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

void save(const gfx::Bitmap& picture, const std::string& folder, const std::string& name) {
    if (folder.empty()) return;
    // Enlarged eight times on a grey ground, so the mask shows.
    gfx::Bitmap big(picture.width() * 8, picture.height() * 8, gfx::rgb(128, 128, 128));
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            const gfx::Pixel p = picture.pixel(x / 8, y / 8);
            if (gfx::alpha(p) != 0) big.setPixel(x, y, gfx::opaque(p));
        }
    }
    const gfx::BmpBytes bytes = gfx::writeBmp(big, 24);
    std::ofstream out(folder + "\\" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.bytes.data()), static_cast<std::streamsize>(bytes.bytes.size()));
}

// Pixels where the two pictures differ: in transparency, or in colour where both are opaque.
int differences(const gfx::Bitmap& a, const gfx::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const gfx::Pixel p = a.pixel(x, y);
            const gfx::Pixel q = b.pixel(x, y);
            const bool pt = gfx::alpha(p) == 0;
            const bool qt = gfx::alpha(q) == 0;
            if (pt != qt || (!pt && !gfx::sameRgb(p, q))) ++count;
        }
    }
    return count;
}

bool hasBothKinds(const gfx::Bitmap& picture) {
    bool clear = false;
    bool solid = false;
    for (gfx::Pixel p : picture.pixels()) (gfx::alpha(p) == 0 ? clear : solid) = true;
    return clear && solid;
}

HDROP makeDrop(const std::vector<std::wstring>& names) {
    std::size_t chars = 1;
    for (const auto& n : names) chars += n.size() + 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
    for (const auto& n : names) {
        n.copy(text, n.size());
        text += n.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

// One listing of a folder answers as a look-up of each name would: letter case aside, a
// folder counting as present, a missing folder holding nothing.
void checkExistAll(ui::FileSystem& files) {
    CreateDirectoryW(L"listing", nullptr);
    CreateDirectoryW(L"listing\\ico4.bmp", nullptr);
    for (const wchar_t* name :
         {L"listing\\ico1.bmp", L"listing\\ICO3.BMP", L"listing\\other.txt", L"listing\\\u0436.txt"}) {
        const HANDLE f = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(f);
    }
    const std::vector<std::string> names{"ico1.bmp", "ico2.bmp", "ico3.bmp", "ico4.bmp", "ico5.bmp"};
    const std::vector<bool> listed = files.existAll("listing\\", names);
    std::vector<bool> lookedUp;
    for (const std::string& name : names) lookedUp.push_back(files.exists("listing\\" + name));
    check(listed == std::vector<bool>{true, false, true, true, false} && listed == lookedUp,
          "one listing of a folder finds the files a look-up of each finds (case aside, a folder too)");
    check(files.existAll("listing", {"ICO1.bmp"}) == std::vector<bool>{true},
          "a folder named without its separator is listed too");
    // "ж" and "з" differ in the last of their two UTF-8 bytes.
    check(files.existAll("listing\\", {"\u0436.txt", "\u0437.txt"}) == std::vector<bool>{true, false},
          "names that begin with the same byte of different letters are told apart");
    check(files.existAll("no-such-folder\\", names) == std::vector<bool>(names.size(), false),
          "a missing folder holds none of the names");
}

// The system's own icon functions, as the reference the program's readers are held to on
// sound files the system itself ships: an icon handle read back through its colour and mask.
bool readPixels(HBITMAP bitmap, int width, int height, std::vector<std::uint32_t>& pixels) {
    BITMAPINFO info = ui::win32::topDownDib(width, height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return rows == height;
}

std::optional<gfx::Bitmap> iconPicture(HICON icon) {
    if (icon == nullptr) return std::nullopt;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return std::nullopt;
    // GetIconInfo hands out copies of both bitmaps, which are ours to delete.
    struct Owned {
        HBITMAP colour, mask;
        ~Owned() {
            if (colour != nullptr) DeleteObject(colour);
            if (mask != nullptr) DeleteObject(mask);
        }
    } owned{info.hbmColor, info.hbmMask};
    BITMAP mask{};
    if (info.hbmMask == nullptr || GetObjectW(info.hbmMask, sizeof(mask), &mask) == 0) return std::nullopt;
    const int width = mask.bmWidth;
    // A monochrome icon keeps its AND mask over its XOR picture in one bitmap twice as tall.
    const bool monochrome = info.hbmColor == nullptr;
    const int height = monochrome ? mask.bmHeight / 2 : mask.bmHeight;
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > gfx::kMaxPixels) return std::nullopt;
    std::vector<std::uint32_t> andBits;
    if (!readPixels(info.hbmMask, width, monochrome ? 2 * height : height, andBits)) return std::nullopt;
    std::vector<std::uint32_t> colours;
    if (!monochrome && !readPixels(info.hbmColor, width, height, colours)) return std::nullopt;
    bool anyAlpha = false;
    for (std::uint32_t c : colours) anyAlpha = anyAlpha || (c >> 24) != 0;
    gfx::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const bool transparent = (andBits[at] & 0x00FFFFFFu) != 0;
            gfx::Pixel p = 0;
            if (monochrome) {
                // Where the mask is set and the picture too the screen is inverted; that shows black here.
                const bool white = (andBits[at + static_cast<std::size_t>(height) * static_cast<std::size_t>(width)] &
                                    0x00FFFFFFu) != 0;
                p = transparent ? (white ? gfx::rgb(0, 0, 0) : gfx::argb(0, 0, 0, 0))
                                : (white ? gfx::rgb(255, 255, 255) : gfx::rgb(0, 0, 0));
            } else if (anyAlpha) {
                p = colours[at];
            } else {
                p = transparent ? (colours[at] & 0x00FFFFFFu) : gfx::opaque(colours[at]);
            }
            picture.setPixel(x, y, p);
        }
    }
    return picture;
}

// The shell's count and small icon of a program or library (ExtractIconEx).
int shellIconCount(const std::string& path) {
    const UINT count = ExtractIconExW(ui::win32::wide(path).c_str(), -1, nullptr, nullptr, 0);
    return count == static_cast<UINT>(-1) ? 0 : static_cast<int>(count);
}
std::optional<gfx::Bitmap> shellSmallIcon(const std::string& path, int index) {
    HICON small = nullptr;
    const UINT got = ExtractIconExW(ui::win32::wide(path).c_str(), index, nullptr, &small, 1);
    if (got == 0 || got == static_cast<UINT>(-1) || small == nullptr) return std::nullopt;
    auto picture = iconPicture(small);
    DestroyIcon(small);
    return picture;
}
std::optional<gfx::Bitmap> systemLoadedIcon(const std::string& path, ui::IconColors colors) {
    const UINT flags = LR_LOADFROMFILE | (colors == ui::IconColors::Sixteen ? LR_VGACOLOR : 0u);
    const HICON icon =
        static_cast<HICON>(LoadImageW(nullptr, ui::win32::wide(path).c_str(), IMAGE_ICON, 16, 16, flags));
    auto picture = iconPicture(icon);
    if (icon != nullptr) DestroyIcon(icon);
    return picture;
}

void checkIcons(const std::string& pictures) {
    ui::win32::Win32FileSystem files;
    ui::win32::Win32Icons icons(files);
    const int notepad = icons.iconCount("C:\\windows\\notepad.exe");
    const int shell32 = icons.iconCount("C:\\windows\\system32\\shell32.dll");
    const int none = icons.iconCount("C:\\windows\\system32\\version.dll");
    std::printf("icon counts: notepad.exe %d, shell32.dll %d, version.dll %d\n", notepad, shell32, none);
    check(notepad >= 1, "notepad.exe holds an icon");
    check(shell32 > 10, "shell32.dll holds many icons");
    check(none == 0, "version.dll holds no icon");
    check(icons.iconCount("C:\\windows\\nothing-here.exe") == 0, "a missing file holds no icon");
    for (const char* path :
         {"C:\\windows\\notepad.exe", "C:\\windows\\system32\\shell32.dll", "C:\\windows\\system32\\version.dll",
          "C:\\windows\\system32\\user32.dll", "C:\\windows\\explorer.exe"}) {
        const int ours = icons.iconCount(path);
        const int shell = shellIconCount(path);
        check(ours == shell, std::string(path) + ": the readers count the icons the shell counts (" +
                                 std::to_string(ours) + " against " + std::to_string(shell) + ")");
        int differing = 0;
        for (int index = 0; index < std::min(ours, shell); ++index) {
            const auto mine = icons.smallIcon(path, index);
            const auto system = shellSmallIcon(path, index);
            if (!mine || !system || differences(*mine, *system) != 0) ++differing;
        }
        check(differing == 0,
              std::string(path) + ": every small icon equals the shell's (" + std::to_string(differing) + " differ)");
    }
    for (const auto& [path, index] :
         std::vector<std::pair<std::string, int>>{{"C:\\windows\\notepad.exe", 0},
                                                  {"C:\\windows\\system32\\shell32.dll", 3},
                                                  {"C:\\windows\\system32\\shell32.dll", shell32 - 1}}) {
        const auto icon = icons.smallIcon(path, index);
        check(icon && icon->width() == 16 && icon->height() == 16 && hasBothKinds(*icon),
              "the small icon " + std::to_string(index) + " of " + path + " is 16 x 16 with its mask");
        if (icon)
            save(*icon, pictures,
                 "toolkit_icon_" + std::to_string(index) +
                     (path.find("notepad") != std::string::npos ? "_notepad" : "_shell32"));
    }
    check(!icons.smallIcon("C:\\windows\\system32\\shell32.dll", shell32).has_value(), "no icon past the last");
    check(!icons.smallIcon("C:\\windows\\system32\\version.dll", 0).has_value(), "no icon in a library without icons");

    // Icon files: the program's reader and the system's loader give the same picture.
    struct File {
        const char* name;
        ui::IconColors colors;
    };
    for (const File& f :
         {File{"full32.ico", ui::IconColors::Full}, File{"rgb24.ico", ui::IconColors::Full},
          File{"pal8.ico", ui::IconColors::Full}, File{"pal4.ico", ui::IconColors::Sixteen},
          File{"both.ico", ui::IconColors::Full}, File{"both.ico", ui::IconColors::Sixteen},
          File{"mono.ico", ui::IconColors::Full}, File{"full32.cur", ui::IconColors::Full},
          File{"second_first.ani", ui::IconColors::Full}, File{"sequence_unflagged.ani", ui::IconColors::Full},
          File{"big32.ico", ui::IconColors::Full}}) {
        const std::string label = std::string(f.name) + (f.colors == ui::IconColors::Sixteen ? " (16 colours)" : "");
        const auto platform = icons.loadIcon(f.name, f.colors);
        const auto portable = systemLoadedIcon(f.name, f.colors);
        if (!platform || !portable) {
            check(false, label + ": both loaders read it (the program's " + (platform ? "yes" : "no") +
                             ", the system's " + (portable ? "yes" : "no") + ")");
            continue;
        }
        const int diff = differences(*platform, *portable);
        check(diff == 0, label + ": the program's picture equals the system loader's (" + std::to_string(diff) +
                             " pixels differ)");
        save(*platform, pictures, std::string("toolkit_file_") + f.name);
    }
    check(!icons.loadIcon("nothing.ico", ui::IconColors::Full).has_value(), "a missing icon file gives nothing");
    check(!icons.loadIcon("toolkit_check.exe", ui::IconColors::Full).has_value(),
          "a file that is no icon gives nothing");
}

// A form's window as the backend's leave watch sees it: its moves over it and its leaves.
struct LeaveRecorder final : ui::FormEvents {
    int moves = 0;
    int leaves = 0;
    void peerPaint(gfx::Bitmap&) override {}
    void peerMouseMove(ui::Point, ui::ShiftState) override { ++moves; }
    void peerMouseDown(ui::MouseButton, ui::Point, ui::ShiftState) override {}
    void peerMouseUp(ui::MouseButton, ui::Point, ui::ShiftState) override {}
    void peerDoubleClick(ui::Point, ui::ShiftState) override {}
    void peerMouseLeave() override { ++leaves; }
    bool peerCloseQuery() override { return true; }
    void peerClose() override {}
    bool peerKeyDown(int, ui::ShiftState) override { return false; }
    bool peerKeyPress(char32_t&) override { return false; }
    void peerFilesDropped(const std::vector<std::string>&, ui::Point) override {}
    void peerFileDragOver(ui::Point) override {}
    void peerDpiChanged(int, const ui::Rect&) override {}
    void peerDisplayChanged() override {}
};

void movePointer(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1);
    input.mi.dy = static_cast<LONG>(y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}

// The leave watch: a pointer resting over the window is not taken for gone; the window moved
// away under the resting pointer, and the pointer moved off the window, are leaves.
void checkLeaveWatch() {
    LeaveRecorder events;
    ui::FormStyle style;
    style.topmost = true;
    const std::unique_ptr<ui::FormPeer> peer = systemPtr->backend.createFormPeer(events, style);
    peer->setBounds({600, 300, 100, 100});
    peer->setVisible(true);
    movePointer(650, 350);
    check(pumpUntil([&] { return events.moves > 0; }, 3000), "the window has the pointer's move over it");
    pumpFor(1200);
    check(events.leaves == 0, "a pointer resting over the window is not taken for gone");
    peer->setBounds({800, 300, 100, 100});
    check(pumpUntil([&] { return events.leaves == 1; }, 3000),
          "the window moved away under the resting pointer: it has left");
    const int moves = events.moves;
    movePointer(850, 350);
    pumpUntil([&] { return events.moves > moves; }, 3000);
    pumpFor(600);
    movePointer(500, 350);
    check(pumpUntil([&] { return events.leaves == 2; }, 3000) && events.leaves == 2,
          "the pointer moved off the window: it has left, once");
    peer->setVisible(false);
}

// Timers of one period share the application window's wake-ups, each keeping its countdown:
// one started while the other runs waits a whole period and joins the other's wake-ups;
// on a shared wake-up they fire in the order they were created; enabling a running timer
// keeps its countdown, disabling and enabling begins it again.
void checkTimers() {
    struct Fire {
        std::string name;
        int wakeUp;
        ULONGLONG at;
    };
    std::vector<Fire> fires;
    ui::Backend& backend = systemPtr->backend;
    ui::Timer late(backend, "late", 250, false);  // created first, started second
    ui::Timer early(backend, "early", 250, false);
    late.onTimer = early.onTimer = [&fires](ui::Timer& t) {
        fires.push_back({t.name(), timerMessages, GetTickCount64()});
    };
    auto namesOn = [&fires](int wakeUp) {
        std::vector<std::string> names;
        for (const Fire& f : fires)
            if (f.wakeUp == wakeUp) names.push_back(f.name);
        return names;
    };
    // The wake-up of the n-th firing of "late" since the log was cleared, waited for.
    auto lateWakeUp = [&](std::size_t n) {
        auto lates = [&] {
            std::vector<int> found;
            for (const Fire& f : fires)
                if (f.name == "late") found.push_back(f.wakeUp);
            return found;
        };
        pumpUntil([&] { return lates().size() >= n; }, 3000);
        const std::vector<int> found = lates();
        return found.size() >= n ? found[n - 1] : -1;
    };

    early.setEnabled(true);
    pumpFor(100);
    const ULONGLONG lateStart = GetTickCount64();
    late.setEnabled(true);
    pumpFor(1300);
    std::set<int> wakeUps;
    int earlyFirings = 0;
    ULONGLONG firstLate = 0;
    bool inCreationOrder = true;
    for (const Fire& f : fires) {
        wakeUps.insert(f.wakeUp);
        if (f.name == "early") ++earlyFirings;
        if (f.name == "late" && firstLate == 0) firstLate = f.at;
        if (f.name == "late")
            inCreationOrder = inCreationOrder && namesOn(f.wakeUp) == std::vector<std::string>{"late", "early"};
    }
    check(earlyFirings >= 3, "a 250 ms timer fires over 1.4 s (" + std::to_string(earlyFirings) + " times)");
    check(firstLate != 0 && firstLate + 15 >= lateStart + 250,
          "a timer started while another of its period runs does not fire before its countdown ends (" +
              std::to_string(firstLate - lateStart) + " ms)");
    check(static_cast<int>(wakeUps.size()) == earlyFirings && inCreationOrder,
          "the two timers of 250 ms fire on the same wake-ups (" + std::to_string(wakeUps.size()) + " for " +
              std::to_string(fires.size()) + " firings), in the order they were created");

    // Enabling the running timer between two wake-ups: it fires on the next one all the same.
    fires.clear();
    (void)lateWakeUp(1);
    pumpFor(120);
    early.setEnabled(true);
    fires.clear();
    const int next = lateWakeUp(1);
    check(next >= 0 && namesOn(next) == std::vector<std::string>{"late", "early"},
          "enabling a running timer keeps its countdown: it fires on the next shared wake-up");

    // Disabled and enabled between two wake-ups: it misses the next one and fires on the one after.
    fires.clear();
    (void)lateWakeUp(1);
    pumpFor(120);
    early.setEnabled(false);
    early.setEnabled(true);
    fires.clear();
    const int skipped = lateWakeUp(1);
    const int after = lateWakeUp(2);
    check(skipped >= 0 && after >= 0 && namesOn(skipped) == std::vector<std::string>{"late"} &&
              namesOn(after) == std::vector<std::string>{"late", "early"},
          "disabling and enabling a timer begins its countdown again");
}

// The environment of the cases: the system, the program's platform and application, the
// folder for the pictures, and the form that most cases share, made at the first case that
// needs it (the application window's case needs to make the process's first form itself).
struct Toolkit;
struct Env {
    explicit Env(std::string folder) : platform(system.platform()), app(platform), pictures(std::move(folder)) {}
    Toolkit& toolkit();

    ui::win32::Win32System system;
    ui::Platform platform;
    ui::Application app;
    std::string pictures;
    std::unique_ptr<Toolkit> made;
};

// The form of the cases, with two edits, a drop-down list, a hot-key field, a drop box and a
// link label; `log` records the controls' OnEnter and OnExit.
struct Toolkit {
    explicit Toolkit(ui::Application& app)
        : form(app, "toolkit", captioned()),
          first(form.create<ui::Edit>("first")),
          second(form.create<ui::Edit>("second")),
          list(form.create<ui::ComboBox>("list")),
          field(form.create<ui::HotKeyField>("field")),
          box(form.create<ui::GroupBox>("box")),
          link(form.create<ui::TextLabel>("link")) {
        form.setBounds({100, 100, 400, 300});
        form.setCaption("toolkit check");
        first.place(nullptr, {10, 10, 100, 20});
        second.place(nullptr, {10, 40, 100, 20});
        list.setItems({"one", "two", "three", "four", "five"});
        list.setDropDownCount(3);
        list.place(nullptr, {200, 10, 100, 19});
        field.place(nullptr, {10, 70, 100, 19});
        box.setCaption("drop");
        box.place(nullptr, {200, 150, 64, 64});
        link.setCaption("link");
        link.place(nullptr, {10, 200, 60, 16});
        link.setCursor(ui::Cursor::Hand);
        for (ui::WindowedControl* c :
             {static_cast<ui::WindowedControl*>(&first), static_cast<ui::WindowedControl*>(&second),
              static_cast<ui::WindowedControl*>(&list), static_cast<ui::WindowedControl*>(&field)}) {
            c->onEnter = [this](ui::Control& s) { log.push_back("enter " + s.name()); };
            c->onExit = [this](ui::Control& s) { log.push_back("exit " + s.name()); };
        }
        hwnd = dynamic_cast<ui::win32::Win32FormPeer&>(form.peer()).hwnd();
    }
    static ui::FormStyle captioned() {
        ui::FormStyle style;
        style.borderless = false;
        return style;
    }

    ui::Form form;
    ui::Edit& first;
    ui::Edit& second;
    ui::ComboBox& list;
    ui::HotKeyField& field;
    ui::GroupBox& box;
    ui::TextLabel& link;
    std::vector<std::string> log;
    HWND hwnd = nullptr;
};

Toolkit& Env::toolkit() {
    if (!made) made = std::make_unique<Toolkit>(app);
    return *made;
}

// The application window comes with its first need: a borderless form made first has no
// owner yet; a timer started meanwhile runs in a message box shown before the loop (the
// box makes the window that carries the timers), and the form is owned by the window then.
void applicationWindow(Env& env) {
    auto& app = env.app;
    auto& platform = env.platform;
    auto& system = env.system;
    ui::FormStyle bare;
    bare.borderless = true;
    ui::Form early(app, "early", bare);
    const HWND earlyWindow = dynamic_cast<ui::win32::Win32FormPeer&>(early.peer()).hwnd();
    check(system.backend.applicationWindowIfMade() == nullptr && GetWindow(earlyWindow, GW_OWNER) == nullptr,
          "no application window before its first need; the first form has no owner yet");
    bool firedInBox = false;
    ui::Timer timer(system.backend, "early", 50, true);
    timer.onTimer = [&firedInBox](ui::Timer& t) {
        t.setEnabled(false);
        if (HWND box = FindWindowW(L"#32770", L"toolkit timer box")) {
            firedInBox = true;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    };
    // Closes the box after 5 s if the timer does not.
    std::atomic<bool> answered{false};
    std::thread watchdog([&answered] {
        for (int i = 0; i < 50 && !answered; ++i) Sleep(100);
        if (HWND box = FindWindowW(L"#32770", L"toolkit timer box")) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    (void)platform.messages.show("waiting for the timer", "toolkit timer box", 0, nullptr);
    answered = true;
    watchdog.join();
    check(firedInBox, "a timer started before the application window fires in a message box shown before the loop");
    const HWND appWindow = system.backend.applicationWindowIfMade();
    check(appWindow != nullptr && GetWindow(earlyWindow, GW_OWNER) == appWindow,
          "the form made before the application window is owned by it once it is made");
}

// A hidden form's place reaches the system as it shows; until then the form reports the
// place and client area asked for, as the system gives them once shown.
void formPlacement(Env& env) {
    Toolkit& kit = env.toolkit();
    ui::Form& form = kit.form;
    const HWND hwnd = kit.hwnd;
    form.setClientSize(300, 200);
    form.setLeft(120);
    const ui::Rect asked = form.bounds();
    const int askedClientWidth = form.clientWidth();
    const int askedClientHeight = form.clientHeight();
    check(askedClientWidth == 300 && askedClientHeight == 200, "the hidden form's client size is the one asked for");
    form.show();
    form.bringToFront();
    {
        RECT window{};
        GetWindowRect(hwnd, &window);
        RECT client{};
        GetClientRect(hwnd, &client);
        check(window.left == 120 && window.top == 100 && window.right - window.left == asked.width &&
                  window.bottom - window.top == asked.height,
              "the shown form stands where it was placed while hidden");
        check(client.right == askedClientWidth && client.bottom == askedClientHeight,
              "the shown form's client area is the one reported while hidden");
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        form.hide();
        form.setTop(110);
        const ui::Point hiddenOrigin = form.peer().clientToScreen({0, 0});
        form.show();
        check(hiddenOrigin.x == origin.x && hiddenOrigin.y == origin.y + 10,
              "a hidden form's client origin follows the place it will show at");
        RECT moved{};
        GetWindowRect(hwnd, &moved);
        check(moved.top == 110, "a form moved while hidden shows at the new place");
    }
}

// A form with a caption shows the program icon in both sizes; the class has none, so the
// borderless panel loads no icon.
void formIcons(Env& env) {
    const HWND hwnd = env.toolkit().hwnd;
    auto& app = env.app;
    auto iconSize = [](HICON icon) {
        ICONINFO info{};
        if (icon == nullptr || !GetIconInfo(icon, &info)) return std::string("none");
        BITMAP bm{};
        GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
        return std::to_string(bm.bmWidth) + "x" + std::to_string(bm.bmWidth == 0 ? 0 : bm.bmHeight);
    };
    const auto big = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
    check(iconSize(big) ==
              std::to_string(GetSystemMetrics(SM_CXICON)) + "x" + std::to_string(GetSystemMetrics(SM_CYICON)),
          "the captioned form's large icon (" + iconSize(big) + ")");
    check(iconSize(small) ==
              std::to_string(GetSystemMetrics(SM_CXSMICON)) + "x" + std::to_string(GetSystemMetrics(SM_CYSMICON)),
          "the captioned form's small icon (" + iconSize(small) + ")");
    ui::FormStyle bare;
    ui::Form borderless(app, "borderless", bare);
    const HWND bareWindow = dynamic_cast<ui::win32::Win32FormPeer&>(borderless.peer()).hwnd();
    check(SendMessageW(bareWindow, WM_GETICON, ICON_BIG, 0) == 0 && GetClassLongPtrW(bareWindow, GCLP_HICON) == 0,
          "a borderless form has no icon");
}

// Focus from code and by Tab; typed characters through OnKeyPress (one swallowed, one
// replaced); a click into another control moves the focus as the user's click does.
void focusAndTyping(Env& env) {
    Toolkit& kit = env.toolkit();
    ui::Form& form = kit.form;
    ui::Edit& first = kit.first;
    ui::Edit& second = kit.second;
    std::vector<std::string>& log = kit.log;
    const HWND hwnd = kit.hwnd;
    check(pumpUntil([&] { return GetForegroundWindow() == hwnd; }), "the form is the foreground window");

    // Focus from code and by Tab.
    first.setFocus();
    check(GetFocus() == childAt(hwnd, first), "setFocus gives the native focus to the edit");
    log.clear();
    key(VK_TAB, true);
    key(VK_TAB, false);
    check(pumpUntil([&] { return form.focused() == &second && GetFocus() == childAt(hwnd, second); }),
          "Tab moves the focus to the next edit, natively and in the form");
    check(log == std::vector<std::string>{"exit first", "enter second"}, "Tab: OnExit, then OnEnter");

    // Typed characters through OnKeyPress: one swallowed, one replaced.
    second.onKeyPress = [](ui::Control&, char32_t& c) {
        std::printf("key press %u\n", static_cast<unsigned>(c));
        if (c == U'q') c = 0;
        if (c == U'x') c = U'ж';
    };
    for (WORD k : {WORD{'A'}, WORD{'Q'}, WORD{'X'}}) chord({k});
    check(pumpUntil([&] { return second.text() == "aж"; }),
          "typed text reaches the edit through its OnKeyPress (" + second.text() + ")");
    typeUnicode(L"Ф");
    check(pumpUntil([&] { return second.text() == "aжФ"; }, 2000),
          "a character sent as such reaches it too (" + second.text() + ")");

    // A click into another control moves the focus as the user's click does.
    SetFocus(childAt(hwnd, first));
    check(pumpUntil([&] { return form.focused() == &first; }), "a focus moved on the screen is reported to the form");
    log.clear();
    first.setEnabled(false);
    check(form.focused() == nullptr && GetFocus() != childAt(hwnd, first) &&
              log == std::vector<std::string>{"exit first"},
          "disabling the focused edit takes the focus from it");
    first.setEnabled(true);
}

// The drop-down list: the item chosen from code, the open list's length, the closed list's
// height, Down, and a key its OnKeyDown swallows.
void dropDownList(Env& env) {
    Toolkit& kit = env.toolkit();
    ui::ComboBox& list = kit.list;
    const HWND hwnd = kit.hwnd;
    const HWND listHwnd = childAt(hwnd, list);
    std::vector<int> changes;
    list.onChange = [&](ui::Control&) { changes.push_back(list.itemIndex()); };
    std::vector<std::string> listKeys;
    list.onKeyDown = [&](ui::Control&, int& k, ui::ShiftState shift) {
        listKeys.push_back(std::to_string(k) + (shift.ctrl ? "+ctrl" : ""));
        if (shift.ctrl) k = 0;
    };
    list.setItemIndex(1);
    check(SendMessageW(listHwnd, CB_GETCURSEL, 0, 0) == 1, "the list shows the item chosen from code");
    check(SendMessageW(listHwnd, CB_GETCOUNT, 0, 0) == 5, "the list holds its five items");
    const LRESULT visible = SendMessageW(listHwnd, CB_GETMINVISIBLE, 0, 0);
    std::printf("list: CB_GETMINVISIBLE %ld\n", static_cast<long>(visible));
    check(visible == 3, "the open list shows three items");
    RECT closed{};
    GetWindowRect(listHwnd, &closed);
    std::printf("list: closed height %ld\n", static_cast<long>(closed.bottom - closed.top));
    check(closed.bottom - closed.top == 19, "the closed list is as tall as its bounds");
    list.setFocus();
    changes.clear();
    chord({VK_DOWN});
    check(pumpUntil([&] { return list.itemIndex() == 2; }), "Down selects the next item");
    chord({VK_CONTROL, VK_DOWN});
    pumpUntil([&] { return listKeys.size() >= 3; }, 2000);
    pumpFor(100);
    check(list.itemIndex() == 2, "a key OnKeyDown swallows does not move the list");
    check(changes == std::vector<int>{2}, "OnChange came once, for the user's Down");
    std::string seen;
    for (const auto& k : listKeys) seen += k + " ";
    check(listKeys.size() >= 2 && listKeys.front() == "40" && listKeys.back() == "40+ctrl", "OnKeyDown saw " + seen);
}

// The hot-key field with the settings dialog's rules.
void hotKeyField(Env& env) {
    Toolkit& kit = env.toolkit();
    ui::HotKeyField& field = kit.field;
    const HWND hwnd = kit.hwnd;
    using F = ui::HotKeyField;
    field.setRules(F::kNone | F::kShift | F::kCtrl | F::kAlt, 0);
    const HWND fieldHwnd = childAt(hwnd, field);
    field.setValue('L' | base::kShortcutCtrl | base::kShortcutAlt);
    check(SendMessageW(fieldHwnd, HKM_GETHOTKEY, 0, 0) == MAKEWORD('L', HOTKEYF_CONTROL | HOTKEYF_ALT),
          "the field shows the value set from code");
    field.setFocus();
    struct Typed {
        std::vector<WORD> keys;
        int value;
        const char* what;
    };
    for (const Typed& t :
         {Typed{{VK_CONTROL, VK_MENU, 'K'}, 'K' | base::kShortcutCtrl | base::kShortcutAlt, "Ctrl+Alt+K"},
          Typed{{VK_SHIFT, VK_CONTROL, VK_F11}, VK_F11 | base::kShortcutShift | base::kShortcutCtrl, "Shift+Ctrl+F11"},
          Typed{{VK_F5}, VK_F5, "F5 alone"}, Typed{{VK_SHIFT, 'K'}, 'K', "Shift+K: the bare key"},
          Typed{{VK_BACK}, 0, "Backspace clears"}}) {
        chord(t.keys);
        const bool got = pumpUntil([&] { return field.value() == t.value; }, 3000);
        check(got, std::string("hot-key field: ") + t.what + " (value " + std::to_string(field.value()) + ")");
        if (got) pumpFor(50);
    }
}

// A file drop, the block made in this process as the shell makes it.
void fileDrop(Env& env) {
    Toolkit& kit = env.toolkit();
    ui::GroupBox& box = kit.box;
    const HWND hwnd = kit.hwnd;
    std::vector<std::vector<std::string>> drops;
    box.onFilesDropped = [&](ui::Control&, const std::vector<std::string>& paths) { drops.push_back(paths); };
    const HWND boxHwnd = childAt(hwnd, box);
    check(boxHwnd != nullptr && boxHwnd != hwnd, "the drop box is a window of its own");
    box.setAcceptsFiles(true);
    check((GetWindowLongW(boxHwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0, "the drop box accepts files");
    const std::wstring longName = L"C:\\" + std::wstring(300, L'n') + L".txt";
    SendMessageW(boxHwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({L"C:\\a.txt", L"C:\\Data\\Фото", longName})),
                 0);
    check(drops.size() == 1 &&
              drops[0] == std::vector<std::string>{"C:\\a.txt", "C:\\Data\\Фото", ui::win32::narrow(longName)},
          "a drop of three files reaches OnFilesDropped whole and in order");
    box.setAcceptsFiles(false);
    check((GetWindowLongW(boxHwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0, "the drop box no longer accepts files");
    SendMessageW(boxHwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({L"C:\\b.txt"})), 0);
    check(drops.size() == 1, "a drop while files are refused raises nothing");
}

// The hand cursor over a graphic control and over a windowed one.
void handCursor(Env& env) {
    Toolkit& kit = env.toolkit();
    ui::Edit& second = kit.second;
    ui::TextLabel& link = kit.link;
    const HWND hwnd = kit.hwnd;
    auto& platform = env.platform;
    check(platform.resources.hasCursor("myHand"), "the hand cursor is linked in");
    const HCURSOR hand = LoadCursorW(GetModuleHandleW(nullptr), L"MYHAND");
    POINT over{link.left() + 5, link.top() + 5};
    ClientToScreen(hwnd, &over);
    SetCursorPos(over.x, over.y);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    check(hand != nullptr && GetCursor() == hand, "over the link label the cursor is the hand");
    POINT away{300, 250};
    ClientToScreen(hwnd, &away);
    SetCursorPos(away.x, away.y);
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    check(GetCursor() != hand, "elsewhere it is not");
    second.setCursor(ui::Cursor::Hand);
    SendMessageW(childAt(hwnd, second), WM_SETCURSOR, reinterpret_cast<WPARAM>(childAt(hwnd, second)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    check(GetCursor() == hand, "over an edit with the hand cursor, the hand");
}

// The cases in the order they run: each later one takes the form as the earlier left it.
struct Case {
    const char* name;
    void (*run)(Env& env);
};
const Case kCases[] = {
    {"application window", applicationWindow},
    {"form placement", formPlacement},
    {"form icons", formIcons},
    {"focus and typing", focusAndTyping},
    {"drop-down list", dropDownList},
    {"hot-key field", hotKeyField},
    {"file drop", fileDrop},
    {"hand cursor", handCursor},
    {"file system listing", [](Env& env) { checkExistAll(env.platform.files); }},
    {"icons port", [](Env& env) { checkIcons(env.pictures); }},
    {"timers of one period", [](Env&) { checkTimers(); }},
    {"leave watch", [](Env&) { checkLeaveWatch(); }},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Env env(argc > 1 ? ui::win32::narrow(argv[1]) : std::string());
    systemPtr = &env.system;
    env.system.backend.setExceptionHandler(
        [](const std::exception& e) { check(false, std::string("no handler raises: ") + e.what()); });
    for (const Case& c : kCases) {
        currentCase = c.name;
        std::printf("case %s\n", c.name);
        c.run(env);
    }
    std::printf("%d failed\n", failures);
    return failures;
}
