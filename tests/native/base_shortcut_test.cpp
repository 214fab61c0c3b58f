// The shortcut code, the one encoding of a key with its modifiers: each field to its bit and
// back, the key kept to its low byte.
#include <gtest/gtest.h>

#include "base/shortcut.h"

namespace {

TEST(BaseShortcut, FieldsAndCodeConvertBothWays) {
    struct Row {
        base::Shortcut shortcut;
        int code;
    };
    const Row rows[] = {
        {{}, 0},
        {{.key = 0x70}, 0x70},
        {{.key = 'A', .shift = true}, 0x2041},
        {{.key = 'S', .ctrl = true}, 0x4053},
        {{.key = 0x73, .alt = true}, 0x8073},
        {{.key = 'Q', .win = true}, 0x10051},
        {{.key = 0x0D, .shift = true, .ctrl = true, .alt = true, .win = true}, 0x1E00D},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(row.shortcut.code(), row.code);
        EXPECT_EQ(base::Shortcut::fromCode(row.code), row.shortcut);
    }
    EXPECT_EQ((base::Shortcut{.key = 0x141, .ctrl = true}.code()), 0x4041) << "only the low byte names the key";
}

}  // namespace
