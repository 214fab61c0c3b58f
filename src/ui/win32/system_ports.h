// The Win32 implementations of the system ports: each a thin layer that converts the text
// and calls the platform. Logic does not live here.
#pragma once

#include <windows.h>

#include <vector>

#include "ports/ports.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

// Puts Windows behind the portable port interfaces, one class for each port. The screen, shell,
// clipboard, message box, help and hot key ports share one Win32Backend by reference and don't own
// it, so it must be constructed before them and outlive them. The file, text, process, registry,
// keyboard and resource ports have no data members, so their calls carry what they need as
// arguments. Only the mutex and hot key ports have a list of their own.
class Win32Backend;

class Win32FileSystem final : public FileSystem {
public:
    bool exists(const std::string& path) override;
    bool isFile(const std::string& path) override;
    std::vector<bool> existAll(const std::string& folder, const std::vector<std::string>& names) override;
    // An empty optional is distinct from empty Bytes, so a caller can tell a failed read from a
    // file of zero length.
    std::optional<Bytes> readFile(const std::string& path) override;
    std::optional<Bytes> readPrefix(const std::string& path, std::size_t maxBytes) override;
    // The offset is 64 bits wide even in a 32-bit build, where size_t would stop at 4 GB.
    std::optional<FileRange> readRange(const std::string& path, std::uint64_t offset, std::size_t maxBytes) override;
    bool writeFileAtomic(const std::string& path, const Bytes& data) override;
    bool deleteFile(const std::string& path) override;
    // The caller owns the returned object and must keep it for the whole edit; a discarded result
    // is destroyed at once.
    std::unique_ptr<EditLock> lockForEdit(const std::string& path) override;
    std::string currentDirectory() override;
    // Windows keeps one current directory for the whole process, so a change here also moves
    // relative paths used by other threads.
    bool setCurrentDirectory(const std::string& path) override;
};

// The system's ANSI code page (1251 on a Russian system).
class Win32TextCodec final : public TextCodec {
public:
    // Byte lengths differ between the two forms: six Cyrillic letters take 12 bytes in UTF-8 and 6
    // in code page 1251.
    std::string toAnsi(const std::string& utf8) override;
    std::string fromAnsi(const std::string& ansi) override;
};

class Win32Screen final : public Screen {
public:
    explicit Win32Screen(Win32Backend& backend) : backend_(backend) {}
    int width() override;
    int height() override;
    int dpi() override;
    // Optional because no point could stand for failure: 0,0 is a real screen position.
    std::optional<Point> cursorPos() override;

private:
    Win32Backend& backend_;
};

class Win32Process final : public Process {
public:
    std::string exePath() override;
    std::vector<std::string> arguments() override;
    OsVersion osVersion() override;
    void winExec(const std::string& commandLine) override;
};

class Win32Mutex final : public Mutex {
public:
    std::uint32_t createOwned(const std::string& name) override;

private:
    std::vector<UniqueHandle> held_;  // never released while the process runs
};

class Win32Shell final : public Shell {
public:
    explicit Win32Shell(Win32Backend& backend) : backend_(backend) {}
    void open(const std::string& file, const std::string& parameters, const std::string& directory) override;
    void execute(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory) override;

private:
    Win32Backend& backend_;
};

class Win32Clipboard final : public Clipboard {
public:
    explicit Win32Clipboard(Win32Backend& backend) : backend_(backend) {}
    void setText(const std::string& text) override;
    std::optional<std::string> text() override;

private:
    Win32Backend& backend_;
};

class Win32MessageBoxes final : public MessageBoxes {
public:
    explicit Win32MessageBoxes(Win32Backend& backend) : backend_(backend) {}
    MessageResult show(const std::string& text, const std::string& caption, unsigned flags, Form* owner) override;

private:
    Win32Backend& backend_;
};

class Win32Registry final : public Registry {
public:
    std::optional<std::string> readString(RegistryHive hive, const std::string& key, const std::string& name) override;
    bool valueExists(RegistryHive hive, const std::string& key, const std::string& name) override;
    // Hands back no handle, so later reads and writes name the hive and key again.
    bool openFullAccess(RegistryHive hive, const std::string& key) override;
    bool writeString(RegistryHive hive, const std::string& key, const std::string& name,
                     const std::string& value) override;
    bool deleteValue(RegistryHive hive, const std::string& key, const std::string& name) override;
};

class Win32Help final : public Help {
public:
    explicit Win32Help(Win32Backend& backend) : backend_(backend) {}
    bool showContext(const std::string& helpFile, int context) override;

private:
    Win32Backend& backend_;
};

class Win32KeyboardLayout final : public KeyboardLayout {
public:
    std::string keyName(int virtualKey) override;
};

class Win32HotKeys final : public HotKeys {
public:
    explicit Win32HotKeys(Win32Backend& backend) : backend_(backend) {}
    // Win32System declares its backend ahead of this port, and members are destroyed in reverse
    // order, so backend_ is still alive here.
    ~Win32HotKeys() override;
    bool registerHotKey(int id, unsigned modifiers, unsigned virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(Handler handler) override;

private:
    Win32Backend& backend_;
    std::vector<int> registered_;
};

class Win32Resources final : public Resources {
public:
    std::optional<Bytes> bitmap(const std::string& name) override;
    bool hasCursor(const std::string& name) override;
};

}  // namespace ui::win32
