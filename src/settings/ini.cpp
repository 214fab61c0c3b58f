// The INI document: the settings file's reading and writing rules in one place (see ini.h).
// Lines are classified as they are read; the names and values of the few section and key
// lines are taken from the text again when asked for, so the document holds the text once and
// a small record for each of those lines.
#include "settings/ini.h"

#include <algorithm>

namespace settings {
namespace {

// The fixed list does not depend on the locale, and bytes above 0x7F are never blanks, so accented
// letters at the ends of a name or value survive trimming.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a';
}

std::string_view trimLeft(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && isBlank(text[begin])) ++begin;
    return text.substr(begin);
}

std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

// Bytes outside A to Z stay as they are, so two names that differ in the case of an accented
// letter are different names.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool isQuote(char c) { return c == '"' || c == '\''; }

// The size test keeps a lone quote from counting as both the opening and the closing one.
bool quotedByPair(std::string_view value) {
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

std::string_view unquote(std::string_view value) {
    return quotedByPair(value) ? value.substr(1, value.size() - 2) : value;
}

// What a line holds, taken from its text.
struct Parsed {
    bool section = false;
    bool key = false;
    bool hasValue = false;
    std::string_view name;
    std::string_view value;  // trimmed and unquoted
};

// The name and value returned are views into `line`, so they last only as long as the buffer
// behind it stays unchanged.
Parsed parseLine(std::string_view line) {
    Parsed parsed;
    const std::string_view text = trim(line);
    if (text.empty()) return parsed;
    if (text.front() == '[') {
        // Searching from the right makes "[a]b] x" the section "a]b". The text starts with "[", so
        // `close` is at least 1 and `close - 1` cannot wrap; "[]" gives an empty name.
        const std::size_t close = text.rfind(']');
        if (close != std::string_view::npos) {
            parsed.section = true;
            parsed.name = trim(text.substr(1, close - 1));
            return parsed;
        }
    }
    // A "[" line without "]" also arrives here: "[a=b" is the key "[a" with the value "b".
    parsed.key = true;
    const std::size_t equals = text.find('=');
    parsed.hasValue = equals != std::string_view::npos;
    if (!parsed.hasValue) {
        parsed.name = text;
        return parsed;
    }
    parsed.name = trim(text.substr(0, equals));
    parsed.value = unquote(trim(text.substr(equals + 1)));
    return parsed;
}

// `text` on one line: each line break (CR LF, a lone CR or LF) one blank.
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Steps over the CR of a CR LF pair while `c` still holds it, so the pair yields one
        // blank: "a\r\nb" becomes "a b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return out;
}

// Indexed by the numeric value of `Ending`, so the order here must match the enumerators.
constexpr std::string_view kEndings[] = {"", "\r\n", "\n", "\r"};

}  // namespace

std::string IniDocument::storedValue(std::string_view value) {
    std::string line = oneLine(value);
    // Tested after the line breaks are replaced, because a break at an end has become a blank
    // there: "a\n" turns into "a " and needs the quotes.
    const bool blankAtAnEnd = !line.empty() && (isBlank(line.front()) || isBlank(line.back()));
    if (!blankAtAnEnd && !quotedByPair(line)) return line;
    std::string quoted;
    quoted.reserve(line.size() + 2);
    quoted += '"';
    quoted += line;
    quoted += '"';
    return quoted;
}

IniDocument IniDocument::parse(std::string bytes) {
    IniDocument document;
    // The lines record offsets into `text_`, not pointers, so they stay valid when the document is
    // copied or moved.
    document.text_ = std::move(bytes);
    const std::string_view all(document.text_);
    std::size_t at = 0;
    if (all.substr(0, 3) == "\xEF\xBB\xBF") {
        document.utf8Bom_ = true;
        at = 3;
    }
    while (at < all.size()) {
        // A last line without a break finds no end; the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(all.find_first_of("\r\n", at), all.size());
        Ending ending = Ending::None;
        std::size_t next = end;
        if (end < all.size()) {
            if (all[end] == '\n') ending = Ending::Lf;
            else if (end + 1 < all.size() && all[end + 1] == '\n') ending = Ending::CrLf;
            else ending = Ending::Cr;
            next = end + kEndings[static_cast<int>(ending)].size();
        }
        const Parsed parsed = parseLine(all.substr(at, end - at));
        const Kind kind = parsed.section ? Kind::Section : parsed.key ? Kind::Key : Kind::Other;
        // Neighbouring blank lines are adjacent in the text, so stretching the length also takes
        // in the breaks between them. Three LF lines at the start become one record of length 2
        // with ending Lf, which is three bytes again when serialized.
        if (kind == Kind::Other && !document.lines_.empty() && document.lines_.back().kind == Kind::Other) {
            Line& run = document.lines_.back();
            run.length = end - run.begin;
            run.ending = ending;
        } else {
            document.lines_.push_back(Line{at, end - at, kind, ending, false});
        }
        at = next;
    }
    return document;
}

// The view of a written line can dangle after the next `writtenLine`, whose append may reallocate
// `written_`.
std::string_view IniDocument::textOf(const Line& line) const {
    return std::string_view(line.written ? written_ : text_).substr(line.begin, line.length);
}

// Only appends: the text of a line replaced earlier stays in `written_` with no record pointing at
// it. The CR LF is a default that a replacement in `setValue` overrides.
IniDocument::Line IniDocument::writtenLine(std::string_view text) {
    Line line{written_.size(), text.size(), Kind::Other, Ending::CrLf, true};
    written_ += text;
    const Parsed parsed = parseLine(text);
    line.kind = parsed.section ? Kind::Section : parsed.key ? Kind::Key : Kind::Other;
    return line;
}

std::optional<std::pair<std::size_t, std::size_t>> IniDocument::findSection(std::string_view section) const {
    section = trim(section);
    std::size_t begin = 0;
    bool found = section.empty();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section) continue;
        if (found) return std::pair{begin, i};
        if (sameName(parseLine(textOf(lines_[i])).name, section)) {
            found = true;
            begin = i + 1;
        }
    }
    if (found) return std::pair{begin, lines_.size()};
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(std::size_t begin, std::size_t end, std::string_view key) const {
    const std::string_view name = trim(key);
    for (std::size_t i = begin; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && sameName(parseLine(textOf(lines_[i])).name, name)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const auto range = findSection(section);
    if (!range) return std::nullopt;
    const auto line = findKey(range->first, range->second, key);
    if (!line) return std::nullopt;
    const Parsed parsed = parseLine(textOf(lines_[*line]));
    // "k" alone is absent, whereas "k=" is present with an empty value.
    if (!parsed.hasValue) return std::nullopt;
    return std::string(parsed.value);
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName = oneLine(section);
    const std::string keyName = oneLine(key);
    const std::string stored = storedValue(value);
    // A line that gets a successor needs an end of its own.
    auto endLineBefore = [this](std::size_t position) {
        // Without this, adding "n=2" after an unterminated last line "k=1" would give "k=1n=2".
        if (position > 0 && lines_[position - 1].ending == Ending::None) lines_[position - 1].ending = Ending::CrLf;
    };

    const auto range = findSection(sectionName);
    if (!range) {
        // The name is not blank here, since `findSection` always returns a range for a blank one.
        endLineBefore(lines_.size());
        std::string header = "[";
        header += trimLeft(sectionName);
        header += ']';
        lines_.push_back(writtenLine(header));
        lines_.push_back(writtenLine(std::string(trimLeft(keyName)) + "=" + stored));
        return;
    }
    if (const auto found = findKey(range->first, range->second, keyName)) {
        Line& line = lines_[*found];
        // Saved before the record is overwritten, so an LF file keeps its LF on a changed line.
        const Ending ending = line.ending;
        // Copied into a string of its own first, because the name may be a view into `written_`,
        // which `writtenLine` appends to.
        const std::string text = std::string(parseLine(textOf(line)).name) + "=" + stored;
        line = writtenLine(text);
        line.ending = ending;
        return;
    }
    // Starts right behind the header, for a section without keys, and moves past each key. With a
    // key, a blank run and then the next header, the new line lands before the blanks, which go on
    // separating the sections.
    std::size_t insertAt = range->first;
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (lines_[i].kind != Kind::Other) insertAt = i + 1;
    }
    endLineBefore(insertAt);
    const Line line = writtenLine(std::string(trimLeft(keyName)) + "=" + stored);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

// Joins the records in order, each with its own ending, so a document without changes gives back
// the bytes it was parsed from.
std::string IniDocument::serialize() const {
    std::size_t size = utf8Bom_ ? 3 : 0;
    for (const Line& line : lines_) size += line.length + kEndings[static_cast<int>(line.ending)].size();
    std::string bytes;
    bytes.reserve(size);
    if (utf8Bom_) bytes += "\xEF\xBB\xBF";
    for (const Line& line : lines_) {
        bytes += textOf(line);
        bytes += kEndings[static_cast<int>(line.ending)];
    }
    return bytes;
}

}  // namespace settings
