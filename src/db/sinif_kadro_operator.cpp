/*
 * Keeps the rows that tie a class and a lesson short name to a teacher, where a teacher of -1
 * means that none is set. Single-table reads turn the current query row into a record through
 * ReadRow, and inserts and updates share KadroColumns. The lookups by key and by short name both
 * use readQuery, so each one replaces the result of the one before, while the list and copy
 * methods hold their rows in local queries or result sets. Changing a teacher and copying a
 * class's staff each run in one transaction.
 */
#include "db/sinif_kadro_operator.h"

#include "db/factory.h"

#include <algorithm>
#include <vector>

namespace db {
namespace {

TSinifKadroRecord ReadRow(const Query& q) {
    TSinifKadroRecord r;
    r.INDEX = q.FieldByName("INDEX").AsInteger();
    r.SINIF_ID = q.FieldByName("SINIF_ID").AsInteger();
    r.OGRETMEN_ID = q.FieldByName("OGRETMEN_ID").AsInteger();
    r.DERS_KISA_ADI = q.FieldByName("DERS_KISA_ADI").AsString();
    return r;
}

// The key is left out, so an insert ignores the INDEX in the record and an update cannot move a
// row to another key.
Row KadroColumns(const TSinifKadroRecord& r) {
    return {{"SINIF_ID", Int(r.SINIF_ID)},
            {"OGRETMEN_ID", Int(r.OGRETMEN_ID)},
            {"DERS_KISA_ADI", Text(r.DERS_KISA_ADI)}};
}

} // namespace

TSinifKadroRecordResult cTablo_SinifKadroOperator::GetByIndex(int n) {
    TSinifKadroRecordResult r;
    // The asked key stays in the record when the query does not give exactly one row.
    r.record.INDEX = n;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() == 1) {
        r.found = 1;
        r.record = ReadRow(readQuery);
    }
    return r;
}

TSinifKadroRecordResult cTablo_SinifKadroOperator::FindOgretmen(int sinif,
                                                                const std::string& kisaAdi) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName +
                  "\" WHERE \"SINIF_ID\" = ? AND \"DERS_KISA_ADI\" = ? ORDER BY rowid",
              {Int(sinif), Text(kisaAdi)});
    TSinifKadroRecordResult r;
    // With no row the caller still gets the class and short name it asked for, with key and
    // teacher -1.
    r.record = {-1, sinif, -1, kisaAdi};
    if (readQuery.RecordCount() > 0) {
        r.record = ReadRow(readQuery);
        // A row without a teacher counts as not found, yet the record still carries that row's
        // real key.
        r.found = r.record.OGRETMEN_ID == -1 ? 0 : 1;
    }
    return r;
}

void cTablo_SinifKadroOperator::FillListView(ui::ListView& view, int sinif) {
    Query rows;
    rows.SetConnection(&GetConnection());
    rows.Open("SELECT * FROM \"" + tableName +
                  "\" WHERE \"SINIF_ID\" = ? ORDER BY \"DERS_KISA_ADI\" COLLATE TURKCE, rowid",
              {Int(sinif)});
    view.Clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TSinifKadroRecord r = ReadRow(rows);
        view.AddItem({r.DERS_KISA_ADI,
                      r.INDEX,
                      {factory.ogretmenOperator->GetAdi(r.OGRETMEN_ID, false)},
                      {}});
    }
}

void cTablo_SinifKadroOperator::FillOgretmenListView(ui::ListView& view, int sinif) {
    Connection& connection = GetConnection();
    // The inner join drops staff rows whose OGRETMEN_ID matches no teacher row.
    const ResultSet kadro = connection.Select(
        "SELECT K.\"INDEX\" AS KADROINDEX, K.\"DERS_KISA_ADI\", K.\"SINIF_ID\", K.\"OGRETMEN_ID\", "
        "O.\"INDEX\" AS OGRETMENINDEX, O.\"ADI\" FROM \"" +
            tableName + "\" AS K, \"" + factory.ogretmenOperator->tableName +
            "\" AS O WHERE K.\"OGRETMEN_ID\" = O.\"INDEX\" AND K.\"SINIF_ID\" = ? "
            "ORDER BY K.\"DERS_KISA_ADI\" COLLATE TURKCE, K.rowid",
        {Int(sinif)});
    // The short names the class already has, in the order of its rows.
    std::vector<std::string> verilen;
    for (const auto& row :
         connection
             .Select("SELECT \"DERS_ID\" FROM \"" + factory.sodOperator->tableName +
                         "\" WHERE \"SINIF_ID\" = ? ORDER BY rowid",
                     {Int(sinif)})
             .rows)
        verilen.push_back(factory.dersOperator->GetDersKisaAdi(ValueAsInt32(row[0]), false));

    view.Clear();
    // Columns are read by position (0 the staff key, 1 the short name, 5 the teacher's name), so
    // the select list must keep its order.
    for (const auto& row : kadro.rows) {
        const std::string kisaAdi = ValueAsText(row[1]);
        if (std::find(verilen.begin(), verilen.end(), kisaAdi) == verilen.end())
            view.AddItem({kisaAdi, ValueAsInt64(row[0]), {ValueAsText(row[5])}, {}});
    }
}

bool cTablo_SinifKadroOperator::Insert(TSinifKadroRecord& record) {
    record.INDEX = InsertRow(KadroColumns(record));
    return true;
}

bool cTablo_SinifKadroOperator::Update(TSinifKadroRecord& record) {
    UpdateByIndex(record.INDEX, KadroColumns(record));
    return true;
}

void cTablo_SinifKadroOperator::DeleteBySinif(int sinif) {
    GetConnection().Exec("DELETE FROM \"" + tableName + "\" WHERE \"SINIF_ID\" = ?", {Int(sinif)});
}

int cTablo_SinifKadroOperator::ReplaceOgretmen(int n, int ogretmen) {
    Transaction tx(GetConnection());
    TSinifKadroRecordResult row = GetByIndex(n);
    if (!row.found)
        return -1;
    // The row had to be read before this delete, as its class and short name go into the new row.
    // Insert then puts the new key into the same record, which is the value returned.
    DeleteByIndex(n);
    row.record.OGRETMEN_ID = ogretmen;
    Insert(row.record);
    tx.Commit();
    return row.record.INDEX;
}

void cTablo_SinifKadroOperator::CopySinifKadro(int source, int destination) {
    if (source == destination)
        return;
    Transaction tx(GetConnection());
    Query rows;
    rows.SetConnection(&GetConnection());
    rows.Open("SELECT * FROM \"" + tableName +
                  "\" WHERE \"SINIF_ID\" = ? ORDER BY \"DERS_KISA_ADI\" COLLATE TURKCE, rowid",
              {Int(source)});
    // Source and destination differ here, so this delete leaves the rows to be copied in place.
    DeleteBySinif(destination);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TSinifKadroRecord copy = ReadRow(rows);
        copy.SINIF_ID = destination;
        Insert(copy);
    }
    tx.Commit();
}

} // namespace db
