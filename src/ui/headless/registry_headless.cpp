// The in-memory registry.
#include "ui/headless/registry_headless.h"

#include <algorithm>

namespace ui::headless {

namespace {

// ASCII folding is enough for the program's keys and value names.
[[nodiscard]] std::string folded(std::string text) {
    // Taking each byte as unsigned char keeps values above 127 from turning negative, and they
    // pass through unchanged. Only A to Z fold, so accented letters differing in case stay
    // different names.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

// Reads, writes and deletes all build their map key here, so "Software\Foo" and "SOFTWARE\foo"
// reach the same entry. Nothing else is normalised: a trailing backslash makes another key.
HeadlessRegistry::Id HeadlessRegistry::id(RegistryHive hive, const std::string& key, const std::string& name) {
    return {hive, folded(key), folded(name)};
}

std::optional<std::string> HeadlessRegistry::readString(RegistryHive hive, const std::string& key,
                                                        const std::string& name) {
    const auto it = values_.find(id(hive, key, name));
    // A value of another type reads as absent here, although valueExists answers true for it.
    if (it == values_.end() || !it->second.isString) return std::nullopt;
    return it->second.text;
}

bool HeadlessRegistry::valueExists(RegistryHive hive, const std::string& key, const std::string& name) {
    return values_.count(id(hive, key, name)) > 0;
}

void HeadlessRegistry::writeOtherType(RegistryHive hive, const std::string& key, const std::string& name) {
    // Replaces a string already stored there, and works even while the hive refuses writes,
    // because refused() is not asked.
    values_[id(hive, key, name)] = Stored{"", false};
}

bool HeadlessRegistry::openFullAccess(RegistryHive hive, const std::string& key) {
    (void)key;
    // The key need not hold values; the hive alone decides.
    return !refused(hive);
}

bool HeadlessRegistry::writeString(RegistryHive hive, const std::string& key, const std::string& name,
                                   const std::string& value) {
    if (refused(hive)) return false;
    values_[id(hive, key, name)] = Stored{value, true};
    return true;
}

bool HeadlessRegistry::deleteValue(RegistryHive hive, const std::string& key, const std::string& name) {
    if (refused(hive)) return false;
    // False means either a refusal or that there was nothing to erase.
    return values_.erase(id(hive, key, name)) > 0;
}

}  // namespace ui::headless
