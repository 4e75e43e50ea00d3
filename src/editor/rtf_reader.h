#pragma once

#include <string>
#include <vector>

// A small reader for the rich-text files the program ships: groups, paragraphs, bold and
// italic, tabs and line breaks, characters in code page 1254 (\'xx) and Unicode (\uN).
// Other control words are passed over; the header's tables and every destination marked
// \* are skipped whole.
namespace editor {

struct RtfRun {
    std::string text; // UTF-8
    bool bold = false;
    bool italic = false;
    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

using RtfParagraph = std::vector<RtfRun>;

std::vector<RtfParagraph> ReadRtf(const std::string& rtf);

// One byte of code page 1254 as UTF-8; bytes the code page leaves empty give "?".
std::string Cp1254ToUtf8(unsigned char byte);

} // namespace editor
