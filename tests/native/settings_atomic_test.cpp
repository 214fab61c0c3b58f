// Saves on real files: the read-only rule taken from the mode bits (the tests may run as
// root), the atomic replace under a process killed at random moments mid-save, and the edit
// lock that keeps programs saving the same file at once from dropping each other's keys.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    struct stat st {};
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
            text +=
                "key" + std::to_string(key) + "=" + value + std::string(static_cast<std::size_t>(key), '.') + "\r\n";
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

// Writers in processes of their own, as two panels are, one to a path: each saves its own
// section's 25 keys, one save a key, all starting at the same moment. Each save re-reads the
// file and replaces it; without the lock one writer's replace drops the keys another saved in
// between. The keys of `path` that are not there afterwards.
std::vector<std::string> lostInRace(const std::vector<std::string>& writerPaths, const std::string& path) {
    const int kKeys = 25;
    int start[2];
    if (::pipe(start) != 0) return {"<no pipe>"};
    std::vector<pid_t> children;
    for (std::size_t writer = 0; writer < writerPaths.size(); ++writer) {
        const pid_t child = ::fork();
        if (child < 0) return {"<no fork>"};
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            (void)::read(start[0], &go, 1);  // returns once the parent closes its end
            ui::PosixFileSystem childFiles;
            ui::Cp1251Codec childCodec;
            try {
                for (int key = 1; key <= kKeys; ++key)
                    settings::SettingsFile(childFiles, childCodec, writerPaths[writer])
                        .writeInteger("W" + std::to_string(writer), "k" + std::to_string(key), key);
            } catch (const settings::WriteError&) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    std::vector<std::string> lost;
    for (pid_t child : children) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            lost.push_back("<a writer failed>");
    }
    ui::PosixFileSystem files;
    ui::Cp1251Codec codec;
    const settings::SettingsFile result(files, codec, path);
    for (std::size_t writer = 0; writer < writerPaths.size(); ++writer)
        for (int key = 1; key <= kKeys; ++key)
            if (result.readInteger("W" + std::to_string(writer), "k" + std::to_string(key), 0) != key)
                lost.push_back("W" + std::to_string(writer) + ".k" + std::to_string(key));
    return lost;
}

TEST_F(PosixFilesTest, WritersSavingAtOnceKeepEveryOnesKeys) {
    const std::vector<std::string> lost = lostInRace({path, path, path, path}, path);
    EXPECT_TRUE(lost.empty()) << lost.size() << " keys lost, the first " << lost.front();
    EXPECT_EQ(filesInFolder(), 1);
}

// Half the writers save through a symbolic link in another folder: the lock is the target's.
TEST_F(PosixFilesTest, WritersThroughALinkAndTheTargetKeepEveryOnesKeys) {
    ASSERT_TRUE(files.writeFileAtomic(path, bytes("[Qim:PA]\r\nright=1\r\n")));
    const std::string other = folder + "/other";
    ASSERT_EQ(::mkdir(other.c_str(), 0755), 0);
    const std::string link = other + "/QimPA.QiF";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    const std::vector<std::string> lost = lostInRace({path, link, path, link}, path);
    EXPECT_TRUE(lost.empty()) << lost.size() << " keys lost, the first " << lost.front();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(settings::SettingsFile(files, codec, path).readInteger("Qim:PA", "right", 0), 1);
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// The lock is another program's to hold: a save waits for it a while and then goes on
// without it; an edit that fails lets it go; and no save keeps a descriptor.
TEST_F(PosixFilesTest, EditLockIsWaitedForBrieflyAndAlwaysLetGo) {
    using std::chrono::milliseconds;
    ui::PosixFileSystem patient(milliseconds(300));
    ui::PosixFileSystem impatient(milliseconds(0));
    settings::SettingsFile file(patient, codec, path);
    file.writeInteger("Qim:PA", "right", 1);

    {  // another program holds the lock and does not let it go
        const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        EXPECT_EQ(impatient.lockForEdit(path), nullptr);
        const auto before = std::chrono::steady_clock::now();
        file.writeInteger("Qim:PA", "hide", 0);
        EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(300)) << "the save did not wait";
        EXPECT_EQ(settings::SettingsFile(files, codec, path).readInteger("Qim:PA", "hide", 1), 0);
        ::close(other);
    }
    EXPECT_NE(impatient.lockForEdit(path), nullptr) << "a closed holder keeps the lock";

    const int descriptors = openDescriptors();
    for (int i = 0; i < 20; ++i) file.writeInteger("Qim:PA", "offset", i);
    // A file that is there but cannot be read: the edit throws, and the lock goes with it.
    const std::string folderAsFile = folder + "/sub";
    ASSERT_EQ(::mkdir(folderAsFile.c_str(), 0755), 0);
    settings::SettingsFile unreadable(patient, codec, folderAsFile);
    for (int i = 0; i < 20; ++i) EXPECT_THROW(unreadable.writeInteger("Qim:PA", "offset", i), settings::WriteError);
    EXPECT_NE(impatient.lockForEdit(folderAsFile), nullptr) << "a failed edit kept the lock";
    EXPECT_EQ(openDescriptors(), descriptors);
}

}  // namespace
