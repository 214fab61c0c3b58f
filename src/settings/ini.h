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
// leading blanks of the names and of the value it writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

class IniDocument {
public:
    IniDocument() = default;
    [[nodiscard]] static IniDocument parse(const std::string& bytes);

    // The value as GetPrivateProfileString would return it, uncut; nothing when absent.
    [[nodiscard]] std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // Replace in place, or add at the end of the section, or add the section at the end.
    void setValue(const std::string& section, const std::string& key, const std::string& value);
    [[nodiscard]] std::string serialize() const;

    // The file began with a UTF-8 byte order mark: its text is UTF-8, not the ANSI code page.
    // The mark is kept on writing.
    [[nodiscard]] bool utf8() const { return utf8Bom_; }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;     // the line as read, without its end
        std::string ending;   // "\r\n", "\n", "\r" or "" for the last line
        Kind kind = Kind::Other;
        std::string name;     // the section's or the key's name, trimmed
        std::string value;    // a key's value, trimmed and unquoted
        bool hasValue = false;  // a key line with "="
    };
    static void classify(Line& line);
    void setValueOnLine(const std::string& section, const std::string& key, const std::string& value);
    // The first line of the first section named `section` ("" is the part before any section;
    // then 0), and one past its last line.
    [[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> findSection(std::string_view section) const;

    std::vector<Line> lines_;
    bool utf8Bom_ = false;
};

}  // namespace settings
