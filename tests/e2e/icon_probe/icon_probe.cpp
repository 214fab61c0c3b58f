// The button page's picture converter on the real system: the converter of qimpanel.exe with
// the Win32 icons port and file system, run on picture sources nobody here wrote (the
// system's own programs and libraries, icon and cursor files made by other tools), in each
// colour style. For every source it prints one line and stores both results as BMP files
// for a look; with --time it measures the converter's trigger (two passes) on one source.
//
//   icon_probe.exe OUT_FOLDER SOURCE...          one line a source and style:
//       <style> <kind> <count> <distinct colours of the 32 x 32 result> <source>
//   icon_probe.exe --time N SOURCE               median and slowest of N triggers, in us, and
//       the process's committed memory before and after them and its peak, in KB
//
// Exit status 0, or 2 on a usage error.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialog/icon_converter.h"
#include "gfx/bmp.h"
#include "ui/utf16.h"
#include "ui/win32/icons_win32.h"
#include "ui/win32/system_ports.h"

namespace {

const char* kindName(dialog::SourceKind kind) {
    switch (kind) {
    case dialog::SourceKind::Module: return "module";
    case dialog::SourceKind::Bitmap: return "bitmap";
    case dialog::SourceKind::IconFile: return "iconfile";
    case dialog::SourceKind::NoPicture: return "nopicture";
    }
    return "?";
}

void save(ui::FileSystem& files, const std::string& path, const gfx::Bitmap& bitmap) {
    const gfx::BmpBytes bytes = gfx::writeBmp(bitmap, 24);
    if (!bytes.ok() || !files.writeFileAtomic(path, bytes.bytes))
        std::fprintf(stderr, "icon_probe: cannot write %s\n", path.c_str());
}

// The process's committed private memory now and at its peak, in KB.
std::pair<long long, long long> memoryKb() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof(counters)))
        return {-1, -1};
    return {static_cast<long long>(counters.PagefileUsage / 1024),
            static_cast<long long>(counters.PeakPagefileUsage / 1024)};
}

// A theme button for the SKIN style: a vertical grey ramp, as the built-in theme's.
gfx::Bitmap skinButton() {
    gfx::Bitmap b(24, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) b.setPixel(x, y, gfx::rgb(172 - 2 * y, 172 - 2 * y, 172 - 2 * y));
    return b;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ui::utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: icon_probe OUT_FOLDER SOURCE... | icon_probe --time N SOURCE\n");
        return 2;
    }
    ui::win32::Win32FileSystem files;
    ui::win32::Win32Icons icons(files);
    // The stand-in for the no-picture image: a red diagonal on key green (its top-left
    // pixel, the transparent colour, stays green).
    gfx::Bitmap noIcon(32, 32, dialog::kKeyLime);
    for (int i = 1; i < 32; ++i) noIcon.setPixel(i, i, gfx::rgb(255, 0, 0));
    dialog::IconConverter converter(files, icons, noIcon);
    const gfx::Bitmap skin = skinButton();

    if (args[0] == "--time") {
        if (args.size() < 3) return 2;
        const int runs = std::max(1, std::atoi(args[1].c_str()));
        std::vector<long long> times;
        const auto before = memoryKb();
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // One trigger: the two passes of the converter.
            for (int pass = 0; pass < 2; ++pass) (void)converter.convert({args[2], 0, ""}, {}, skin);
            times.push_back(
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::sort(times.begin(), times.end());
        const auto after = memoryKb();
        std::printf(
            "median_us %lld max_us %lld runs %d kind %s private_kb_before %lld private_kb_after %lld peak_kb %lld\n",
            times[times.size() / 2], times.back(), runs, kindName(converter.lastKind()), before.first, after.first,
            after.second);
        return 0;
    }

    const std::string out = args[0];
    const struct {
        const char* name;
        dialog::ColorStyle style;
    } styles[] = {
        {"vga", dialog::ColorStyle::Vga}, {"high", dialog::ColorStyle::High}, {"skin", dialog::ColorStyle::Skin}};
    for (std::size_t s = 1; s < args.size(); ++s) {
        const std::string& source = args[s];
        for (const auto& style : styles) {
            dialog::ConverterOptions options;
            options.style = style.style;
            const dialog::ConvertedPicture result = converter.convert({source, 0, ""}, options, skin);
            std::set<gfx::Pixel> colours(result.full.pixels().begin(), result.full.pixels().end());
            std::printf("%s %s %d %zu %s\n", style.name, kindName(converter.lastKind()), icons.iconCount(source),
                        colours.size(), source.c_str());
            const std::string stem = out + "\\" + std::to_string(s) + "_" + style.name;
            save(files, stem + "_32.bmp", result.full);
            save(files, stem + "_16.bmp", result.reduced);
        }
    }
    return 0;
}
