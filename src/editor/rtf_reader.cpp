#include "editor/rtf_reader.h"

#include "db/text.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace editor {

namespace {

// 0x80..0x9F of code page 1254; 0 where the code page has no character.
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// The header's tables and other parts that hold no text to show.
constexpr std::string_view kSkipped[] = {
    "fonttbl", "colortbl",  "stylesheet",        "info",      "pict",     "header",
    "footer",  "listtable", "listoverridetable", "generator", "themedata"};

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool skip = false;
    int uc = 1; // characters that stand in for each \uN
};

class Reader {
public:
    // in_ only views the caller's string, which has to live until Read returns. The empty
    // paragraph added here lets Text rely on back() from the start.
    explicit Reader(std::string_view text) : in_(text) { paragraphs_.emplace_back(); }

    std::vector<RtfParagraph> Read() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                stack_.push_back(state_);
            } else if (c == '}') {
                // A closing brace too many is ignored. Restoring also ends a skip begun inside the
                // group; in "{\b a}b" only the a is bold.
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
            } else if (c == '\\') {
                Control();
            } else if (c != '\r' && c != '\n') {
                Byte(static_cast<unsigned char>(c));
            }
        }
        // A final \par opens a paragraph that gets no text, so it is dropped, while empty ones
        // further up stay as blank lines. Empty input returns no paragraph at all.
        if (paragraphs_.back().empty())
            paragraphs_.pop_back();
        return paragraphs_;
    }

private:
    void Text(const std::string& utf8) {
        if (state_.skip || utf8.empty())
            return;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        RtfParagraph& p = paragraphs_.back();
        if (p.empty() || p.back().bold != state_.bold || p.back().italic != state_.italic)
            p.push_back({std::string(), state_.bold, state_.italic});
        p.back().text += utf8;
    }
    void Byte(unsigned char b) { Text(Cp1254ToUtf8(b)); }
    void Paragraph() {
        skipChars_ = 0;
        if (!state_.skip)
            paragraphs_.emplace_back();
    }

    void Control() {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            Symbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            param = param * 10 + (in_[pos_++] - '0');
            // The cap keeps a long run of digits from overflowing and lies below the last Unicode
            // code point; the remaining digits are still consumed.
            if (param > 1'000'000)
                param = 1'000'000;
        }
        if (negative)
            param = -param;
        // One space after a control word belongs to the word; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        Word(word, hasParam, param);
    }

    void Symbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Text(std::string(1, c));
            break;
        case '\'':
            if (pos_ + 2 <= in_.size()) {
                const std::string hex(in_.substr(pos_, 2));
                pos_ += 2;
                char* end = nullptr;
                const long value = std::strtol(hex.c_str(), &end, 16);
                // The pair "de" becomes 0xDE, which decodes to Ş. A pair that strtol cannot read
                // to its end adds nothing.
                if (end == hex.c_str() + 2)
                    Byte(static_cast<unsigned char>(value));
            }
            break;
        case '~':
            Text("\xC2\xA0");
            break;
        case '*':
            // The skip lasts until the group's closing brace, and groups nested inside inherit it.
            state_.skip = true;
            break;
        case '\n':
        case '\r':
            Paragraph();
            break;
        default:
            break;
        }
    }

    void Word(std::string_view word, bool hasParam, long param) {
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || param != 0;
        if (word == "par") {
            Paragraph();
        } else if (word == "line") {
            Text("\xE2\x80\xA8");
        } else if (word == "tab") {
            Text("\t");
        } else if (word == "b") {
            state_.bold = on;
        } else if (word == "i") {
            state_.italic = on;
        } else if (word == "plain") {
            state_.bold = state_.italic = false;
        } else if (word == "uc") {
            state_.uc = hasParam && param >= 0 ? static_cast<int>(param) : 1;
        } else if (word == "u") {
            // RTF writes codes above 32767 as negative 16-bit numbers: -1000 becomes 64536. Code 0
            // shows as a question mark.
            const long code = param < 0 ? param + 65536 : param;
            std::string utf8;
            db::AppendUtf8(utf8, static_cast<char32_t>(code > 0 ? code : '?'));
            Text(utf8);
            skipChars_ = state_.skip ? 0 : state_.uc;
        } else {
            for (std::string_view skipped : kSkipped)
                if (word == skipped)
                    state_.skip = true;
        }
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    GroupState state_;
    std::vector<GroupState> stack_;
    std::vector<RtfParagraph> paragraphs_;
    int skipChars_ = 0;
};

} // namespace

std::string Cp1254ToUtf8(unsigned char byte) {
    char32_t c = byte;
    // Bytes not handled in this chain equal their code points, as 0xFC does for ü. A gap in kHigh,
    // such as 0x81, leaves 0 and comes out as a question mark.
    if (byte >= 0x80 && byte < 0xA0)
        c = kHigh[byte - 0x80];
    else if (byte == 0xD0)
        c = 0x011E; // Ğ
    else if (byte == 0xDD)
        c = 0x0130; // İ
    else if (byte == 0xDE)
        c = 0x015E; // Ş
    else if (byte == 0xF0)
        c = 0x011F; // ğ
    else if (byte == 0xFD)
        c = 0x0131; // ı
    else if (byte == 0xFE)
        c = 0x015F; // ş
    std::string out;
    db::AppendUtf8(out, c == 0 ? U'?' : c);
    return out;
}

std::vector<RtfParagraph> ReadRtf(const std::string& rtf) {
    return Reader(rtf).Read();
}

} // namespace editor
