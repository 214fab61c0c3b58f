// The order of a save and its retries, on scripted steps; then the POSIX file system on real
// files: a symbolic link written through, and a file refused for writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ui/file_save.h"
#include "ui/headless/files_headless.h"

namespace {

using ui::ReplaceResult;

// Steps that answer from a script and write down what the save asked of them.
class ScriptedSteps final : public ui::FileSaveSteps {
public:
    std::string linkTarget;  // empty: the path is no link
    bool writable = true;
    bool temporaryWrites = true;
    std::deque<ReplaceResult> replaces;  // answers in turn; Replaced once they run out
    bool inPlaceWrites = true;
    // One entry per step in the order called, with the step's arguments, so a test can compare the
    // whole course of a save. `finalPath` leaves no entry, and pauses go to their own list.
    std::vector<std::string> calls;
    std::vector<int> pauses;

    std::string finalPath(const std::string& path) override { return linkTarget.empty() ? path : linkTarget; }
    bool mayWrite(const std::string& path) override {
        calls.push_back("mayWrite " + path);
        return writable;
    }
    // The entry is logged before the scripted failure, so a failed attempt shows up too. The name
    // returned is built from the path passed in, which lets a test see beside which file the
    // temporary one was put.
    std::optional<std::string> writeTemporary(const std::string& path, const ui::Bytes& data) override {
        calls.push_back("temporary " + path + " " + std::string(data.begin(), data.end()));
        if (!temporaryWrites) return std::nullopt;
        return path + ".tmp";
    }
    // Each call uses up one answer. A test that wants the file to stay refused therefore queues
    // more refusals than the save can make tries.
    ReplaceResult replace(const std::string& temporary, const std::string& path) override {
        calls.push_back("replace " + temporary + " " + path);
        if (replaces.empty()) return ReplaceResult::Replaced;
        const ReplaceResult result = replaces.front();
        replaces.pop_front();
        return result;
    }
    void removeTemporary(const std::string& temporary) override { calls.push_back("remove " + temporary); }
    bool writeInPlace(const std::string& path, const ui::Bytes& data) override {
        calls.push_back("in place " + path + " " + std::string(data.begin(), data.end()));
        return inPlaceWrites;
    }
    // Notes the length without sleeping, so a save that would wait a full second is tested at
    // once.
    void pause(int milliseconds) override { pauses.push_back(milliseconds); }

    int totalPause() const {
        int total = 0;
        for (int p : pauses) total += p;
        return total;
    }
};

// Appears as the word "new" at the end of the logged write steps.
const ui::Bytes kData = {'n', 'e', 'w'};

TEST(FileSaveTest, AFreeFileIsReplacedAtOnce) {
    ScriptedSteps steps;
    EXPECT_TRUE(ui::saveFile(steps, "/p/QimPA.QiF", kData));
    // The whole list is compared, which also shows that nothing is removed after a successful
    // replace.
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"mayWrite /p/QimPA.QiF", "temporary /p/QimPA.QiF new",
                                                     "replace /p/QimPA.QiF.tmp /p/QimPA.QiF"}));
    EXPECT_TRUE(steps.pauses.empty());
}

TEST(FileSaveTest, ALinkIsWrittenThroughToItsTarget) {
    ScriptedSteps steps;
    steps.linkTarget = "/elsewhere/real.ini";
    EXPECT_TRUE(ui::saveFile(steps, "/p/QimPA.QiF", kData));
    // The path of the link itself occurs in no step: the permission check, the temporary file and
    // the replace all use the target.
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"mayWrite /elsewhere/real.ini", "temporary /elsewhere/real.ini new",
                                        "replace /elsewhere/real.ini.tmp /elsewhere/real.ini"}));
}

TEST(FileSaveTest, ARefusedReplaceIsTriedAgainWithGrowingPauses) {
    ScriptedSteps steps;
    steps.replaces = {ReplaceResult::Refused, ReplaceResult::Refused, ReplaceResult::Refused, ReplaceResult::Refused};
    EXPECT_TRUE(ui::saveFile(steps, "/p/f", kData));
    EXPECT_EQ(steps.pauses, (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(steps.calls.back(), "replace /p/f.tmp /p/f");
    // Four refusals and then the default success make five tries, all with the one temporary file
    // written at the start.
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "replace /p/f.tmp /p/f"), 5);
}

TEST(FileSaveTest, AReplaceRefusedForASecondWritesTheFileInPlace) {
    ScriptedSteps steps;
    steps.replaces.assign(100, ReplaceResult::Refused);
    EXPECT_TRUE(ui::saveFile(steps, "/p/f", kData));
    // The pause doubles from 1 to 128, which adds up to 255 ms. The next would be 256 and is held
    // at 250; after two of those 755 ms are spent, and the last pause is cut to the 245 that
    // remain of 1000.
    EXPECT_EQ(steps.pauses, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 250, 250, 245}));
    EXPECT_EQ(steps.totalPause(), 1000);
    const std::vector<std::string> tail(steps.calls.end() - 3, steps.calls.end());
    // The temporary file is removed before the file is written in place, so it is gone whether or
    // not that last write works.
    EXPECT_EQ(tail, (std::vector<std::string>{"replace /p/f.tmp /p/f", "remove /p/f.tmp", "in place /p/f new"}));
    // Eleven pauses lie between twelve tries, so twelve answers are used up.
    EXPECT_EQ(steps.replaces.size(), 100u - 12u);

    ScriptedSteps locked;  // refused, and not even open for writing: the save fails
    locked.replaces.assign(100, ReplaceResult::Refused);
    locked.inPlaceWrites = false;
    EXPECT_FALSE(ui::saveFile(locked, "/p/f", kData));
    EXPECT_EQ(locked.calls.back(), "in place /p/f new");
}

TEST(FileSaveTest, RefusalsThatWriteNothing) {
    ScriptedSteps readOnly;
    readOnly.writable = false;
    EXPECT_FALSE(ui::saveFile(readOnly, "/p/f", kData));
    // Permission is asked first, so a read-only file costs no temporary file.
    EXPECT_EQ(readOnly.calls, (std::vector<std::string>{"mayWrite /p/f"}));

    ScriptedSteps fullDisk;  // the temporary file cannot be written: the old file is not touched
    fullDisk.temporaryWrites = false;
    EXPECT_FALSE(ui::saveFile(fullDisk, "/p/f", kData));
    EXPECT_EQ(fullDisk.calls.back(), "temporary /p/f new");

    ScriptedSteps failed;  // a failure that is no refusal is not tried again, nor written in place
    failed.replaces = {ReplaceResult::Refused, ReplaceResult::Failed};
    EXPECT_FALSE(ui::saveFile(failed, "/p/f", kData));
    EXPECT_EQ(failed.pauses, (std::vector<int>{1}));
    // The last step is the removal: the failure ends the save with the temporary file cleared away
    // and no write in place.
    EXPECT_EQ(failed.calls.back(), "remove /p/f.tmp");
}

TEST(FileSaveTest, OtherRetryBudgets) {
    ScriptedSteps steps;
    steps.replaces.assign(100, ReplaceResult::Refused);
    // The three numbers are the first pause, the longest pause and the total. 10, 20 and 40 make
    // 70, so the next 40 is cut to 30 to end at 100.
    EXPECT_TRUE(ui::saveFile(steps, "/p/f", kData, {10, 40, 100}));
    EXPECT_EQ(steps.pauses, (std::vector<int>{10, 20, 40, 30}));

    ScriptedSteps none;
    none.replaces.assign(100, ReplaceResult::Refused);
    // With a total of 0 there is no time to wait, so a refusal leads to the write in place without
    // a pause.
    EXPECT_TRUE(ui::saveFile(none, "/p/f", kData, {1, 1, 0}));
    EXPECT_TRUE(none.pauses.empty());
    EXPECT_EQ(none.calls.back(), "in place /p/f new");
}

// Works on real files in a new folder under /tmp for each test, which is deleted again afterwards.
class PosixSaveTest : public testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` writes the chosen name over the X characters, so this has to be a writable
        // array and is copied to `folder` only after the call.
        char pattern[] = "/tmp/qim_save_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder + "/real");
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not report a failed clean-up by throwing. A
        // symbolic link is removed itself, not followed.
        std::filesystem::remove_all(folder, ignored);
    }
    // A file that cannot be opened reads as empty text, so compare with text that is not empty.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static ui::Bytes bytes(const std::string& text) { return ui::Bytes(text.begin(), text.end()); }

    ui::PosixFileSystem files;
    std::string folder;
};

TEST_F(PosixSaveTest, ALinkStaysALinkAndItsTargetGetsTheBytes) {
    const std::string target = folder + "/real/settings.ini";
    const std::string link = folder + "/QimPA.QiF";
    ASSERT_TRUE(files.writeFileAtomic(target, bytes("old")));
    // Set by hand so that the check of the mode below shows that the new file took over the
    // permissions of the old one.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The link text is relative, so it counts from the folder of the link and not from the current
    // directory of the test.
    ASSERT_EQ(::symlink("real/settings.ini", link.c_str()), 0);

    ASSERT_TRUE(files.writeFileAtomic(link, bytes("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real/settings.ini");
    EXPECT_EQ(read(target), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits that `st_mode` also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The temporary file was made beside the target, not beside the link, and is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/real"), {}), 1);
    // The two entries are the folder "real" and the link; a temporary file left here would make
    // three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);

    // A link to a link is followed to the end; a read-only target refuses through the link.
    const std::string second = folder + "/second";
    // This link holds an absolute path and the one it leads to a relative one, so both kinds are
    // resolved in one save.
    ASSERT_EQ(::symlink(link.c_str(), second.c_str()), 0);
    ASSERT_TRUE(files.writeFileAtomic(second, bytes("newer")));
    EXPECT_EQ(read(target), "newer");
    EXPECT_TRUE(std::filesystem::is_symlink(second));
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    // A POSIX rename needs write permission on the folder, not on the file it replaces, so the
    // refusal has to come from looking at the target's own permissions.
    EXPECT_FALSE(files.writeFileAtomic(link, bytes("refused")));
    EXPECT_EQ(read(target), "newer");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
