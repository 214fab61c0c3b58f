// Reading and writing one button's section as one value.
#include "settings/button_settings.h"

#include "settings/settings_file.h"

namespace settings {

namespace K = ButtonKeys;

ButtonSettings readButtonSettings(const SettingsFile& file, int button, SettingsReader reader) {
    const std::string section = buttonSection(button);
    // Binds the section and reader once, so the four text keys below differ only in their key.
    const auto text = [&](const TextKey& key) { return file.readString(section, key.name, key.defaultFor(reader)); };
    ButtonSettings values;
    values.action = file.readInteger(section, K::action.name, K::action.defaultFor(reader));
    values.macro = file.readInteger(section, K::macros.name, K::macros.defaultFor(reader));
    values.shell = text(K::shell);
    values.workdir = text(K::workdir);
    values.hint = text(K::hint);
    values.hk = text(K::hk);
    return values;
}

void writeButtonSettings(SettingsEdit& edit, int button, const ButtonSettings& values) {
    const std::string section = buttonSection(button);
    // The range test relies on the three actions having consecutive values, 0 to 2: 2 is written,
    // while -1 or 3 adds nothing to the edit. An action added after `RunMacro` needs a new upper
    // bound here, or its value is dropped without notice.
    if (values.action >= static_cast<int>(ButtonAction::RunFile) &&
        values.action <= static_cast<int>(ButtonAction::RunMacro)) {
        edit.writeInteger(section, K::action.name, values.action);
    }
    // Unlike the action, the macro is not range-checked, so the page's -1 is stored too.
    edit.writeInteger(section, K::macros.name, values.macro);
    edit.writeString(section, K::shell.name, values.shell);
    edit.writeString(section, K::workdir.name, values.workdir);
    edit.writeString(section, K::hint.name, values.hint);
    edit.writeString(section, K::hk.name, values.hk);
}

}  // namespace settings
