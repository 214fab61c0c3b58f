// The panel assembles itself at every show, every side switch and every preview of the
// settings dialog, so over a long session it runs thousands of times. Each run must give back
// everything the one before it took: the windows, the hot-key registrations, the timers, the
// pictures it composed and the heap. This builds the panel and its dialog as the program does,
// from a full program folder (fifteen icons, fifteen hot keys, hints, an external theme with
// its right-edge variants, transparency, the help file), assembles it a thousand times, and
// compares what the headless system holds after the first run with what it holds after the
// last. The recorders of the headless backend are emptied after every run, so that only what
// the program itself keeps is measured.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <malloc.h>

#include "panel_test_support.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QIM_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QIM_SOAK_ASAN 1
#endif
#ifdef QIM_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

using panel::AssemblyMode;
using qim_test::kProgramFolder;
using qim_test::kSettingsPath;
using qim_test::kThemeDir;
using qim_test::kThemePath;
using qim_test::PanelEnv;

constexpr int kAssemblies = 1000;
constexpr int kWarmUp = 10;  // containers reach their working capacity in the first runs
// Heap bytes the last 990 runs may add: well under one byte per run, so any object a run
// forgets to free (the smallest heap block is 16 bytes) shows.
constexpr std::size_t kHeapSlack = 512;

// Bytes the program holds on the heap now.
std::size_t heapInUse() {
#ifdef QIM_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What the system holds for the program, as far as the headless backend can see it.
struct Held {
    std::size_t windows = 0;        // form peers alive
    std::size_t hotKeys = 0;        // registrations in force
    std::size_t timers = 0;         // window timers running, of both forms
    std::size_t panelControls = 0;  // controls owned by the panel form
    std::size_t dialogControls = 0;
    std::size_t picturePixels = 0;  // pixels held by the panel's images (theme, icons, i_buf)
    std::size_t regionPoints = 0;   // the window region's polygon
    friend bool operator==(const Held&, const Held&) = default;
};

std::ostream& operator<<(std::ostream& os, const Held& h) {
    return os << "{windows " << h.windows << ", hot keys " << h.hotKeys << ", timers " << h.timers
              << ", panel controls " << h.panelControls << ", dialog controls " << h.dialogControls
              << ", picture pixels " << h.picturePixels << ", region points " << h.regionPoints << "}";
}

struct SoakCase {
    const char* name;
    bool right;
    bool brokenTheme;       // a theme bitmap is missing: every run falls back to the built-in theme
    bool readOnlySettings;  // so the fall-back's write of "skin_ext" fails every time
};

class SoakAssemblyTest : public testing::TestWithParam<SoakCase> {
protected:
    void SetUp() override {
        const SoakCase& c = GetParam();
        std::string text = "[Qim:PA]\nright=" + std::string(c.right ? "1" : "0") +
                           "\noffset=-40\nshow=1\nhide=1\ntransparent=1\nopacity=30\nreact_show=300\n"
                           "react_hide=700\nwait=400\nhint=3000\nsystem=0\ncolor=12345\nskin_ext=1\nskin_qif=" +
                           kThemePath + "\n";
        for (int n = 1; n <= 15; ++n) {
            text += "[Qim:PA:" + std::to_string(n) + "]\naction=1\nshell=prog" + std::to_string(n) +
                    ".exe\nhint=Кнопка " + std::to_string(n) + "\nhk=Ctrl+Alt+" +
                    std::string(1, static_cast<char>('A' + n - 1)) + "\n";
        }
        env.settings(text);
        if (c.readOnlySettings) env.p.files.setReadOnly(kSettingsPath, true);
        // The theme failure is told once in the run; the user answers that one box.
        if (c.brokenTheme) env.p.messages.script(ui::MessageResult::Ok);

        const std::string theme =
            "[skin]\nshape=2\nface=2\nbutton=2\nhide=2\n[info]\nname=Синяя\nversion=2.5\n"
            "author=Тест\n[hide]\na=12\nb=8\nx=6\ny=330\n";
        const std::vector<std::string> missing =
            c.brokenTheme ? std::vector<std::string>{"btn_dn.bmp", "btn_dn.bxp"} : std::vector<std::string>{};
        qim_test::writeTheme(env, kThemePath, kThemeDir, theme, "bmp", missing);
        qim_test::writeTheme(env, kThemePath, kThemeDir, theme, "bxp", missing);

        // Fifteen icons, each with its own mask colour in pixel (0, 0) and its own mark.
        for (int n = 1; n <= 15; ++n) {
            gfx::Bitmap icon(16, 16, gfx::rgb(255, n, 0));
            for (int i = 0; i < 16; ++i) icon.setPixel(i, (i + n) % 16, gfx::rgb(0, 0, 10 * n));
            env.putBitmap(kProgramFolder + "ico" + std::to_string(n) + ".bmp", icon);
        }
        env.p.files.setFile(kProgramFolder + "qimphelp.hlp", std::string("help"));
    }

    [[nodiscard]] Held held() {
        Held h;
        h.windows = env.p.backend.zOrder().size();
        h.hotKeys = env.p.hotKeys.active().size();
        h.timers = env.p.backend.clock().runningCount();
        h.panelControls = env.qimpa->controls().size();
        h.dialogControls = env.dialog->controls().size();
        for (const auto& control : env.qimpa->controls()) {
            if (const auto* image = dynamic_cast<const ui::Image*>(control.get())) {
                h.picturePixels += static_cast<std::size_t>(image->picture().width()) *
                                   static_cast<std::size_t>(image->picture().height());
            }
        }
        h.regionPoints = env.peer().region().size();
        return h;
    }

    // Empties what the headless backend records of each call, which the program never holds.
    void forgetRecords() {
        env.peer().clearHistory();
        env.p.peerOf(*env.dialog).clearHistory();
        env.p.hotKeys.clearAttempts();
    }

    PanelEnv env;
};

TEST_P(SoakAssemblyTest, AThousandFullAssembliesHoldNoMoreThanTheFirst) {
    const SoakCase& c = GetParam();
    panel::Tqimpa& qimpa = env.start(/*withDialog=*/true);
    // The start's own assemblies (the show handler, then t_offset's repeat) are behind us.
    env.p.backend.advance(200);
    forgetRecords();
    const int regionChangesBefore = env.peer().regionChanges();

    Held first;
    std::size_t heapAfterWarmUp = 0;
    for (int i = 1; i <= kAssemblies; ++i) {
        qimpa.assemblePanel(AssemblyMode::Full, c.right ? 1 : 0, -40);
        // Every run really registered the fifteen hot keys anew.
        ASSERT_EQ(env.p.hotKeys.attempts().size(), 15u) << "assembly " << i;
        forgetRecords();
        if (i == 1) first = held();
        if (i == kWarmUp) heapAfterWarmUp = heapInUse();
    }
    const Held last = held();
    const std::size_t heapAtEnd = heapInUse();

    EXPECT_EQ(last, first);
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + kHeapSlack) << "the heap grew by " << (heapAtEnd - heapAfterWarmUp)
                                                       << " bytes over " << (kAssemblies - kWarmUp) << " assemblies";

    // The runs did what a full assembly does, so the counts above are of a busy panel.
    EXPECT_EQ(env.peer().regionChanges() - regionChangesBefore, kAssemblies);
    EXPECT_EQ(first.hotKeys, 15u);
    EXPECT_EQ(first.windows, 2u);
    EXPECT_GE(first.regionPoints, 4u);
    for (int n = 1; n <= 15; ++n) {
        EXPECT_TRUE(env.p.hotKeys.registered(ui::kModControl | ui::kModAlt, static_cast<unsigned>('A' + n - 1))) << n;
    }
    EXPECT_TRUE(qimpa.i_buf.picture().empty());
    EXPECT_EQ(qimpa.icon(15).hint(), "Кнопка 15");
    // The theme failure is told once in the run, however often it recurs.
    EXPECT_EQ(env.p.messages.shown().size(), c.brokenTheme ? 1u : 0u);
    EXPECT_EQ(env.dialog->skin.as_name.caption(), c.brokenTheme ? "Default" : "Синяя");
}

INSTANTIATE_TEST_SUITE_P(Folders, SoakAssemblyTest,
                         testing::Values(SoakCase{"ExternalThemeOnTheRight", true, false, false},
                                         SoakCase{"BrokenThemeReadOnlySettings", true, true, true}),
                         [](const testing::TestParamInfo<SoakCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

}  // namespace
