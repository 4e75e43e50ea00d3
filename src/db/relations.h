#pragma once

#include <cstdint>
#include <string>

namespace db {

class cTabloDersVsDersKisitlamaOperator;
class cTabloDersSaatiKisitlamaOperator;

// One constraint row held in memory by its operator.
class cBaseRelation {
public:
    explicit cBaseRelation(std::int32_t index) : INDEX(index) {}
    virtual ~cBaseRelation() = default;
    // Writes the relation back over its row.
    virtual void Save() = 0;

    std::int32_t INDEX;
};

// A lesson pair; its type is carried by its class.
class cBaseDersDersRelation : public cBaseRelation {
public:
    cBaseDersDersRelation(std::int32_t index, std::int32_t ders1, std::int32_t ders2,
                          cTabloDersVsDersKisitlamaOperator& owner)
        : cBaseRelation(index), DERS_ID_1(ders1), DERS_ID_2(ders2), owner(owner) {}
    void Save() override;
    virtual int GetTip() const = 0;
    // The pair is of the type and joins lessons a and b, in either order.
    bool Matches(std::int32_t a, std::int32_t b, int type) const {
        return GetTip() == type &&
               ((DERS_ID_1 == a && DERS_ID_2 == b) || (DERS_ID_1 == b && DERS_ID_2 == a));
    }

    std::int32_t DERS_ID_1;
    std::int32_t DERS_ID_2;
    cTabloDersVsDersKisitlamaOperator& owner;
};

// Type 1: the two lessons not on the same day.
class cFarkliGunDersDersRelation : public cBaseDersDersRelation {
public:
    using cBaseDersDersRelation::cBaseDersDersRelation;
    int GetTip() const override { return 1; }
};

// Type 2: the two lessons must follow each other.
class cArkaArkayaGelmeliDersDersRelation : public cBaseDersDersRelation {
public:
    using cBaseDersDersRelation::cBaseDersDersRelation;
    int GetTip() const override { return 2; }
};

// Type 3: the two lessons must not follow each other.
class cArkaArkayaGelemezDersDersRelation : public cBaseDersDersRelation {
public:
    using cBaseDersDersRelation::cBaseDersDersRelation;
    int GetTip() const override { return 3; }
};

struct TDersVsDersKisitlamaData {
    std::int32_t DERS_ID_1 = 0;
    std::int32_t DERS_ID_2 = 0;
    std::int32_t KISITLAMA_TIPI = 0;
};

struct TDersSaatiKisitlamaData {
    std::int32_t DERS_ID = 0;
    std::int32_t KISITLAMA_GUNU = 0;
    std::int32_t KISITLAMA_SAATI_BASLANGIC = 0;
    std::int32_t KISITLAMA_SAATI_BITIS = 0;
    std::string HAFTA[6]; // HAFTA_1 .. HAFTA_6
};

struct TDersSaatiKisitlamaDataResult : TDersSaatiKisitlamaData {
    std::uint8_t found = 0;
};

// A lesson-hour constraint: at which hours a lesson may start.
class cBaseDersSaatRelation : public cBaseRelation {
public:
    cBaseDersSaatRelation(std::int32_t index, const TDersSaatiKisitlamaData& data,
                          cTabloDersSaatiKisitlamaOperator& owner)
        : cBaseRelation(index), DERS_ID(data.DERS_ID), owner(owner),
          KISITLAMA_GUNU(data.KISITLAMA_GUNU),
          KISITLAMA_SAATI_BASLANGIC(data.KISITLAMA_SAATI_BASLANGIC),
          KISITLAMA_SAATI_BITIS(data.KISITLAMA_SAATI_BITIS) {
        for (int w = 0; w < 6; ++w)
            HAFTA[w] = data.HAFTA[w];
    }
    void Save() override;
    bool HasDers(std::int32_t ders) const { return DERS_ID == ders; }

    std::int32_t DERS_ID;
    cTabloDersSaatiKisitlamaOperator& owner;
    std::int32_t KISITLAMA_GUNU;
    std::int32_t KISITLAMA_SAATI_BASLANGIC;
    std::int32_t KISITLAMA_SAATI_BITIS;
    std::string HAFTA[6];
};

} // namespace db
