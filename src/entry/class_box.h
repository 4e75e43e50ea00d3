#pragma once

#include "db/records.h"

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;

namespace db {
class cTabloSinifOperator;
}

namespace entry {

class TagEdit;
class TForm20;
class UpDown;

// The box that chooses the class a window shows: its name (whose tag keeps the class's
// INDEX, -1 when none is shown), its field and level, arrows to the next and previous
// class in stored order and the class picker. The window says what follows a step or a
// pick through onStep and onPick.
class ClassBox : public QGroupBox {
public:
    ClassBox(const QString& title, db::cTabloSinifOperator& sinifOperator, TForm20& form20,
             QWidget* parent);

    int Tag() const;
    void SetTag(int tag);
    void ShowSinif(const db::TSinifRecord& sinif);
    // The class with the smallest INDEX; without any class the texts are emptied and the
    // tag is -1.
    void ShowFirst();
    // The next (up) or previous class of the shown one; false, and nothing changed, when
    // it cannot be read.
    bool Step(bool up);
    // The class picker: a chosen class is shown; without a choice the tag becomes -1 and
    // the texts stay. True when a class was chosen.
    bool Pick();

    TagEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    UpDown* UpDown1;
    QPushButton* BitBtn1;

    std::function<void(bool up)> onStep;
    std::function<void()> onPick;

private:
    db::cTabloSinifOperator& sinifOperator_;
    TForm20& form20_;
};

} // namespace entry
