// Headless icons: the portable readers over the headless files.
#include "ui/headless/icons_headless.h"

#include <algorithm>

#include "gfx/icon_read.h"

namespace ui::headless {

namespace {

// The screen's depth, and the small icon's size, as the platform gives them here.
constexpr int kScreenBits = 32;
constexpr int kSmallIcon = 16;

[[nodiscard]] std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// Icon and cursor files hold one icon for ExtractIconEx, animated cursors none.
[[nodiscard]] bool isIconFile(const Bytes& data) { return gfx::readIconDirectory(data).has_value(); }

}  // namespace

void HeadlessIcons::setModuleIcons(const std::string& path, std::vector<Bytes> iconFiles) {
    modules_[lower(path)] = std::move(iconFiles);
}

const std::vector<Bytes>* HeadlessIcons::moduleIcons(const std::string& path) {
    const auto it = modules_.find(lower(path));
    if (it == modules_.end() || !files_.exists(path)) return nullptr;
    return &it->second;
}

int HeadlessIcons::iconCount(const std::string& path) {
    if (const auto* icons = moduleIcons(path)) return static_cast<int>(icons->size());
    const auto data = files_.readFile(path);
    return data && isIconFile(*data) ? 1 : 0;
}

std::optional<gfx::Bitmap> HeadlessIcons::smallIcon(const std::string& path, int index) {
    if (index < 0) return std::nullopt;
    if (const auto* icons = moduleIcons(path)) {
        if (static_cast<std::size_t>(index) >= icons->size()) return std::nullopt;
        return gfx::loadIconFile((*icons)[static_cast<std::size_t>(index)], kSmallIcon, kScreenBits);
    }
    const auto data = files_.readFile(path);
    if (!data || index != 0 || !isIconFile(*data)) return std::nullopt;
    return gfx::loadIconFile(*data, kSmallIcon, kScreenBits);
}

std::optional<gfx::Bitmap> HeadlessIcons::loadIcon(const std::string& path, IconColors colors) {
    const auto data = files_.readFile(path);
    if (!data) return std::nullopt;
    return gfx::loadIconFile(*data, kSmallIcon, colors == IconColors::Sixteen ? 4 : kScreenBits);
}

}  // namespace ui::headless
