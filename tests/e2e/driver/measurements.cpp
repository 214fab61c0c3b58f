// The driver's measurements: how long a program takes to show its first window and where it
// first stands, the latency of a hot key, and the time a save takes.
#include "driver.h"

#include <optional>

namespace qimdriver {

namespace {

// How long the start-up commands wait for a program's first window.
constexpr DWORD kStartTimeoutMs = 30000;

bool hasVisibleWindow(DWORD pid) {
    Filter f;
    f.pid = pid;
    f.visible = true;
    return !findWindows(f).empty();
}

// The system clock in seconds since 1970, to the microsecond: the same clock Linux's own
// tools read, so the driver's moments line up with what they record beside it.
double epochSeconds() {
    FILETIME ft{};
    GetSystemTimePreciseAsFileTime(&ft);
    const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<double>(ticks - 116444736000000000ULL) / 1e7;
}

}  // namespace

int cmdLaunchTime(const Args& args) {
    if (args.size() < 3) usage("launch-time: no program");
    std::wstring line = L"\"" + args[2] + L"\"";
    for (std::size_t k = 3; k < args.size(); ++k) line += L" " + args[k];
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(args[2].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "qimdriver: cannot start program (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(pi.hThread);
    bool seen = false;
    bool ended = false;
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (!seen && !ended && GetTickCount64() < deadline) {
        seen = hasVisibleWindow(pi.dwProcessId);
        if (!seen) ended = WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0;
    }
    QueryPerformanceCounter(&t1);
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    if (!seen) {
        if (ended) fprintf(stderr, "qimdriver: the program ended without a visible window\n");
        else fprintf(stderr, "qimdriver: no visible window within %lu ms\n", kStartTimeoutMs);
        return 1;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f",
                  1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
    out(buf);
    return 0;
}

// first-sighting EXE [ARGS...]: starts the program and looks every millisecond from its
// creation on for its first visible window; prints that window's rectangle as it was at that
// moment ("left top width height") and the process is ended afterwards.
int cmdFirstSighting(const Args& args) {
    if (args.size() < 3) usage("first-sighting: no program");
    std::wstring line = L"\"" + args[2] + L"\"";
    for (std::size_t k = 3; k < args.size(); ++k) line += L" " + args[k];
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(args[2].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "qimdriver: cannot start program (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(pi.hThread);
    Filter f;
    f.pid = pi.dwProcessId;
    f.visible = true;
    std::optional<std::string> seen;
    bool ended = false;
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (!seen && !ended && GetTickCount64() < deadline) {
        const auto found = findWindows(f);
        if (!found.empty()) {
            seen = rectText(found.front());
        } else {
            ended = WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0;
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    if (!seen) {
        if (ended) fprintf(stderr, "qimdriver: the program ended without a visible window\n");
        else fprintf(stderr, "qimdriver: no visible window within %lu ms\n", kStartTimeoutMs);
        return 1;
    }
    out(*seen);
    return 0;
}

int cmdHotKeyLatency(const Args& args) {
    if (args.size() < 5) usage("hotkey-latency CHORD FILE N");
    const std::wstring& chord = args[2];
    const std::wstring& file = args[3];
    const int n = _wtoi(args[4].c_str());
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    std::vector<double> ms;
    constexpr DWORD kMarkerTimeoutMs = 10000;
    for (int i = 0; i < n; ++i) {
        DeleteFileW(file.c_str());
        Sleep(300);  // pacing between two measured presses: the previous launch over, the panel idle
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        cmdKeys(chord);
        bool seen = false;
        const ULONGLONG deadline = GetTickCount64() + kMarkerTimeoutMs;
        while (!seen && GetTickCount64() < deadline) {
            seen = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (!seen) Sleep(1);
        }
        QueryPerformanceCounter(&t1);
        if (!seen) {
            fprintf(stderr, "qimdriver: press %d made no marker within %lu ms\n", i + 1, kMarkerTimeoutMs);
            return 1;
        }
        ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", ms.back());
        out(buf);
    }
    std::vector<double> sorted = ms;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        for (std::size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j) std::swap(sorted[j - 1], sorted[j]);
    }
    const std::size_t m = sorted.size();
    const double median = m % 2 ? sorted[m / 2] : (sorted[m / 2 - 1] + sorted[m / 2]) / 2;
    char buf[64];
    std::snprintf(buf, sizeof buf, "median %.1f", median);
    out(buf);
    return 0;
}

// save-time HWND TEXT [CHORD]: the time a window's save takes, from the input that starts it
// until the button captioned TEXT is disabled again. The button must be enabled. Without a
// chord the button itself is clicked (the moment is its release, when it acts); with one the
// chord is sent (the moment is the key's press). The button's state is polled every ms.
// Prints "START END MS": the two moments in seconds since 1970 and the span in ms.
int cmdSaveTime(const Args& args) {
    if (args.size() < 4) usage("save-time HWND TEXT [CHORD]");
    HWND button = nullptr;
    for (const ChildInfo& c : childWindows(parseHwnd(args[2]))) {
        if (_wcsicmp(c.cls.c_str(), L"Button") == 0 && c.text == args[3]) button = c.hwnd;
    }
    if (button == nullptr) {
        fprintf(stderr, "qimdriver: no button \"%s\"\n", utf8(args[3]).c_str());
        return 1;
    }
    if (!IsWindowEnabled(button)) {
        fprintf(stderr, "qimdriver: the button \"%s\" is disabled already\n", utf8(args[3]).c_str());
        return 1;
    }
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    double start = 0;
    if (args.size() > 4) {
        const Chord c = parseChord(args[4]);
        for (WORD m : c.modifiers) sendKey(m, false);
        QueryPerformanceCounter(&t0);
        start = epochSeconds();
        sendKey(c.key, false);
        sendKey(c.key, true);
        for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it) sendKey(*it, true);
    } else {
        RECT r{};
        GetWindowRect(button, &r);
        moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Sleep(30);
        sendMouse(MOUSEEVENTF_LEFTDOWN);
        Sleep(20);
        QueryPerformanceCounter(&t0);
        start = epochSeconds();
        sendMouse(MOUSEEVENTF_LEFTUP);
    }
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (IsWindowEnabled(button)) {
        if (GetTickCount64() > deadline) {
            fprintf(stderr, "qimdriver: the button was still enabled after 20 s\n");
            return 1;
        }
        Sleep(1);
    }
    QueryPerformanceCounter(&t1);
    const double end = epochSeconds();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6f %.6f %.1f", start, end,
                  1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
    out(buf);
    return 0;
}

}  // namespace qimdriver
