// Putting back the files of a failed save (see file_rollback.h).
#include "ports/file_rollback.h"

#include <utility>

namespace ui {

bool FileRollback::replace(const std::string& path, const std::function<bool()>& write) {
    std::optional<Bytes> bytes = files_.readFile(path);
    if (!bytes && files_.exists(path)) return false;
    if (!write()) return false;
    // A file written twice is put back as it was before the first time.
    for (const Saved& s : written_) {
        if (s.path == path) return true;
    }
    written_.push_back({path, std::move(bytes)});
    return true;
}

bool FileRollback::write(const std::string& path, const Bytes& data) {
    return replace(path, [&] { return files_.writeFileAtomic(path, data); });
}

bool FileRollback::restore() {
    bool all = true;
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
        if (it->bytes) {
            all = files_.writeFileAtomic(it->path, *it->bytes) && all;
        } else {
            all = files_.deleteFile(it->path) && all;
        }
    }
    written_.clear();
    return all;
}

}  // namespace ui
