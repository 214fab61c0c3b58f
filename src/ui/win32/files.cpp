// Files on disk and the ANSI code page. A save follows ui/file_save.h: a temporary file beside
// the target (a link's target), flushed to the disk and moved over the target in one step, so
// the old file stays whole whatever happens before the move; a move refused while another
// program has the file open is tried again for about a second, and then the file is written
// in place. Reads share the file for reading, writing and deleting and close it at once, so
// they never stand in another save's way for longer than the read.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <memory>

#include "ui/file_save.h"
#include "ui/win32/system_ports.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr DWORD kInvalidAttributes = INVALID_FILE_ATTRIBUTES;

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

bool writeAll(HANDLE file, const Bytes& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, data.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A path from GetFinalPathNameByHandle without its "\\?\" prefix, as the other calls take it.
std::wstring withoutLongPrefix(std::wstring path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':') return path.substr(4);
    return path;
}

std::wstring fullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    buffer.resize(length);
    return buffer;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

class Win32SaveSteps final : public FileSaveSteps {
public:
    // The file the handle really is, which names a symbolic link's target (Wine shows a Unix
    // link as a plain file, so this is asked of every file, not only of reparse points).
    std::string finalPath(const std::string& path) override {
        const std::wstring name = wide(path);
        UniqueHandle file(
            CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!valid(file)) return path;
        std::wstring buffer(MAX_PATH, L'\0');
        DWORD length = GetFinalPathNameByHandleW(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                                 FILE_NAME_NORMALIZED);
        if (length >= buffer.size()) {
            buffer.assign(length + 1, L'\0');
            length = GetFinalPathNameByHandleW(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                               FILE_NAME_NORMALIZED);
        }
        if (length == 0 || length >= buffer.size()) return path;
        buffer.resize(length);
        const std::wstring target = withoutLongPrefix(buffer);
        return samePath(target, fullPath(name)) ? path : narrow(target);
    }

    bool mayWrite(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(wide(path).c_str());
        // The platform's own writer refuses these too; the move would not.
        return attributes == kInvalidAttributes ||
               (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    }

    std::optional<std::string> writeTemporary(const std::string& path, const Bytes& data) override {
        wchar_t temp[MAX_PATH + 1] = {};
        if (GetTempFileNameW(folderOf(wide(path)).c_str(), L"qim", 0, temp) == 0) return std::nullopt;
        bool ok = false;
        {
            UniqueHandle file(
                CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            ok = valid(file) && writeAll(file.get(), data) && FlushFileBuffers(file.get());
        }
        if (!ok) {
            DeleteFileW(temp);
            return std::nullopt;
        }
        return narrow(temp);
    }

    ReplaceResult replace(const std::string& temporary, const std::string& path) override {
        if (MoveFileExW(wide(temporary).c_str(), wide(path).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ReplaceResult::Replaced;
        // Windows refuses to replace a file that is open without delete sharing, Wine one
        // that is open at all; both say so with these.
        switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE: return ReplaceResult::Refused;
        default: return ReplaceResult::Failed;
        }
    }

    void removeTemporary(const std::string& temporary) override { DeleteFileW(wide(temporary).c_str()); }

    bool writeInPlace(const std::string& path, const Bytes& data) override {
        UniqueHandle file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
        return valid(file) && writeAll(file.get(), data) && SetEndOfFile(file.get()) && FlushFileBuffers(file.get());
    }

    void pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
};

// A named mutex per file, held while one edit re-reads and replaces it. The name comes from
// the file's full path (a link's target, in capitals), since a mutex name cannot hold the
// path's separators. A mutex its holder left by dying is taken over.
class Win32EditLock final : public FileSystem::EditLock {
public:
    explicit Win32EditLock(HANDLE mutex) : mutex_(mutex) {}
    ~Win32EditLock() override { ReleaseMutex(mutex_.get()); }

private:
    UniqueHandle mutex_;
};

constexpr DWORD kEditLockWaitMs = 5000;

std::wstring editLockName(const std::wstring& path) {
    std::wstring upper = fullPath(path);
    if (!upper.empty()) CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : upper) {
        hash ^= static_cast<std::uint64_t>(static_cast<std::uint16_t>(c));
        hash *= 1099511628211ull;
    }
    wchar_t name[64] = {};
    swprintf(name, 64, L"Local\\QimPanel.edit.%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace

std::unique_ptr<FileSystem::EditLock> Win32FileSystem::lockForEdit(const std::string& path) {
    Win32SaveSteps steps;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, editLockName(wide(steps.finalPath(path))).c_str());
    if (mutex == nullptr) return nullptr;
    const DWORD waited = WaitForSingleObject(mutex, kEditLockWaitMs);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);  // a holder that hangs must not stop this save: it goes on unlocked
        return nullptr;
    }
    return std::make_unique<Win32EditLock>(mutex);
}

bool Win32FileSystem::exists(const std::string& path) {
    return GetFileAttributesW(wide(path).c_str()) != kInvalidAttributes;
}

bool Win32FileSystem::isFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != kInvalidAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<bool> Win32FileSystem::existAll(const std::string& folder, const std::vector<std::string>& names) {
    // A name the listing cannot answer for (a path, a pattern) is looked up on its own.
    const auto plain = [](const std::string& name) {
        return !name.empty() && name.find_first_of("\\/:*?") == std::string::npos;
    };
    if (!std::all_of(names.begin(), names.end(), plain)) return FileSystem::existAll(folder, names);
    std::wstring pattern = wide(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    std::vector<std::wstring> wanted;
    wanted.reserve(names.size());
    for (const std::string& name : names) wanted.push_back(wide(name));
    // Only the entries that can match are listed: those that begin as all the names do (a
    // character split in two is left out of the pattern).
    std::wstring prefix = wanted.empty() ? std::wstring() : wanted.front();
    for (const std::wstring& name : wanted) {
        std::size_t same = 0;
        while (same < prefix.size() && same < name.size() && prefix[same] == name[same]) ++same;
        prefix.resize(same);
    }
    if (!prefix.empty() && prefix.back() >= 0xD800 && prefix.back() <= 0xDBFF) prefix.pop_back();
    pattern += prefix + L'*';
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty or missing folder holds none of them; a folder that cannot be listed may
        // still let each be looked up.
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) {
            return std::vector<bool>(names.size(), false);
        }
        return FileSystem::existAll(folder, names);
    }
    std::vector<bool> found(names.size(), false);
    do {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            // Names compare as the file system does: without regard to letter case.
            if (!found[i] && CompareStringOrdinal(entry.cFileName, -1, wanted[i].c_str(), -1, TRUE) == CSTR_EQUAL) {
                found[i] = true;
            }
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return found;
}

std::optional<Bytes> Win32FileSystem::readFile(const std::string& path) {
    return readPrefix(path, std::numeric_limits<std::size_t>::max());
}

std::optional<Bytes> Win32FileSystem::readPrefix(const std::string& path, std::size_t maxBytes) {
    UniqueHandle file(CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!valid(file)) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return std::nullopt;
    // Whole files are taken up to 2 GB; a prefix of any file.
    const auto fileSize = static_cast<std::uint64_t>(size.QuadPart);
    if (fileSize > maxBytes) {
        size.QuadPart = static_cast<LONGLONG>(maxBytes);
    } else if (fileSize > (1ULL << 31)) {
        return std::nullopt;
    }
    Bytes data(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < data.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
        if (!ReadFile(file.get(), data.data() + done, chunk, &read, nullptr)) return std::nullopt;
        if (read == 0) break;  // the file shrank while it was read
        done += read;
    }
    data.resize(done);
    return data;
}

std::optional<FileRange> Win32FileSystem::readRange(const std::string& path, std::uint64_t offset,
                                                    std::size_t maxBytes) {
    UniqueHandle file(CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!valid(file)) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return std::nullopt;
    FileRange range;
    range.fileSize = static_cast<std::uint64_t>(size.QuadPart);
    if (offset >= range.fileSize) return range;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN)) return std::nullopt;
    range.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, range.fileSize - offset)));
    std::size_t done = 0;
    while (done < range.bytes.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(range.bytes.size() - done, 1u << 20));
        if (!ReadFile(file.get(), range.bytes.data() + done, chunk, &read, nullptr)) return std::nullopt;
        if (read == 0) break;  // the file shrank while it was read
        done += read;
    }
    range.bytes.resize(done);
    return range;
}

bool Win32FileSystem::writeFileAtomic(const std::string& path, const Bytes& data) {
    Win32SaveSteps steps;
    return saveFile(steps, path, data);
}

bool Win32FileSystem::deleteFile(const std::string& path) { return DeleteFileW(wide(path).c_str()) != FALSE; }

std::string Win32FileSystem::currentDirectory() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, buffer.data());
    buffer.resize(length < needed ? length : 0);
    return narrow(buffer);
}

bool Win32FileSystem::setCurrentDirectory(const std::string& path) {
    return SetCurrentDirectoryW(wide(path).c_str()) != FALSE;
}

std::string Win32TextCodec::toAnsi(const std::string& utf8) {
    const std::wstring w = wide(utf8);
    if (w.empty()) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Win32TextCodec::fromAnsi(const std::string& ansi) {
    if (ansi.empty()) return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring w(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), w.data(), size);
    return narrow(w);
}

}  // namespace ui::win32
