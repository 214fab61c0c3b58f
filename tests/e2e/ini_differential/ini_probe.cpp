// The INI probe: replays a script of reads and writes on copies of tricky INI files and prints
// what came back, byte for byte. Built for Windows it asks the platform's profile functions
// (GetPrivateProfileStringA / WritePrivateProfileStringA); built natively it asks our own
// settings accessor (the INI document behind the file's encoding, Windows-1251 text). run.sh
// runs both on the same script and diffs their output, which is how the reader and writer are
// kept to the platform's rules, for ANSI files and for files with a UTF-8 or UTF-16 mark.
//
// Usage: ini_probe <cases folder> <script> <work folder> [<written folder>]
//
// The script has one command a line, fields separated by tabs, each field escaped
// (\\ \t \r \n \s for a blank, \xHH for any byte):
//   open <case file>         copy the case file to a fresh work file ("-": no file at all)
//   openwritten              a fresh work file holding the bytes our side left in the last
//                            case's work file (kept at every dump in <work folder>; the platform
//                            side reads them from <written folder>), so the platform's profile
//                            functions read what our writer wrote
//   read <section> <key>     read one value (buffer of 1024 bytes, as the platform's callers
//                            of old read; our side cuts what it reads whole to that)
//   readlong <section> <key> read one value with room for 65,536 bytes
//   readw <section> <key>    the same through the wide functions (GetPrivateProfileStringW);
//                            names and value in UTF-8, so text outside the code page shows
//   write <section> <key> <value>, writew <section> <key> <value>
//                            the program's write (writew: names and value in UTF-8, through
//                            the wide functions on the platform's side): ours through the accessor; the platform's
//                            the value in the form the program stores it (see storedForm)
//   roundtrip <section> <key> <value>
//                            write, then read back with room for all of it, and say whether
//                            what came back is what was given (its line breaks as blanks)
//   dump                     print the work file's bytes ("bytes" line), the encoding its
//                            byte order mark names ("encoding" line) and the canonical form of
//                            its text ("file" line, UTF-8 for a marked file: lines trimmed,
//                            blank lines dropped, blanks around "=" and inside brackets
//                            dropped, CR LF ends). The platform's writer re-lays the whole file
//                            out while ours keeps every line it does not change, so run.sh
//                            compares the canonical form.
// Lines that are empty or start with "#" are skipped.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "settings/settings_file.h"
#include "ui/cp1251.h"
#endif

namespace {

std::string unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\' || i + 1 >= field.size()) {
            out += c;
            continue;
        }
        char e = field[++i];
        switch (e) {
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        case 'x':
            if (i + 2 < field.size()) {
                out += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            break;
        default: out += e; break;
        }
    }
    return out;
}

std::string escape(const std::string& bytes) {
    std::string out;
    for (const char character : bytes) {
        const auto c = static_cast<unsigned char>(character);
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out;
}

// The text between double quotes, built by appending.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a';
}

std::string trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string canonical(const std::string& bytes) {
    std::string out;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = trim(bytes.substr(start, end - start));
        start = end + ((end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        if (line.empty()) continue;
        std::size_t close = line.rfind(']');
        std::size_t equals = line.find('=');
        if (line[0] == '[' && close != std::string::npos) {
            std::string header = "[";
            header += trim(line.substr(1, close - 1));
            header += ']';
            line = std::move(header);
        } else if (equals != std::string::npos)
            line = trim(line.substr(0, equals)) + "=" + trim(line.substr(equals + 1));
        out += line + "\r\n";
    }
    return out;
}

// The encoding a file's byte order mark names, and its text as UTF-8 for the canonical form.
// Written here, apart from the program's decoder, so that the comparison does not lean on it:
// UTF-16 units become UTF-8 one by one (a pair as one character, anything else as its value).
const char* encodingOf(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return "utf-8";
    if (bytes.rfind("\xFF\xFE", 0) == 0) return "utf-16le";
    if (bytes.rfind("\xFE\xFF", 0) == 0) return "utf-16be";
    return "ansi";
}

void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string textOf(const std::string& bytes) {
    const std::string encoding = encodingOf(bytes);
    if (encoding == "ansi") return bytes;
    if (encoding == "utf-8") return bytes.substr(3);
    const bool big = encoding == "utf-16be";
    std::vector<unsigned long> units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned long a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(big ? (a << 8) | b : (b << 8) | a);
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(text, 0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(text, units[i]);
        }
    }
    return text;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (c == '\t') {
            fields.push_back(unescape(current));
            current.clear();
        } else current += c;
    }
    fields.push_back(unescape(current));
    return fields;
}

bool readAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The value as the program stores it through the profile functions, written here apart from
// the program's writer: on one line (CR LF, a lone CR or LF each one blank), and inside one more
// pair of double quotes when it has a blank at either end or starts and ends with the same
// quote, which the reading then takes off.
std::string lineBreaksAsBlanks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return out;
}

std::string storedForm(const std::string& value) {
    const std::string line = lineBreaksAsBlanks(value);
    const bool blankEnd = !line.empty() && (isBlank(line.front()) || isBlank(line.back()));
    const bool quotePair =
        line.size() >= 2 && (line.front() == '"' || line.front() == '\'') && line.back() == line.front();
    return (blankEnd || quotePair) ? quoted(line) : line;
}

constexpr std::size_t kLongBuffer = 65536;

#ifdef _WIN32
std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string utf8Of(const std::wstring& text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// The platform keeps profile files in a cache keyed by name; every case gets a new name.
struct Backend {
    std::string path;
    bool open(const std::string& file, const std::string* bytes) {
        path = file;
        DeleteFileA(path.c_str());
        if (bytes) writeAll(path, *bytes);
        return true;
    }
    bool read(const std::string& section, const std::string& key, std::string& value, std::size_t room = 1024) {
        const char* sentinel = "\x01<default>";
        std::vector<char> buffer(room);
        GetPrivateProfileStringA(section.c_str(), key.c_str(), sentinel, buffer.data(), static_cast<DWORD>(room),
                                 path.c_str());
        value = buffer.data();
        return value != sentinel;
    }
    bool readWide(const std::string& section, const std::string& key, std::string& value) {
        const wchar_t* sentinel = L"\x01<default>";
        std::vector<wchar_t> buffer(kLongBuffer);
        GetPrivateProfileStringW(wide(section).c_str(), wide(key).c_str(), sentinel, buffer.data(),
                                 static_cast<DWORD>(buffer.size()), wide(path).c_str());
        const std::wstring read = buffer.data();
        value = utf8Of(read);
        return read != sentinel;
    }
    bool writeWide(const std::string& section, const std::string& key, const std::string& value) {
        return WritePrivateProfileStringW(wide(lineBreaksAsBlanks(section)).c_str(),
                                          wide(lineBreaksAsBlanks(key)).c_str(), wide(storedForm(value)).c_str(),
                                          wide(path).c_str()) != 0;
    }
    bool write(const std::string& section, const std::string& key, const std::string& value) {
        return WritePrivateProfileStringA(lineBreaksAsBlanks(section).c_str(), lineBreaksAsBlanks(key).c_str(),
                                          storedForm(value).c_str(), path.c_str()) != 0;
    }
    bool dump(std::string& bytes) {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // flush the cache
        return readAll(path, bytes);
    }
};
#else
// Our side goes the way the program does: through the settings accessor, whose names and
// values are UTF-8 (Windows-1251 here, as on the Russian systems), on one file in memory.
class OneFile final : public ui::FileSystem {
public:
    std::optional<ui::Bytes> bytes;
    bool exists(const std::string&) override { return bytes.has_value(); }
    bool isFile(const std::string&) override { return bytes.has_value(); }
    std::optional<ui::Bytes> readFile(const std::string&) override { return bytes; }
    bool writeFileAtomic(const std::string&, const ui::Bytes& data) override {
        bytes = data;
        return true;
    }
    bool deleteFile(const std::string&) override {
        const bool had = bytes.has_value();
        bytes.reset();
        return had;
    }
    std::string currentDirectory() override { return "C:\\"; }
    bool setCurrentDirectory(const std::string&) override { return false; }
};

class Cp1251 final : public ui::TextCodec {
public:
    std::string toAnsi(const std::string& utf8) override { return ui::utf8ToCp1251(utf8); }
    std::string fromAnsi(const std::string& ansi) override { return ui::cp1251ToUtf8(ansi); }
};

struct Backend {
    std::string path;
    OneFile files;
    Cp1251 codec;
    bool open(const std::string& file, const std::string* bytes) {
        path = file;
        files.bytes.reset();
        if (bytes) files.bytes = ui::Bytes(bytes->begin(), bytes->end());
        return true;
    }
    bool read(const std::string& section, const std::string& key, std::string& value, std::size_t room = 1024) {
        const std::string sentinel = "\x01<default>";
        const settings::SettingsFile file(files, codec, path);
        value = codec.toAnsi(file.readString(codec.fromAnsi(section), codec.fromAnsi(key), sentinel));
        if (value.size() >= room) value.resize(room - 1);
        return value != sentinel;
    }
    bool readWide(const std::string& section, const std::string& key, std::string& value) {
        const std::string sentinel = "\x01<default>";
        value = settings::SettingsFile(files, codec, path).readString(section, key, sentinel);
        return value != sentinel;
    }
    bool write(const std::string& section, const std::string& key, const std::string& value) {
        return writeWide(codec.fromAnsi(section), codec.fromAnsi(key), codec.fromAnsi(value));
    }
    // Names and value in UTF-8. The file is kept in the work folder after every write, for
    // "openwritten".
    bool writeWide(const std::string& section, const std::string& key, const std::string& value) {
        try {
            settings::SettingsFile file(files, codec, path);
            file.writeString(section, key, value);
        } catch (const settings::WriteError&) {
            return false;
        }
        writeAll(path, std::string(files.bytes->begin(), files.bytes->end()));
        return true;
    }
    bool dump(std::string& bytes) {
        if (!files.bytes) return false;
        bytes.assign(files.bytes->begin(), files.bytes->end());
        return true;
    }
};
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: ini_probe <cases folder> <script> <work folder> [<written folder>]\n");
        return 2;
    }
    const std::string cases = argv[1];
    const std::string work = argv[3];
    std::string script;
    if (!readAll(argv[2], script)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const std::string written = argc == 5 ? argv[4] : work;
    Backend backend;
    int counter = 0;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto f = splitTabs(line);
        const std::string& command = f[0];
        if (command == "open" && f.size() == 2) {
            std::string file = work + "/case" + std::to_string(++counter) + ".ini";
            std::string bytes;
            if (f[1] == "-") {
                backend.open(file, nullptr);
            } else if (!readAll(cases + "/" + f[1], bytes)) {
                std::fprintf(stderr, "missing case %s\n", f[1].c_str());
                return 2;
            } else {
                backend.open(file, &bytes);
            }
            std::printf("== %s\n", f[1].c_str());
        } else if (command == "openwritten" && f.size() == 1) {
            std::string bytes;
            const std::string last = "/case" + std::to_string(counter) + ".ini";
            if (!readAll(written + last, bytes)) {
                std::fprintf(stderr, "no written file %s%s\n", written.c_str(), last.c_str());
                return 2;
            }
            backend.open(work + "/case" + std::to_string(++counter) + ".ini", &bytes);
            std::printf("== written by ours: %s\n", encodingOf(bytes));
        } else if ((command == "read" || command == "readlong" || command == "readw") && f.size() == 3) {
            std::string value;
            const bool found = command == "readw"
                                   ? backend.readWide(f[1], f[2], value)
                                   : backend.read(f[1], f[2], value, command == "read" ? 1024 : kLongBuffer);
            std::printf("%s [%s] %s -> %s\n", command.c_str(), escape(f[1]).c_str(), escape(f[2]).c_str(),
                        found ? quoted(escape(value)).c_str() : "<default>");
        } else if (command == "roundtrip" && f.size() == 4) {
            std::string value;
            const bool ok = backend.write(f[1], f[2], f[3]) && backend.read(f[1], f[2], value, kLongBuffer);
            const std::string verdict = !ok                                 ? "failed"
                                        : value == lineBreaksAsBlanks(f[3]) ? "as given"
                                                                            : "changed: " + quoted(escape(value));
            std::printf("roundtrip [%s] %s = \"%s\" -> %s\n", escape(f[1]).c_str(), escape(f[2]).c_str(),
                        escape(f[3]).c_str(), verdict.c_str());
        } else if ((command == "write" || command == "writew") && f.size() == 4) {
            const bool ok = command == "write" ? backend.write(f[1], f[2], f[3]) : backend.writeWide(f[1], f[2], f[3]);
            std::printf("%s [%s] %s = \"%s\" -> %s\n", command.c_str(), escape(f[1]).c_str(), escape(f[2]).c_str(),
                        escape(f[3]).c_str(), ok ? "ok" : "failed");
        } else if (command == "dump") {
            std::string bytes;
            if (backend.dump(bytes)) {
                std::printf("bytes \"%s\"\n", escape(bytes).c_str());
                std::printf("encoding %s\n", encodingOf(bytes));
                std::printf("file \"%s\"\n", escape(canonical(textOf(bytes))).c_str());
            } else {
                std::printf("file <none>\n");
            }
        } else {
            std::fprintf(stderr, "bad script line: %s\n", line.c_str());
            return 2;
        }
    }
    return 0;
}
