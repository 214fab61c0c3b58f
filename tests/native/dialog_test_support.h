// The world the settings dialog's tests run in: the headless platform, the dialog, and a
// panel recorder standing in for the panel form, so that each test sees exactly what the
// dialog asked of the panel and in which order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialog/settingz.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "ui/application.h"
#include "ui/headless/platform_headless.h"

namespace dialog_test {

inline constexpr const char* kFolder = "C:\\Program Files\\Qim Panel\\";
inline constexpr const char* kExe = "C:\\Program Files\\Qim Panel\\qimpanel.exe";
inline constexpr const char* kSettings = "C:\\Program Files\\Qim Panel\\QimPA.QiF";
inline constexpr unsigned kOkTopmost = ui::kMbOk | ui::kMbTopmost;

// Records the dialog's calls on the panel. Like the real panel, its FormShow takes side and
// offset from the settings file, so a test can see a preview undone by a re-read of the file.
class RecordingPanel final : public dialog::PanelLink {
public:
    explicit RecordingPanel(ui::headless::HeadlessPlatform& p) : p_(p) {}

    void FormShow() override {
        const settings::SettingsFile file(p_.files, p_.codec, kSettings);
        right = file.readInteger(settings::kGeneralSection, "right", 0) != 0;
        offset = file.readInteger(settings::kGeneralSection, "offset", 0);
        calls.push_back("FormShow");
    }
    void assemblePanel(dialog::PreviewPlacement mode, bool toRight, int toOffset) override {
        right = toRight;
        offset = toOffset;
        calls.push_back(std::string(mode == dialog::PreviewPlacement::Full ? "Full" : "VerticalOnly") + "(" +
                        (toRight ? "right" : "left") + "," + std::to_string(toOffset) + ")");
    }
    bool setPanelOpacity(bool enable, int alpha) override {
        opacityCalls.push_back({enable, alpha});
        return opacityWorks;
    }
    void stopAutoHide() override { calls.push_back("stopAutoHide"); }
    int panelHeight() override { return 355 * scale; }
    int panelScale() override { return scale; }
    void runButtonAction(int action, int macro, const std::string& hint, const std::string& workdir,
                         const std::string& shell) override {
        calls.push_back("runButtonAction(" + std::to_string(action) + "," + std::to_string(macro) + "," + hint + "," +
                        workdir + "," + shell + ")");
    }
    int heldHotKey() override { return heldKey; }
    void setHeldHotKey(int code) override { heldKey = code; }
    bool hotKeyAvailable(int code) override { return code != 0 && heldElsewhere.count(code) == 0; }
    void setHotKeysReleased(bool released) override { releases.push_back(released); }
    dialog::ButtonHotKeyReport buttonHotKey(int button) override {
        const auto it = registered.find(button);
        return it == registered.end() ? dialog::ButtonHotKeyReport{} : it->second;
    }
    const gfx::Bitmap& idleButtonPicture() override { return idleButton; }

    std::vector<std::string> calls;
    std::vector<std::pair<bool, int>> opacityCalls;
    bool opacityWorks = true;
    int scale = 1;                                         // the panel's pixel scale the dialog is told of
    int heldKey = 0;                                       // the panel's hot-key holder
    std::set<int> heldElsewhere;                           // combinations another program holds
    std::vector<bool> releases;                            // setHotKeysReleased, in order
    std::map<int, dialog::ButtonHotKeyReport> registered;  // the last registration, by button
    gfx::Bitmap idleButton;                                // the theme's idle button picture
    bool right = false;
    int offset = 0;

private:
    ui::headless::HeadlessPlatform& p_;
};

class DialogTest : public ::testing::Test {
protected:
    DialogTest() { p.process.setExePath(kExe); }

    // The dialog is made on first use, so a test can prepare the platform before.
    dialog::Tsettings& dlg() {
        if (!dialog_) dialog_.emplace(app, panel);
        return *dialog_;
    }
    // What the panel's "Настройки" does.
    void openDialog(int page = dialog::PageOptions) {
        dlg().showPage(page);
        dlg().show();
        dlg().bringToFront();
    }

    void putSettings(const std::string& utf8) { p.files.setFile(kSettings, p.codec.toAnsi(utf8)); }
    [[nodiscard]] std::string settingsText() const {
        auto bytes = p.files.fileText(kSettings);
        return bytes ? ui::Cp1251Codec().fromAnsi(*bytes) : std::string("<no file>");
    }
    [[nodiscard]] std::optional<std::string> key(const std::string& name) const {
        if (!p.files.fileText(kSettings)) return std::nullopt;
        auto& self = const_cast<DialogTest&>(*this);
        const settings::SettingsFile file(self.p.files, self.p.codec, kSettings);
        const std::string missing = "\x01missing";
        std::string value = file.readString(settings::kGeneralSection, name, missing);
        if (value == missing) return std::nullopt;
        return value;
    }
    // Copies a theme folder of tests/native/fixtures/themes into memory under `folder`.
    void putFixture(const std::string& name, const std::string& folder) {
        const std::filesystem::path dir = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/themes" / name;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            p.files.setFile(folder + entry.path().filename().string(),
                            ui::Bytes(std::istreambuf_iterator<char>(in), {}));
        }
    }
    [[nodiscard]] std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : p.messages.shown()) texts.push_back(box.text);
        return texts;
    }

    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    RecordingPanel panel{p};

private:
    std::optional<dialog::Tsettings> dialog_;
};

}  // namespace dialog_test
