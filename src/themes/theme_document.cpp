// Reading and writing a theme file's keys through the settings accessor, so that a theme file
// follows exactly the reading rules of the settings file (case-blind names, blanks dropped
// around values, the integer encoding).
#include "themes/theme_document.h"

#include <array>

#include "base/version.h"

namespace themes {

namespace {

// The [skin] key that asks for a group's right-edge variant.
const char* variantKey(SkinGroup group) {
    // There is no default label, so a compiler that checks enum switches can point out a group
    // added without its key.
    switch (group) {
    case SkinGroup::Face: return "face";
    case SkinGroup::Button: return "button";
    case SkinGroup::Hide: return "hide";
    }
    return "";
}

constexpr int kRightVariant = 2;

}  // namespace

ThemeDocument::ThemeDocument(ui::FileSystem& files, ui::TextCodec& codec, std::string path)
    : file_(files, codec, std::move(path)) {}

std::string ThemeDocument::info(const InfoKey& key) const {
    return file_.readString(kInfoSection, key.name, key.defaultValue);
}

std::string ThemeDocument::application() const { return info(InfoKeys::application); }

std::string ThemeDocument::type() const { return info(InfoKeys::type); }

// The fallback is the integer kSupportedLevel, not the text "30" in InfoKeys::support, so the two
// must change together. A file without the key gives 30, which readThemeFile accepts without
// asking.
int ThemeDocument::support() const { return file_.readInteger(kInfoSection, InfoKeys::support.name, kSupportedLevel); }

// The note stays empty here, so a caller must set it after assigning this result, as
// setIdentification does.
ThemeInfo ThemeDocument::identification() const {
    ThemeInfo result;
    result.name = info(InfoKeys::name);
    result.version = info(InfoKeys::version);
    result.author = info(InfoKeys::author);
    result.mail = info(InfoKeys::mail);
    result.web = info(InfoKeys::web);
    return result;
}

HideButtonGeometry ThemeDocument::hideGeometry() const {
    // A file without "y" gives 328 here, while hideTexts gives "16" for the same file.
    const auto number = [&](const HideKey& key) { return file_.readInteger(kHideSection, key.name, key.panelDefault); };
    HideButtonGeometry result;
    result.a = number(kHideKeys[0]);
    result.b = number(kHideKeys[1]);
    result.x = number(kHideKeys[2]);
    result.y = number(kHideKeys[3]);
    return result;
}

HideButtonTexts ThemeDocument::hideTexts() const {
    const auto text = [&](const HideKey& key) { return file_.readString(kHideSection, key.name, key.editorDefault); };
    HideButtonTexts result;
    result.a = text(kHideKeys[0]);
    result.b = text(kHideKeys[1]);
    result.x = text(kHideKeys[2]);
    result.y = text(kHideKeys[3]);
    return result;
}

int ThemeDocument::shape() const { return file_.readInteger(kSkinSection, "shape", 0); }

std::string ThemeDocument::extension(SkinGroup group, bool right) const {
    // The side is tested first, so the left side never looks at [skin]. On the right, "button" = 2
    // gives "bxp" for all three button bitmaps, while 3 or a missing key (read as 1) gives "bmp".
    if (right && file_.readInteger(kSkinSection, variantKey(group), 1) == kRightVariant) return "bxp";
    return "bmp";
}

void ThemeDocument::write(const ThemeInfo& info, const HideButtonTexts& hide) {
    // The edit only gathers the keys; the file is touched once, by the commit at the end.
    settings::SettingsEdit edit;
    const auto put = [&](const InfoKey& key, const std::string& value) {
        edit.writeString(kInfoSection, key.name, value);
    };
    put(InfoKeys::application, kApplicationMark);
    // The level is always written as 30, replacing a higher one the file may have held.
    put(InfoKeys::support, std::to_string(kSupportedLevel));
    put(InfoKeys::type, kThemeType);
    put(InfoKeys::name, info.name);
    put(InfoKeys::version, info.version);
    put(InfoKeys::author, info.author);
    put(InfoKeys::mail, info.mail);
    put(InfoKeys::web, info.web);
    put(InfoKeys::generator, std::string(base::GeneratorTag));
    // The order must match kHideKeys, since the loop pairs names and texts by index.
    const std::array<const std::string*, 4> texts = {&hide.a, &hide.b, &hide.x, &hide.y};
    for (std::size_t i = 0; i < kHideKeys.size(); ++i) edit.writeString(kHideSection, kHideKeys[i].name, *texts[i]);
    // A WriteError passes through to writeThemeFile, which catches it and rolls the save back.
    file_.commit(edit);
}

}  // namespace themes
