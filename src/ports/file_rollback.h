// A save of several files that lands whole or not at all. Each file the save writes is read
// first: its bytes, or that it was not there. Should a later step fail, `restore` puts every
// file the save wrote back, the last written first: old bytes written again, a file the save
// created removed. A file that exists but cannot be read could not be put back, so the save
// refuses to write it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/ports.h"

namespace ui {

class FileRollback {
public:
    explicit FileRollback(FileSystem& files) : files_(files) {}

    // Notes `path` as it is now and runs `write`, which replaces it; true when it did. False,
    // without writing, when the file is there but cannot be read.
    [[nodiscard]] bool replace(const std::string& path, const std::function<bool()>& write);
    // The whole file in one step, as FileSystem::writeFileAtomic.
    [[nodiscard]] bool write(const std::string& path, const Bytes& data);
    // Every file written so far as it was before; false when one could not be put back.
    bool restore();

private:
    struct Saved {
        std::string path;
        std::optional<Bytes> bytes;  // nothing: the file was not there
    };
    FileSystem& files_;
    std::vector<Saved> written_;
};

}  // namespace ui
