#pragma once

#include "db/relations.h"
#include "entry/edit_dialog.h"

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

// The refusal of a pair: "Hata" when a lesson is missing or both are the same lesson,
// "Mevcut" when the same pair of the type is stored; nothing when it may be added.
std::optional<std::string> PairRefusal(const db::TDersVsDersKisitlamaData& pair, bool valid,
                                       bool exists);

// Adds one lesson pair of the type its list window prepared it for.
class TForm50 : public EditDialog {
public:
    explicit TForm50(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    void PrepareNew(int type);
    void FillDersCombos();
    // The two chosen lessons and the type; valid only when both lists have a choice.
    db::TDersVsDersKisitlamaData ReadDersPair(bool& valid) const;
    // Stores the confirmed pair; the result is the pair added.
    void AddPair();

    int type = 0;
    db::cBaseDersDersRelation* result = nullptr;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;

private:
    db::cTabloOperatorFactory& factory_;
    std::vector<int> dersKeys_;
    db::TDersVsDersKisitlamaData pair_;
    bool valid_ = false;
};

} // namespace entry
