// Fuzzes the INI reader and writer and the settings accessor on arbitrary file bytes. Beyond
// "never crash": an unchanged document gives back every byte, a value written under a plain
// name reads back as it was given (its line breaks as blanks) and makes no line of its own,
// and a whole general save committed onto any file reads back as saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/general_settings.h"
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

std::string lineBreaksAsBlanks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return out;
}

std::size_t lineEnds(const std::string& text) {
    std::size_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') ++ends;
    }
    return ends;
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
    const std::string written = document.serialize();
    // A new section's header and key, and an end for an unended last line, at most.
    check(lineEnds(written) <= lineEnds(bytes) + 3);
    settings::IniDocument reread = settings::IniDocument::parse(written);
    if (plainName(section, false) && plainName(key, true))
        check(reread.value(section, key) == lineBreaksAsBlanks(value));

    // The accessor over the same bytes: reads, then a write through the codec.
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    files.setFile("C:\\QimPA.QiF", bytes);
    settings::SettingsFile file(files, codec, "C:\\QimPA.QiF");
    check(file.readString(section, key, "").size() <= 3 * size);
    (void)file.readInteger("Qim:PA", "opacity", 25);
    file.writeString(section, key, value);
    (void)file.readString(section, key, "");

    // The options page's save as one batch onto the same bytes.
    files.setFile("C:\\QimPA.QiF", bytes);
    settings::SettingsFile saved(files, codec, "C:\\QimPA.QiF");
    settings::GeneralSettings values;
    const auto number = [&](std::size_t at) { return at < size ? static_cast<int>(data[at]) * 37 - 4000 : -7; };
    values.reinit = number(3) % 2 == 0;
    values.pause = number(4);
    values.offset = number(5);
    values.color = number(6);
    values.transparent = number(7) % 3 == 0;
    values.skinQif = "D:\\themes\\x.qsf";
    settings::SettingsEdit edit;
    settings::writeGeneralSettings(edit, values);
    saved.commit(edit);
    // What the accessor holds after the commit, and what the file holds.
    const auto readsAsSaved = [&](const settings::SettingsFile& reader) {
        const settings::GeneralSettings back = settings::readGeneralSettings(reader, settings::SettingsReader::Panel);
        return back.reinit == values.reinit && back.pause == values.pause && back.offset == values.offset &&
               back.color == values.color && back.transparent == values.transparent && back.skinQif == values.skinQif &&
               back.opacity == values.opacity && back.skinExt == values.skinExt;
    };
    check(readsAsSaved(saved));
    check(readsAsSaved(settings::SettingsFile(files, codec, "C:\\QimPA.QiF")));
    return 0;
}
