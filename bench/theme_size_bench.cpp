// What the size of the theme's bitmaps costs the panel: a full assembly, and a hover moving
// from one button to the next followed by the repaint the window then does, once with the
// built-in theme and once with the largest theme the panel accepts (2048 x 2048 in all seven
// slots). A picture handed to a button should cost the same whatever its size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gfx/bmp.h"
#include "panel/mainframe.h"
#include "ui/application.h"
#include "ui/headless/platform_headless.h"

namespace {

const std::string kFolder = "C:\\Program Files\\Qim Panel\\";
const std::string kThemeDir = "D:\\Themes\\Large\\";
const std::string kTheme = kThemeDir + "large.qsf";

constexpr int kLargeSide = 2048;

gfx::Bitmap pattern(int w, int h, int seed) {
    gfx::Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) b.setPixel(x, y, gfx::rgb((x + seed) & 0xFF, (y * 3 + seed) & 0xFF, seed & 0xFF));
    }
    return b;
}

struct ThemedPanel {
    explicit ThemedPanel(bool large) {
        std::string text = "[Qim:PA]\r\nright=0\r\nhide=0\r\n";
        if (large) {
            text += "skin_ext=1\r\nskin_qif=" + kTheme + "\r\n";
            p.files.setFile(kTheme, p.codec.toAnsi("[info]\r\nname=Large\r\n"));
            const char* bases[] = {"face", "btn_of", "btn_on", "btn_dn", "bhd_of", "bhd_on", "bhd_dn"};
            for (int i = 0; i < 7; ++i) {
                p.files.setFile(kThemeDir + bases[i] + ".bmp",
                                gfx::writeBmp(pattern(kLargeSide, kLargeSide, i * 30), 8).bytes);
            }
        }
        p.files.setFile(kFolder + "QimPA.QiF", p.codec.toAnsi(text));
        app = std::make_unique<ui::Application>(p.platform);
        qimpa = std::make_unique<panel::Tqimpa>(*app);
        qimpa->show();
        p.backend.advance(100);
    }
    [[nodiscard]] bool themeAsExpected(bool large) const {
        return p.messages.shown().empty() && (qimpa->i_of.picture().width() == kLargeSide) == large;
    }
    ui::headless::HeadlessPlatform p;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<panel::Tqimpa> qimpa;
};

void BM_AssemblePanelTheme(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    ThemedPanel panel(large);
    if (!panel.themeAsExpected(large)) state.SkipWithError("the theme did not load as expected");
    for (auto _ : state) {
        panel.qimpa->assemblePanel(panel::AssemblyMode::Full, 0, 0);
        benchmark::DoNotOptimize(panel.qimpa->icon(15).picture().pixel(0, 0));
    }
    state.SetLabel(large ? "2048x2048 theme" : "built-in theme");
}
BENCHMARK(BM_AssemblePanelTheme)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pointer moves from button 3 to button 4 and back: each move lights one button, resets
// the other, and the window repaints.
void BM_HoverRepaintTheme(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    ThemedPanel panel(large);
    if (!panel.themeAsExpected(large)) state.SkipWithError("the theme did not load as expected");
    gfx::Bitmap target(panel::kPanelWidth, panel::kPanelHeight);
    int n = 3;
    for (auto _ : state) {
        panel.p.pointTo(*panel.qimpa, {panel::kPanelWidth / 2,
                                       panel::kButtonTop + panel::kButtonPitch * (n - 1) + panel::kButtonHeight / 2});
        panel.qimpa->render(target);
        benchmark::DoNotOptimize(target.pixel(12, 100));
        n = n == 3 ? 4 : 3;
    }
    if (panel.qimpa->hoverItem != 3 && panel.qimpa->hoverItem != 4) state.SkipWithError("no button lit");
    state.SetLabel(large ? "2048x2048 theme" : "built-in theme");
}
BENCHMARK(BM_HoverRepaintTheme)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
