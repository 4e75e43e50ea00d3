/*
 * Folds Turkish UTF-8 text to lower case, orders it and tests prefixes without regard to case.
 * Next decodes one code point, Fold lowers it and AppendUtf8 writes it back, which together make
 * the folded string. Comparison folds both texts first, then walks them side by side by Weight.
 * Nothing is kept between calls, and malformed bytes are turned into some code point instead of
 * being reported.
 */
#include "db/text.h"

#include <cstdint>

namespace db {
namespace {

// Decodes one UTF-8 code point at text[i] and advances i; a stray byte is taken as is.
char32_t Next(const std::string& text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    auto cont = [&](std::size_t k) -> unsigned {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) & 0x3Fu : 0u;
    };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    // A sequence cut short by the end of the text fails the length test and falls to the one-byte
    // return below, so i moves on and the callers' loops end. Example: C4 B1 gives (0x04 << 6) |
    // 0x31 = 0x131, which is ı.
    if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size()) {
        const char32_t c = ((b0 & 0x1Fu) << 6) | cont(1);
        i += 2;
        return c;
    }
    if ((b0 & 0xF0) == 0xE0 && i + 2 < text.size()) {
        const char32_t c = ((b0 & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
        i += 3;
        return c;
    }
    if ((b0 & 0xF8) == 0xF0 && i + 3 < text.size()) {
        const char32_t c = ((b0 & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
        i += 4;
        return c;
    }
    i += 1;
    return b0;
}

char32_t Fold(char32_t c) {
    switch (c) {
    case U'I':
        return U'ı';
    case U'İ':
        return U'i';
    case U'Ç':
        return U'ç';
    case U'Ğ':
        return U'ğ';
    case U'Ö':
        return U'ö';
    case U'Ş':
        return U'ş';
    case U'Ü':
        return U'ü';
    case U'Â':
        return U'â';
    case U'Î':
        return U'î';
    case U'Û':
        return U'û';
    default:
        if (c >= U'A' && c <= U'Z')
            return c + 32;
        return c;
    }
}

// Sort weight of a folded code point: digits and signs before letters, letters in the
// Turkish alphabet's order (q, w and x where the Latin alphabet has them), the rest after.
std::uint32_t Weight(char32_t c) {
    static constexpr char32_t kAlphabet[] = U"abcçdefgğhıijklmnoöpqrsştuüvwxyz";
    switch (c) {
    // A circumflexed vowel weighs the same as its plain letter, so the two tie here and the byte
    // comparison in TurkishCompare decides.
    case U'â':
        c = U'a';
        break;
    case U'î':
        c = U'i';
        break;
    case U'û':
        c = U'u';
        break;
    default:
        break;
    }
    // The three bands cannot overlap: ASCII stays below 0x80, letters start at 0x1000 (a is
    // 0x1000, ç is 0x1003) and the rest start above 0x2000.
    for (std::uint32_t k = 0; kAlphabet[k] != 0; ++k)
        if (kAlphabet[k] == c)
            return 0x1000 + k;
    return c < 0x80 ? c : 0x2000 + c;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int TurkishCompare(const std::string& a, const std::string& b) {
    const std::string fa = TurkishFold(a);
    const std::string fb = TurkishFold(b);
    std::size_t i = 0, j = 0;
    while (i < fa.size() && j < fb.size()) {
        const std::uint32_t wa = Weight(Next(fa, i));
        const std::uint32_t wb = Weight(Next(fb, j));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // With equal weights so far, the text that ran out first sorts first.
    if (i < fa.size() || j < fb.size())
        return i < fa.size() ? 1 : -1;
    // The original bytes break the tie: "Ali" and "ali" fold alike, but A (0x41) is below a
    // (0x61), so the result is -1. Zero is left for identical strings.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string TurkishFold(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        AppendUtf8(out, Fold(Next(utf8, i)));
    return out;
}

bool BeginsWithFolded(const std::string& text, const std::string& prefix) {
    const std::string t = TurkishFold(text);
    const std::string p = TurkishFold(prefix);
    // An empty prefix matches any text, and a text shorter than the prefix compares unequal.
    return t.compare(0, p.size(), p) == 0;
}

} // namespace db
