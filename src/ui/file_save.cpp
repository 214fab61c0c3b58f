// The order of a save and its retries (see file_save.h).
#include "ui/file_save.h"

#include <algorithm>

namespace ui {

bool saveFile(FileSaveSteps& steps, const std::string& path, const Bytes& data, const ReplaceRetries& retries) {
    const std::string target = steps.finalPath(path);
    if (!steps.mayWrite(target)) return false;
    const std::optional<std::string> temporary = steps.writeTemporary(target, data);
    if (!temporary) return false;

    int waited = 0;
    // At least 1, since 0 doubled stays 0 and a lasting refusal would then loop forever.
    int pause = std::max(retries.firstPauseMs, 1);
    for (;;) {
        const ReplaceResult result = steps.replace(*temporary, target);
        if (result == ReplaceResult::Replaced) return true;
        if (result == ReplaceResult::Failed) {
            steps.removeTemporary(*temporary);
            return false;
        }
        // Checked after the try, so a total of 0 still gives one.
        if (waited >= retries.totalMs) break;
        // With the defaults: 1, 2, 4 up to 128, then 250, 250 and a last 245, cut to reach exactly
        // 1000; twelve tries.
        const int now = std::min(pause, retries.totalMs - waited);
        steps.pause(now);
        waited += now;
        pause = std::min(pause * 2, std::max(retries.longestPauseMs, 1));
    }
    // Only refusals lead here; a Failed replace has already returned without the in-place write.
    steps.removeTemporary(*temporary);
    return steps.writeInPlace(target, data);
}

}  // namespace ui
