// The INI document: the settings file's reading and writing rules in one place (see ini.h).
// Every line is classified once when read, so a lookup is a scan over prepared names; the
// settings file is small and is read anew for every use.
#include "settings/ini.h"

#include <algorithm>

namespace settings {
namespace {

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

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

void IniDocument::classify(Line& line) {
    std::string_view text = trim(line.text);
    line.kind = Kind::Other;
    line.hasValue = false;
    line.name.clear();
    line.value.clear();
    if (!text.empty() && text.front() == '[') {
        std::size_t close = text.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = trim(text.substr(1, close - 1));
            return;
        }
    }
    if (text.empty()) return;
    line.kind = Kind::Key;
    std::size_t equals = text.find('=');
    line.hasValue = equals != std::string_view::npos;
    if (!line.hasValue) {
        line.name = text;
        line.value.clear();
        return;
    }
    line.name = trim(text.substr(0, equals));
    line.value = unquote(trim(text.substr(equals + 1)));
}

IniDocument IniDocument::parse(const std::string& bytes) {
    IniDocument document;
    std::string_view rest(bytes);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        document.utf8Bom_ = true;
        rest.remove_prefix(3);
    }
    document.lines_.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
    while (!rest.empty()) {
        auto endAt = std::find_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\n'; });
        std::size_t end = endAt == rest.end() ? std::string_view::npos : static_cast<std::size_t>(endAt - rest.begin());
        Line line;
        if (end == std::string_view::npos) {
            line.text = rest;
            rest = {};
        } else {
            std::size_t endLength = (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? 2 : 1;
            line.text = rest.substr(0, end);
            line.ending.assign(rest.data() + end, endLength);
            rest.remove_prefix(end + endLength);
        }
        classify(line);
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::optional<std::pair<std::size_t, std::size_t>> IniDocument::findSection(std::string_view section) const {
    section = trim(section);
    std::size_t begin = 0;
    bool found = section.empty();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section) continue;
        if (found) return std::pair{begin, i};
        if (sameName(lines_[i].name, section)) {
            found = true;
            begin = i + 1;
        }
    }
    if (found) return std::pair{begin, lines_.size()};
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(const std::string& section, const std::string& key) const {
    auto range = findSection(section);
    if (!range) return std::nullopt;
    std::string_view name = trim(key);
    for (std::size_t i = range->first; i < range->second; ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Key && sameName(line.name, name)) {
            if (!line.hasValue) return std::nullopt;
            return line.value;
        }
    }
    return std::nullopt;
}

void IniDocument::setValue(const std::string& section, const std::string& key, const std::string& value) {
    // Text with a line break goes into the file as it is, as the platform writes it; the lines
    // it makes are then read as the file will be read.
    if ((section + key + value).find_first_of("\r\n") != std::string::npos) {
        setValueOnLine(section, key, value);
        *this = parse(serialize());
        return;
    }
    setValueOnLine(section, key, value);
}

void IniDocument::setValueOnLine(const std::string& section, const std::string& key, const std::string& value) {
    const std::string keyName(trimLeft(key));
    const std::string keyLine = keyName + "=" + std::string(trimLeft(value));
    auto makeLine = [](std::string text) {
        Line line;
        line.text = std::move(text);
        line.ending = "\r\n";
        classify(line);
        return line;
    };
    // A line that gets a successor needs an end of its own.
    auto endLineBefore = [this](std::size_t position) {
        if (position > 0 && lines_[position - 1].ending.empty()) lines_[position - 1].ending = "\r\n";
    };

    auto range = findSection(section);
    if (!range) {
        endLineBefore(lines_.size());
        std::string header = "[";
        header += trimLeft(section);
        header += ']';
        lines_.push_back(makeLine(std::move(header)));
        lines_.push_back(makeLine(keyLine));
        return;
    }
    std::string_view name = trim(key);
    std::size_t insertAt = range->first;
    for (std::size_t i = range->first; i < range->second; ++i) {
        Line& line = lines_[i];
        if (line.kind == Kind::Key && sameName(line.name, name)) {
            line.text = line.name + "=" + std::string(trimLeft(value));
            classify(line);
            return;
        }
        if (line.kind != Kind::Other) insertAt = i + 1;
    }
    endLineBefore(insertAt);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), makeLine(keyLine));
}

std::string IniDocument::serialize() const {
    std::size_t size = utf8Bom_ ? 3 : 0;
    for (const Line& line : lines_) size += line.text.size() + line.ending.size();
    std::string bytes;
    bytes.reserve(size);
    if (utf8Bom_) bytes += "\xEF\xBB\xBF";
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.ending;
    }
    return bytes;
}

}  // namespace settings
