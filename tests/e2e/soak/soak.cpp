// The long-run check of the panel's assembly on the real system. It builds the Win32 backend,
// every system port, the panel and the hidden settings dialog exactly as qimpanel.exe does,
// from the settings file in its own folder (so it must lie in a program folder, like the
// panel), shows the panel and lets its start-up run, then assembles it a thousand times as the
// show handler does, handing every message to its window between the runs. It prints the
// process's GDI objects, USER objects and private bytes after runs 1, 10, 100 and 1000, and
// fails when the handle counts grew from run 10 to run 1000, or the private bytes by more
// than 1 MiB.
//
// Where the system has no GetGuiResources (Wine answers ERROR_CALL_NOT_IMPLEMENTED) the
// handles are counted directly: every GDI handle the process can resolve, and the process's
// windows and menus. Where PrivateUsage reads 0 (Wine again), the private bytes are the sum
// of the process's committed private pages, which is what that counter means.
//
//   soak.exe [ASSEMBLIES] [--dialog]
//
// ASSEMBLIES defaults to 1000; the figures are printed after runs 1, 10, 100 and the last.
// With --dialog the settings dialog is open on its options page (opened from the panel's menu
// command) while the panel assembles, as when the dialog applies or previews settings: its
// labels and windowed controls are painted between the runs. The verdict compares run 10
// with the last.
//
// Unlike the program, a message box or an exception reaching the loop is reported on the
// standard error and fails the run, since nobody is there to answer a box.
//
// Exit status: 0 nothing grew, 1 something grew or the panel raised or showed a message, 2 the
// panel could not be built.
#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <string>
#include <vector>

#include "app/qimpanel.h"
#include "dialog/settingz.h"
#include "panel/mainframe.h"
#include "settings/general_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "ui/application.h"
#include "ui/platform.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_system.h"

namespace {

constexpr std::uint64_t kPrivateBytesBound = 1u << 20;
constexpr int kWarmUpRun = 10;

// A message box would wait for a user nobody is; the soak reports the text and counts it as
// a failure instead.
class ReportingMessageBoxes final : public ui::MessageBoxes {
public:
    ui::MessageResult show(const std::string& text, const std::string& caption, unsigned, ui::Form*) override {
        std::fprintf(stderr, "soak: the panel showed a message [%s] %s\n", caption.c_str(), text.c_str());
        ++shown;
        return ui::MessageResult::Ok;
    }
    int shown = 0;
};

struct Figures {
    DWORD guiGdi = 0;  // GetGuiResources, 0 where the system lacks it
    DWORD guiUser = 0;
    DWORD guiError = 0;              // the last error GetGuiResources left
    std::uint64_t privateUsage = 0;  // PROCESS_MEMORY_COUNTERS_EX.PrivateUsage
    int gdiHandles = 0;              // counted directly
    int windows = 0;
    int menus = 0;
    std::uint64_t committedPrivate = 0;
};

// GDI handles the process holds: on a system whose GDI takes a handle by its table index
// alone (Wine), every index that names an object.
int countGdiHandles() {
    int n = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++n;
    }
    return n;
}

// Menus of the process, by the same rule: user handles two apart from 0x20 on.
int countMenus() {
    int n = 0;
    for (ULONG_PTR index = 0x20; index < 0x10000; index += 2) {
        if (IsMenu(reinterpret_cast<HMENU>(index))) ++n;
    }
    return n;
}

BOOL CALLBACK countChild(HWND, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND hwnd, LPARAM data) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(data);
        EnumChildWindows(hwnd, countChild, data);
    }
    return TRUE;
}

// The process's windows: top-level ones with their children, and message-only ones.
int countWindows() {
    int n = 0;
    EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&n));
    HWND message = nullptr;
    while ((message = FindWindowExW(HWND_MESSAGE, message, nullptr, nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(message, &pid);
        if (pid == GetCurrentProcessId()) ++n;
    }
    return n;
}

std::uint64_t committedPrivateBytes() {
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    const char* address = nullptr;
    while (VirtualQuery(address, &info, sizeof(info)) == sizeof(info)) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return total;
}

Figures measure() {
    Figures f;
    SetLastError(ERROR_SUCCESS);
    f.guiGdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    f.guiError = GetLastError();
    f.guiUser = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof(counters))) {
        f.privateUsage = counters.PrivateUsage;
    }
    f.gdiHandles = countGdiHandles();
    f.windows = countWindows();
    f.menus = countMenus();
    f.committedPrivate = committedPrivateBytes();
    return f;
}

// The figures the verdict is made of: the system's own counters where it has them.
struct Verdict {
    bool systemCounters;  // GetGuiResources works
    bool systemPrivate;   // PrivateUsage works
    [[nodiscard]] long long gdi(const Figures& f) const {
        return systemCounters ? static_cast<long long>(f.guiGdi) : f.gdiHandles;
    }
    [[nodiscard]] long long user(const Figures& f) const {
        return systemCounters ? static_cast<long long>(f.guiUser) : f.windows + f.menus;
    }
    [[nodiscard]] std::uint64_t privateBytes(const Figures& f) const {
        return systemPrivate ? f.privateUsage : f.committedPrivate;
    }
};

void print(int run, const Figures& f, const Verdict& v) {
    std::printf(
        "after %4d: GDI %lld  USER %lld  private bytes %llu   (GetGuiResources GDI %lu USER %lu, PrivateUsage %llu; "
        "counted GDI %d, windows %d, menus %d, committed private %llu)\n",
        run, v.gdi(f), v.user(f), static_cast<unsigned long long>(v.privateBytes(f)), f.guiGdi, f.guiUser,
        static_cast<unsigned long long>(f.privateUsage), f.gdiHandles, f.windows, f.menus,
        static_cast<unsigned long long>(f.committedPrivate));
    std::fflush(stdout);
}

// Hands every waiting message to its window, as the loop would, for at least `ms`
// milliseconds; the timers due meanwhile fire.
void pump(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (GetTickCount() - start >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

int soak(int assemblies, bool withDialog) {
    ui::win32::Win32System system;
    ReportingMessageBoxes messages;
    ui::Platform platform = system.platform(&messages);
    ui::win32::Win32Backend& backend = system.backend;

    // The program's start, up to its message loop.
    (void)platform.mutex.createOwned(app::kMutexName);
    ui::Application app(platform);
    int raised = 0;
    backend.setExceptionHandler([&raised](const std::exception& e) {
        std::fprintf(stderr, "soak: the panel raised: %s\n", e.what());
        ++raised;
    });
    app.setTitle(app::kApplicationTitle);
    app.hideWindow();
    panel::Tqimpa qimpa(app);
    app.setMainForm(&qimpa);
    dialog::Tsettings settingsDialog(app, qimpa);
    const panel::DialogLinkScope dialogLink(qimpa, settingsDialog);
    qimpa.show();

    int right = 0;
    int offset = 0;
    {
        const settings::SettingsFile file(platform.files, platform.codec, qimpa.settingsPath());
        const settings::GeneralSettings general = settings::readGeneralSettings(file, settings::SettingsReader::Panel);
        right = general.right ? 1 : 0;
        offset = general.offset;
    }
    // The pointer rests on the panel, so it does not hide itself meanwhile; the start-up's
    // second assembly (100 ms later) and the first paints run before the count begins.
    SetCursorPos(right != 0 ? platform.screen.width() - qimpa.width() / 2 : qimpa.width() / 2,
                 platform.screen.height() / 2 + offset);
    pump(500);
    if (withDialog) {
        qimpa.m_settingsClick();
        pump(500);
        if (!settingsDialog.visible()) {
            std::fprintf(stderr, "soak: the settings dialog did not open\n");
            return 2;
        }
    }

    const Figures before = measure();
    const Verdict verdict{before.guiGdi != 0, before.privateUsage != 0};
    if (!verdict.systemCounters) {
        std::printf(
            "GetGuiResources is not available here (error %lu): GDI counts the GDI handles the process "
            "resolves, USER its windows and menus\n",
            before.guiError);
    }
    if (!verdict.systemPrivate) {
        std::printf("PrivateUsage reads 0 here: private bytes are the committed private pages\n");
    }
    std::printf(
        "panel at %d,%d %dx%d, settings dialog %s, %llu hot keys, before the first run: "
        "GDI %lld USER %lld private bytes %llu\n",
        qimpa.left(), qimpa.top(), qimpa.width(), qimpa.height(), settingsDialog.visible() ? "open" : "hidden",
        static_cast<unsigned long long>(qimpa.hkmng.count()), verdict.gdi(before), verdict.user(before),
        static_cast<unsigned long long>(verdict.privateBytes(before)));

    Figures warm;
    Figures last;
    const DWORD start = GetTickCount();
    for (int run = 1; run <= assemblies; ++run) {
        qimpa.assemblePanel(panel::AssemblyMode::Full, right, offset);
        pump(0);
        if (run == 1 || run == kWarmUpRun || run == 100 || run == assemblies) {
            last = measure();
            print(run, last, verdict);
            if (run == kWarmUpRun) warm = last;
        }
    }
    const DWORD elapsed = GetTickCount() - start;

    const long long gdiGrowth = verdict.gdi(last) - verdict.gdi(warm);
    const long long userGrowth = verdict.user(last) - verdict.user(warm);
    const long long privateGrowth =
        static_cast<long long>(verdict.privateBytes(last)) - static_cast<long long>(verdict.privateBytes(warm));
    const bool stillShown = qimpa.width() == panel::kPanelWidth && !qimpa.panelHidden;
    std::printf(
        "%d assemblies in %lu ms; from run %d to run %d: GDI %+lld, USER %+lld, private bytes %+lld; "
        "%llu hot keys held; panel %s\n",
        assemblies, elapsed, kWarmUpRun, assemblies, gdiGrowth, userGrowth, privateGrowth,
        static_cast<unsigned long long>(qimpa.hkmng.count()), stillShown ? "shown" : "hidden");

    bool ok = true;
    if (gdiGrowth > 0) ok = false;
    if (userGrowth > 0) ok = false;
    if (privateGrowth > static_cast<long long>(kPrivateBytesBound)) ok = false;
    if (messages.shown != 0 || raised != 0) ok = false;
    std::printf("verdict: %s\n", ok ? "nothing grew" : "GROWTH OR FAILURE");
    std::fflush(stdout);

    return ok ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int assemblies = 1000;
    bool withDialog = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--dialog") == 0) {
            withDialog = true;
        } else {
            assemblies = static_cast<int>(std::wcstol(argv[i], nullptr, 10));
        }
    }
    if (assemblies < kWarmUpRun) assemblies = kWarmUpRun;
    try {
        return soak(assemblies, withDialog);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: the panel could not be built: %s\n", e.what());
        return 2;
    }
}
