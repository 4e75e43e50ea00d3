/*
 * Feeds short RTF sources to ReadRtf and compares the paragraphs of formatted runs it returns,
 * then checks Cp1254ToUtf8 over the bytes from 0x20 up.
 */
#include "editor/rtf_reader.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using editor::ReadRtf;
using editor::RtfParagraph;
using editor::RtfRun;

} // namespace

namespace editor {
// Sits in namespace editor because gtest finds PrintTo by argument-dependent lookup; a printed run
// then shows its text and style.
void PrintTo(const RtfRun& run, std::ostream* out) {
    *out << '"' << run.text << '"' << (run.bold ? " bold" : "") << (run.italic ? " italic" : "");
}
} // namespace editor

namespace {

TEST(RtfReader, Cases) {
    const struct {
        const char* name;
        const char* rtf;
        std::vector<RtfParagraph> expected;
    } cases[] = {
        {"plain paragraphs", R"({\rtf1\ansi Bir\par \'ddki\par})", {{{"Bir"}}, {{"İki"}}}},
        {"the header's tables are skipped",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0 Metin})",
         {{{"Metin"}}}},
        {"bold and italic, switched off again and ended with the group",
         R"({\rtf1 a{\b b\b0 c}{\i d}e})",
         {{{"a"}, {"b", true}, {"c"}, {"d", false, true}, {"e"}}}},
        {"code page 1254", R"({\rtf1 \'d0\'dd\'de\'f0\'fd\'fe\'e7\'f6\'fc})", {{{"ĞİŞğışçöü"}}}},
        {"unicode with its stand-in skipped",
         R"({\rtf1 a\u351?b\uc2\u287 xxc\u-3? })",
         {{{"aşbğc\xEF\xBF\xBD"}}}},
        {"escaped braces and backslash, tab and line",
         R"({\rtf1 \{x\}\\\tab y\line z})",
         {{{"{x}\\\ty\xE2\x80\xA8z"}}}},
        {"ignorable destinations",
         R"({\rtf1 {\*\generator Writer;}g\'f6r\'fcn\'fcr})",
         {{{"görünür"}}}},
        {"line breaks in the file are no text", "{\\rtf1 bir\r\niki}", {{{"biriki"}}}},
        {"an unclosed file keeps what it read", R"({\rtf1 {\b yar\'fdm)", {{{"yarım", true}}}},
        {"bytes above 127 are read in code page 1254", "{\\rtf1 \xDE\xFE}", {{{"Şş"}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRtf(c.rtf), c.expected) << c.name;
}

TEST(RtfReader, EveryByteOfTheCodePageGivesOneCharacter) {
    // The counter is an int, since an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end. 0x81 has no character in the code page and still gives one, a question mark.
    for (int b = 0x20; b <= 0xFF; ++b) {
        const std::string utf8 = editor::Cp1254ToUtf8(static_cast<unsigned char>(b));
        EXPECT_FALSE(utf8.empty()) << b;
    }
    EXPECT_EQ(editor::Cp1254ToUtf8(0x80), "€");
    EXPECT_EQ(editor::Cp1254ToUtf8(0x81), "?");
    EXPECT_EQ(editor::Cp1254ToUtf8(0xE9), "é");
}

} // namespace
