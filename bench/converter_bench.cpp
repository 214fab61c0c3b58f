// One trigger of the button page's picture converter (its two passes) with a program file as
// the source, as it runs whenever the picture field is left, an option changes or the page
// changes: the icons port looks the icon up, the layers are composed and the result halved.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialog/icon_converter.h"
#include "ui/headless/files_headless.h"
#include "ui/headless/icons_headless.h"

namespace {

ui::Bytes readFixture(const char* name) {
    std::ifstream in(std::filesystem::path(QIM_BENCH_SOURCE_DIR) / "tests/native/fixtures/icons" / name,
                     std::ios::binary);
    return ui::Bytes(std::istreambuf_iterator<char>(in), {});
}

void BM_ConverterTriggerProgramSource(benchmark::State& state) {
    ui::MemoryFileSystem files;
    ui::headless::HeadlessIcons icons(files);
    const std::string exe = "C:\\Windows\\notepad.exe";
    files.setFile(exe, std::string("MZ"));
    icons.setModuleIcons(exe, {readFixture("rgb24.ico"), readFixture("full32.ico")});
    dialog::IconConverter converter(files, icons, gfx::Bitmap(32, 32, dialog::kKeyLime));
    const gfx::Bitmap skin(24, 20, gfx::rgb(160, 160, 160));
    dialog::ConverterOptions options;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) benchmark::DoNotOptimize(converter.convert({exe, 0, ""}, options, skin));
    }
}
BENCHMARK(BM_ConverterTriggerProgramSource)->Unit(benchmark::kMicrosecond);

}  // namespace
