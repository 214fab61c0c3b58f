// What one panel assembly costs the settings store: open a fully filled settings file and
// read every key an assembly reads (the general section, then "hint" and "hk" of each of the
// fifteen buttons), from a real file and from memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "settings/keys.h"
#include "settings/settings_file.h"
#include "ui/headless/files_headless.h"

namespace {

using namespace settings;

// Every key the dialog writes, in its own order, with the values a user might have set.
void fillSettings(SettingsFile& file) {
    // Numbers are given as text because writeString takes text, and readInteger parses them again
    // later. assemblyRead never asks for reinit, pause or show, so those three only add lines to
    // get past.
    const char* general[][2] = {{"reinit", "1"},
                                {"pause", "2500"},
                                {"react_show", "500"},
                                {"react_hide", "1000"},
                                {"show", "1"},
                                {"hide", "1"},
                                {"transparent", "1"},
                                {"opacity", "25"},
                                {"right", "1"},
                                {"offset", "-40"},
                                {"wait", "1000"},
                                {"hint", "5000"},
                                {"color", "-2147483624"},
                                {"system", "1"},
                                {"skin_qif", "C:\\Program Files\\Qim Panel\\skins\\Тёмная тема.qsf"},
                                {"skin_ext", "1"}};
    for (auto& [key, value] : general) file.writeString(kGeneralSection, key, value);
    for (int button = 1; button <= kButtonCount; ++button) {
        const std::string section = buttonSection(button);
        // The remainders vary the values between sections: button 7 gets action 1 and macros 1,
        // button 15 gets 0 and 3. assemblyRead asks for neither, nor for shell and workdir; they
        // are there as bulk.
        file.writeInteger(section, "action", button % 3);
        file.writeInteger(section, "macros", button % 6);
        file.writeString(section, "shell", "C:\\Program Files\\Программа " + std::to_string(button) + "\\run.exe");
        file.writeString(section, "workdir", "C:\\Program Files\\Программа " + std::to_string(button));
        file.writeString(section, "hint", "Подсказка кнопки " + std::to_string(button) + " «запуск»");
        file.writeString(section, "hk", "Ctrl+Alt+F" + std::to_string(button));
    }
}

// A new SettingsFile on every call puts the opening of the file into the measured time. Every
// result goes into the returned sum, so no read can be dropped as unused.
long assemblyRead(ui::FileSystem& files, ui::TextCodec& codec, const std::string& path) {
    SettingsFile file(files, codec, path);
    long sum = 0;
    sum += file.readInteger(kGeneralSection, "react_hide", 1000);
    sum += file.readInteger(kGeneralSection, "react_show", 500);
    sum += file.readInteger(kGeneralSection, "wait", 1000);
    sum += file.readInteger(kGeneralSection, "hint", 5000);
    sum += file.readInteger(kGeneralSection, "system", 1);
    // With the values from fillSettings the sum is 7501 before the color and -2147476123 after it,
    // which fits even a 32-bit long.
    sum += file.readInteger(kGeneralSection, "color", 16777215);
    sum += file.readInteger(kGeneralSection, "transparent", 0);
    sum += file.readInteger(kGeneralSection, "opacity", 25);
    sum += file.readInteger(kGeneralSection, "hide", 1);
    sum += file.readInteger(kGeneralSection, "skin_ext", 0);
    sum += static_cast<long>(file.readString(kGeneralSection, "skin_qif", "skin.qif").size());
    sum += file.readInteger(kGeneralSection, "right", 0);
    sum += file.readInteger(kGeneralSection, "offset", 0);
    // Two reads a button: with fifteen buttons and the 13 general keys above, one call makes 43
    // reads. Strings count by their length.
    for (int button = 1; button <= kButtonCount; ++button) {
        const std::string section = buttonSection(button);
        sum += static_cast<long>(file.readString(section, "hint", "").size());
        sum += static_cast<long>(file.readString(section, "hk", "").size());
    }
    return sum;
}

void BM_AssemblyReadFromMemory(benchmark::State& state) {
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    const std::string path = "C:\\Qim\\QimPA.QiF";
    SettingsFile writer(files, codec, path);
    fillSettings(writer);
    for (auto _ : state) benchmark::DoNotOptimize(assemblyRead(files, codec, path));
}
BENCHMARK(BM_AssemblyReadFromMemory);

void BM_AssemblyReadFromDisk(benchmark::State& state) {
    ui::PosixFileSystem files;
    ui::Cp1251Codec codec;
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/qim_bench_XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/QimPA.QiF";
    SettingsFile writer(files, codec, path);
    fillSettings(writer);
    // The file was written a moment ago, so the system's page cache will usually serve it: the
    // time shows the file calls and the parsing more than the disk.
    for (auto _ : state) benchmark::DoNotOptimize(assemblyRead(files, codec, path));
    ::unlink(path.c_str());
    ::rmdir(folder);
}
BENCHMARK(BM_AssemblyReadFromDisk);

}  // namespace

// The other benchmark files register their cases but define no main; a second one would clash at
// link time.
BENCHMARK_MAIN();
