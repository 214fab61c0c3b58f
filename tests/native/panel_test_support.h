// The panel on the headless backend, as the program makes it: a platform, the application,
// the panel form and, where a test needs it, the settings dialog. Settings and bitmaps are
// put into the in-memory program folder before the panel is made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog/settingz.h"
#include "gfx/bitmap.h"
#include "gfx/bmp.h"
#include "panel/mainframe.h"
#include "settings/keys.h"
#include "ui/application.h"
#include "ui/headless/platform_headless.h"

namespace qim_test {

inline const std::string kProgramFolder = "C:\\Program Files\\Qim Panel\\";
inline const std::string kSettingsPath = kProgramFolder + "QimPA.QiF";

class PanelEnv {
public:
    PanelEnv() : app(std::make_unique<ui::Application>(p.platform)) {}
    ~PanelEnv() {
        dialogLink.reset();
        dialog.reset();
        qimpa.reset();
        app.reset();
    }

    // The settings file, written as UTF-8 here and stored in Windows-1251.
    void settings(const std::string& utf8) { p.files.setFile(kSettingsPath, p.codec.toAnsi(utf8)); }
    [[nodiscard]] std::string settingsText() {
        const std::optional<std::string> text = p.files.fileText(kSettingsPath);
        return text ? p.codec.fromAnsi(*text) : std::string();
    }
    void arguments(std::vector<std::string> args) { p.process.setArguments(std::move(args)); }

    static void putBitmap(ui::headless::HeadlessPlatform& platform, const std::string& path,
                          const gfx::Bitmap& bitmap) {
        const gfx::BmpBytes bytes = gfx::writeBmp(bitmap, 24);
        ASSERT_TRUE(bytes.ok()) << bytes.error;
        platform.files.setFile(path, bytes.bytes);
    }
    void putBitmap(const std::string& path, const gfx::Bitmap& bitmap) { putBitmap(p, path, bitmap); }

    // Makes the panel (its creation handler runs) and, with `withDialog`, the dialog after it.
    panel::Tqimpa& create(bool withDialog = false) {
        qimpa = std::make_unique<panel::Tqimpa>(*app);
        app->setMainForm(qimpa.get());
        if (withDialog) {
            dialog = std::make_unique<dialog::Tsettings>(*app, *qimpa);
            link(*dialog);
        }
        return *qimpa;
    }
    // The panel's dialog link until `dialogLink` is reset (at the latest as the fixture goes).
    void link(dialog::DialogLink& link) { dialogLink.emplace(*qimpa, link); }
    // Made and shown as the program starts it: the show handler places and builds it.
    panel::Tqimpa& start(bool withDialog = false) {
        create(withDialog);
        qimpa->show();
        return *qimpa;
    }

    // The whole 24x355 client picture, whatever the window's width is now.
    [[nodiscard]] gfx::Bitmap render() const {
        gfx::Bitmap picture(panel::kPanelWidth, panel::kPanelHeight);
        qimpa->render(picture);
        return picture;
    }
    [[nodiscard]] ui::headless::HeadlessFormPeer& peer() { return p.peerOf(*qimpa); }

    // Centre of button N's background, and of its icon, in client coordinates.
    [[nodiscard]] static ui::Point buttonRim(int n) { return {1, buttonTop(n) + panel::kButtonHeight / 2}; }
    [[nodiscard]] static ui::Point iconCentre(int n) {
        return {panel::kPanelWidth / 2, buttonTop(n) + panel::kButtonHeight / 2};
    }
    // Button N's top row in client coordinates.
    [[nodiscard]] static int buttonTop(int n) { return panel::kButtonTop + panel::kButtonPitch * (n - 1); }

    ui::headless::HeadlessPlatform p;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<panel::Tqimpa> qimpa;
    std::unique_ptr<dialog::Tsettings> dialog;
    std::optional<panel::DialogLinkScope> dialogLink;
};

// The number the settings file stores for a macro or an action, as the panel's routines take
// it (they take any number, as a file may hold one that names nothing).
[[nodiscard]] constexpr int number(settings::PanelMacro macro) { return static_cast<int>(macro); }
[[nodiscard]] constexpr int number(settings::ButtonAction action) { return static_cast<int>(action); }

// A solid picture.
[[nodiscard]] inline gfx::Bitmap solid(int w, int h, gfx::Pixel colour) { return gfx::Bitmap(w, h, colour); }

// An external theme in the test's file system: the theme file and its bitmaps, each one solid
// in a colour of its own that tells which file was loaded.
inline const std::string kThemeDir = "D:\\Themes\\blue\\";
inline const std::string kThemePath = kThemeDir + "blue.qsf";
inline constexpr const char* kThemeBases[] = {"face", "btn_of", "btn_on", "btn_dn", "bhd_of", "bhd_on", "bhd_dn"};

[[nodiscard]] inline gfx::Pixel themeColour(const std::string& base, const std::string& ext) {
    int i = 0;
    for (; i < 7; ++i) {
        if (base == kThemeBases[i]) break;
    }
    return ext == "bxp" ? gfx::rgb(200, 10 + 20 * i, 99) : gfx::rgb(10 + 20 * i, 150, 33);
}
[[nodiscard]] inline gfx::Bitmap themeImage(const std::string& base, const std::string& ext) {
    const bool face = base == "face";
    const bool hide = base.rfind("bhd", 0) == 0;
    return solid(face ? 24 : hide ? 10 : 24, face ? 1 : hide ? 10 : 20, themeColour(base, ext));
}
// Writes the theme file (UTF-8 text stored as Windows-1251) and the seven bitmaps with `ext`
// into `dir`, leaving out the files named in `missing` ("btn_on.bmp").
inline void writeTheme(PanelEnv& env, const std::string& path, const std::string& dir, const std::string& text,
                       const std::string& ext = "bmp", const std::vector<std::string>& missing = {}) {
    env.p.files.setFile(path, env.p.codec.toAnsi(text));
    for (const char* base : kThemeBases) {
        const std::string file = std::string(base) + "." + ext;
        bool skip = false;
        for (const std::string& m : missing) skip = skip || m == file;
        if (!skip) env.putBitmap(dir + file, themeImage(base, ext));
    }
}

}  // namespace qim_test
