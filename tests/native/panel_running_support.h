// A running panel on the headless backend: a started panel whose start-up placement pass
// is over, the virtual clock, the pointer, and the visibility states the auto-hide machinery
// moves between, with a check of everything each state fixes (place, width, sensor, opacity,
// menu items, slide timers).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panel_test_support.h"
#include "settings/settings_file.h"

namespace qim_test {

inline constexpr int kScreenW = 1024;
inline constexpr int kScreenH = 768;
// The alpha of "transparent" = 1 with "opacity" = 25, which the running-panel tests configure so that
// the configured opacity can be told from a hidden panel's 4.
inline constexpr int kConfiguredAlpha = 191;
inline constexpr int kHiddenAlpha = 4;
inline const std::string kExePath = kProgramFolder + "qimpanel.exe";
// A screen point far from either edge.
inline constexpr ui::Point kAway{500, 400};

enum class Vis { Shown, Hiding, Hidden, Parked, Showing };

inline const char* visName(Vis v) {
    switch (v) {
    case Vis::Shown: return "Shown";
    case Vis::Hiding: return "Hiding";
    case Vis::Hidden: return "Hidden";
    case Vis::Parked: return "Parked";
    case Vis::Showing: return "Showing";
    }
    return "?";
}

class RunningPanelEnv : public PanelEnv {
public:
    // The general section's extra lines ("right=1\n"), then buttons' sections as given.
    explicit RunningPanelEnv(const std::string& general = "", const std::string& buttons = "") {
        settings("[Qim:PA]\ntransparent=1\nopacity=25\n" + general + buttons);
    }

    // Starts the panel with the pointer resting on it and lets the second placement pass
    // (100 ms after start) go by.
    panel::Tqimpa& begin(bool withDialog = false) {
        start(withDialog);
        p.screen.setCursor(overPanel());
        advance(100);
        return *qimpa;
    }

    [[nodiscard]] panel::Tqimpa& q() { return *qimpa; }
    void advance(std::int64_t ms) { p.backend.advance(ms); }
    [[nodiscard]] bool running(const ui::Timer& t) const { return p.backend.timerRunning(t); }

    // A screen point over the panel window as it stands now, in its last visible column.
    [[nodiscard]] ui::Point overPanel() {
        const bool right = qimpa->m_r.checked();
        const int x = right ? std::max(qimpa->left(), kScreenW - 2) : std::min(qimpa->left() + qimpa->width() - 1, 1);
        return {x, qimpa->top() + 100};
    }
    [[nodiscard]] int alpha() { return peer().alphaHistory().empty() ? -1 : peer().alphaHistory().back(); }
    [[nodiscard]] bool alphaEverWas(int a) {
        for (std::uint8_t v : peer().alphaHistory()) {
            if (v == a) return true;
        }
        return false;
    }
    [[nodiscard]] std::string settingsValue(const std::string& section, const std::string& key) {
        const settings::SettingsFile file(p.files, p.codec, kSettingsPath);
        return file.readString(section, key, "<none>");
    }

    // Each state reached the way a user gets there.
    void goTo(Vis state) {
        switch (state) {
        case Vis::Shown: return;
        case Vis::Hiding: qimpa->m_hide.click(); return;
        case Vis::Hidden:
            if (running(qimpa->t_checker)) {
                // Automatic hiding: the pointer leaves, the next watch arms the delay.
                p.screen.setCursor(kAway);
                advance(250 + 1000 + 220);
            } else {
                qimpa->m_hide.click();
                advance(250);
            }
            ASSERT_TRUE(qimpa->panelHidden);
            ASSERT_FALSE(running(qimpa->t_slide_out));
            return;
        case Vis::Parked:
            goTo(Vis::Hidden);
            qimpa->FormShow();  // what the dialog's OK, Apply and Cancel run
            return;
        case Vis::Showing:
            goTo(Vis::Hidden);
            qimpa->m_show.click();
            return;
        }
    }

    // Everything the state table fixes for a state on a side.
    // `sensor` overrides the sensor of the state: a slide-in that took over from a slide-out
    // runs without it.
    void expectState(Vis state, bool right, std::optional<bool> sensor = std::nullopt) {
        SCOPED_TRACE(std::string("state ") + visName(state) + (right ? " right" : " left"));
        panel::Tqimpa& q = *qimpa;
        const bool hidden = state == Vis::Hiding || state == Vis::Hidden || state == Vis::Parked;
        EXPECT_EQ(q.panelHidden, hidden);
        EXPECT_EQ(q.m_r.checked(), right);
        EXPECT_EQ(q.m_hide.visible(), !hidden);
        EXPECT_EQ(q.m_show.visible(), hidden);
        EXPECT_EQ(running(q.t_slide_out), state == Vis::Hiding);
        EXPECT_EQ(running(q.t_slide_in), state == Vis::Showing);
        EXPECT_EQ(q.s_feel.visible(),
                  sensor.value_or(state == Vis::Hidden || state == Vis::Parked || state == Vis::Showing));
        EXPECT_EQ(alpha(), state == Vis::Hidden ? kHiddenAlpha : kConfiguredAlpha);
        switch (state) {
        case Vis::Shown:
            EXPECT_EQ(q.left(), right ? kScreenW - 24 : 0);
            EXPECT_EQ(q.width(), 24);
            break;
        case Vis::Hidden:
            EXPECT_EQ(q.left(), right ? kScreenW - 2 : -22);
            EXPECT_EQ(q.width(), 24);
            break;
        case Vis::Parked:
            EXPECT_EQ(q.left(), right ? kScreenW - 1 : 0);
            EXPECT_EQ(q.width(), 1);
            break;
        case Vis::Hiding:
        case Vis::Showing: break;
        }
    }
};

}  // namespace qim_test
