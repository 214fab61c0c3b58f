// The embedded bitmaps, looked up by upper-case name as resource names are.
#include "ui/headless/resources_headless.h"

#include <algorithm>

namespace ui::headless {

namespace {

// Copies two generated tables into maps when constructed and answers lookups from those copies.
// Each name passes through the upper-casing below on its way in and on every lookup, which is what
// makes the two sides meet. Replacing or removing an entry therefore changes one object only,
// never the tables or another instance.
[[nodiscard]] std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

}  // namespace

HeadlessResources::HeadlessResources() {
    for (const EmbeddedBitmap* entry = kEmbeddedBitmaps; entry->name != nullptr; ++entry) {
        // The two pointers bound a half-open range of `size` bytes. Names differing only in case
        // share one slot, and the later table entry wins.
        bitmaps_[upper(entry->name)] = Bytes(entry->data, entry->data + entry->size);
    }
    for (const EmbeddedBitmap* entry = kEmbeddedCursors; entry->name != nullptr; ++entry) {
        cursors_[upper(entry->name)] = Bytes(entry->data, entry->data + entry->size);
    }
}

bool HeadlessResources::hasCursor(const std::string& name) { return cursors_.contains(upper(name)); }

std::optional<Bytes> HeadlessResources::cursor(const std::string& name) const {
    const auto it = cursors_.find(upper(name));
    // An empty optional means the name is unknown; an entry of zero bytes still comes back as a
    // value.
    if (it == cursors_.end()) return std::nullopt;
    return it->second;
}

void HeadlessResources::removeCursor(const std::string& name) { cursors_.erase(upper(name)); }

std::optional<Bytes> HeadlessResources::bitmap(const std::string& name) {
    const auto it = bitmaps_.find(upper(name));
    if (it == bitmaps_.end()) return std::nullopt;
    return it->second;
}

void HeadlessResources::set(const std::string& name, Bytes data) { bitmaps_[upper(name)] = std::move(data); }

void HeadlessResources::remove(const std::string& name) { bitmaps_.erase(upper(name)); }

}  // namespace ui::headless
