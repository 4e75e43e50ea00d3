/*
 * Keeps the class-teacher-lesson rows in step with the blocks cut from them, and turns the rows
 * into lists for one class or one teacher. A row with a teacher is split by atamaOperator once its
 * key is known, and deletes remove the blocks while the rows still exist to find them by. Two of
 * the fillers walk rows joined with their lesson and fold each run of neighbours that belong
 * together into one line, with a slot per week. Lookups in other operators that pass true rely on
 * that operator's table having been opened first.
 */
#include "db/sod_operator.h"

#include "db/factory.h"

#include <algorithm>

namespace db {
namespace {

constexpr int kHaftaSlots = store::kMaxWeeks;

// Fields are read by name, so the query must deliver all five columns under these names.
// SodDersJoin renames INDEX to SODINDEX, so its rows cannot be read with this.
TSodRecord ReadSod(const Query& q) {
    TSodRecord r;
    r.INDEX = q.FieldByName("INDEX").AsInteger();
    r.SINIF_ID = q.FieldByName("SINIF_ID").AsInteger();
    r.OGRETMEN_ID = q.FieldByName("OGRETMEN_ID").AsInteger();
    r.DERS_ID = q.FieldByName("DERS_ID").AsInteger();
    r.HAFTA_NO = q.FieldByName("HAFTA_NO").AsInteger();
    return r;
}

// INDEX is left out: InsertRow chooses the key, and UpdateByIndex takes it separately to find the
// row.
Row SodColumns(const TSodRecord& r) {
    return {{"SINIF_ID", Int(r.SINIF_ID)},
            {"OGRETMEN_ID", Int(r.OGRETMEN_ID)},
            {"DERS_ID", Int(r.DERS_ID)},
            {"HAFTA_NO", Int(r.HAFTA_NO)}};
}

// The rows of a class or a teacher joined with their lesson's short name.
std::string SodDersJoin(const std::string& condition, const std::string& order) {
    // Both tables have an INDEX column, hence the two aliases. The join drops a row whose DERS_ID
    // matches no lesson. The condition follows an AND, so one containing OR would need its own
    // parentheses.
    return "SELECT TABLO_SOD.\"INDEX\" AS SODINDEX, TABLO_SOD.DERS_ID, TABLO_SOD.SINIF_ID, "
           "TABLO_SOD.OGRETMEN_ID, TABLO_SOD.HAFTA_NO, TABLO_DERS.\"INDEX\" AS DERSINDEX, "
           "TABLO_DERS.DERS_KISA_ADI FROM TABLO_SOD, TABLO_DERS "
           "WHERE TABLO_SOD.DERS_ID = TABLO_DERS.\"INDEX\" AND " +
           condition + " ORDER BY " + order;
}

// The lesson of each week of a group of rows; -1 where the group has none.
struct HaftaSlots {
    int ders[kHaftaSlots];
    HaftaSlots() { std::fill(std::begin(ders), std::end(ders), -1); }
    // A week outside 0..kHaftaSlots-1 is ignored instead of being written past the array. A second
    // row for the same week replaces the first.
    void Put(int hafta, int dersIndex) {
        if (hafta >= 0 && hafta < kHaftaSlots)
            ders[hafta] = dersIndex;
    }
};

int PeriodWeeks(const cTabloOperatorFactory& factory) {
    return factory.WeekCount();
}

} // namespace

TSodRecordResult cTablo_SODOperator::GetByIndex(int n) {
    TSodRecordResult r;
    r.record.INDEX = n;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    // No row and several rows with the key both count as not found.
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.record = ReadSod(readQuery);
    return r;
}

bool cTablo_SODOperator::Insert(TSodRecord& record) {
    Transaction tx(GetConnection());
    // The key must be in the record before the split, because blocks refer to their row through
    // SOD_ID.
    record.INDEX = InsertRow(SodColumns(record));
    if (record.OGRETMEN_ID != -1)
        factory.atamaOperator->SplitSodIntoBlocks(record);
    tx.Commit();
    return true;
}

bool cTablo_SODOperator::Update(TSodRecord& record) {
    Transaction tx(GetConnection());
    if (!UpdateByIndex(record.INDEX, SodColumns(record)))
        return false;
    // A row with a teacher is split again from its new values, whichever column changed; a row
    // left without one must lose the blocks it had.
    if (record.OGRETMEN_ID != -1)
        factory.atamaOperator->SplitSodIntoBlocks(record);
    else
        factory.atamaOperator->DeleteBySod(record.INDEX);
    tx.Commit();
    return true;
}

void cTablo_SODOperator::DeleteWhere(const std::string& condition, const Params& params) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // Blocks go first: the subquery finds them through the rows, and once those are gone it would
    // match nothing and leave the blocks behind.
    connection.Exec("DELETE FROM \"" + factory.atamaOperator->tableName +
                        "\" WHERE \"SOD_ID\" IN (SELECT " + kIndex + " FROM \"" + tableName +
                        "\" WHERE " + condition + ")",
                    params);
    connection.Exec("DELETE FROM \"" + tableName + "\" WHERE " + condition, params);
    tx.Commit();
}

void cTablo_SODOperator::DeleteWithAtama(int n) {
    DeleteWhere(std::string(kIndex) + " = ?", {Int(n)});
}

void cTablo_SODOperator::ReplaceRows(const std::vector<int>& rows, TSodRecord* newRow) {
    // DeleteWithAtama and Insert open a Transaction of their own inside this one, so the method
    // relies on nesting. Deleting first also affects the new key, which is the largest INDEX plus
    // one: if rows 7 and 8 are deleted and 6 is then the largest, the new row gets 7.
    Transaction tx(GetConnection());
    for (const int n : rows)
        DeleteWithAtama(n);
    if (newRow)
        Insert(*newRow);
    tx.Commit();
}

void cTablo_SODOperator::DeleteByDers(int ders) {
    DeleteWhere("\"DERS_ID\" = ?", {Int(ders)});
}

void cTablo_SODOperator::DeleteBySinif(int sinif) {
    DeleteWhere("\"SINIF_ID\" = ?", {Int(sinif)});
}

void cTablo_SODOperator::DeleteAllWithAtama() {
    // The condition is pasted after WHERE, so an empty one would break both statements; this one
    // matches every row.
    DeleteWhere("1 = 1", {});
}

void cTablo_SODOperator::ResplitWhere(const std::string& condition, const Params& params) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // The rows are taken before any block changes, so the splits cannot alter the walk.
    Query rows;
    // The walk has its own query, so it does not move a cursor that a caller is keeping in
    // readQuery for FindBySinifAndDersKisaAdi.
    rows.SetConnection(&connection);
    rows.Open("SELECT * FROM \"" + tableName + "\" WHERE " + condition +
                  " AND \"OGRETMEN_ID\" <> -1 ORDER BY rowid",
              params);
    for (rows.First(); !rows.Eof(); rows.Next())
        factory.atamaOperator->SplitSodIntoBlocks(ReadSod(rows));
    tx.Commit();
}

void cTablo_SODOperator::ResplitByDers(int ders) {
    ResplitWhere("\"DERS_ID\" = ?", {Int(ders)});
}

void cTablo_SODOperator::ResplitBySinif(int sinif) {
    ResplitWhere("\"SINIF_ID\" = ?", {Int(sinif)});
}

void cTablo_SODOperator::UnassignOgretmen(int ogretmen) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // This must precede the update: the blocks are found by the teacher, and afterwards no row
    // carries that teacher any more.
    connection.Exec("DELETE FROM \"" + factory.atamaOperator->tableName +
                        "\" WHERE \"SOD_ID\" IN (SELECT " + kIndex + " FROM \"" + tableName +
                        "\" WHERE \"OGRETMEN_ID\" = ?)",
                    {Int(ogretmen)});
    connection.Exec("UPDATE \"" + tableName +
                        "\" SET \"OGRETMEN_ID\" = -1 WHERE \"OGRETMEN_ID\" = ?",
                    {Int(ogretmen)});
    tx.Commit();
}

void cTablo_SODOperator::CopySinifSod(int source, int destination) {
    // Copying a class onto itself would delete its rows before reading them.
    if (source == destination)
        return;
    Connection& connection = GetConnection();
    Transaction tx(connection);
    DeleteBySinif(destination);
    Query rows;
    rows.SetConnection(&connection);
    rows.Open("SELECT * FROM \"" + tableName + "\" WHERE \"SINIF_ID\" = ? ORDER BY rowid",
              {Int(source)});
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TSodRecord copy = ReadSod(rows);
        const TDersRecordResult ders = factory.dersOperator->GetByIndex(copy.DERS_ID);
        // The staff is searched by the lesson's short name, not by its key. Without a match the
        // copy gets -1, and Insert then cuts no blocks for it.
        const TSinifKadroRecordResult kadro =
            factory.sinifKadroOperator->FindOgretmen(destination, ders.DERS_KISA_ADI);
        copy.SINIF_ID = destination;
        copy.OGRETMEN_ID = kadro.found == 1 ? kadro.record.OGRETMEN_ID : -1;
        // Insert replaces the source key in the copy with a new one. The copy belongs to the
        // destination, so it does not meet the walk's condition on the source class.
        Insert(copy);
    }
    tx.Commit();
}

// Walks the rows in insertion order and looks up the lesson only for rows of the wanted class. It
// returns with the cursor still on the match, so a caller wanting the next one must advance
// readQuery before calling with reuse. GetByIndex and FillOgretmenHaftaListView reopen readQuery
// and so end such a walk.
TSodRecordResult
cTablo_SODOperator::FindBySinifAndDersKisaAdi(int sinif, const std::string& kisaAdi, bool reuse) {
    cTabloDersOperator& ders = *factory.dersOperator;
    ders.OpenTable();
    if (!reuse)
        OpenQuery(readQuery, SelectAll());
    for (; !readQuery.Eof(); readQuery.Next()) {
        const TSodRecord row = ReadSod(readQuery);
        if (row.SINIF_ID == sinif && ders.GetDersKisaAdi(row.DERS_ID, true) == kisaAdi) {
            TSodRecordResult r;
            r.found = 1;
            r.record = row;
            return r;
        }
    }
    return {};
}

void cTablo_SODOperator::FillSinifListView(ui::ListView& view, int sinif) {
    Query rows;
    rows.SetConnection(&GetConnection());
    rows.Open(SodDersJoin("TABLO_SOD.SINIF_ID = ?",
                          "TABLO_DERS.DERS_KISA_ADI COLLATE TURKCE, TABLO_SOD.rowid"),
              {Int(sinif)});
    view.Clear();
    factory.ogretmenOperator->OpenTable();
    factory.dersOperator->OpenTable();

    const int weeks = PeriodWeeks(factory);
    rows.First();
    while (!rows.Eof()) {
        const std::string kisaAdi = rows.FieldByName("DERS_KISA_ADI").AsString();
        ui::ListItem item;
        item.caption = kisaAdi;
        // Read before the inner loop, which leaves the cursor beyond this group.
        const std::string ogretmen =
            factory.ogretmenOperator->GetAdi(rows.FieldByName("OGRETMEN_ID").AsInteger(), true);
        HaftaSlots slots;
        // Moves the same cursor as the outer loop: it takes at least one row and stops on the
        // first row of the next lesson. Sorting by short name is what makes the rows of one lesson
        // neighbours.
        for (; !rows.Eof() && rows.FieldByName("DERS_KISA_ADI").AsString() == kisaAdi;
             rows.Next()) {
            item.dataList.push_back(rows.FieldByName("SODINDEX").AsInteger());
            slots.Put(rows.FieldByName("HAFTA_NO").AsInteger(),
                      rows.FieldByName("DERSINDEX").AsInteger());
        }
        std::string haftaText;
        int toplam = 0;
        // Each slot is turned into hours through its lesson key, and a week without a row asks for
        // key -1. Two weeks of 4 and 2 hours give the text "4-2" and a toplam of 6.
        for (int w = 0; w < weeks; ++w) {
            const int saat = factory.dersOperator->GetTds(slots.ders[w], true);
            if (w > 0)
                haftaText += "-";
            haftaText += std::to_string(saat);
            toplam += saat;
        }
        item.subItems = {ogretmen, std::to_string(toplam), haftaText};
        view.AddItem(item);
    }
}

void cTablo_SODOperator::FillOgretmenHaftaListView(ui::ListView& view, int ogretmen, int hafta) {
    // Cleared before the test, so the rows of an earlier teacher do not stay on view when none is
    // chosen.
    view.Clear();
    if (ogretmen == kNoIndex)
        return;
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName +
                  "\" WHERE \"OGRETMEN_ID\" = ? AND \"HAFTA_NO\" = ? ORDER BY rowid",
              {Int(ogretmen), Int(hafta)});
    cTabloSinifOperator& sinif = *factory.sinifOperator;
    cTabloDersOperator& ders = *factory.dersOperator;
    sinif.OpenTable();
    ders.OpenTable();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        const TSodRecord row = ReadSod(readQuery);
        ui::ListItem item;
        item.caption = sinif.GetSinifAdi(row.SINIF_ID, true);
        item.data = row.INDEX;
        item.subItems = {ders.GetDersAdi(row.DERS_ID, true),
                         std::to_string(ders.GetTds(row.DERS_ID, true)),
                         std::to_string(sinif.GetDevre(row.SINIF_ID) + 1)};
        view.AddItem(item);
    }
}

void cTablo_SODOperator::FillOgretmenHaftaTable(OgretmenSodDersList& list, int ogretmen) {
    Query rows;
    rows.SetConnection(&GetConnection());
    rows.Open(SodDersJoin("TABLO_SOD.OGRETMEN_ID = ?", "TABLO_SOD.SINIF_ID, TABLO_SOD.rowid"),
              {Int(ogretmen)});
    list = OgretmenSodDersList{};
    factory.ogretmenOperator->OpenTable();
    factory.dersOperator->OpenTable();

    const int weeks = PeriodWeeks(factory);
    rows.First();
    while (!rows.Eof()) {
        const std::string kisaAdi = rows.FieldByName("DERS_KISA_ADI").AsString();
        const int sinifId = rows.FieldByName("SINIF_ID").AsInteger();
        OgretmenSodDers line;
        line.dersKisaAdi = kisaAdi;
        // With false the class name does not depend on an opened table, so sinifOperator is not
        // opened above.
        line.sinifAdi = factory.sinifOperator->GetSinifAdi(sinifId, false);
        HaftaSlots slots;
        // A change of class ends the group as well, since the same lesson given to two classes
        // needs two lines.
        for (; !rows.Eof() && rows.FieldByName("DERS_KISA_ADI").AsString() == kisaAdi &&
               rows.FieldByName("SINIF_ID").AsInteger() == sinifId;
             rows.Next())
            slots.Put(rows.FieldByName("HAFTA_NO").AsInteger(),
                      rows.FieldByName("DERSINDEX").AsInteger());
        for (int w = 0; w < weeks; ++w) {
            line.haftaSaat[w] = factory.dersOperator->GetTds(slots.ders[w], true);
            line.toplamSaat += line.haftaSaat[w];
        }
        // The fresh list already holds the empty element 0, so after two groups rows has 3
        // elements and count is 2.
        list.rows.push_back(line);
        ++list.count;
    }
}

} // namespace db
