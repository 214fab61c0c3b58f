// A save's batch of writes: applied in its order onto the file as it is at the commit, new
// keys appended in that order, the file replaced once, and a failed commit leaving the file
// and the accessor exactly as they were.
#include <gtest/gtest.h>

#include <string>

#include "ini_file_fixture.h"
#include "settings/keys.h"
#include "settings/settings_file.h"

namespace {

using namespace settings;

const std::string kPath = "C:\\Qim\\QimPA.QiF";

class SettingsEditTest : public qim_test::IniFileFixture {
protected:
    SettingsEditTest() : IniFileFixture(kPath) {}
    SettingsFile open() { return SettingsFile(files, codec, kPath); }
};

TEST_F(SettingsEditTest, WritesApplyInTheirOrderAndNewKeysFollowInThatOrder) {
    setBytes("[Qim:PA]\r\nhide=1\r\nright=0\r\n\r\n[Qim:PA:2]\r\nhint=b\r\n");
    SettingsFile file = open();
    SettingsEdit edit;
    edit.writeInteger(kGeneralSection, "right", 1);        // in place
    edit.writeInteger(kGeneralSection, "zeta", 1);         // new, first
    edit.writeString(buttonSection(3), "shell", "a.exe");  // new section
    edit.writeInteger(kGeneralSection, "alpha", 2);        // new, second
    edit.writeString(buttonSection(3), "hk", "Ctrl+A");
    edit.writeInteger(kGeneralSection, "right", 0);  // the later write of a key wins
    edit.writeString(buttonSection(2), "hint", "c");
    file.commit(edit);
    EXPECT_EQ(storedBytes(),
              "[Qim:PA]\r\nhide=1\r\nright=0\r\nzeta=1\r\nalpha=2\r\n\r\n[Qim:PA:2]\r\nhint=c\r\n"
              "[Qim:PA:3]\r\nshell=a.exe\r\nhk=Ctrl+A\r\n");
    EXPECT_EQ(files.writeCount(), 1) << "one replacement for the whole batch";
    EXPECT_EQ(file.readInteger(kGeneralSection, "alpha", -1), 2) << "the accessor reads what it committed";
}

TEST_F(SettingsEditTest, CollectingWritesTouchesNoFileAndAnEmptyBatchWritesNothing) {
    SettingsFile file = open();
    SettingsEdit edit;
    EXPECT_TRUE(edit.empty());
    file.commit(edit);
    EXPECT_FALSE(files.exists(kPath)) << "an empty batch does not create the file";
    edit.writeInteger(kGeneralSection, "right", 1);
    EXPECT_FALSE(files.exists(kPath));
    EXPECT_EQ(files.writeCount(), 0);
    ASSERT_EQ(edit.writes().size(), 1u);
    EXPECT_EQ(edit.writes()[0].value, "1");
}

// The commit starts from the file on disk, not from what the accessor read when it opened:
// keys another instance wrote in between are kept, and the batch's own keys win.
TEST_F(SettingsEditTest, CommitKeepsKeysAnotherInstanceWroteMeanwhile) {
    setBytes("[Qim:PA]\r\nright=0\r\n");
    SettingsFile dialog = open();
    SettingsEdit edit;
    edit.writeInteger(kGeneralSection, "offset", 5);
    edit.writeInteger(kGeneralSection, "hide", 1);

    SettingsFile other = open();
    other.writeInteger(kGeneralSection, "right", 1);
    other.writeInteger(kGeneralSection, "hide", 0);
    other.writeString(buttonSection(1), "hint", "другой");

    dialog.commit(edit);
    EXPECT_EQ(storedText(), "[Qim:PA]\r\nright=1\r\nhide=1\r\noffset=5\r\n[Qim:PA:1]\r\nhint=другой\r\n");
}

struct FailureCase {
    const char* name;
    void (*arrange)(ui::MemoryFileSystem& files);
};

// A commit that cannot be carried out leaves every byte of the file, and what the accessor
// reads, as they were: a save is on disk whole or not at all.
TEST_F(SettingsEditTest, AFailedCommitLeavesTheFileByteIdenticalAndThrowsOnce) {
    const std::string before = "[Qim:PA]\n  right = 1 \r\n; note\r[Qim:PA:1]\r\nhint=a";
    const FailureCase cases[] = {
        {"read-only file", [](ui::MemoryFileSystem& f) { f.setReadOnly(kPath, true); }},
        {"full disk", [](ui::MemoryFileSystem& f) { f.failWritesAfter(0); }},
        {"unreadable file", [](ui::MemoryFileSystem& f) { f.setUnreadable(kPath, true); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MemoryFileSystem fs;
        fs.setFile(kPath, before);
        SettingsFile file(fs, codec, kPath);
        const int rightBefore = file.readInteger(kGeneralSection, "right", -1);
        c.arrange(fs);
        SettingsEdit edit;
        edit.writeInteger(kGeneralSection, "right", 0);
        edit.writeInteger(kGeneralSection, "hide", 0);
        edit.writeString(buttonSection(1), "hint", "b");
        int failures = 0;
        try {
            file.commit(edit);
        } catch (const WriteError& error) {
            ++failures;
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + kPath);
        }
        EXPECT_EQ(failures, 1);
        fs.setReadOnly(kPath, false);
        fs.setUnreadable(kPath, false);
        EXPECT_EQ(fs.fileText(kPath), before);
        EXPECT_EQ(file.readInteger(kGeneralSection, "right", -1), rightBefore);
        EXPECT_EQ(file.readInteger(kGeneralSection, "hide", -1), -1);
    }
}

// A single write is a batch of one: each replaces the file once.
TEST_F(SettingsEditTest, ASingleWriteIsOneReplacement) {
    SettingsFile file = open();
    file.writeInteger(kGeneralSection, "right", 1);
    file.writeString(kGeneralSection, "skin_qif", "x.qsf");
    EXPECT_EQ(files.writeCount(), 2);
    EXPECT_EQ(storedBytes(), "[Qim:PA]\r\nright=1\r\nskin_qif=x.qsf\r\n");
}

}  // namespace
