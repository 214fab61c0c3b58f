// A settings file padded with 20 MB of blank lines (10 million CR LF line ends between the
// general section and the buttons): reading it for a panel assembly and saving one button.
// Run one case at a time under /usr/bin/time -v to see its peak memory beside its time:
//   qim_bench --benchmark_filter=BM_BigFile_Read
#include <benchmark/benchmark.h>

#include <string>
#include <unistd.h>

#include "settings/keys.h"
#include "settings/settings_file.h"
#include "ui/headless/files_headless.h"

namespace {

using namespace settings;

constexpr std::size_t kBlankLines = 10'000'000;

// Owns a temporary folder with the padded file in it for as long as the object lives. Check ok()
// before using path_.
class BigFile {
public:
    BigFile() {
        char folder[] = "/tmp/qim_bench_big_XXXXXX";
        // Leaves folder_ empty and ok_ false, so the benchmark skips and the destructor has
        // nothing to remove.
        if (::mkdtemp(folder) == nullptr) return;
        folder_ = folder;
        path_ = folder_ + "/QimPA.QiF";
        std::string text = "[Qim:PA]\r\nright=1\r\nhide=0\r\nopacity=30\r\n";
        // Room for two bytes per blank line, with 4096 to spare for the button sections, so the
        // text is not moved and copied as it grows.
        text.reserve(text.size() + 2 * kBlankLines + 4096);
        for (std::size_t i = 0; i < kBlankLines; ++i) text += "\r\n";
        for (int button = 1; button <= kButtonCount; ++button) {
            text += "[" + buttonSection(button) + "]\r\naction=0\r\nshell=C:\\run" + std::to_string(button) +
                    ".exe\r\nhint=button " + std::to_string(button) + "\r\nhk=Ctrl+Alt+F" + std::to_string(button) +
                    "\r\n";
        }
        // The string and its copy as bytes exist together here, about 40 MB before any timing
        // starts, and the peak memory of the process includes that.
        ok_ = files_.writeFileAtomic(path_, ui::Bytes(text.begin(), text.end()));
    }
    ~BigFile() {
        // The file goes first, since rmdir removes only an empty folder.
        if (folder_.empty()) return;
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    [[nodiscard]] bool ok() const { return ok_; }
    ui::PosixFileSystem files_;
    ui::Cp1251Codec codec_;
    std::string folder_, path_;
    bool ok_ = false;
};

void BM_BigFile_Read(benchmark::State& state) {
    BigFile big;
    if (!big.ok()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        SettingsFile file(big.files_, big.codec_, big.path_);
        long sum = file.readInteger(kGeneralSection, "right", 0) + file.readInteger(kGeneralSection, "opacity", 25);
        // The sum comes to 157: 1 and 30 from the general keys, then nine hints of 8 characters
        // and six of 9.
        for (int button = 1; button <= kButtonCount; ++button)
            sum += static_cast<long>(file.readString(buttonSection(button), "hint", "").size());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BigFile_Read)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BigFile_SaveButton(benchmark::State& state) {
    BigFile big;
    if (!big.ok()) {
        state.SkipWithError("no temporary file");
        return;
    }
    // Numbers the shell value, C:\other1.exe and so on, so that each save really changes the file.
    int round = 0;
    for (auto _ : state) {
        SettingsFile file(big.files_, big.codec_, big.path_);
        SettingsEdit edit;
        // This section lies behind the blank lines. It starts without macros and workdir, so the
        // first round adds those keys and later rounds find them present.
        const std::string section = buttonSection(7);
        edit.writeInteger(section, "action", 1);
        edit.writeInteger(section, "macros", 2);
        edit.writeString(section, "shell", "C:\\other" + std::to_string(++round) + ".exe");
        edit.writeString(section, "workdir", "C:\\");
        edit.writeString(section, "hint", "saved");
        edit.writeString(section, "hk", "Ctrl+Alt+K");
        file.commit(edit);
    }
}
BENCHMARK(BM_BigFile_SaveButton)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
