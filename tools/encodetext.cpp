// encodetext: turns a readable UTF-8 text into the Windows-1251 text file that
// punctdrill reads (single-byte Windows-1251, line breaks CR LF).
//
//   encodetext <in.txt (UTF-8)> <out.txt>
//
// Every line break of the input (LF, CR LF or a lone CR) becomes CR LF. A UTF-8
// byte order mark at the very start is dropped. The tool fails (message on
// stderr, exit code 1, no output file written) when the input is not valid UTF-8
// or holds a character that Windows-1251 cannot encode; the message names the
// line and column of the culprit.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Windows-1251, bytes 0x80..0xBF (0x98 is unassigned). Bytes 0xC0..0xFF are
// U+0410..U+044F (А..я) and need no table.
constexpr char32_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

std::optional<unsigned char> toCp1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kHighHalf[i] != 0 && kHighHalf[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence starting at s[pos]; advances pos. Rejects stray
// continuation bytes, truncated sequences, overlong forms, surrogates and
// values above U+10FFFF.
std::optional<char32_t> nextCodePoint(const std::string& s, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    int len;
    char32_t cp;
    char32_t min;
    if (b0 < 0x80) { ++pos; return b0; }
    else if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return std::nullopt;
    if (pos + len > s.size())
        return std::nullopt;
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(pos + k);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos += len;
    return cp;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: encodetext <in.txt (UTF-8)> <out.txt (Windows-1251, CR LF)>\n";
        return 2;
    }
    const std::string inPath = argv[1];
    const std::string outPath = argv[2];

    std::ifstream in(inPath, std::ios::binary);
    if (!in) {
        std::cerr << "encodetext: cannot read " << inPath << "\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;  // byte order mark
    int line = 1;
    int column = 1;
    while (pos < text.size()) {
        const size_t start = pos;
        const auto cp = nextCodePoint(text, pos);
        if (!cp) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[start]));
            std::cerr << inPath << ":" << line << ":" << column
                      << ": encodetext: not valid UTF-8 (byte " << hex << " at offset " << start << ")\n";
            return 1;
        }
        if (*cp == U'\r' || *cp == U'\n') {
            if (*cp == U'\r' && pos < text.size() && text[pos] == '\n')
                ++pos;  // CR LF is one break
            out += "\r\n";
            ++line;
            column = 1;
            continue;
        }
        const auto b = toCp1251(*cp);
        if (!b) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*cp));
            std::cerr << inPath << ":" << line << ":" << column << ": encodetext: character "
                      << text.substr(start, pos - start) << " (" << code
                      << ") cannot be written in Windows-1251\n";
            return 1;
        }
        out += static_cast<char>(*b);
        ++column;
    }

    std::ofstream o(outPath, std::ios::binary | std::ios::trunc);
    if (!o || !o.write(out.data(), static_cast<std::streamsize>(out.size())) || !o.flush()) {
        std::cerr << "encodetext: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}
