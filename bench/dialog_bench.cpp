// The settings dialog at the display's scale on the headless backend: making it and showing
// it once at 96 and at 192 DPI (every control placed at the scale, the first picture of the
// options page), and a change of scale that lays the open dialog out again and paints it.
#include <benchmark/benchmark.h>

#include "dialog/settingz.h"
#include "ui/application.h"
#include "ui/headless/platform_headless.h"

namespace {

// The panel side of the dialog, doing nothing: the dialog's own work is what is timed.
class IdlePanel final : public dialog::PanelLink {
public:
    void FormShow() override {}
    void assemblePanel(dialog::PreviewPlacement, bool, int) override {}
    bool setPanelOpacity(bool, int) override { return true; }
    void stopAutoHide() override {}
    int panelHeight() override { return 355; }
    int panelScale() override { return 1; }
    void runButtonAction(int, int, const std::string&, const std::string&, const std::string&) override {}
    int heldHotKey() override { return 0; }
    void setHeldHotKey(int) override {}
    bool hotKeyAvailable(int) override { return true; }
    void setHotKeysReleased(bool) override {}
    dialog::ButtonHotKeyReport buttonHotKey(int) override { return {}; }
    const gfx::Bitmap& idleButtonPicture() override { return idle_; }

private:
    gfx::Bitmap idle_;
};

struct DialogWorld {
    explicit DialogWorld(int dpi) {
        p.process.setExePath("C:\\Qim\\qimpanel.exe");
        p.screen.setSize(2048, 1536);
        p.screen.setDpi(dpi);
    }
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    IdlePanel panel;
};

void BM_DialogMakeAndShow(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DialogWorld world(dpi);
        dialog::Tsettings d(world.app, world.panel);
        d.showPage(dialog::PageOptions);
        d.show();
        gfx::Bitmap picture(d.clientWidth(), d.clientHeight());
        d.render(picture);
        benchmark::DoNotOptimize(picture.pixel(10, 10));
    }
}
BENCHMARK(BM_DialogMakeAndShow)->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);

// 96 to 192 DPI and back on alternate rounds, the editor page shown (its preview enlarged).
void BM_DialogScaleChange(benchmark::State& state) {
    DialogWorld world(96);
    dialog::Tsettings d(world.app, world.panel);
    d.showPage(dialog::PageEditor);
    d.show();
    ui::headless::HeadlessFormPeer& peer = world.p.peerOf(d);
    int dpi = 96;
    for (auto _ : state) {
        dpi = dpi == 96 ? 192 : 96;
        world.p.screen.setDpi(dpi);
        peer.dpiChanged(dpi);
        gfx::Bitmap picture(d.clientWidth(), d.clientHeight());
        d.render(picture);
        benchmark::DoNotOptimize(picture.pixel(10, 10));
    }
    if (d.dpi() != dpi) state.SkipWithError("the dialog did not follow the scale");
}
BENCHMARK(BM_DialogScaleChange)->Unit(benchmark::kMicrosecond);

}  // namespace
