/*
 * Fills the store's arrays and the week snapshot from the database tables, row by row, and
 * collects what was wrong with the data on the way. An array loader opens its query, has
 * CheckCapacity refuse an oversized table, then writes from element 1 up and gives back the count.
 * LoadDersArray has to run before LoadKisitlama, which searches the loaded lessons and marks the
 * constrained ones. The loaders share readQuery and auxQuery, so one must finish before the next
 * starts. Damage is gathered in problems_ and damagedLessons_, which ShowLoadProblems turns into
 * one message and empties.
 */
#include "db/loaders.h"

#include "db/error.h"
#include "db/factory.h"
#include "db/hour_texts.h"
#include "db/progress.h"
#include "ui/messages.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace db {
namespace {

using store::CellIndex;
using store::kGridHours;

// Refused before the first element is written, so that no array is overrun.
void CheckCapacity(const char* table, int rows, int capacity) {
    // A table with exactly capacity rows still passes: the loaders count their elements from 1, so
    // the last row lands in element capacity.
    if (rows > capacity)
        throw Error(std::string(table) + " tablosunda " + std::to_string(rows) +
                    " kayıt var; program en çok " + std::to_string(capacity) +
                    " kayıt yükleyebilir. Tablolar yüklenemedi.");
}

std::string OrderedByIndex(const char* table) {
    return std::string("SELECT * FROM \"") + table + "\" ORDER BY " + kIndex;
}

int FieldInt(const Query& q, const char* column) {
    return q.FieldByName(column).AsInteger();
}
// Gives exactly 1 or 0, which lets LoadAtamaList compare YERLESTIMI with 1.
std::uint8_t FieldFlag(const Query& q, const char* column) {
    return q.FieldByName(column).AsBoolean() ? 1 : 0;
}

// The whole number an Equals filter with a whole number finds this value equal to: a number
// of that value, or its decimal text. None for anything else.
std::optional<std::int64_t> WholeNumberKey(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v)) {
        // The range test comes first because converting a double beyond the 64-bit range to an
        // integer is undefined in C++; NaN fails it too. The round trip then rejects fractions:
        // 3.0 gives 3, while 3.5 is cut to 3, differs and gives none.
        if (*d >= -9.0e18 && *d <= 9.0e18 &&
            *d == static_cast<double>(static_cast<std::int64_t>(*d)))
            return static_cast<std::int64_t>(*d);
        return std::nullopt;
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::int64_t n = 0;
        const auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), n);
        // Text counts when it is spelled as std::to_string would spell the number: "7" is
        // accepted, "07", "7 " and "-0" are not. Empty text and numbers too large for 64 bits are
        // refused through error.
        if (error == std::errc() && end == s->data() + s->size() && std::to_string(n) == *s)
            return n;
    }
    return std::nullopt;
}

// The count alone determines the text. TakeOutsidePeriodBlocks relies on this: it builds the same
// sentence again to find and remove the note, so both places must go through this function.
std::string OutsidePeriodNote(std::size_t blocks) {
    return "TABLO_ATAMA: " + std::to_string(blocks) +
           " bloğun gün ya da saati dönemin dışında; bu bloklar yerleşmemiş olarak yüklendi.";
}

// 0 is within the range and stands for a day without hours, so the valid values run from 0 to 16
// inclusive.
bool InHourRange(int hour) {
    return hour >= 0 && hour <= store::kHoursPerDay;
}

} // namespace

int cTabloObsoleteOperator::CountAllRows() {
    int total = 0;
    // These are the tables whose loaders step the progress window once per row, so the total
    // equals the steps of one complete run over them. LoadKisitlama reads other tables and takes
    // no steps.
    for (const char* table :
         {"TABLO_DERS", "TABLO_SINIF", "TABLO_OGRETMEN", "TABLO_SOD", "TABLO_ATAMA"}) {
        total += static_cast<int>(ValueAsInt64(
            GetConnection().Scalar(std::string("SELECT count(*) FROM \"") + table + "\"")));
    }
    return total;
}

int cTabloObsoleteOperator::CountAtamaUpToHafta(int hafta) {
    OpenQuery(readQuery, "SELECT * FROM \"TABLO_ATAMA\" WHERE \"HAFTA_NO\" <= ?", {Int(hafta)});
    // Read before Close, while the result still exists. Blocks of week hafta itself are included
    // in the count.
    const int count = readQuery.RecordCount();
    readQuery.Close();
    return count;
}

void cTabloObsoleteOperator::NoteDamagedHaftaTexts(const store::ders& lesson,
                                                   const std::vector<int>& weeks) {
    // The insert is part of the test: it runs for a lesson with damaged weeks and fails on the
    // second report of the same key. That matters because LoadDersArray and LoadKisitlama both
    // apply a lesson's texts and would otherwise list it twice. A lesson without a name is listed
    // by its key.
    if (weeks.empty() || !damagedLessonKeys_.insert(lesson.INDEX).second)
        return;
    damagedLessons_.push_back(
        (lesson.DERS_ADI.empty() ? std::to_string(lesson.INDEX) : lesson.DERS_ADI) + ": " +
        WeekListText(weeks) + " hafta");
}

// Tests the stored haftaSayisi but returns factory.WeekCount(), the count the loaders work with;
// the note names both. Several loaders ask for it during one load, so weekCountNoted_ keeps the
// note single until ShowLoadProblems clears the flag.
int cTabloObsoleteOperator::WeekCountForLoad() {
    const int weeks = factory.WeekCount();
    if ((factory.haftaSayisi < 1 || factory.haftaSayisi > store::kMaxWeeks) && !weekCountNoted_) {
        weekCountNoted_ = true;
        problems_.push_back("Hafta sayısı " + std::to_string(factory.haftaSayisi) + ": 1 ile " +
                            std::to_string(store::kMaxWeeks) + " arasında olmalı; tablolar " +
                            std::to_string(weeks) +
                            " hafta sayılarak yüklendi. Hafta sayısını Tarih menüsünden "
                            "düzeltiniz.");
    }
    return weeks;
}

int cTabloObsoleteOperator::DayCountForLoad() {
    // Called for its note alone, so that a loader needing just the days still reports a bad week
    // count.
    WeekCountForLoad();
    return factory.DayCount();
}

int cTabloObsoleteOperator::LoadDersArray(DersArray& dersArray) {
    OpenQuery(readQuery, OrderedByIndex("TABLO_DERS"));
    CheckCapacity("TABLO_DERS", readQuery.RecordCount(), store::kMaxDers);
    const int days = DayCountForLoad();
    // Read in one go and looked up by lesson key below, instead of one query per lesson.
    const auto constraints = factory.dersSaatiKisitlamaOperator->FindAllByDers();
    int i = 0;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        store::ders& d = dersArray[++i];
        d.INDEX = FieldInt(readQuery, "INDEX");
        d.DERS_ADI = readQuery.FieldByName("DERS_ADI").AsString();
        d.DERS_KISA_ADI = readQuery.FieldByName("DERS_KISA_ADI").AsString();
        d.BOLUNEBILIR = FieldFlag(readQuery, "BOLUNEBILIR");
        d.BIRLESEBILIR = FieldFlag(readQuery, "BIRLESEBILIR");
        d.TDS = FieldInt(readQuery, "TDS");
        d.DERS_BLOGU = FieldInt(readQuery, "DERS_BLOGU");
        d.HAFTALIK_MAX = FieldInt(readQuery, "HAFTALIK_MAX");
        d.HAFTALIK_MIN = FieldInt(readQuery, "HAFTALIK_MIN");
        // Stays 0 here even for a lesson whose constraint is applied below; LoadKisitlama sets it
        // to 1. Loading the lessons again therefore calls for LoadKisitlama again.
        d.hasSaatKisitlamasi = 0;
        // Days count from 1, so the fill takes days + 1 rows of cells, with row 0 included. A
        // lesson without a constraint row keeps this state: every hour of the period allowed.
        std::fill(d.allowedHours.begin(), d.allowedHours.begin() + (days + 1) * kGridHours, 1);
        const auto constraint = constraints.find(d.INDEX);
        if (constraint != constraints.end())
            NoteDamagedHaftaTexts(d, ApplyHaftaTexts(constraint->second.HAFTA, d.allowedHours));
        StepDbProgress();
    }
    return i;
}

int cTabloObsoleteOperator::LoadSinifArray(SinifArray& sinifArray) {
    OpenQuery(readQuery, "SELECT * FROM \"TABLO_SINIF\" ORDER BY \"SUBE_ID\", \"ALAN_ID\", "
                         "\"SINIF_ADI\" COLLATE TURKCE, rowid");
    CheckCapacity("TABLO_SINIF", readQuery.RecordCount(), store::kMaxSinif);
    OpenQuery(auxQuery, "SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\"");
    const int weeks = WeekCountForLoad();
    // The rows each class and week's filter finds, in one pass instead of one per filter.
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> rowsOf;
    {
        // Positions are counted from First in the order auxQuery returns its rows, and ShowOnly
        // later picks rows by these positions. auxQuery must therefore not be reopened before the
        // class loop has ended.
        std::size_t row = 0;
        for (auxQuery.First(); !auxQuery.Eof(); auxQuery.Next(), ++row) {
            const auto sinif = WholeNumberKey(auxQuery.FieldByName("SINIF_ID").AsValue());
            const auto hafta = WholeNumberKey(auxQuery.FieldByName("HAFTA_NO").AsValue());
            // A row whose class or week is no whole number can match no class below and is left
            // out. Rows sharing a key stay in reading order.
            if (sinif && hafta)
                rowsOf[{*sinif, *hafta}].push_back(row);
        }
    }
    // Handed to ShowOnly for a class and week without rows, so that auxQuery does not go on
    // showing the rows of the previous class or week.
    const std::vector<std::size_t> noRows;
    int i = 0;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        store::sinif& s = sinifArray[++i];
        s.INDEX = FieldInt(readQuery, "INDEX");
        s.SINIF_ADI = readQuery.FieldByName("SINIF_ADI").AsString();
        s.SINIF_TIP_ID = FieldInt(readQuery, "SINIF_TIP_ID");
        s.alanAdi = cTabloSinifOperator::GetAlanAdi(FieldInt(readQuery, "ALAN_ID"));
        s.subeAdi = cTabloSinifOperator::GetSubeAdi(FieldInt(readQuery, "SUBE_ID"));
        for (int w = 0; w < weeks; ++w) {
            // Weeks are stored from 0 in HAFTA_NO as in girisCikis, but from 1 in the message: the
            // second week of class 12 is looked up as {12, 1} and reported as week 2.
            const auto found = rowsOf.find({s.INDEX, w});
            auxQuery.ShowOnly(found == rowsOf.end() ? noRows : found->second);
            const TSinifGirisCikisRecordResult hours =
                cTabloSinifGirisCikisOperator::ReadCurrentRow(auxQuery);
            bool outOfRange = false;
            for (int d = 1; d <= store::kDaysPerWeek; ++d) {
                int giris = 0;
                int cikis = 0;
                if (hours.found) {
                    giris = hours.Gun(d)->giris;
                    cikis = hours.Gun(d)->cikis;
                }
                // An hour outside the day would be used as a grid column.
                if (!InHourRange(giris) || !InHourRange(cikis)) {
                    // One bad hour clears the pair, since an entry without its exit says nothing
                    // usable: 1 and 20 become 0 and 0. The other days of the week keep their
                    // hours, and the flag yields one note per class and week however many days
                    // were bad.
                    outOfRange = true;
                    giris = cikis = 0;
                }
                s.girisCikis[w][d][0] = giris;
                s.girisCikis[w][d][1] = cikis;
            }
            if (outOfRange)
                problems_.push_back("TABLO_SINIF_GIRIS_CIKIS: " + s.SINIF_ADI + " sınıfının " +
                                    std::to_string(w + 1) +
                                    ". haftasında giriş/çıkış saati 0 ile 16 arasında olmayan "
                                    "günler saatsiz yüklendi.");
        }
        StepDbProgress();
    }
    return i;
}

int cTabloObsoleteOperator::LoadOgretmenArrayForEngine(OgretmenArray& ogretmenArray) {
    return LoadOgretmenArray(ogretmenArray);
}

int cTabloObsoleteOperator::LoadOgretmenArray(OgretmenArray& ogretmenArray) {
    // Opened ahead of the row loop, because devreHours.Get asks dersOperator for lesson hours
    // while the teachers are being read.
    factory.dersOperator->OpenTable();
    OpenQuery(readQuery, OrderedByIndex("TABLO_OGRETMEN"));
    CheckCapacity("TABLO_OGRETMEN", readQuery.RecordCount(), store::kMaxOgretmen);
    const int cells = (DayCountForLoad() + 1) * kGridHours;
    // Built once for all teachers: its constructor reads the class-teacher-lesson and class
    // tables, and each Get then works from that copy and from values already looked up.
    cTabloOgretmenOperator::SaatPerDevreReader devreHours(*factory.ogretmenOperator);
    int i = 0;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        store::ogretmen& t = ogretmenArray[++i];
        t.INDEX = FieldInt(readQuery, "INDEX");
        t.ADI = readQuery.FieldByName("ADI").AsString();
        t.KODU = readQuery.FieldByName("KODU").AsString();
        t.BRANSI = readQuery.FieldByName("BRANSI").AsString();
        t.NOBET_GUN_ID = FieldInt(readQuery, "NOBET_GUN_ID");
        t.UNVAN_ID = FieldInt(readQuery, "UNVAN_ID");
        // Every cell of the period starts with no block and free. cellOpen needs no such fill,
        // because the loop below decodes all six weeks and a short or empty text closes the cells
        // it does not reach.
        std::fill(t.cellId.begin(), t.cellId.begin() + cells, 0);
        std::fill(t.cellBlock.begin(), t.cellBlock.begin() + cells, 0);
        std::fill(t.cellFree.begin(), t.cellFree.begin() + cells, 1);
        for (int n = 1; n <= store::kMaxWeeks; ++n)
            DecodeKapaliSaat(
                readQuery.FieldByName("KAPALI_SAAT_TABLOSU_" + std::to_string(n)).AsString(), n,
                t.cellOpen);
        devreHours.Get(t.INDEX, t.devreSaat);
        StepDbProgress();
    }
    return i;
}

void cTabloObsoleteOperator::LoadSodList(store::HaftaSnapshot& snapshot) {
    OpenQuery(readQuery, OrderedByIndex("TABLO_SOD"));
    CheckCapacity("TABLO_SOD", readQuery.RecordCount(), store::kMaxSod);
    // Reset after the capacity check, so a refused table leaves the snapshot's earlier rows and
    // count as they were. sodRows is filled from element 1, and sodCount ends as the index of the
    // last row.
    snapshot.sodCount = 0;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        store::SodRow& row = snapshot.sodRows[++snapshot.sodCount];
        row.INDEX = FieldInt(readQuery, "INDEX");
        row.DERS_ID = FieldInt(readQuery, "DERS_ID");
        row.SINIF_ID = FieldInt(readQuery, "SINIF_ID");
        row.OGRETMEN_ID = FieldInt(readQuery, "OGRETMEN_ID");
        row.HAFTA_NO = FieldInt(readQuery, "HAFTA_NO");
        row.blockCount = 0;
        StepDbProgress();
    }
}

void cTabloObsoleteOperator::LoadAtamaList(Query& dataSet, store::HaftaSnapshot& snapshot) {
    // A data set that already has a connection keeps it; one without gets this operator's.
    if (!dataSet.GetConnection())
        dataSet.SetConnection(&GetConnection());
    OpenQuery(dataSet, OrderedByIndex("TABLO_ATAMA"));
    CheckCapacity("TABLO_ATAMA", dataSet.RecordCount(), store::kMaxBlocks);
    OpenQuery(auxQuery, "SELECT * FROM \"TABLO_SOD\"");

    // The first row with a key answers, as a filter on the key would.
    struct SodKeys {
        int ders, ogretmen, sinif;
    };
    // Class, teacher and lesson of each SOD row, read once so that the block loop can look them up
    // by key instead of running a query per block.
    std::unordered_map<int, SodKeys> sods;
    for (auxQuery.First(); !auxQuery.Eof(); auxQuery.Next())
        sods.try_emplace(FieldInt(auxQuery, "INDEX"),
                         SodKeys{FieldInt(auxQuery, "DERS_ID"), FieldInt(auxQuery, "OGRETMEN_ID"),
                                 FieldInt(auxQuery, "SINIF_ID")});

    const int days = DayCountForLoad();
    std::unordered_map<int, int> blocksPerSod;
    std::set<int> fullSods;
    outsidePeriod_.clear();
    snapshot.blockCount = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        const int sodId = FieldInt(dataSet, "SOD_ID");
        // A class-teacher-lesson row lists at most this many blocks.
        if (++blocksPerSod[sodId] > store::kMaxBlocksPerSod) {
            fullSods.insert(sodId);
            StepDbProgress();
            continue;
        }
        store::AtamaBlock& b = snapshot.blocks[++snapshot.blockCount];
        b.INDEX = FieldInt(dataSet, "INDEX");
        b.SOD_ID = sodId;
        b.SURE = FieldInt(dataSet, "SURE");
        b.YERLESTIMI = FieldFlag(dataSet, "YERLESTIMI");
        b.CAKILDIMI = FieldFlag(dataSet, "CAKILDIMI");
        b.GUN_ID = FieldInt(dataSet, "GUN_ID");
        b.SAAT_ID = FieldInt(dataSet, "SAAT_ID");
        // A placement outside the period's grid cells would be written past them. Checked
        // without adding the stored numbers, which may be anything up to the 32-bit limits.
        const bool fits = b.GUN_ID >= 1 && b.GUN_ID <= days && b.SAAT_ID >= 1 &&
                          b.SAAT_ID <= store::kHoursPerDay &&
                          std::max(b.SURE, 1) <= store::kHoursPerDay - b.SAAT_ID + 1;
        // An unplaced block may hold -1, 0 or a position within the period. Its length is not
        // tested, since it takes up no cells.
        const bool unplacedMark = b.GUN_ID >= -1 && b.GUN_ID <= days && b.SAAT_ID >= -1 &&
                                  b.SAAT_ID <= store::kHoursPerDay;
        if (b.YERLESTIMI ? !fits : !unplacedMark) {
            // Noted before YERLESTIMI is cleared, because the entry has to say whether the row was
            // stored as placed. The three assignments that follow change the loaded block and not
            // the row in dataSet.
            outsidePeriod_.push_back({snapshot.blockCount, b.YERLESTIMI == 1});
            b.YERLESTIMI = 0;
            b.GUN_ID = -1;
            b.SAAT_ID = -1;
        }
        const auto sod = sods.find(sodId);
        // A block whose SOD row is missing is still loaded, with 0 for lesson, teacher and class.
        b.DERS_ID = sod == sods.end() ? 0 : sod->second.ders;
        b.OGRETMEN_ID = sod == sods.end() ? 0 : sod->second.ogretmen;
        b.SINIF_ID = sod == sods.end() ? 0 : sod->second.sinif;
        StepDbProgress();
    }
    if (!outsidePeriod_.empty())
        problems_.push_back(OutsidePeriodNote(outsidePeriod_.size()));
    for (int sodId : fullSods)
        problems_.push_back(
            "TABLO_ATAMA: " + std::to_string(sodId) + " numaralı sınıf-öğretmen-ders satırının " +
            std::to_string(store::kMaxBlocksPerSod) + " bloktan fazlası yüklenmedi.");
}

std::vector<cTabloObsoleteOperator::OutsidePeriodBlock>
cTabloObsoleteOperator::TakeOutsidePeriodBlocks() {
    // The note is removed before the list is handed over, as its text depends on the list's size.
    // A second call finds the list empty and returns nothing.
    if (!outsidePeriod_.empty())
        std::erase(problems_, OutsidePeriodNote(outsidePeriod_.size()));
    return std::exchange(outsidePeriod_, {});
}

store::kisitlama cTabloObsoleteOperator::LoadKisitlama(DersArray& dersArray, int dersCount) {
    store::kisitlama k;
    OpenQuery(auxQuery, OrderedByIndex("TABLO_DERS_VS_DERS_KISITLAMA"));
    // Indexed by the type itself, 1 to 3; element 0 stays unused.
    bool full[4] = {false, false, false, false};
    for (auxQuery.First(); !auxQuery.Eof(); auxQuery.Next()) {
        const int tip = FieldInt(auxQuery, "KISITLAMA_TIPI");
        store::PairGroup* group = tip == 1   ? &k.farkliGunPairs
                                  : tip == 2 ? &k.gelmeliPairs
                                  : tip == 3 ? &k.gelemezPairs
                                             : nullptr;
        if (!group)
            continue;
        // Pairs are stored from element 1, so count is also the index of the last pair and
        // kMaxPairs of them fit. Further rows of a full type are skipped, while the other types go
        // on filling.
        if (group->count == store::kMaxPairs) {
            full[tip] = true;
            continue;
        }
        const int entry = ++group->count;
        for (int side = 0; side < 2; ++side) {
            const int key = FieldInt(auxQuery, side == 0 ? "DERS_ID_1" : "DERS_ID_2");
            group->pairs[entry][side] = key;
            group->names[entry][side] = factory.dersOperator->GetDersKisaAdi(key, false);
        }
    }
    for (int tip = 1; tip <= 3; ++tip)
        if (full[tip])
            problems_.push_back("TABLO_DERS_VS_DERS_KISITLAMA: " + std::to_string(tip) +
                                ". tipte " + std::to_string(store::kMaxPairs) +
                                " ders çiftinden fazlası yüklenmedi.");

    OpenQuery(readQuery, OrderedByIndex("TABLO_DERS_SAATI_KISITLAMA"));
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        const int dersId = FieldInt(readQuery, "DERS_ID");
        std::string texts[store::kMaxWeeks];
        for (int n = 1; n <= store::kMaxWeeks; ++n)
            texts[n - 1] = readQuery.FieldByName("HAFTA_" + std::to_string(n)).AsString();
        // Finds the loaded lesson with this key among the first dersCount elements and stops at
        // the match. A constraint whose lesson was not loaded changes nothing.
        for (int n = 1; n <= dersCount; ++n) {
            store::ders& d = dersArray[n];
            if (d.INDEX != dersId)
                continue;
            // LoadDersArray may have laid the same texts over the lesson already; a damaged week
            // is then not listed again.
            NoteDamagedHaftaTexts(d, ApplyHaftaTexts(texts, d.allowedHours));
            d.hasSaatKisitlamasi = 1;
            break;
        }
    }
    k.dailyMaxSaat = 15;
    return k;
}

std::string cTabloObsoleteOperator::LoadProblemsText() const {
    std::string text;
    for (const std::string& line : problems_)
        text += (text.empty() ? "" : "\n") + line;
    // Damaged lessons come last, gathered in a single line with "; " between them, while every
    // other problem has a line of its own.
    if (!damagedLessons_.empty()) {
        std::string names;
        for (const std::string& name : damagedLessons_)
            names += (names.empty() ? "" : "; ") + name;
        text += (text.empty() ? "" : "\n") +
                std::string("Şu derslerin saat kısıtlamalarında bozuk kaydedilmiş haftalar var; "
                            "bu haftaların bütün saatleri serbest sayıldı, öbür haftalar "
                            "uygulandı: ") +
                names;
    }
    return text;
}

void cTabloObsoleteOperator::ShowLoadProblems() {
    // The text is taken before the lists are emptied. Clearing the flag and the keys as well lets
    // the next load report the same week count and lessons again. outsidePeriod_ is left alone, so
    // TakeOutsidePeriodBlocks can still hand over its blocks afterwards.
    const std::string text = LoadProblemsText();
    problems_.clear();
    weekCountNoted_ = false;
    damagedLessons_.clear();
    damagedLessonKeys_.clear();
    if (!text.empty())
        ui::warning(text, "Uyarı");
}

} // namespace db
