/*
 * Shows the staff rows of one class in a modal picker and returns the chosen one, which Pick looks
 * up by its key through the operator.
 */
#include "entry/form53_staff_picker.h"

#include "db/sinif_kadro_operator.h"
#include "ui/qt/modal.h"

#include <QTreeWidget>

namespace entry {

TForm53::TForm53(db::cTablo_SinifKadroOperator& kadroOperator, QWidget* parent)
    : PickerWindow("Form53", "Sınıfın Kadrosu", {"Ders Adı", "Öğretmen"}, parent),
      kadroOperator_(kadroOperator) {}

db::TSinifKadroRecordResult TForm53::SelectKadro(int sinif) {
    // Cleared before each showing, or closing without a pick would return the previous choice.
    held_.found = 0;
    kadroOperator_.FillOgretmenListView(List(), sinif);
    ListFilled();
    ListView1->setFocus();
    ui::showModal(*this);
    return held_;
}

bool TForm53::Pick(std::int64_t index) {
    held_ = kadroOperator_.GetByIndex(static_cast<int>(index));
    return held_.found != 0;
}

} // namespace entry
