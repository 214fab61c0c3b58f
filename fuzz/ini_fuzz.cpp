// Fuzzes the INI reader and writer and the settings accessor on arbitrary file bytes. Beyond
// "never crash": an unchanged document gives back every byte, and a value written under a
// plain name reads back as any reading of that value would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini.h"
#include "settings/settings_file.h"
#include "ui/headless/files_headless.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// A name the writer can put on a line of its own that reads back as that name.
bool plainName(const std::string& name, bool isKey) {
    if (name.find_first_of("\r\n") != std::string::npos) return false;
    if (isKey && (name.find('=') != std::string::npos || (!name.empty() && name[0] == '['))) return false;
    if (!isKey && name.find(']') != std::string::npos) return false;
    for (char c : {' ', '\t', '\v', '\f', '\x1a'})
        if (!name.empty() && (name.front() == c || name.back() == c)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    settings::IniDocument document = settings::IniDocument::parse(bytes);
    check(document.serialize() == bytes);

    // Names and a value taken from the input itself, so they often hit lines of the file.
    const std::size_t a = size > 0 ? data[0] % 24 : 0;
    const std::size_t b = size > 1 ? data[1] % 24 : 0;
    const std::string section = bytes.substr(std::min<std::size_t>(2, size), a);
    const std::string key = bytes.substr(std::min<std::size_t>(2 + a, size), b);
    const std::string value = bytes.substr(std::min<std::size_t>(2 + a + b, size), 40);
    (void)document.value(section, key);
    (void)settings::parseInteger(value);

    document.setValue(section, key, value);
    settings::IniDocument reread = settings::IniDocument::parse(document.serialize());
    if (plainName(section, false) && plainName(key, true) && value.find_first_of("\r\n") == std::string::npos) {
        check(reread.value(section, key) == settings::IniDocument::parse("[s]\r\nk=" + value).value("s", "k"));
    }

    // The accessor over the same bytes: reads, then a write through the codec.
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    files.setFile("C:\\QimPA.QiF", bytes);
    settings::SettingsFile file(files, codec, "C:\\QimPA.QiF");
    check(file.readString(section, key, "").size() <= 3 * settings::kMaxTextLength);
    (void)file.readInteger("Qim:PA", "opacity", 25);
    file.writeString(section, key, value);
    (void)file.readString(section, key, "");
    return 0;
}
