// Scripted common dialogs (see scripted_dialogs.h).
#include "ui/headless/scripted_dialogs.h"

#include "ui/headless/test_failure.h"

namespace ui::headless {

// Each kind of dialog has its own answer queue and request list, so the order between different
// kinds is not checked. A run records its request first, which leaves even an unscripted dialog in
// the list, then takes the front answer. When the failure reporter returns, the caller sees the
// same empty result as for a queued Cancel.
std::optional<std::string> ScriptedDialogs::openFile(const OpenFileRequest& request) {
    openRequests_.push_back(request);
    if (openAnswers_.empty()) {
        reportFailure("unscripted open dialog: " + request.title);
        return std::nullopt;
    }
    // The answer is moved into a local before pop_front destroys the queue's element.
    auto answer = std::move(openAnswers_.front());
    openAnswers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::saveFile(const SaveFileRequest& request) {
    saveRequests_.push_back(request);
    if (saveAnswers_.empty()) {
        reportFailure("unscripted save dialog: " + request.title);
        return std::nullopt;
    }
    auto answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    return answer;
}

std::optional<Color> ScriptedDialogs::chooseColor(Form* owner, Color initial, bool fullOpen) {
    (void)owner;
    colorRequests_.push_back({initial, fullOpen});
    if (colorAnswers_.empty()) {
        reportFailure("unscripted colour dialog");
        return std::nullopt;
    }
    auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
}

}  // namespace ui::headless
