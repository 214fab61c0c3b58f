// `TDropFile` on the headless backend: one event per dropped file in the platform's order
// with its three texts, EnableDrop switching acceptance, and a detach that gives the target
// back as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dropfile/dropfile.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui/headless/widgets_headless.h"
#include "ui/widgets.h"

namespace {

struct Event {
    std::string path, name, extension;
    friend bool operator==(const Event&, const Event&) = default;
};

// The constructor places both boxes and shows the form, so the tests start with targets ready for
// drops. They declare their component as a local, so it is gone before the controls and the lists
// it writes to.
class DropFileTest : public ::testing::Test {
protected:
    DropFileTest() {
        box.place(nullptr, {10, 10, 64, 64});
        other.place(nullptr, {100, 10, 64, 64});
        form.show();
    }
    void record(dropfile::TDropFile& drop) {
        drop.OnDropFile = [this](dropfile::TDropFile& sender, const std::string& path, const std::string& name,
                                 const std::string& extension) {
            senders.push_back(&sender);
            events.push_back({path, name, extension});
        };
    }
    // The result tells whether the target took the drop; it is false when the target isn't
    // accepting files.
    bool dropOn(ui::WindowedControl& target, const std::vector<std::string>& paths) {
        return ui::headless::dropFiles(p.backend, target, paths);
    }

    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    ui::GroupBox& box = form.create<ui::GroupBox>("z_dnd");
    ui::GroupBox& other = form.create<ui::GroupBox>("other");
    std::vector<Event> events;
    std::vector<dropfile::TDropFile*> senders;
};

TEST(DropFileNames, NameAndExtensionComeFromTheLastBackslashAndDot) {
    // At 316 characters this path is well over the classic Windows limit of 260, so a name cut to
    // a buffer of that size would show.
    const std::string longName = "C:\\Deep\\" + std::string(300, 'n') + ".longext";
    // A dot in a folder's name doesn't count, so C:\dir.d\Makefile has no extension, and a path
    // without a backslash yields neither name nor extension.
    const struct {
        std::string path;
        const char* name;
        const char* extension;
    } rows[] = {
        {"C:\\Data\\report.final.txt", "report.final.txt", "txt"},
        {"C:\\Data\\Photos", "Photos", ""},
        {"C:\\dir.d\\Makefile", "Makefile", ""},
        {"C:\\Data\\.hidden", ".hidden", "hidden"},
        {"C:\\Data\\trailing.", "trailing.", ""},
        {"nofolder.txt", "", ""},
        {"\\\\server\\share\\doc.DOC", "doc.DOC", "DOC"},
        {longName, nullptr, "longext"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.substr(0, 40));
        const dropfile::DroppedName n = dropfile::splitDroppedName(row.path);
        EXPECT_EQ(n.FileWithPath, row.path);
        // The long path's row leaves its name null, because the expected text is built here at run
        // time.
        EXPECT_EQ(n.FileName, row.name != nullptr ? row.name : std::string(300, 'n') + ".longext");
        EXPECT_EQ(n.Extension, row.extension);
    }
}

TEST_F(DropFileTest, EachFileIsReportedOnceInThePlatformsOrder) {
    dropfile::TDropFile drop(&box);
    record(drop);
    EXPECT_TRUE(box.acceptsFiles());
    const std::string longPath = "C:\\" + std::string(200, 'x') + "\\file.bin";
    // Sent with two.txt before one.txt, so a component that sorted its files would fail.
    ASSERT_TRUE(dropOn(box, {"C:\\b\\two.txt", "C:\\a\\one.txt", "C:\\Data\\Photos", longPath}));
    EXPECT_EQ(events, (std::vector<Event>{{"C:\\b\\two.txt", "two.txt", "txt"},
                                          {"C:\\a\\one.txt", "one.txt", "txt"},
                                          {"C:\\Data\\Photos", "Photos", ""},
                                          {longPath, "file.bin", "bin"}}));
    for (auto* s : senders) EXPECT_EQ(s, &drop);
    // A drop with no files raises nothing.
    drop.handleDrop({});
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(DropFileTest, EnableDropSwitchesAcceptanceOnTheTarget) {
    dropfile::TDropFile drop(&box);
    record(drop);
    // Switching off works at the target: the drop is refused and OnDropFile isn't reached. The
    // handler stays assigned meanwhile, so switching on again is enough for the next event.
    drop.setEnableDrop(false);
    EXPECT_FALSE(box.acceptsFiles());
    EXPECT_FALSE(dropOn(box, {"C:\\x.txt"}));
    EXPECT_TRUE(events.empty());
    drop.setEnableDrop(true);
    EXPECT_TRUE(dropOn(box, {"C:\\x.txt"}));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DropFileTest, DetachingGivesTheTargetBackAsItWas) {
    int ownDrops = 0;
    // Before the component comes, other accepts drops and has its own handler, while box has
    // neither. The end of the test expects both states back.
    other.setAcceptsFiles(true);
    other.onFilesDropped = [&](ui::Control&, const std::vector<std::string>&) { ++ownDrops; };
    {
        dropfile::TDropFile drop(&box);
        record(drop);
        // Switched off before the move so that the move has something to carry over: other
        // accepted drops until then and must stop.
        drop.setEnableDrop(false);
        // Moving to another target re-applies EnableDrop there and frees the first.
        drop.setDropTarget(&other);
        EXPECT_EQ(drop.attached(), &other);
        EXPECT_FALSE(box.acceptsFiles());
        EXPECT_FALSE(other.acceptsFiles());
        drop.setEnableDrop(true);
        EXPECT_TRUE(dropOn(other, {"C:\\o.txt"}));
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(ownDrops, 1);  // the target's own handling still follows
        EXPECT_FALSE(dropOn(box, {"C:\\b.txt"}));
        drop.setDropTarget(nullptr);
        EXPECT_EQ(drop.attached(), nullptr);
    }
    EXPECT_TRUE(other.acceptsFiles());
    // With the component detached, the target's own handler counts a second drop, while events
    // stays at the one recorded during attachment.
    EXPECT_TRUE(dropOn(other, {"C:\\o.txt"}));
    EXPECT_EQ(ownDrops, 2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(box.acceptsFiles());
    EXPECT_FALSE(static_cast<bool>(box.onFilesDropped));
}

TEST_F(DropFileTest, AFormsWindowAsTargetReportsEachFileWithThePointOfTheDrop) {
    std::vector<ui::Point> points;
    int ownDrops = 0;
    ui::Point ownPoint{};
    // The form's own handler gets the whole list in one call, while OnDropFile runs once per file,
    // so a drop of two paths gives two events but adds one to ownDrops.
    form.onFilesDropped = [&](ui::Form&, const std::vector<std::string>& paths, ui::Point client) {
        ++ownDrops;
        ownPoint = client;
        EXPECT_EQ(paths.size(), 2u);
    };
    EXPECT_FALSE(ui::headless::dropFiles(p.backend, form, {5, 5}, {"C:\\x.txt"})) << "a form takes no drops at first";
    {
        dropfile::TDropFile drop(form);
        drop.OnDropFile = [&](dropfile::TDropFile& sender, const std::string& path, const std::string& name,
                              const std::string& extension) {
            events.push_back({path, name, extension});
            // Read inside the event, since the point is back at {0, 0} once the drop has been
            // reported.
            points.push_back(sender.DropPoint());
        };
        EXPECT_EQ(drop.attachedForm(), &form);
        EXPECT_EQ(drop.attached(), nullptr);
        EXPECT_TRUE(form.acceptsFiles());
        ASSERT_TRUE(ui::headless::dropFiles(p.backend, form, {12, 40}, {"C:\\a b\\one.exe", "D:\\two"}));
        EXPECT_EQ(events, (std::vector<Event>{{"C:\\a b\\one.exe", "one.exe", "exe"}, {"D:\\two", "two", ""}}));
        EXPECT_EQ(points, (std::vector<ui::Point>{{12, 40}, {12, 40}}));
        EXPECT_EQ(drop.DropPoint(), (ui::Point{0, 0})) << "only while a drop is reported";
        EXPECT_EQ(ownDrops, 1) << "the form's own handling follows";
        EXPECT_EQ(ownPoint, (ui::Point{12, 40}));
        drop.setEnableDrop(false);
        EXPECT_FALSE(form.acceptsFiles());
        EXPECT_FALSE(ui::headless::dropFiles(p.backend, form, {1, 1}, {"C:\\x.txt"}));
        // Back on before the moves, because the setting travels with the component; left off, the
        // form wouldn't accept files after the second move.
        drop.setEnableDrop(true);
        // Moving to a control frees the form.
        drop.setDropTarget(&box);
        EXPECT_EQ(drop.attachedForm(), nullptr);
        EXPECT_FALSE(form.acceptsFiles());
        // Returning to the form leaves the component attached there when the scope ends, so its
        // destructor has to undo the attachment.
        drop.setDropTargetForm(&form);
        EXPECT_FALSE(box.acceptsFiles());
        EXPECT_TRUE(form.acceptsFiles());
    }  // destroyed while attached to the form
    EXPECT_FALSE(form.acceptsFiles());
    ASSERT_TRUE(static_cast<bool>(form.onFilesDropped));
    // The form refuses drops again, as it did at first, so acceptance is switched on by hand to
    // see where a drop now goes: events stays at 2 and ownDrops rises from 1 to 2.
    form.setAcceptsFiles(true);
    ASSERT_TRUE(ui::headless::dropFiles(p.backend, form, {3, 4}, {"C:\\y", "C:\\z"}));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(ownDrops, 2);
}

TEST_F(DropFileTest, DestructionWhileAttachedGivesTheTargetBack) {
    // The target as it was before the component came: taking drops or not, with or without
    // its own handling.
    const struct {
        bool accepts;
        bool ownHandler;
    } rows[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "accepts " << row.accepts << ", own handler " << row.ownHandler);
        int ownDrops = 0;
        box.setAcceptsFiles(row.accepts);
        // The rows share one box, so the handler of the row before must go first: it refers to
        // that row's ownDrops, which no longer exists.
        box.onFilesDropped = nullptr;
        if (row.ownHandler) box.onFilesDropped = [&](ui::Control&, const std::vector<std::string>&) { ++ownDrops; };
        events.clear();
        {
            auto drop = std::make_unique<dropfile::TDropFile>(&box);
            record(*drop);
            EXPECT_TRUE(box.acceptsFiles());
            ASSERT_TRUE(dropOn(box, {"C:\\in.txt"}));
            EXPECT_EQ(events.size(), 1u);
            EXPECT_EQ(ownDrops, row.ownHandler ? 1 : 0);
        }  // destroyed while still attached
        EXPECT_EQ(box.acceptsFiles(), row.accepts);
        EXPECT_EQ(static_cast<bool>(box.onFilesDropped), row.ownHandler);
        EXPECT_EQ(dropOn(box, {"C:\\after.txt"}), row.accepts);
        EXPECT_EQ(events.size(), 1u);  // nothing reaches the component that went
        // The drop inside the scope counts one, and the drop after it counts again only if the
        // target accepted files to begin with: 2 for {true, true}, 1 for {false, true}. Without an
        // own handler the count stays 0.
        EXPECT_EQ(ownDrops, row.ownHandler ? (row.accepts ? 2 : 1) : 0);
    }
}

}  // namespace
