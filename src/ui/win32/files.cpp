// Files on disk and the ANSI code page. A save writes a temporary file beside the target,
// flushes it to the disk and renames it over the target in one step, so the old file stays
// whole whatever happens before the rename.
#include <windows.h>

#include <algorithm>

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

}  // namespace

bool Win32FileSystem::exists(const std::string& path) {
    return GetFileAttributesW(wide(path).c_str()) != kInvalidAttributes;
}

std::optional<Bytes> Win32FileSystem::readFile(const std::string& path) {
    UniqueHandle file(CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!valid(file)) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || size.QuadPart > (1LL << 31)) return std::nullopt;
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

bool Win32FileSystem::writeFileAtomic(const std::string& path, const Bytes& data) {
    const std::wstring target = wide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != kInvalidAttributes &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;  // the platform's own writer refuses these too; the rename would not
    }
    wchar_t temp[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folderOf(target).c_str(), L"qim", 0, temp) == 0) return false;
    bool ok = false;
    {
        UniqueHandle file(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ok = valid(file) && writeAll(file.get(), data) && FlushFileBuffers(file.get());
    }
    ok = ok && MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp);
    return ok;
}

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
