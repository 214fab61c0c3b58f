// Scripted common dialogs for tests: each run takes the next answer the test queued and
// records what it was shown. Meeting a dialog that no answer was queued for is a fault of the
// test's script, reported as a test failure (see test_failure.h) and answered with Cancel.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs_port.h"

namespace ui::headless {

class ScriptedDialogs final : public CommonDialogs {
public:
    // Queue the answer of the next open-file dialog: a path, or nothing for Cancel.
    void answerOpen(std::optional<std::string> path) { openAnswers_.push_back(std::move(path)); }
    // Queue the answer of the next save-file dialog: a path, or nothing for Cancel.
    void answerSave(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
    // Queue the answer of the next colour dialog: a colour, or nothing for Cancel.
    void answerColor(std::optional<Color> color) { colorAnswers_.push_back(color); }

    struct ColorRequest {
        Color initial;
        bool fullOpen;
    };
    [[nodiscard]] const std::vector<OpenFileRequest>& openRequests() const { return openRequests_; }
    [[nodiscard]] const std::vector<SaveFileRequest>& saveRequests() const { return saveRequests_; }
    [[nodiscard]] const std::vector<ColorRequest>& colorRequests() const { return colorRequests_; }
    [[nodiscard]] bool allAnswered() const {
        return openAnswers_.empty() && saveAnswers_.empty() && colorAnswers_.empty();
    }

    std::optional<std::string> openFile(const OpenFileRequest& request) override;
    std::optional<std::string> saveFile(const SaveFileRequest& request) override;
    std::optional<Color> chooseColor(Form* owner, Color initial, bool fullOpen) override;

private:
    std::deque<std::optional<std::string>> openAnswers_;
    std::deque<std::optional<std::string>> saveAnswers_;
    std::vector<SaveFileRequest> saveRequests_;
    std::deque<std::optional<Color>> colorAnswers_;
    std::vector<OpenFileRequest> openRequests_;
    std::vector<ColorRequest> colorRequests_;
};

}  // namespace ui::headless
