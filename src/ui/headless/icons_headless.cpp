// Headless icons: the portable readers over the headless files.
#include "ui/headless/icons_headless.h"

#include <algorithm>

#include "gfx/icon_read.h"

namespace ui::headless {

namespace {

// Answers icon requests from the sets registered for a path, or else through the FileIcons base.
// Paths are lower-cased both when stored and when looked up, for ASCII letters only.
[[nodiscard]] std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

void HeadlessIcons::setModuleIcons(const std::string& path, std::vector<Bytes> iconFiles) {
    modules_[lower(path)] = std::move(iconFiles);
}

const std::vector<Bytes>* HeadlessIcons::moduleIcons(const std::string& path) {
    const auto it = modules_.find(lower(path));
    // The existence check uses the path as given, so a file system that distinguishes case must
    // hold that exact spelling.
    if (it == modules_.end() || !files().exists(path)) return nullptr;
    return &it->second;
}

int HeadlessIcons::iconCount(const std::string& path) {
    if (const auto* icons = moduleIcons(path)) return static_cast<int>(icons->size());
    return FileIcons::iconCount(path);
}

std::optional<gfx::Bitmap> HeadlessIcons::smallIcon(const std::string& path, int index) {
    if (index < 0) return std::nullopt;
    if (const auto* icons = moduleIcons(path)) {
        // A registered set replaces the base reading entirely: an index past its end yields
        // nothing and does not fall through.
        if (static_cast<std::size_t>(index) >= icons->size()) return std::nullopt;
        return gfx::loadIconFile((*icons)[static_cast<std::size_t>(index)], kSmallIcon, kScreenBits);
    }
    return FileIcons::smallIcon(path, index);
}

}  // namespace ui::headless
