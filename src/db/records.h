#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Value records of the rows that many windows and operators share. A record result
// carries a found flag that is 1 only when exactly one row matched.
namespace db {

struct TDersRecord {
    std::int32_t INDEX = 0;
    std::string DERS_ADI;
    std::string DERS_KISA_ADI;
    std::int32_t TDS = 0;
    std::int32_t DERS_BLOGU = 0;
    std::int32_t HAFTALIK_MAX = 0;
    std::int32_t HAFTALIK_MIN = 0;
    std::int32_t DAGILIM[8]{}; // element d (1..7) is column "DAGILIM_" + d
    std::uint8_t BOLUNEBILIR = 0;
    std::uint8_t BIRLESEBILIR = 0;
};

struct TDersRecordResult : TDersRecord {
    std::uint8_t found = 0;
};

struct TSinifRecord {
    std::int32_t INDEX = -1;
    std::string SINIF_ADI;
    std::int32_t DEVRE = 0;
    std::int32_t SUBE_ID = -1;
    std::int32_t ALAN_ID = -1;
    std::int32_t SINIF_TIP_ID = -1;
};

struct TSinifRecordResult : TSinifRecord {
    std::uint8_t found = 0;
};

// Arrival and departure hour of a day.
struct GirisCikis {
    std::int32_t giris = 0;
    std::int32_t cikis = 0;
};

// True when 0 <= arrival <= departure <= 16.
constexpr bool IsValidHourRange(int giris, int cikis) {
    return giris >= 0 && giris <= cikis && cikis < 17;
}

struct TSinifGirisCikisRecord {
    std::int32_t INDEX = 0;
    TSinifRecord sinif;
    std::int32_t HAFTA_NO = 0;
    GirisCikis days[7]; // Monday first

    // The pair of weekday 1..7; nullptr for any other day.
    GirisCikis* Gun(int weekday) {
        return weekday >= 1 && weekday <= 7 ? &days[weekday - 1] : nullptr;
    }
    const GirisCikis* Gun(int weekday) const {
        return weekday >= 1 && weekday <= 7 ? &days[weekday - 1] : nullptr;
    }
    bool IsValid() const {
        for (const GirisCikis& d : days)
            if (!IsValidHourRange(d.giris, d.cikis))
                return false;
        return true;
    }
};

struct TSinifGirisCikisRecordResult : TSinifGirisCikisRecord {
    std::uint8_t found = 0;
};

// The weekday column stems of TABLO_SINIF_GIRIS_CIKIS, Monday first.
inline constexpr const char* kGunSutunlari[7] = {"PAZARTESI", "SALI",      "CARSAMBA", "PERSEMBE",
                                                 "CUMA",      "CUMARTESI", "PAZAR"};

struct TOgretmenRecord {
    std::int32_t INDEX = 0;
    std::string ADI;
    std::string KODU;
    std::string BRANSI;
    std::int32_t UNVAN_ID = 0;
    std::int32_t NOBET_GUN_ID = 0;
};

struct TOgretmenRecordResult : TOgretmenRecord {
    std::uint8_t found = 0;
};

struct TSodRecord {
    std::int32_t INDEX = 0;
    std::int32_t SINIF_ID = 0;
    std::int32_t OGRETMEN_ID = -1;
    std::int32_t DERS_ID = 0;
    std::int32_t HAFTA_NO = 0;
};

// The found flag stands first in the row and staff results.
struct TSodRecordResult {
    std::uint8_t found = 0;
    TSodRecord record;
};

struct TSinifKadroRecord {
    std::int32_t INDEX = 0;
    std::int32_t SINIF_ID = 0;
    std::int32_t OGRETMEN_ID = -1;
    std::string DERS_KISA_ADI;
};

struct TSinifKadroRecordResult {
    std::uint8_t found = 0;
    TSinifKadroRecord record;
};

} // namespace db
