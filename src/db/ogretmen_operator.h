#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {

// TABLO_OGRETMEN: teachers (and their period hours in TABLO_OGRETMEN_DERS).
class cTabloOgretmenOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloOgretmenOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_OGRETMEN") {}

    TOgretmenRecordResult GetByIndex(int n);
    std::string GetAdi(int n, bool useOpenTable);
    // MAX_SAAT_ADEDI of the first row in stored order; 0 for an empty table.
    int GetMaxSaat();
    // The lesson table must be open on the lesson operator (OpenTable) first. A class
    // whose DEVRE is outside 0..5 adds nothing.
    void GetSaatPerDevre(int ogretmen, std::array<std::int64_t, 6>& hours);

    // GetSaatPerDevre of many teachers in one pass: the rows are read once, and each
    // class's cohort and each lesson's hours once.
    class SaatPerDevreReader {
    public:
        explicit SaatPerDevreReader(cTabloOgretmenOperator& op);
        void Get(int ogretmen, std::array<std::int64_t, 6>& hours);

    private:
        cTabloOgretmenOperator& op_;
        std::unordered_map<std::int64_t, std::vector<std::vector<Value>>> rowsByTeacher_;
        // DEVRE of the first class row by key, read as GetDevre reads it when asked.
        std::unordered_map<std::int64_t, Value> devreValues_;
        std::unordered_map<int, int> devre_, tds_;
    };

    // Check codes: 0 accepted, 1 the code is another teacher's, 2 the name is, 3 several
    // rows already share the name or the code. A code clash wins over a name clash.
    int CheckForInsert(TOgretmenRecord& record);
    int CheckForUpdate(TOgretmenRecord& record);
    void ShowError(int code);
    // A new teacher gets 16 hours a day and every hour open; the record keeps its INDEX.
    bool Insert(TOgretmenRecord& record);
    // Stores name, subject, code, title and duty day of row INDEX when exactly one row
    // has it; true either way.
    bool Update(TOgretmenRecord& record);
    // Deletes the teacher; its class-teacher-lesson rows and its staff rows keep their
    // class and lesson but lose the teacher (and the rows their blocks). One transaction.
    void DeleteWithUnassign(int n);
    // order: column names joined by commas, from ADI, BRANSI, KODU and INDEX; any other
    // text lists in stored order. Returns the number of rows.
    int FillListView(ui::ListView& view, const std::string& order);
    // Names and subjects beginning with the prefixes (case folded the Turkish way); with
    // reuse the rows readQuery holds are filtered again. Returns the rows listed.
    int FillListViewFiltered(ui::ListView& view, const std::string& order,
                             const std::string& adiPrefix, const std::string& bransPrefix,
                             bool reuse);
    void SetMaxSaatAll(int n);
    // The hours of every class-teacher-lesson row as period p's teacher snapshot; steps
    // the progress window once per row. Returns 1.
    int RebuildOgretmenDers(int p);
    // The teacher's hours per period and class. kNoIndex, under which the rows without a
    // teacher are stored, and the key of a deleted teacher get the grid of a teacher
    // without rows.
    void FillSanvekSinifGrid(ui::StringGrid& grid, int ogretmen);
    // Each class's rows take the cell of that class's column. False, with a message and
    // nothing stored, when a cell to be stored is not a number or the teacher is gone.
    // kNoIndex stores nothing.
    bool SaveSanvekSinifGrid(ui::StringGrid& grid, int ogretmen);

private:
    // hours[cohort] += the lesson's hours for each (SINIF_ID, DERS_ID) row, in 64 bits:
    // the hours are read from the file and may be anything up to the 32-bit limits.
    template <class Devre, class Tds>
    static void AddSaatPerDevre(const std::vector<std::vector<Value>>& rows, Devre&& devre,
                                Tds&& tds, std::array<std::int64_t, 6>& hours);
    int Check(const TOgretmenRecord& record, bool excludeOwnRow);
    void ListRows(ui::ListView& view);
};

} // namespace db
