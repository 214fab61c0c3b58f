// The native file systems and the Windows-1251 codec of the headless backend.
#include "ui/headless/files_headless.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ui/cp1251.h"
#include "ui/file_save.h"

namespace ui {
namespace {

// Gives the toolkit file access in two forms: real POSIX files, and an in-memory map whose
// failures tests can set up. On disk, a save hands its steps to saveFile, which can write a
// temporary beside the target, rename it over the target, or overwrite in place. An edit lock is
// taken on the folder holding the final target, so it survives the file's replacement. Reads
// return nullopt on failure, which keeps an unreadable file distinct from an empty one. The codec
// at the end forwards to the shared Windows-1251 conversions.
bool writeAll(int fd, const Bytes& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may accept fewer bytes than asked, so each round continues from the count already
        // done.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A bare name gives "." and "/a" gives "/", so the result can always be opened as a folder; "/a/b"
// gives "/a".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Stops at a lone separator and at a drive root: "/" and "C:\" stay whole, while "C:\dir\" becomes
// "C:\dir". Folder names are stored and looked up in this form, so both spellings match.
std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\') && path[path.size() - 2] != ':')
        path.pop_back();
    return path;
}

}  // namespace

bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<Bytes> PosixFileSystem::readFile(const std::string& path) {
    return readPrefix(path, std::numeric_limits<std::size_t>::max());
}

// Reads until maxBytes, the end of the file or an error. An error discards what was already read,
// so a caller never takes a partial result for a complete prefix.
std::optional<Bytes> PosixFileSystem::readPrefix(const std::string& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor rather than the path, so the test applies to the very file
    // that is read. Folders and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes;
    std::uint8_t buffer[65536];
    while (bytes.size() < maxBytes) {
        // The last round asks only for the remainder: with maxBytes 100000, a full first read of
        // 65536 leaves 34464 to ask for.
        const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// An offset at or past the end is not a failure: the result has the file size and no bytes. For a
// 10-byte file, offset 8 and maxBytes 5 give the last 2 bytes.
std::optional<FileRange> PosixFileSystem::readRange(const std::string& path, std::uint64_t offset,
                                                    std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return std::nullopt;
    }
    FileRange range;
    range.fileSize = static_cast<std::uint64_t>(st.st_size);
    // The second test keeps the offset within off_t, to which it is cast for pread.
    if (offset < range.fileSize && offset <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        const std::uint64_t available = range.fileSize - offset;
        range.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, available)));
        std::size_t done = 0;
        while (done < range.bytes.size()) {
            const ssize_t n =
                ::pread(fd, range.bytes.data() + done, range.bytes.size() - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0) break;  // the file shrank while it was read
            done += static_cast<std::size_t>(n);
        }
        // Drops the zero-filled tail left when the file ended sooner than its reported size.
        range.bytes.resize(done);
    }
    ::close(fd);
    return range;
}

namespace {

// The steps of a save on real files (see ui/file_save.h).
class PosixSaveSteps final : public FileSaveSteps {
public:
    // Resolves a symbolic link so that a save replaces the file it points to and leaves the link
    // in place. Paths that are not links come back unchanged.
    std::string finalPath(const std::string& path) override {
        struct stat st {};
        // lstat looks at the link itself; stat would follow it and never report one.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // With a null buffer realpath allocates the result, which must be released with free.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) return path;  // a dangling link is replaced by the file
        std::string target(resolved);
        std::free(resolved);
        return target;
    }

    bool mayWrite(const std::string& path) override {
        struct stat st {};
        // A path that cannot be examined, such as a file not yet created, passes here; the write
        // itself then decides.
        if (::stat(path.c_str(), &st) != 0) return true;
        // Looks at the owner's write bit, so a file marked read-only is refused even where a
        // rename in its folder would succeed.
        return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0;
    }

    // Writes the full content to a new file next to the target and returns its name, or nullopt
    // with the temporary removed. Being in the same folder lets replace() use a rename, which does
    // not work across file systems.
    std::optional<std::string> writeTemporary(const std::string& path, const Bytes& data) override {
        mode_t mode = 0666;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            // An existing file's permission bits carry over to its replacement.
            mode = st.st_mode & 07777;
        } else {
            // The mask can only be read by setting it, so it is put back at once. A mask of 022
            // turns 0666 into 0644 for a new file.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        std::string temp = path + ".XXXXXX";
        // mkstemp fills in the X characters in temp itself, so temp holds the real name from here
        // on.
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) return std::nullopt;
        // mkstemp creates the file with owner-only access, hence the fchmod. The fsync puts the
        // data on disk before a rename can make it the target's content.
        bool ok = writeAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        // close comes first in the expression so the descriptor is released even after a failed
        // write, and its own error also fails the step.
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            ::unlink(temp.c_str());
            return std::nullopt;
        }
        return temp;
    }

    ReplaceResult replace(const std::string& temporary, const std::string& path) override {
        // A busy target is reported apart from other errors, so the caller can treat it
        // differently.
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            return (errno == EBUSY || errno == ETXTBSY) ? ReplaceResult::Refused : ReplaceResult::Failed;
        // The rename itself reaches the disk with the folder's entry.
        const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The rename has already taken effect, so failing to open or sync the folder does not
        // change the result.
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
        return ReplaceResult::Replaced;
    }

    void removeTemporary(const std::string& temporary) override { ::unlink(temporary.c_str()); }

    // Overwrites the existing file and never creates one, as there is no O_CREAT. The old content
    // is lost as writing proceeds, so a failure midway can leave a mix of old and new.
    bool writeInPlace(const std::string& path, const Bytes& data) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        // Truncating after the write removes the tail of a longer old file: 60 new bytes over 100
        // old ones leave 60.
        bool ok = writeAll(fd, data) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
        return ok;
    }

    void pause(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

// An advisory lock on the file's folder (a link's target's folder), held while one edit
// re-reads and replaces the file; the folder, because the file itself is replaced.
class PosixEditLock final : public FileSystem::EditLock {
public:
    // Takes over a descriptor that is already locked; the destructor unlocks and closes it.
    // Copying is disabled so that this happens once.
    explicit PosixEditLock(int fd) : fd_(fd) {}
    PosixEditLock(const PosixEditLock&) = delete;
    PosixEditLock& operator=(const PosixEditLock&) = delete;
    ~PosixEditLock() override {
        (void)::flock(fd_, LOCK_UN);
        ::close(fd_);
    }

private:
    int fd_;
};

}  // namespace

// Returns the held lock, or null if the folder cannot be opened or locked in time. Links are
// resolved first, so edits through a link and through the real path contend for the same lock; so
// do edits of different files in one folder.
std::unique_ptr<FileSystem::EditLock> PosixFileSystem::lockForEdit(const std::string& path) {
    PosixSaveSteps steps;
    const int fd = ::open(folderOf(steps.finalPath(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // A holder that hangs must not stop this save: past the wait it goes on without the lock.
    const auto deadline = std::chrono::steady_clock::now() + editLockWait_;
    // The non-blocking request is polled, since a blocking flock has no time limit of its own.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::make_unique<PosixEditLock>(fd);
}

bool PosixFileSystem::writeFileAtomic(const std::string& path, const Bytes& data) {
    PosixSaveSteps steps;
    return saveFile(steps, path, data);
}

bool PosixFileSystem::deleteFile(const std::string& path) {
    struct stat info {};
    // Only regular files are deleted; a folder or a missing path gives false.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

std::string PosixFileSystem::currentDirectory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
    return buffer;
}

bool PosixFileSystem::setCurrentDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

MemoryFileSystem::MemoryFileSystem(std::string currentDirectory) : currentDirectory_(std::move(currentDirectory)) {
    // The starting folder is registered so that it exists even while it holds no files.
    directories_.insert(withoutTrailingSeparator(currentDirectory_));
}

// Test setup: bypasses the read-only and write-limit checks and is not counted as a write.
void MemoryFileSystem::setFile(const std::string& path, const std::string& bytes) {
    files_[path] = Bytes(bytes.begin(), bytes.end());
}

void MemoryFileSystem::setFile(const std::string& path, const Bytes& bytes) { files_[path] = bytes; }

void MemoryFileSystem::removeFile(const std::string& path) { files_.erase(path); }

std::optional<std::string> MemoryFileSystem::fileText(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return std::string(it->second.begin(), it->second.end());
}

void MemoryFileSystem::addDirectory(const std::string& path) { directories_.insert(withoutTrailingSeparator(path)); }

void MemoryFileSystem::setReadOnly(const std::string& path, bool readOnly) {
    if (readOnly) readOnly_.insert(path);
    else readOnly_.erase(path);
}

// After failWritesAfter(2), two writes succeed and later ones fail until the count is set again. A
// negative count sets no limit.
void MemoryFileSystem::failWritesAfter(int count) { writesLeft_ = count; }

void MemoryFileSystem::setUnreadable(const std::string& path, bool unreadable) {
    if (unreadable) unreadable_.insert(path);
    else unreadable_.erase(path);
}

// A folder exists if it was added or if a stored file lies below it, so setFile needs no folder
// set up first.
bool MemoryFileSystem::isDirectory(const std::string& path) const {
    const std::string folder = withoutTrailingSeparator(path);
    if (directories_.count(folder)) return true;
    for (const auto& [file, bytes] : files_) {
        // The character after the prefix must be a separator: "/a/b" is a folder for "/a/b/c.txt"
        // but not for "/a/bc.txt".
        if (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
            (file[folder.size()] == '\\' || file[folder.size()] == '/'))
            return true;
    }
    return false;
}

bool MemoryFileSystem::exists(const std::string& path) { return files_.count(path) > 0 || isDirectory(path); }

bool MemoryFileSystem::isFile(const std::string& path) { return files_.count(path) > 0; }

std::optional<Bytes> MemoryFileSystem::readFile(const std::string& path) {
    return readPrefix(path, std::numeric_limits<std::size_t>::max());
}

std::optional<Bytes> MemoryFileSystem::readPrefix(const std::string& path, std::size_t maxBytes) {
    auto it = files_.find(path);
    // An unreadable file still exists for exists() and isFile(); only reading it fails.
    if (it == files_.end() || unreadable_.count(path)) return std::nullopt;
    const std::size_t count = std::min(maxBytes, it->second.size());
    // Counts the bytes actually handed out, not those requested, across both kinds of read.
    bytesRead_ += count;
    return Bytes(it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<FileRange> MemoryFileSystem::readRange(const std::string& path, std::uint64_t offset,
                                                     std::size_t maxBytes) {
    auto it = files_.find(path);
    if (it == files_.end() || unreadable_.count(path)) return std::nullopt;
    const Bytes& file = it->second;
    FileRange range;
    range.fileSize = file.size();
    if (offset < file.size()) {
        const auto from = static_cast<std::size_t>(offset);
        // Subtracting is safe from wrapping because the offset is already known to be below the
        // size.
        const std::size_t count = std::min(maxBytes, file.size() - from);
        bytesRead_ += count;
        range.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(from),
                           file.begin() + static_cast<std::ptrdiff_t>(from + count));
    }
    return range;
}

bool MemoryFileSystem::writeFileAtomic(const std::string& path, const Bytes& data) {
    // Refusals here come before the write limit, so they use up none of the allowed writes.
    if (readOnly_.count(path) || isDirectory(path)) return false;
    if (writesLeft_ == 0) return false;
    if (writesLeft_ > 0) --writesLeft_;
    files_[path] = data;
    ++writeCount_;
    return true;
}

// False for a read-only path and also when there was nothing to delete.
bool MemoryFileSystem::deleteFile(const std::string& path) {
    if (readOnly_.count(path) != 0) return false;
    return files_.erase(path) != 0;
}

std::string MemoryFileSystem::currentDirectory() { return currentDirectory_; }

bool MemoryFileSystem::setCurrentDirectory(const std::string& path) {
    if (!isDirectory(path)) return false;
    // The path is kept as given, trailing separator included; only the folder lookup normalises
    // it.
    currentDirectory_ = path;
    return true;
}

std::string Cp1251Codec::toAnsi(const std::string& utf8) { return ui::utf8ToCp1251(utf8); }

std::string Cp1251Codec::fromAnsi(const std::string& ansi) { return ui::cp1251ToUtf8(ansi); }

}  // namespace ui
