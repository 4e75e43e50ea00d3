#pragma once

#include "db/records.h"
#include "entry/picker_window.h"

namespace db {
class cTablo_SinifKadroOperator;
}

namespace entry {

// Chooses a staff row of a class whose lesson the class has no class-teacher-lesson row
// for yet.
class TForm53 : public PickerWindow {
public:
    explicit TForm53(db::cTablo_SinifKadroOperator& kadroOperator, QWidget* parent = nullptr);

    // The chosen row with found set, or found 0 when the picker was closed otherwise.
    db::TSinifKadroRecordResult SelectKadro(int sinif);

protected:
    bool Pick(std::int64_t index) override;

private:
    db::cTablo_SinifKadroOperator& kadroOperator_;
    db::TSinifKadroRecordResult held_;
};

} // namespace entry
