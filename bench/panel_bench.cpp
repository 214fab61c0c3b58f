// What the panel costs at its two busiest moments: a full assembly (settings file, fifteen
// hints and hot keys, an external theme of seven bitmaps, fifteen icon files composed onto
// the idle button, the region) as it runs at start and twice at every show of a hidden panel,
// and a full repaint of its 24x355 picture, as the window paints after every assembly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gfx/bmp.h"
#include "panel/mainframe.h"
#include "ui/application.h"
#include "ui/headless/platform_headless.h"

namespace {

const std::string kFolder = "C:\\Program Files\\Qim Panel\\";
const std::string kTheme = "D:\\Themes\\Тёмная\\dark.qsf";
const std::string kThemeDir = "D:\\Themes\\Тёмная\\";

void putBitmap(ui::headless::HeadlessPlatform& p, const std::string& path, const gfx::Bitmap& bitmap, int depth) {
    p.files.setFile(path, gfx::writeBmp(bitmap, depth).bytes);
}

gfx::Bitmap gradient(int w, int h, int seed) {
    gfx::Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, gfx::rgb((x * 7 + seed) & 0xFF, (y * 11 + seed) & 0xFF, seed & 0xFF));
    }
    return b;
}

// A panel with every button configured, an external theme and fifteen icons.
struct BusyPanel {
    BusyPanel() {
        std::string text =
            "[Qim:PA]\r\nright=1\r\noffset=-40\r\ntransparent=1\r\nopacity=25\r\nhide=0\r\nskin_ext=1\r\nskin_qif=" +
            kTheme + "\r\n";
        for (int n = 1; n <= 15; ++n) {
            text += "[Qim:PA:" + std::to_string(n) + "]\r\naction=0\r\nshell=C:\\Program Files\\Программа " +
                    std::to_string(n) + "\\run.exe\r\nhint=Подсказка кнопки " + std::to_string(n) +
                    "\r\nhk=Ctrl+Alt+F" + std::to_string(n % 12 + 1) + "\r\n";
            gfx::Bitmap icon = gradient(16, 16, n * 13);
            for (int i = 0; i < 16; ++i) icon.setPixel(i, i, icon.pixel(0, 0));
            putBitmap(p, kFolder + "ico" + std::to_string(n) + ".bmp", icon, 24);
        }
        p.files.setFile(kFolder + "QimPA.QiF", p.codec.toAnsi(text));
        p.files.setFile(kTheme,
                        p.codec.toAnsi("[info]\r\nname=Тёмная\r\nversion=2.0\r\n[skin]\r\nshape=2\r\nbutton=2\r\n"
                                       "[hide]\r\nx=7\r\ny=330\r\n"));
        const char* bases[] = {"face", "btn_of", "btn_on", "btn_dn", "bhd_of", "bhd_on", "bhd_dn"};
        for (int i = 0; i < 7; ++i) {
            const bool face = i == 0;
            const bool hide = i >= 4;
            const gfx::Bitmap b = gradient(face ? 24 : hide ? 10 : 24, face ? 355 : hide ? 10 : 20, i * 40);
            putBitmap(p, kThemeDir + bases[i] + ".bmp", b, 8);
            putBitmap(p, kThemeDir + bases[i] + ".bxp", b, 8);
        }
        app = std::make_unique<ui::Application>(p.platform);
        qimpa = std::make_unique<panel::Tqimpa>(*app);
        qimpa->show();
    }
    ui::headless::HeadlessPlatform p;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<panel::Tqimpa> qimpa;
};

void BM_AssemblePanelFull(benchmark::State& state) {
    BusyPanel panel;
    for (auto _ : state) {
        panel.qimpa->assemblePanel(panel::AssemblyMode::Full, 1, -40);
        benchmark::DoNotOptimize(panel.qimpa->icon(15).picture().pixel(0, 0));
    }
    if (panel.p.hotKeys.active().size() != 12 || !panel.p.messages.shown().empty())
        state.SkipWithError("not the busy panel");
}
BENCHMARK(BM_AssemblePanelFull)->Unit(benchmark::kMicrosecond);

void BM_PanelRepaint(benchmark::State& state) {
    BusyPanel panel;
    gfx::Bitmap target(panel::kPanelWidth, panel::kPanelHeight);
    for (auto _ : state) {
        panel.qimpa->render(target);
        benchmark::DoNotOptimize(target.pixel(12, 100));
    }
}
BENCHMARK(BM_PanelRepaint)->Unit(benchmark::kMicrosecond);

// A change of the display's scale, 96 to 192 DPI and back on alternate rounds: the whole
// rebuild the change brings and the first paint of the window at its new size.
void BM_ScaleChangeRebuildAndPaint(benchmark::State& state) {
    BusyPanel panel;
    panel.p.screen.setSize(2048, 1536);
    ui::headless::HeadlessFormPeer& peer = panel.p.peerOf(*panel.qimpa);
    int dpi = 96;
    for (auto _ : state) {
        dpi = dpi == 96 ? 192 : 96;
        panel.p.screen.setDpi(dpi);
        peer.dpiChanged(dpi);
        const gfx::Bitmap picture = peer.paint();
        benchmark::DoNotOptimize(picture.pixel(12, 100));
    }
    if (panel.qimpa->pixelScale() != (dpi == 192 ? 2 : 1)) state.SkipWithError("the scale did not follow");
}
BENCHMARK(BM_ScaleChangeRebuildAndPaint)->Unit(benchmark::kMicrosecond);

// The window's paint at 192 DPI: the picture rendered at 24x355 and enlarged to 48x710.
void BM_PanelPaintAt192(benchmark::State& state) {
    BusyPanel panel;
    panel.p.screen.setSize(2048, 1536);
    panel.p.screen.setDpi(192);
    ui::headless::HeadlessFormPeer& peer = panel.p.peerOf(*panel.qimpa);
    peer.dpiChanged(192);
    for (auto _ : state) {
        const gfx::Bitmap picture = peer.paint();
        benchmark::DoNotOptimize(picture.pixel(12, 100));
    }
    if (peer.paint().width() != 48) state.SkipWithError("not at 192 DPI");
}
BENCHMARK(BM_PanelPaintAt192)->Unit(benchmark::kMicrosecond);

}  // namespace
