/*
 * Holds the decisions of the class windows as plain functions of their arguments, without widgets
 * or stored state. Period hours go from rows to text fields and back to a sum, which the group
 * check compares with the total.
 */
#include "entry/class_rules.h"

#include "db/text_routines.h"

#include <algorithm>

namespace entry {

StaffPaste StaffPasteOf(int copySource, int shown) {
    // Tested first, so when both are -1 the answer is Nothing and not AskForClass.
    if (copySource == -1 || copySource == shown)
        return StaffPaste::Nothing;
    return shown == -1 ? StaffPaste::AskForClass : StaffPaste::Paste;
}

bool SodCopyAllowed(int copySource, int shown) {
    return copySource != -1 && shown != -1 && copySource != shown;
}

PeriodHours PeriodHoursOf(const std::vector<GroupRow>& rows, int haftaSayisi) {
    PeriodHours hours;
    // Periods run from 0 to 5, so 8 weeks give 5 while 3 weeks give 3; this also keeps the index
    // inside the six fields.
    const int last = std::min(haftaSayisi, 5);
    for (const GroupRow& row : rows) {
        if (row.hafta < 0 || row.hafta > last)
            continue;
        // Two rows of period 2 with 3 and 4 hours leave "4" in the field but add 7 to the sum.
        hours.fields[row.hafta] = std::to_string(row.tds);
        hours.sum += row.tds;
    }
    return hours;
}

int SumPeriodHours(const PeriodFields& fields, int haftaSayisi) {
    int sum = 0;
    for (int p = 0; p <= std::min(haftaSayisi, 5); ++p)
        if (db::IsDigitsOnly(fields[p]))
            sum += db::ParseInteger(fields[p]).value_or(0);
    return sum;
}

int SodGroupErrorCode(bool sinifKnown, int periodSum, int total, bool adding, bool duplicate) {
    int code = 0;
    if (!sinifKnown)
        code = 2;
    if (periodSum != total)
        code = 3;
    if (adding && duplicate)
        code = 4;
    return code;
}

std::string SodGroupMessage(int code) {
    switch (code) {
    case 2:
        return "Seçilen Sınıf tanımsız.";
    case 3:
        return "'Toplam Ders Saati' 'Haftalara Dagilim' ile uyuşmuyor.";
    case 4:
        return "Bu ders zaten tanimli";
    default:
        return {};
    }
}

Rgb TotalsColour(const std::string& capacity, const std::string& lessons) {
    return capacity == lessons ? kTotalsEqualColour : kTotalsDifferColour;
}

} // namespace entry
