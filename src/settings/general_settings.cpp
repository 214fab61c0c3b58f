// Reading and writing the general section as one value.
#include "settings/general_settings.h"

#include <cstdint>

#include "settings/settings_file.h"

namespace settings {

namespace {

// The handlers of the table's three kinds of key as one callable.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Lets `Overloaded{...}` below deduce its handler types from the lambdas, whose types have no name
// to spell out.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

int opacityAlpha(int opacity) {
    // The default 25 gives 75 * 255 / 100 = 191, and 100 gives 0. Multiplying before dividing
    // matters: 75 / 100 would already be 0 in integers.
    const std::int64_t alpha = (100 - std::int64_t{opacity}) * 255 / 100;
    return static_cast<int>(alpha);
}

GeneralSettings readGeneralSettings(const SettingsFile& file, SettingsReader reader) {
    GeneralSettings values;
    // The member pointer's type picks the handler, since flags and numbers share `IntegerKey`. A
    // table entry of another member type fails to compile until it has a handler here and in
    // `writeGeneralSettings`.
    forEachGeneralKey(Overloaded{
        [&](const IntegerKey& key, bool GeneralSettings::*flag) {
            values.*flag = file.readInteger(kGeneralSection, key.name, key.defaultFor(reader)) != 0;
        },
        [&](const IntegerKey& key, int GeneralSettings::*number) {
            values.*number = file.readInteger(kGeneralSection, key.name, key.defaultFor(reader));
        },
        [&](const TextKey& key, std::string GeneralSettings::*text) {
            values.*text = file.readString(kGeneralSection, key.name, key.defaultFor(reader));
        },
    });
    return values;
}

void writeGeneralSettings(SettingsEdit& edit, const GeneralSettings& values) {
    // Walks the same table as the reader, so a key added there is both read and saved. A flag
    // stored as 2 is read as true and goes back as 1.
    forEachGeneralKey(Overloaded{
        [&](const IntegerKey& key, bool GeneralSettings::*flag) {
            edit.writeInteger(kGeneralSection, key.name, values.*flag ? 1 : 0);
        },
        [&](const IntegerKey& key, int GeneralSettings::*number) {
            edit.writeInteger(kGeneralSection, key.name, values.*number);
        },
        [&](const TextKey& key, std::string GeneralSettings::*text) {
            edit.writeString(kGeneralSection, key.name, values.*text);
        },
    });
}

}  // namespace settings
