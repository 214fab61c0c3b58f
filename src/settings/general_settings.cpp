// Reading and writing the general section as one value.
#include "settings/general_settings.h"

#include <cstdint>

#include "settings/settings_file.h"

namespace settings {

namespace K = GeneralKeys;

int opacityAlpha(int opacity) {
    const std::int64_t alpha = (100 - std::int64_t{opacity}) * 255 / 100;
    return static_cast<int>(alpha);
}

GeneralSettings readGeneralSettings(const SettingsFile& file, SettingsReader reader) {
    const auto number = [&](const IntegerKey& key) {
        return file.readInteger(kGeneralSection, key.name, key.defaultFor(reader));
    };
    const auto flag = [&](const IntegerKey& key) { return number(key) != 0; };
    GeneralSettings values;
    values.reinit = flag(K::reinit);
    values.pause = number(K::pause);
    values.reactShow = number(K::reactShow);
    values.reactHide = number(K::reactHide);
    values.show = flag(K::show);
    values.hide = flag(K::hide);
    values.transparent = flag(K::transparent);
    values.opacity = number(K::opacity);
    values.right = flag(K::right);
    values.offset = number(K::offset);
    values.wait = number(K::wait);
    values.hint = number(K::hint);
    values.color = number(K::color);
    values.system = flag(K::system);
    values.skinExt = flag(K::skinExt);
    values.skinQif = file.readString(kGeneralSection, K::skinQif.name, K::skinQif.defaultFor(reader));
    return values;
}

void writeGeneralSettings(SettingsEdit& edit, const GeneralSettings& values) {
    const auto number = [&](const IntegerKey& key, int value) { edit.writeInteger(kGeneralSection, key.name, value); };
    const auto flag = [&](const IntegerKey& key, bool value) { number(key, value ? 1 : 0); };
    flag(K::reinit, values.reinit);
    number(K::pause, values.pause);
    number(K::reactShow, values.reactShow);
    number(K::reactHide, values.reactHide);
    flag(K::show, values.show);
    flag(K::hide, values.hide);
    flag(K::transparent, values.transparent);
    number(K::opacity, values.opacity);
    flag(K::right, values.right);
    number(K::offset, values.offset);
    number(K::wait, values.wait);
    number(K::hint, values.hint);
    number(K::color, values.color);
    flag(K::system, values.system);
    edit.writeString(kGeneralSection, K::skinQif.name, values.skinQif);
    flag(K::skinExt, values.skinExt);
}

}  // namespace settings
