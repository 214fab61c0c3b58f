// Scripted answers for message boxes.
#include "ui/headless/messages_headless.h"

#include "ui/headless/test_failure.h"

namespace ui::headless {

MessageResult HeadlessMessageBoxes::show(const std::string& text, const std::string& caption, unsigned flags,
                                         Form* owner) {
    if (whileOpen_) {
        const std::function<void()> action = std::move(whileOpen_);
        whileOpen_ = nullptr;
        action();
    }
    MessageResult answer;
    if (answers_.empty()) {
        // Whatever the test makes of the failure, the box answers as if closed: the safe choice.
        answer = (flags & 0xFu) == kMbYesNo ? MessageResult::No : MessageResult::Ok;
        shown_.push_back({text, caption, flags, owner, answer});
        reportFailure("message box shown with no answer scripted: \"" + text + "\"");
        return answer;
    }
    answer = answers_.front();
    answers_.pop_front();
    shown_.push_back({text, caption, flags, owner, answer});
    return answer;
}

}  // namespace ui::headless
