// Screen, process, mutex, shell, clipboard, message boxes, registry, help, key names, hot
// keys and the linked bitmaps, each a direct call of the platform (see system_ports.h).
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "gfx/bitmap_resource.h"
#include "ui/command_line.h"
#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/win32/backend.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/system_ports.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// Any hive other than CurrentUser falls to HKEY_LOCAL_MACHINE. Both are predefined handles, so
// what is returned here needs no closing; only the keys opened beneath them do.
HKEY rootKey(RegistryHive hive) { return hive == RegistryHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

}  // namespace

// Tries up to ten times with a 10 ms sleep after each failure, so a clipboard held elsewhere
// blocks the calling thread for about a tenth of a second before the scope gives up. A scope that
// never got it leaves `open_` false, which callers must check before they touch the clipboard.
ClipboardScope::ClipboardScope(HWND owner) {
    // Another program may hold the clipboard for a moment.
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
        open_ = OpenClipboard(owner) != FALSE;
        if (!open_) Sleep(10);
    }
}

// SM_CXSCREEN and SM_CYSCREEN measure the primary monitor only, not the whole desktop of several
// monitors.
int Win32Screen::width() { return GetSystemMetrics(SM_CXSCREEN); }
int Win32Screen::height() { return GetSystemMetrics(SM_CYSCREEN); }

int Win32Screen::dpi() {
    // The monitor's own scale where the system knows it per window (user32 stays loaded, so
    // the function found stays good); else the system's, which every window shares.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up at run time because older systems lack the export, and linking to it directly
    // would keep the program from starting there. The static is filled on the first call only; a
    // null result is kept too and sends every later call to the system-wide value.
    static const GetDpiForWindowFn forWindow = [] {
        HMODULE user32 = GetModuleHandleW(L"user32");
        return user32 == nullptr ? nullptr
                                 : reinterpret_cast<GetDpiForWindowFn>(
                                       reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
    }();
    const HWND window = backend_.mainWindow();
    if (forWindow != nullptr && window != nullptr) {
        // GetDpiForWindow gives 0 for an invalid window; the system's value below then stands in.
        const UINT dpi = forWindow(window);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    // The device context of the whole screen. Its LOGPIXELSX is 96 at a scale of 100 % and 144 at
    // 150 %.
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return kDefaultDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDefaultDpi;
}

std::optional<Point> Win32Screen::cursorPos() {
    const std::optional<POINT> p = backend_.cursorPos();
    if (!p) return std::nullopt;
    return Point{p->x, p->y};
}

std::string Win32Process::exePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the buffer's full size returned, so only a length
        // below the size proves the path whole. With 260 characters a path of 300 returns 260; the
        // buffer doubles to 520 and the next round returns 300. A return of 0 is a failure and
        // yields an empty path.
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<std::string> Win32Process::arguments() {
    // Split by the system's rules without the shell, which the idle panel does not load.
    std::vector<std::string> all = splitCommandLine(narrow(GetCommandLineW()));
    // Drops the first entry, the program's own name, and moves the rest out of the local list
    // instead of copying them.
    return {std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end())};
}

OsVersion Win32Process::osVersion() {
    OSVERSIONINFOA info{};
    static_assert(sizeof(info) == 148, "the version structure of the ANSI call is 148 bytes");
    // The call tells the structure's variant by this size, so it must be set beforehand; otherwise
    // the call fails and the result is {0, 0}.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL ok = GetVersionExA(&info);
#pragma GCC diagnostic pop
    if (!ok) return OsVersion{0, 0};
    return OsVersion{static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion)};
}

void Win32Process::winExec(const std::string& commandLine) {
    // WinExec only takes ANSI text; CreateProcessW parses the command line the same way (the
    // first blank-separated part that names a program) and keeps any path readable.
    std::wstring line = wide(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Without this flag the system ignores `wShowWindow`.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line it is given, hence the modifiable
    // `line.data()` rather than a constant string. A failed start goes unreported.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        // Closing both handles does not end the new process; it only gives up our hold on it,
        // since nothing here waits for it.
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}

// Returns 0 when the mutex is new and owned by this thread, and ERROR_ALREADY_EXISTS when the name
// was taken: there is a handle then too, but no ownership. The handle goes into `held_` in both
// cases, since a named mutex vanishes once its last handle is closed.
std::uint32_t Win32Mutex::createOwned(const std::string& name) {
    SetLastError(ERROR_SUCCESS);  // a new mutex is then told apart by a last error of zero
    HANDLE h = CreateMutexW(nullptr, TRUE, wide(name).c_str());
    // Read at once, before another call can overwrite the thread's last error.
    const DWORD error = GetLastError();
    if (h != nullptr) held_.emplace_back(h);
    // A missing handle must not look like success, so a failure that left the last error at zero
    // becomes ERROR_GEN_FAILURE.
    return h == nullptr && error == ERROR_SUCCESS ? static_cast<std::uint32_t>(ERROR_GEN_FAILURE) : error;
}

void Win32Shell::open(const std::string& file, const std::string& parameters, const std::string& directory) {
    // The empty verb becomes a null one in `execute`, which asks for the file type's default
    // action.
    execute({}, file, parameters, directory);
}

void Win32Shell::execute(const std::string& verb, const std::string& file, const std::string& parameters,
                         const std::string& directory) {
    // The converted strings live in locals because the call below takes bare pointers into them.
    const std::wstring v = wide(verb);
    const std::wstring f = wide(file);
    const std::wstring p = wide(parameters);
    const std::wstring d = wide(directory);
    shell32::shellExecute(backend_.mainWindow(), v.empty() ? nullptr : v.c_str(), f.c_str(),
                          p.empty() ? nullptr : p.c_str(), d.empty() ? nullptr : d.c_str(), SW_SHOWNORMAL);
}

void Win32Clipboard::setText(const std::string& text) {
    // Both conversions are done before the clipboard is opened, so that other programs are locked
    // out as briefly as possible.
    const std::wstring unicode = wide(text);
    const std::string ansi = Win32TextCodec().toAnsi(text);
    ClipboardScope clipboard(backend_.applicationWindow());
    if (!clipboard.open()) return;
    // Besides clearing the old contents this makes the window that opened the clipboard its owner,
    // which must come before data is set.
    EmptyClipboard();
    const auto put = [](UINT format, const void* data, std::size_t bytes) {
        // The clipboard takes only movable global memory. Until SetClipboardData succeeds the
        // block stays ours and `block` keeps hold of it; after that it must not be freed here.
        UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes));
        if (!block) return;
        void* p = GlobalLock(block.get());
        if (p == nullptr) return;
        std::memcpy(p, data, bytes);
        GlobalUnlock(block.get());
        if (SetClipboardData(format, block.get()) != nullptr) block.release();  // the system owns it now
    };
    // Sizes are in bytes and include the terminating null: "Hi" takes 6 bytes as Unicode and 3 as
    // ANSI.
    put(CF_UNICODETEXT, unicode.c_str(), (unicode.size() + 1) * sizeof(wchar_t));
    put(CF_TEXT, ansi.c_str(), ansi.size() + 1);
}

std::optional<std::string> Win32Clipboard::text() {
    ClipboardScope clipboard(backend_.applicationWindow());
    if (!clipboard.open()) return std::nullopt;
    // The system converts from CF_TEXT when only that was put there. The handle remains the
    // clipboard's and is not freed here; the text must be copied before the scope closes.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) return std::nullopt;
    const auto* p = static_cast<const wchar_t*>(GlobalLock(data));
    if (p == nullptr) return std::nullopt;
    // The block comes from another program and may lack a terminator, so its size bounds the
    // search. A 16-byte block gives a limit of 8 characters; with "Hi" and a null in it the length
    // is 2.
    const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < limit && p[length] != L'\0') ++length;
    std::string result = narrow(std::wstring_view(p, length));
    GlobalUnlock(data);
    return result;
}

MessageResult Win32MessageBoxes::show(const std::string& text, const std::string& caption, unsigned flags,
                                      Form* owner) {
    // Has to come before MessageBoxW, which runs a message loop of its own and returns only once
    // the box is answered.
    backend_.beforeModalLoop();
    activateManifest();  // the box's buttons in the look of the controls
    // The system disables the owner's window while its box is up.
    auto* peer = owner != nullptr ? dynamic_cast<Win32FormPeer*>(&owner->peer()) : nullptr;
    // Without an owner form, or with a peer of another kind, the box has no owner window and
    // disables none.
    const HWND ownerWindow = peer != nullptr ? peer->hwnd() : nullptr;
    const int answer = MessageBoxW(ownerWindow, wide(text).c_str(), wide(caption).c_str(), flags);
    switch (answer) {
    case IDYES: return MessageResult::Yes;
    case IDNO: return MessageResult::No;
    case IDCANCEL: return MessageResult::Cancel;
    // Every other answer counts as Ok, including the 0 of a box that could not be shown.
    default: return MessageResult::Ok;
    }
}

std::optional<std::string> Win32Registry::readString(RegistryHive hive, const std::string& key,
                                                     const std::string& name) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(rootKey(hive), wide(key).c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return std::nullopt;
    UniqueKey k(raw);
    const std::wstring valueName = wide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // The first query passes no buffer and only learns the type and the size in bytes.
    if (RegQueryValueExW(k.get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // One character more than reported, since stored strings need not end in a null. "abc" with
    // its null is 8 bytes: the buffer gets 5 characters, the second query reports 8 bytes again,
    // the resize leaves 4 and the loop below strips the null. A value that outgrew the buffer
    // between the two queries fails and gives nothing.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(k.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.resize(std::min<std::size_t>(value.size(), bytes / sizeof(wchar_t)));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return narrow(value);
}

bool Win32Registry::valueExists(RegistryHive hive, const std::string& key, const std::string& name) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(rootKey(hive), wide(key).c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return false;
    UniqueKey k(raw);
    // Only the presence is asked: no type is required and no data is read.
    return RegQueryValueExW(k.get(), wide(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool Win32Registry::openFullAccess(RegistryHive hive, const std::string& key) {
    HKEY raw = nullptr;
    // Creates the key, with any missing parents, when it is not there, so asking has a lasting
    // effect. It fails when the user lacks full rights to the key, as is usual under
    // HKEY_LOCAL_MACHINE without elevation.
    if (RegCreateKeyExW(rootKey(hive), wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    UniqueKey k(raw);
    return true;
}

bool Win32Registry::writeString(RegistryHive hive, const std::string& key, const std::string& name,
                                const std::string& value) {
    HKEY raw = nullptr;
    // Creates a missing key first, and asks only for the right to set values.
    if (RegCreateKeyExW(rootKey(hive), wide(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    UniqueKey k(raw);
    const std::wstring v = wide(value);
    // The registry wants the size in bytes with the terminating null: "abc" is stored as 8 bytes.
    return RegSetValueExW(k.get(), wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                          static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// False also when the key or the value did not exist; unlike writing, this creates no key.
bool Win32Registry::deleteValue(RegistryHive hive, const std::string& key, const std::string& name) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(rootKey(hive), wide(key).c_str(), 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) return false;
    UniqueKey k(raw);
    return RegDeleteValueW(k.get(), wide(name).c_str()) == ERROR_SUCCESS;
}

bool Win32Help::showContext(const std::string& helpFile, int context) {
    // Newer systems and Wine may have no viewer for the old help format: the call then
    // fails and the caller is told so.
    HWND owner = backend_.mainWindow() != nullptr ? backend_.mainWindow() : backend_.applicationWindow();
    return WinHelpW(owner, wide(helpFile).c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context)) != FALSE;
}

std::string Win32KeyboardLayout::keyName(int virtualKey) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    wchar_t name[64] = {};
    // GetKeyNameTextW expects the scan code where a key message's lParam carries it, in bits 16 to
    // 23: scan code 0x1E becomes 0x1E0000. A key without a name yields an empty string.
    const int length = GetKeyNameTextW(static_cast<LONG>(scan << 16), name, 64);
    if (length <= 0) return {};
    return narrow(std::wstring_view(name, static_cast<std::size_t>(length)));
}

Win32HotKeys::~Win32HotKeys() {
    // Asks for the window only if it exists, so that shutting down does not create one. A
    // registered id implies that it was made, because `registerHotKey` needs it.
    for (int id : registered_) UnregisterHotKey(backend_.applicationWindowIfMade(), id);
}

bool Win32HotKeys::registerHotKey(int id, unsigned modifiers, unsigned virtualKey) {
    // A hot key belongs to a window and an id together, so unregistering must name the same
    // window. Registration fails when the combination is already taken, and the id is then not
    // remembered.
    if (!RegisterHotKey(backend_.applicationWindow(), id, modifiers, virtualKey)) return false;
    registered_.push_back(id);
    return true;
}

void Win32HotKeys::unregisterHotKey(int id) {
    UnregisterHotKey(backend_.applicationWindow(), id);
    registered_.erase(std::remove(registered_.begin(), registered_.end(), id), registered_.end());
}

// The backend keeps the handler because WM_HOTKEY arrives at its application window.
void Win32HotKeys::setHandler(Handler handler) { backend_.setHotKeyHandler(std::move(handler)); }

std::optional<Bytes> Win32Resources::bitmap(const std::string& name) {
    std::wstring upper = wide(name);
    // Resource compilers store names in upper case, so the name is raised to match.
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, upper.c_str(), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    if (found == nullptr) return std::nullopt;
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);  // resources need no release
    if (loaded == nullptr) return std::nullopt;
    // A bitmap resource lacks the file header that a .bmp file starts with, hence the conversion.
    // The locked memory is part of the loaded module and is not freed.
    return gfx::bitmapFileFromResource(static_cast<const std::uint8_t*>(LockResource(loaded)), size);
}

bool Win32Resources::hasCursor(const std::string& name) {
    std::wstring upper = wide(name);
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    // A named cursor is stored as a group; its single images lie under RT_CURSOR with numbers of
    // their own, so a search there would miss the name.
    return FindResourceW(GetModuleHandleW(nullptr), upper.c_str(), reinterpret_cast<LPCWSTR>(RT_GROUP_CURSOR)) !=
           nullptr;
}

}  // namespace ui::win32
