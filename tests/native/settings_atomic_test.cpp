// Saves on real files: the read-only rule taken from the mode bits (the tests may run as
// root), and the atomic replace under a process killed at random moments mid-save.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "settings/ini.h"
#include "settings/settings_file.h"
#include "ui/headless/files_headless.h"

namespace {

namespace fs = std::filesystem;

class PosixFilesTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qim_settings_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/QimPA.QiF";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    static ui::Bytes bytes(const std::string& text) { return ui::Bytes(text.begin(), text.end()); }
    std::string read() {
        auto data = files.readFile(path);
        return data ? std::string(data->begin(), data->end()) : "<none>";
    }
    int filesInFolder() {
        int count = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder)) ++count;
        return count;
    }

    ui::PosixFileSystem files;
    ui::Cp1251Codec codec;
    std::string folder;
    std::string path;
};

TEST_F(PosixFilesTest, WritesReadsAndLeavesNoTemporaryFile) {
    EXPECT_FALSE(files.exists(path));
    EXPECT_FALSE(files.readFile(path).has_value());
    ASSERT_TRUE(files.writeFileAtomic(path, bytes("one")));
    ASSERT_TRUE(files.writeFileAtomic(path, bytes("two")));
    EXPECT_EQ(read(), "two");
    EXPECT_EQ(filesInFolder(), 1);
    EXPECT_FALSE(files.readFile(folder).has_value());  // a folder is no file
    EXPECT_FALSE(files.writeFileAtomic(folder, bytes("x")));
    EXPECT_FALSE(files.writeFileAtomic(folder + "/missing/QimPA.QiF", bytes("x")));
}

TEST_F(PosixFilesTest, KeepsTheModeOfTheReplacedFile) {
    ASSERT_TRUE(files.writeFileAtomic(path, bytes("one")));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(files.writeFileAtomic(path, bytes("two")));
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(PosixFilesTest, FileWithoutOwnerWriteBitIsReadOnlyEvenForRoot) {
    ASSERT_TRUE(files.writeFileAtomic(path, bytes("[Qim:PA]\r\nright=1\r\n")));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(files.writeFileAtomic(path, bytes("changed")));
    settings::SettingsFile file(files, codec, path);
    try {
        file.writeInteger("Qim:PA", "right", 0);
        FAIL() << "the write did not fail";
    } catch (const settings::WriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(read(), "[Qim:PA]\r\nright=1\r\n");
    EXPECT_EQ(filesInFolder(), 1);
}

TEST_F(PosixFilesTest, CurrentDirectory) {
    const std::string before = files.currentDirectory();
    ASSERT_TRUE(files.setCurrentDirectory(folder));
    EXPECT_EQ(fs::canonical(files.currentDirectory()), fs::canonical(folder));
    EXPECT_FALSE(files.setCurrentDirectory(folder + "/missing"));
    ASSERT_TRUE(files.setCurrentDirectory(before));
}

// Version n of a settings file: every key holds n, with enough text that a save takes a while.
std::string version(int n) {
    const std::string value = std::to_string(n);
    std::string text;
    for (int section = 0; section < 16; ++section) {
        text += "[Qim:PA:" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 40; ++key)
            text += "key" + std::to_string(key) + "=" + value + std::string(static_cast<std::size_t>(key), '.') + "\r\n";
    }
    return text;
}

TEST_F(PosixFilesTest, KilledSaveLeavesTheOldOrTheNewFileWhole) {
    const int kKills = 200;
    ASSERT_TRUE(files.writeFileAtomic(path, bytes(version(0))));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 8000);  // microseconds
    int next = 1;
    int lastSeen = 0;
    int progressed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int first = next;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ui::PosixFileSystem childFiles;
            for (int n = first;; ++n) {
                const std::string text = version(n);
                if (!childFiles.writeFileAtomic(path, ui::Bytes(text.begin(), text.end()))) ::_exit(3);
            }
        }
        ::usleep(static_cast<useconds_t>(pause(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        const std::string text = read();
        settings::IniDocument document = settings::IniDocument::parse(text);
        const auto value = document.value("Qim:PA:0", "key0");
        ASSERT_TRUE(value.has_value()) << "kill " << kill << ": the file is empty or torn";
        const int seen = std::stoi(*value);
        // Exactly one whole version: the last one seen or one the child saved since.
        ASSERT_TRUE(seen == lastSeen || (seen >= first && seen >= lastSeen)) << "kill " << kill << ": version " << seen;
        ASSERT_EQ(text, version(seen)) << "kill " << kill << ": version " << seen << " is mixed";
        if (seen != lastSeen) ++progressed;
        lastSeen = seen;
        next = std::max(next, seen + 1) + 1000;  // later children write versions no earlier one did
    }
    // The kills really landed among saves, and the saves went on between them.
    EXPECT_GT(progressed, kKills / 4);
    EXPECT_GT(filesInFolder(), 1) << "no kill interrupted a save";
}

}  // namespace
