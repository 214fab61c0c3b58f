// The system ports: each a small interface over one service of the platform, with a Win32
// implementation (src/ui/win32) and a headless one (src/ui/headless). Portable code receives
// the ports it needs through `Platform` and never calls the platform itself. They stand
// below the toolkit, in the toolkit's namespace, so that the settings and the themes use
// them without the widgets.
//
// All text is UTF-8. Paths are UTF-8 too; the Win32 implementations convert them to UTF-16
// at the call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace ui {

using base::Point;

using Bytes = std::vector<std::uint8_t>;

// Bytes read from a place in a file, and how long the whole file was when they were read.
struct FileRange {
    Bytes bytes;
    std::uint64_t fileSize = 0;
};

// Files on disk. Writes replace the whole file in one step: a temporary file in the same
// folder, flushed, then renamed over the target, so a crash never leaves half a file.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    [[nodiscard]] virtual bool exists(const std::string& path) = 0;
    // Whether a file (not a folder) is at `path`.
    [[nodiscard]] virtual bool isFile(const std::string& path) = 0;
    // For each of `names` (plain file names), whether folder + name exists, as exists() says.
    // A system that can answers from one listing of the folder instead of a look-up a name.
    [[nodiscard]] virtual std::vector<bool> existAll(const std::string& folder, const std::vector<std::string>& names) {
        std::vector<bool> found;
        found.reserve(names.size());
        for (const std::string& name : names) found.push_back(exists(folder + name));
        return found;
    }
    // The whole file, or nothing when it cannot be read.
    [[nodiscard]] virtual std::optional<Bytes> readFile(const std::string& path) = 0;
    // The file's first `maxBytes` bytes (the whole file when it is shorter), or nothing when
    // it cannot be read. Only what is returned is read, so a reader can look at a header
    // before it decides how much of a large file it needs. This fallback reads the whole file
    // and is for stand-ins that only ever hold small files; the real file systems override it.
    [[nodiscard]] virtual std::optional<Bytes> readPrefix(const std::string& path, std::size_t maxBytes) {
        std::optional<Bytes> whole = readFile(path);
        if (whole && whole->size() > maxBytes) whole->resize(maxBytes);
        return whole;
    }
    // Up to `maxBytes` bytes of the file from `offset`, with the file's size: fewer where the
    // file ends first, none from an offset at or past its end. Nothing when it cannot be read.
    // Only what is returned is read, so a reader can walk the tables of a large file. This
    // fallback reads the whole file, as readPrefix's does.
    [[nodiscard]] virtual std::optional<FileRange> readRange(const std::string& path, std::uint64_t offset,
                                                             std::size_t maxBytes) {
        std::optional<Bytes> whole = readFile(path);
        if (!whole) return std::nullopt;
        FileRange range;
        range.fileSize = whole->size();
        if (offset < whole->size()) {
            const auto from = static_cast<std::size_t>(offset);
            const std::size_t count = std::min(maxBytes, whole->size() - from);
            range.bytes.assign(whole->begin() + static_cast<std::ptrdiff_t>(from),
                               whole->begin() + static_cast<std::ptrdiff_t>(from + count));
        }
        return range;
    }
    // Atomic replace; false when the file or its folder cannot be written (a read-only file
    // included), in which case the old file is left as it was.
    [[nodiscard]] virtual bool writeFileAtomic(const std::string& path, const Bytes& data) = 0;
    // Removes the file; false when it cannot be removed (a read-only file, a folder, none).
    [[nodiscard]] virtual bool deleteFile(const std::string& path) = 0;
    [[nodiscard]] virtual std::string currentDirectory() = 0;
    [[nodiscard]] virtual bool setCurrentDirectory(const std::string& path) = 0;

    // Held while an edit re-reads the file and replaces it: another program's edit of the
    // same file waits for it (a few seconds at most), so two programs saving at once never
    // drop each other's keys. Released when the guard goes.
    class EditLock {
    public:
        virtual ~EditLock() = default;
    };
    // Nothing where no other program shares the files (memory).
    [[nodiscard]] virtual std::unique_ptr<EditLock> lockForEdit(const std::string& /*path*/) { return nullptr; }
};

// Single-byte text of the settings, theme and note files. Win32 uses the system's ANSI code
// page; headless uses Windows-1251.
class TextCodec {
public:
    virtual ~TextCodec() = default;
    [[nodiscard]] virtual std::string toAnsi(const std::string& utf8) = 0;
    [[nodiscard]] virtual std::string fromAnsi(const std::string& ansi) = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    [[nodiscard]] virtual int width() = 0;   // SM_CXSCREEN, read anew each time
    [[nodiscard]] virtual int height() = 0;  // SM_CYSCREEN
    // The dots per inch of the monitor the program's main window stands on (96 at 100 %),
    // read anew each time.
    [[nodiscard]] virtual int dpi() = 0;
    // GetCursorPos; nothing when the position cannot be read.
    [[nodiscard]] virtual std::optional<Point> cursorPos() = 0;
};

struct OsVersion {
    int platformId = 2;  // VER_PLATFORM_WIN32_NT
    int major = 5;
};

class Process {
public:
    virtual ~Process() = default;
    [[nodiscard]] virtual std::string exePath() = 0;                 // full path of the running executable
    [[nodiscard]] virtual std::vector<std::string> arguments() = 0;  // without the program name
    [[nodiscard]] virtual OsVersion osVersion() = 0;
    // WinExec: starts a command line; the result is not examined by callers.
    virtual void winExec(const std::string& commandLine) = 0;
};

// The single-instance mutex.
class Mutex {
public:
    virtual ~Mutex() = default;
    // CreateMutex with initial ownership, never released; returns GetLastError right after.
    [[nodiscard]] virtual std::uint32_t createOwned(const std::string& name) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // ShellExecute with no verb (the default one), SW_SHOWNORMAL.
    virtual void open(const std::string& file, const std::string& parameters, const std::string& directory) = 0;
    // ShellExecute with a named verb ("open"), SW_SHOWNORMAL.
    virtual void execute(const std::string& verb, const std::string& file, const std::string& parameters,
                         const std::string& directory) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;  // Unicode and ANSI forms
    [[nodiscard]] virtual std::optional<std::string> text() = 0;
};

// Message box flags and answers, with the platform's values.
enum : unsigned {
    kMbOk = 0x0,
    kMbYesNo = 0x4,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbDefButton2 = 0x100,
    kMbTopmost = 0x40000,
};
enum class MessageResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The toolkit's form a box is modal to; the ports only pass it on.
class Form;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box modal to `owner`: its window is disabled until the box is answered, so nothing
    // under the box can be clicked meanwhile. Nothing: a box with no owner window.
    virtual MessageResult show(const std::string& text, const std::string& caption, unsigned flags, Form* owner) = 0;
};

enum class RegistryHive { CurrentUser, LocalMachine };

class Registry {
public:
    virtual ~Registry() = default;
    [[nodiscard]] virtual std::optional<std::string> readString(RegistryHive, const std::string& key,
                                                                const std::string& name) = 0;
    // Whether the value is there, whatever its type (a number or binary data counts too).
    [[nodiscard]] virtual bool valueExists(RegistryHive, const std::string& key, const std::string& name) = 0;
    // Opens `key` for full access, creating it when missing; false where that access is
    // refused (HKEY_LOCAL_MACHINE for a user without administrator rights).
    [[nodiscard]] virtual bool openFullAccess(RegistryHive, const std::string& key) = 0;
    [[nodiscard]] virtual bool writeString(RegistryHive, const std::string& key, const std::string& name,
                                           const std::string& value) = 0;
    [[nodiscard]] virtual bool deleteValue(RegistryHive, const std::string& key, const std::string& name) = 0;
};

class Help {
public:
    virtual ~Help() = default;
    // WinHelp with HELP_CONTEXT; false when no help viewer could show it.
    virtual bool showContext(const std::string& helpFile, int context) = 0;
};

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // MapVirtualKey to a scan code, then GetKeyNameText; empty when the key has no name.
    [[nodiscard]] virtual std::string keyName(int virtualKey) = 0;
};

class HotKeys;

// One holder's share of the system-wide hot keys (see HotKeys::open): identifiers are the
// holder's own, so two holders may both use 1; a press of a combination the holder
// registered reaches only its handler, with its own identifier. Whatever it still holds is
// unregistered when it goes.
class HotKeyHolder {
public:
    using Handler = std::function<void(int id, unsigned modifiers, unsigned virtualKey)>;
    HotKeyHolder(HotKeys& system, Handler handler);
    ~HotKeyHolder();
    HotKeyHolder(const HotKeyHolder&) = delete;
    HotKeyHolder& operator=(const HotKeyHolder&) = delete;

    // RegisterHotKey with MOD_* modifiers and a virtual key; false when the system refuses.
    // An identifier the holder uses already is let go first.
    [[nodiscard]] bool registerHotKey(int id, unsigned modifiers, unsigned virtualKey);
    void unregisterHotKey(int id);
    [[nodiscard]] const Handler& handler() const { return handler_; }

private:
    HotKeys& system_;
    Handler handler_;
};

// System-wide hot keys, registered on one hidden window of the backend. The backend's side is
// the three calls below, by system-wide identifier; the program's holders share it through
// open(), which keeps their identifiers apart and sends each press to its holder.
class HotKeys {
public:
    virtual ~HotKeys();
    // RegisterHotKey with MOD_* modifiers and a virtual key; false when the system refuses.
    [[nodiscard]] virtual bool registerHotKey(int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual void unregisterHotKey(int id) = 0;
    // Called on WM_HOTKEY with the registration id and what the message carries. Once a
    // holder is open, the holders own this handler.
    using Handler = std::function<void(int id, unsigned modifiers, unsigned virtualKey)>;
    virtual void setHandler(Handler handler) = 0;

    // A holder of its own hot keys, for as long as it lives (it must not outlive the port).
    [[nodiscard]] std::unique_ptr<HotKeyHolder> open(Handler handler);

private:
    friend class HotKeyHolder;
    struct Registration {
        HotKeyHolder* holder;
        int ownId;
        int systemId;
    };
    void attach(HotKeyHolder& holder);
    void detach(HotKeyHolder& holder);
    bool add(HotKeyHolder& holder, int ownId, unsigned modifiers, unsigned virtualKey);
    void remove(HotKeyHolder& holder, int ownId);
    void received(int systemId, unsigned modifiers, unsigned virtualKey);

    std::vector<HotKeyHolder*> holders_;
    std::vector<Registration> registrations_;
};

// Bitmaps linked into the program (the built-in theme, NOICO), found by name without regard
// to case. Returned as a complete BMP file.
class Resources {
public:
    virtual ~Resources() = default;
    [[nodiscard]] virtual std::optional<Bytes> bitmap(const std::string& name) = 0;
    // Whether a cursor resource of that name is linked in (the hand cursor "myHand").
    [[nodiscard]] virtual bool hasCursor(const std::string& name) = 0;
};

enum : unsigned { kModAlt = 0x1, kModControl = 0x2, kModShift = 0x4, kModWin = 0x8 };

}  // namespace ui
