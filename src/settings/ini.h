// An INI document read and written by the rules of the platform's profile functions
// (GetPrivateProfileStringA / WritePrivateProfileStringA), keeping every byte it does not
// change. Text is the file's own single-byte text.
//
// The reading rules, as the platform applies them:
// - Lines end at CR LF, LF or a lone CR.
// - Blanks (space, tab, VT, FF, CR, LF and the old end-of-file mark 0x1A) are dropped around a
//   line, around section names inside their brackets, and around key names and values. Other
//   control characters are part of the text.
// - A line "[name]" opens a section; the name runs from the first "[" to the last "]", and
//   anything after that "]" is ignored. Lines before the first section form a section with the
//   empty name. A "[" line without "]" is an ordinary line.
// - Any other line with "=" is a key: the name up to the first "=", the value after it. Any
//   other non-blank line is a key without a value: it reads as absent (and hides a later key
//   of its name), and a write gives it a value in place. ";" has no meaning of its own
//   (";k=v" is the key ";k").
// - A value of two or more characters that starts and ends with the same quote (" or ') loses
//   that one pair of quotes.
// - Names match without regard to ASCII letter case; the first matching section and, in it,
//   the first matching key win.
//
// Writing replaces the first matching key's line in place as name=value (the name spelled as
// in the file), adds a new key after the last non-blank line of the first matching section, or
// adds the section with its key at the end of the file. New lines end with CR LF; every other
// line, its blanks and its line end stay as they were. Like the platform, the writer drops
// leading blanks of the names. A value is stored so that it reads back as it was given, on
// one line:
// - every line break in it (CR LF, a lone CR or LF) becomes one blank, so no text can start
//   a line of its own (the same holds for names);
// - a value with a blank at either end, or of two or more characters that starts and ends with
//   the same quote, is written inside one more pair of double quotes, which the reading rule
//   above takes off again (the platform's profile functions read it back the same way).
//
// The document keeps the file's text once, and a line of its own only for each section and
// key line; a run of blank and other lines is one piece of the text. So reading and writing
// are linear in the file's size and hold little more than the text itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

class IniDocument {
public:
    IniDocument() = default;
    [[nodiscard]] static IniDocument parse(std::string bytes);

    // The value as GetPrivateProfileString would return it with room for all of it; nothing
    // when absent.
    [[nodiscard]] std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replace in place, or add at the end of the section, or add the section at the end.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    [[nodiscard]] std::string serialize() const;

    // The file began with a UTF-8 byte order mark: its text is UTF-8, not the ANSI code page.
    // The mark is kept on writing.
    [[nodiscard]] bool utf8() const { return utf8Bom_; }

    // `value` as the writer puts it after the "=" (see above).
    [[nodiscard]] static std::string storedValue(std::string_view value);

private:
    enum class Kind : unsigned char { Other, Section, Key };
    enum class Ending : unsigned char { None, CrLf, Lf, Cr };
    // A line, or for Kind::Other a run of lines with the ends of all but the last: a piece of
    // the file's text (`text_`) or of the text written since (`written_`).
    struct Line {
        std::size_t begin = 0;
        std::size_t length = 0;  // without the last line's end
        Kind kind = Kind::Other;
        Ending ending = Ending::None;
        bool written = false;
    };
    [[nodiscard]] std::string_view textOf(const Line& line) const;
    [[nodiscard]] Line writtenLine(std::string_view text);
    // The first line of the first section named `section` ("" is the part before any section;
    // then 0), and one past its last line.
    [[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> findSection(std::string_view section) const;
    // The first key line named `key` in [begin, end).
    [[nodiscard]] std::optional<std::size_t> findKey(std::size_t begin, std::size_t end, std::string_view key) const;

    std::string text_;
    std::string written_;
    std::vector<Line> lines_;
    bool utf8Bom_ = false;
};

}  // namespace settings
