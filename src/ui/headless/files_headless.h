// File systems for the native build: PosixFileSystem works on real files (the settings store's
// tests of atomic saves, the benchmarks), MemoryFileSystem keeps files in memory for fast tests
// and can refuse writes the way a read-only file or a full disk does. Cp1251Codec is the
// headless TextCodec: the files' single-byte text is Windows-1251.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "ports/ports.h"

namespace ui {

// Real files, saved as ui/file_save.h says: a temporary file in the target's folder, flushed
// to the disk and renamed over the target, so the target is always either the old or the new
// file; a symbolic link is written through to its target. A file without its owner's write
// bit is read-only; that is decided from the mode bits, not by asking the kernel, which lets
// root write anything. An edit holds an advisory lock on the target's folder; another edit
// waits for it up to `editLockWait` and then goes on without it.
class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(std::chrono::milliseconds editLockWait = std::chrono::seconds(5))
        : editLockWait_(editLockWait) {}

    [[nodiscard]] bool exists(const std::string& path) override;
    [[nodiscard]] bool isFile(const std::string& path) override;
    [[nodiscard]] std::optional<Bytes> readFile(const std::string& path) override;
    [[nodiscard]] std::optional<Bytes> readPrefix(const std::string& path, std::size_t maxBytes) override;
    [[nodiscard]] std::optional<FileRange> readRange(const std::string& path, std::uint64_t offset,
                                                     std::size_t maxBytes) override;
    [[nodiscard]] bool writeFileAtomic(const std::string& path, const Bytes& data) override;
    [[nodiscard]] bool deleteFile(const std::string& path) override;
    [[nodiscard]] std::unique_ptr<EditLock> lockForEdit(const std::string& path) override;
    [[nodiscard]] std::string currentDirectory() override;
    [[nodiscard]] bool setCurrentDirectory(const std::string& path) override;

private:
    std::chrono::milliseconds editLockWait_;
};

// Files in memory, named by their exact path (no case folding, no separator rewriting).
// Folders exist when added or when a file lies in them ("\" and "/" both separate); a write
// needs no folder.
class MemoryFileSystem final : public FileSystem {
public:
    explicit MemoryFileSystem(std::string currentDirectory = "C:\\");

    void setFile(const std::string& path, const std::string& bytes);
    void setFile(const std::string& path, const Bytes& bytes);
    void removeFile(const std::string& path);
    // The file's bytes as text; nothing when there is no such file.
    [[nodiscard]] std::optional<std::string> fileText(const std::string& path) const;
    void addDirectory(const std::string& path);
    // A read-only file refuses writes and keeps its bytes.
    void setReadOnly(const std::string& path, bool readOnly);
    // After `count` more successful writes every write fails (a full disk); -1 never fails.
    void failWritesAfter(int count);
    // Reads of this file fail although it exists (a file locked by another program).
    void setUnreadable(const std::string& path, bool unreadable);
    [[nodiscard]] int writeCount() const { return writeCount_; }
    // How many bytes of file content the reads have handed out so far, all files together.
    [[nodiscard]] std::size_t bytesRead() const { return bytesRead_; }

    [[nodiscard]] bool exists(const std::string& path) override;
    [[nodiscard]] bool isFile(const std::string& path) override;
    [[nodiscard]] std::optional<Bytes> readFile(const std::string& path) override;
    [[nodiscard]] std::optional<Bytes> readPrefix(const std::string& path, std::size_t maxBytes) override;
    [[nodiscard]] std::optional<FileRange> readRange(const std::string& path, std::uint64_t offset,
                                                     std::size_t maxBytes) override;
    [[nodiscard]] bool writeFileAtomic(const std::string& path, const Bytes& data) override;
    // A read-only file stays, as the platform refuses to remove one.
    [[nodiscard]] bool deleteFile(const std::string& path) override;
    [[nodiscard]] std::string currentDirectory() override;
    [[nodiscard]] bool setCurrentDirectory(const std::string& path) override;

private:
    [[nodiscard]] bool isDirectory(const std::string& path) const;

    std::map<std::string, Bytes> files_;
    std::set<std::string> directories_;
    std::set<std::string> readOnly_;
    std::set<std::string> unreadable_;
    std::string currentDirectory_;
    int writesLeft_ = -1;
    int writeCount_ = 0;
    std::size_t bytesRead_ = 0;
};

class Cp1251Codec final : public TextCodec {
public:
    [[nodiscard]] std::string toAnsi(const std::string& utf8) override;
    [[nodiscard]] std::string fromAnsi(const std::string& ansi) override;
};

}  // namespace ui
