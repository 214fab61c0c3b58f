// How a file system port saves a whole file, written once for both backends: each backend
// gives the steps, this order and its retries are the same everywhere.
//
// 1. The file to change is the link's target when the path is a symbolic link, so a link
//    stays a link and its target gets the new bytes.
// 2. A read-only file or a folder is refused at once: nothing may write it.
// 3. The bytes go into a temporary file beside the target, flushed to the disk.
// 4. The temporary file replaces the target in one step. While another program has the
//    target open (a second panel reading it, an editor, a virus scanner), the system may
//    refuse the replace for a moment; it is tried again with growing pauses, about one
//    second in all, as git and SQLite do.
// 5. A replace still refused after that: the temporary file is removed and the target is
//    overwritten in place and flushed, when it can be opened for writing. That is not atomic,
//    but it is what the platform's own profile writer does, and the save is not lost.
// A save fails only when the file truly cannot be written.
#pragma once

#include <optional>
#include <string>

#include "ports/ports.h"

namespace ui {

enum class ReplaceResult {
    Replaced,
    Refused,  // the target is in use or locked for a moment: worth another try
    Failed,   // any other failure: no point in trying again
};

class FileSaveSteps {
public:
    virtual ~FileSaveSteps() = default;
    // The file a save of `path` changes: the final target of a symbolic link, else `path`.
    [[nodiscard]] virtual std::string finalPath(const std::string& path) = 0;
    // False for an existing read-only file or folder.
    [[nodiscard]] virtual bool mayWrite(const std::string& path) = 0;
    // A new temporary file in the folder of `path` with `data`, flushed; nothing on failure.
    [[nodiscard]] virtual std::optional<std::string> writeTemporary(const std::string& path, const Bytes& data) = 0;
    [[nodiscard]] virtual ReplaceResult replace(const std::string& temporary, const std::string& path) = 0;
    virtual void removeTemporary(const std::string& temporary) = 0;
    // Overwrites the existing file with `data` and flushes it; false when it cannot be opened
    // for writing or the write fails.
    [[nodiscard]] virtual bool writeInPlace(const std::string& path, const Bytes& data) = 0;
    virtual void pause(int milliseconds) = 0;
};

// The pauses between tries of a refused replace: the first, doubling up to the longest, until
// they add up to the total.
struct ReplaceRetries {
    int firstPauseMs = 1;
    int longestPauseMs = 250;
    int totalMs = 1000;
};

[[nodiscard]] bool saveFile(FileSaveSteps& steps, const std::string& path, const Bytes& data,
                            const ReplaceRetries& retries = {});

}  // namespace ui
