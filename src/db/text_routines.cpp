/*
 * Small independent helpers that find the program's folder, format an hour range, check and parse
 * numbers held as text, and fill a radio group with week numbers. They share no state and need no
 * order of calls.
 */
#include "db/text_routines.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace db {

std::string GetApplicationDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the current working directory stands in for the program's
    // folder.
    if (ec)
        return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string FormatHourRange(const std::string& start, const std::string& end) {
    if (start == "0" && end == "0")
        return {};
    return start + " - " + end;
}

int IsDigitsOnly(const std::string& text) {
    if (text.empty())
        return 0;
    for (const char c : text)
        if (c < '0' || c > '9')
            return 0;
    return 1;
}

void FillHaftaRadioGroup(ui::RadioGroup& group, int haftaSayisi) {
    group.ClearItems();
    for (int w = 1; w <= haftaSayisi; ++w)
        group.AddItem(std::to_string(w));
    group.SetItemIndex(haftaSayisi > 0 ? 0 : -1);
}

std::optional<int> ParseInteger(const std::string& text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const auto end = text.find_last_not_of(' ') + 1;
    const char* first = text.data() + begin;
    // from_chars takes a minus sign but no plus, so a leading plus is skipped here. "+-5" keeps
    // its plus and is therefore refused, as is a lone "+".
    if (*first == '+' && first + 1 < text.data() + end && first[1] != '-')
        ++first;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(first, text.data() + end, value);
    // Parsing must reach the end of the trimmed text: "12a" stops at a and gives nothing.
    if (ec != std::errc() || ptr != text.data() + end)
        return std::nullopt;
    return value;
}

} // namespace db
