// SPDX-License-Identifier: MIT
// Conversion between Windows-1251 bytes and Unicode text, the toolkit's and UTF-8, through a
// table of the code page's upper half: the lower half is ASCII.
#include "forms/internal/Cp1251.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace {

// The characters of bytes 0x80 to 0xFF. 0x98, unassigned in the code page, stands for U+0098,
// as in the platform's converter.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};
// 0xC0 to 0xFF are А to я in order, the characters most texts are made of.
constexpr char16_t kCapitalA = 0x0410;
constexpr unsigned char kByteOfCapitalA = 0xC0;

// What stands for a character the code page lacks: ASCII SUB.
constexpr char kSubstitute = 0x1A;

// Characters that are dropped rather than substituted when the code page lacks them: the
// default-ignorable ones (joiners, direction marks, variation selectors, ...), as the platform's
// converter does.
constexpr std::array<std::pair<char32_t, char32_t>, 16> kIgnorable = {{
    {0x034F, 0x034F},
    {0x061C, 0x061C},
    {0x115F, 0x1160},
    {0x17B4, 0x17B5},
    {0x180B, 0x180F},
    {0x200B, 0x200F},
    {0x202A, 0x202E},
    {0x2060, 0x206F},
    {0x3164, 0x3164},
    {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
}};

bool isIgnorable(char32_t codePoint) {
    return std::any_of(kIgnorable.begin(), kIgnorable.end(), [codePoint](const auto &range) {
        return range.first <= codePoint && codePoint <= range.second;
    });
}

QChar characterOf(unsigned char byte) {
    return byte < 0x80 ? QChar(byte) : QChar(kUpperHalf[byte - 0x80]);
}

// The byte of a character outside ASCII and А to я: from the table, a substitute where the code
// page lacks it, or -1 where it is dropped.
[[gnu::noinline]] int rareByteOf(char32_t codePoint) {
    const auto *found = std::find(kUpperHalf.begin(), kUpperHalf.end(), codePoint);
    if (found != kUpperHalf.end())
        return 0x80 + static_cast<int>(std::distance(kUpperHalf.begin(), found));
    return isIgnorable(codePoint) ? -1 : kSubstitute;
}

// The byte of a character, a substitute where the code page lacks it, or -1 where it is dropped.
// Small enough to be inlined for the characters most texts are made of.
inline int byteOf(char32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<int>(codePoint);
    if (codePoint >= kCapitalA && codePoint < kCapitalA + 64)
        return kByteOfCapitalA + static_cast<int>(codePoint - kCapitalA);
    return rareByteOf(codePoint);
}

void appendByteOf(char32_t codePoint, std::string &bytes) {
    if (const int byte = byteOf(codePoint); byte >= 0)
        bytes += static_cast<char>(byte);
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Converts UTF-8 straight to the code page where every sequence is well formed and at most three
// bytes long, as the programs' own texts are; false for anything else, which the toolkit's
// decoder then converts, replacing malformed sequences as it does. No character takes fewer
// bytes in UTF-8 than in the code page, so the result fits in the input's length.
bool convertDirectly(std::string_view utf8, std::string &bytes) {
    bytes.resize(utf8.size());
    char *out = bytes.data();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < utf8.size() && isContinuation(utf8[i + 1])) {
            codePoint = (char32_t{lead} & 0x1F) << 6 | (static_cast<char32_t>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < utf8.size() && isContinuation(utf8[i + 1]) &&
                   isContinuation(utf8[i + 2])) {
            codePoint = (char32_t{lead} & 0x0F) << 12 |
                        (static_cast<char32_t>(utf8[i + 1]) & 0x3F) << 6 |
                        (static_cast<char32_t>(utf8[i + 2]) & 0x3F);
            // Overlong forms and surrogates are malformed.
            if (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
                return false;
            i += 3;
        } else {
            return false;
        }
        if (const int byte = byteOf(codePoint); byte >= 0)
            *out++ = static_cast<char>(byte);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return true;
}

} // namespace

std::string Cp1251FromUtf8(std::string_view utf8) {
    std::string bytes;
    if (convertDirectly(utf8, bytes))
        return bytes;
    return Cp1251FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString Cp1251ToQString(std::string_view bytes) {
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = result.data();
    for (const char byte : bytes)
        *out++ = characterOf(static_cast<unsigned char>(byte));
    return result;
}

std::string Cp1251FromQString(const QString &text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate()) {
            // A pair is one character; a high half that ends the text is dropped.
            if (i + 1 == text.size())
                break;
            if (text[i + 1].isLowSurrogate()) {
                appendByteOf(QChar::surrogateToUcs4(unit, text[i + 1]), bytes);
                ++i;
                continue;
            }
            bytes += kSubstitute;
        } else if (unit.isLowSurrogate()) {
            bytes += kSubstitute;
        } else {
            appendByteOf(unit.unicode(), bytes);
        }
    }
    return bytes;
}
