// The encoding of a settings or theme file, told by the byte order mark it begins with, and
// the conversion between the file's bytes and the text the INI layer reads. That text is the
// file's own single-byte text when it has no mark (the ANSI code page), or UTF-8 beginning with
// the UTF-8 mark, which is how IniDocument knows its names and values are UTF-8.
//
// - "EF BB BF": UTF-8; the text is the bytes themselves.
// - "FF FE": UTF-16, little-endian; "FE FF": UTF-16, big-endian. The text is the UTF-8 mark and
//   the UTF-8 form of the rest, which comes back byte for byte when it is written again, with
//   two exceptions that follow the platform's profile functions: an unpaired surrogate reads
//   as U+FFFD (so it is written back as U+FFFD), and an odd last byte is a unit whose other
//   half is zero.
// - Anything else: the ANSI code page; the text is the bytes themselves.
//
// A save writes the text back in the encoding the file was read in, with its mark, so a file
// saved as "Unicode" by a text editor stays so.
#pragma once

#include <string>
#include <string_view>

namespace settings {

enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

[[nodiscard]] TextEncoding detectEncoding(std::string_view bytes);

struct DecodedText {
    TextEncoding encoding = TextEncoding::Ansi;
    std::string text;
};

[[nodiscard]] DecodedText decodeText(std::string_view bytes);

// The bytes of `text` (as decodeText gives it and IniDocument writes it) in `encoding`, with
// the encoding's mark. For UTF-16 the UTF-8 mark the text begins with is replaced by the
// UTF-16 one (and supplied when missing); malformed UTF-8 becomes U+FFFD, one for each maximal
// bad subpart (base/utf8.h).
[[nodiscard]] std::string encodeText(TextEncoding encoding, std::string_view text);

// A file's text as the rest of the program holds text, UTF-8 without a mark, for files read
// whole rather than as INI (a theme's note): UTF-8 and UTF-16 files by their mark, files
// without one through `fromAnsi`.
template <typename FromAnsi>
[[nodiscard]] std::string decodeToUtf8(std::string_view bytes, FromAnsi&& fromAnsi) {
    DecodedText decoded = decodeText(bytes);
    if (decoded.encoding == TextEncoding::Ansi) return fromAnsi(decoded.text);
    return decoded.text.substr(3);
}

}  // namespace settings
