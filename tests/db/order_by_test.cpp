/*
 * Pins down how an order text turns into an ORDER BY list and how Turkish names compare. The first
 * two tests work on plain strings; the last joins both halves, storing lesson names through an
 * operator and sorting them with the built clause. That query needs the TURKCE collation on the
 * connection, so clause, collation and compare function have to agree.
 */
#include "db/order_by.h"
#include "db/text.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

namespace {

// The order text is taken or refused as a whole: "ALAN_ID," and "ALAN_ID DESC" fall back to plain
// rowid instead of keeping the good column. "sube_id" matches in any case and comes out in the
// allowed spelling.
TEST(OrderByClause, OnlyAllowedColumnsReachTheStatement) {
    const std::vector<std::string> allowed{"SINIF_ADI", "ALAN_ID", "SUBE_ID"};
    const struct {
        const char* order;
        const char* clause;
    } cases[] = {
        {"SINIF_ADI", "\"SINIF_ADI\" COLLATE TURKCE, rowid"},
        {"ALAN_ID, SUBE_ID", "\"ALAN_ID\" COLLATE TURKCE, \"SUBE_ID\" COLLATE TURKCE, rowid"},
        {"SINIF_ADI, SINIF_ADI",
         "\"SINIF_ADI\" COLLATE TURKCE, \"SINIF_ADI\" COLLATE TURKCE, rowid"},
        {"SUBE_ID,ALAN_ID", "\"SUBE_ID\" COLLATE TURKCE, \"ALAN_ID\" COLLATE TURKCE, rowid"},
        {"sube_id", "\"SUBE_ID\" COLLATE TURKCE, rowid"},
        {"", "rowid"},
        {"ALAN_ID,", "rowid"},
        {"ALAN_ID DESC", "rowid"},
        {"INDEX", "rowid"},
        {"1; DROP TABLE TABLO_SINIF", "rowid"},
        {"ALAN_ID, (SELECT 1)", "rowid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::OrderByClause(c.order, allowed), c.clause) << c.order;
    // The last argument replaces the closing rowid, for a query that has to qualify it with a
    // table alias.
    EXPECT_EQ(db::OrderByClause("SINIF_ADI", allowed, "T.rowid"),
              "\"SINIF_ADI\" COLLATE TURKCE, T.rowid");
}

// Byte order would put Zeynep before Çiğdem, since Ç lies past the ASCII letters. Digits compare
// one by one, so 9-A follows 10-A.
TEST(TurkishCompare, AlphabetOrderIgnoringCase) {
    const struct {
        const char *a, *b;
        int sign;
    } cases[] = {
        {"Cem", "Çağla", -1},  {"Çağla", "Deniz", -1},  {"Gül", "Ğ", -1},
        {"Ğ", "Hale", -1},     {"Işık", "İpek", -1},    {"ılık", "inci", -1},
        {"Ozan", "Öykü", -1},  {"Öykü", "Pınar", -1},   {"Sena", "Şule", -1},
        {"Şule", "Tarık", -1}, {"Umut", "Ümit", -1},    {"Ümit", "Veli", -1},
        {"ali", "ALİ", 1},     {"Ali", "Ali", 0},       {"Ali", "Alican", -1},
        {"9-A", "10-A", 1},    {"Zeynep", "Çiğdem", 1},
    };
    for (const auto& c : cases) {
        const int r = db::TurkishCompare(c.a, c.b);
        // Only the sign counts, and swapping the arguments must flip it, or sorting would be
        // inconsistent.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " ? " << c.b;
        EXPECT_EQ((db::TurkishCompare(c.b, c.a) > 0) - (db::TurkishCompare(c.b, c.a) < 0), -c.sign);
    }
    // Equal but for case: a total order, never equal.
    EXPECT_NE(db::TurkishCompare("ali", "Ali"), 0);
}

TEST(TurkishCompare, ListsSortByTheCollationOfEveryConnection) {
    testing_support::TempDb t;
    auto& ders = *t.factory->dersOperator;
    for (const char* name : {"Zooloji", "Çizim", "Coğrafya", "İngilizce", "Işık Bilgisi", "ılık"})
        ders.InsertRow({{"DERS_ADI", db::Text(name)}});
    const db::ResultSet r = t.connection.Select("SELECT DERS_ADI FROM TABLO_DERS ORDER BY " +
                                                db::OrderByClause("DERS_ADI", {"DERS_ADI"}));
    std::vector<std::string> names;
    for (const auto& row : r.rows)
        names.push_back(db::ValueAsText(row[0]));
    EXPECT_EQ(names, (std::vector<std::string>{"Coğrafya", "Çizim", "ılık", "Işık Bilgisi",
                                               "İngilizce", "Zooloji"}));
}

} // namespace
