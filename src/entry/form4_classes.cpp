/*
 * Shows the classes with their hours for the week chosen in RadioGroup2 and, beside them, the
 * lesson-hour times, which are display only. The chosen week steers the list, the adding of a
 * class and the copying of hours, so the week buttons are filled before the list is. Adding and
 * editing go through Form5, whose record is handed to the operators of factory_. The changes made
 * by the delete and paste buttons are followed by a refill of the list. The sort order is read in
 * the constructor and saved in FormClose.
 */
#include "entry/form4_classes.h"

#include "db/factory.h"
#include "db/text_routines.h"
#include "entry/button_icons.h"
#include "store/plan_store.h"
#include "ui/messages.h"
#include "ui/qt/qt_controls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace entry {

TForm4::TForm4(store::PlanStore& store, db::cTabloOperatorFactory& factory, QWidget* parent)
    : ListWindow("Form4", "Sınıflarınızı Haftalık Geliş Gidiş Saatleriyle Birlikte Kaydediniz",
                 {"Sınıf Adı", "Alan", "Sınıf", "P.tesi", "Salı", "Çarşamba", "Perşembe", "Cuma",
                  "C.tesi", "Pazar", "ID"},
                 "Kayıtlı Sınıf Sayısı :", parent),
      RadioGroup2(new ui::qt::QtRadioGroup("Hafta Seçiniz", this)),
      BitBtn1(AddButton("BitBtn1", "Ekle")), BitBtn3(AddButton("BitBtn3", "Sil")),
      BitBtn4(AddButton("BitBtn4", "Düzelt")), BitBtn5(new QPushButton(CopyIcon(), "", this)),
      BitBtn6(new QPushButton(PasteIcon(), "", this)), BitBtn2(nullptr), Panel1(new QFrame(this)),
      Form5(new TForm5(factory, this)), store_(store), factory_(factory) {
    // The gap belongs between "Düzelt" and "Çık", which is why BitBtn2 starts as null and is made
    // here instead of in the initializer list.
    AddButtonGap();
    BitBtn2 = AddButton("BitBtn2", "Çık");
    // With a stretched last section or the style's usual minimum width, FitColumns could not
    // shrink the key column, the last one, to one pixel.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setMinimumSectionSize(1);

    RadioGroup2->setObjectName("RadioGroup2");
    RadioGroup2->SetColumns(store::kMaxWeeks);
    BitBtn5->setObjectName("BitBtn5");
    BitBtn5->setToolTip("Seçili haftanın saatlerini kopyala");
    BitBtn6->setObjectName("BitBtn6");
    BitBtn6->setToolTip("Kopyalanan haftanın saatlerini seçili haftaya yapıştır");
    for (QPushButton* picture : {BitBtn5, BitBtn6}) {
        picture->setIconSize(QSize(24, 24));
        // Push buttons in a dialog are auto-default; switched off so that Enter does not set off a
        // copy or a paste.
        picture->setAutoDefault(false);
    }
    auto* weeks = new QHBoxLayout;
    weeks->addWidget(RadioGroup2);
    weeks->addWidget(BitBtn5, 0, Qt::AlignBottom);
    weeks->addWidget(BitBtn6, 0, Qt::AlignBottom);
    weeks->addStretch();
    AboveList()->addLayout(weeks);

    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* times = new QGridLayout(Panel1);
    times->setVerticalSpacing(2);
    times->addWidget(new QLabel("Giris", Panel1), 0, 1, Qt::AlignCenter);
    times->addWidget(new QLabel("Çikis", Panel1), 0, 2, Qt::AlignCenter);
    // Grid row 0 holds the captions, so hour h sits in row h. Starts take the indexes 1 to
    // kHoursPerDay and ends follow them: with 16 hours, hour 3 uses TimeEdits[3] and
    // TimeEdits[19]. The array has 33 places, which is enough for 16 hours and no more.
    for (int h = 1; h <= store::kHoursPerDay; ++h) {
        times->addWidget(new QLabel(QString::number(h), Panel1), h, 0, Qt::AlignRight);
        TimeEdits[h] = CreateHourEdit(h);
        TimeEdits[store::kHoursPerDay + h] = CreateHourEdit(store::kHoursPerDay + h);
        times->addWidget(TimeEdits[h], h, 1);
        times->addWidget(TimeEdits[store::kHoursPerDay + h], h, 2);
    }
    // An empty row below the last hour takes up the spare height, keeping the time fields close
    // together.
    times->setRowStretch(store::kHoursPerDay + 1, 1);
    BesideList()->addWidget(Panel1);

    factory_.ReadSinifSort(sort.key1, sort.key2);

    // idClicked answers the user's clicks, not a choice set by code, so filling the week buttons
    // does not refresh the list by itself.
    connect(RadioGroup2->Buttons(), &QButtonGroup::idClicked, this, [this] { RefreshSinifList(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

// A time field the user cannot change, in the "hh:mm" form of the lesson-hour times.
QLineEdit* TForm4::CreateHourEdit(int number) {
    auto* edit = new QLineEdit(Panel1);
    edit->setObjectName(QString("TimeEdit%1").arg(number));
    // In the mask 0 is an optional digit and 9 a required one, so the first digit of the hour may
    // be missing; blanks appear as "_".
    edit->setInputMask("09:99;_");
    edit->setEnabled(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(58);
    return edit;
}

void TForm4::showEvent(QShowEvent* event) {
    // RefreshSinifList reads the chosen week, so the buttons have to be ready before the base
    // class handles the show event.
    db::FillHaftaRadioGroup(*RadioGroup2, store_.HaftaSayisi);
    ListWindow::showEvent(event);
    LoadSaatler();
}

void TForm4::RefreshSinifList() {
    sinifCount = factory_.sinifGirisCikisOperator->FillListView(
        List(), sort.Order(db::cTabloSinifGirisCikisOperator::OrderColumns()),
        RadioGroup2->ItemIndex());
    ShowCount(sinifCount);
}

// Splits the flat saatRecords into saatTable, where column 1 is the start and column 2 the end of
// hour h, and shows both. Record h holds the start and record kHoursPerDay + h the end. The
// results stay in store_, so they outlive this window's display.
void TForm4::LoadSaatler() {
    factory_.saatOperator->LoadAll(store_.saatRecords);
    for (int h = 1; h <= store::kHoursPerDay; ++h) {
        store_.saatTable[h][1] = store_.saatRecords[h].SAAT_ADI;
        store_.saatTable[h][2] = store_.saatRecords[store::kHoursPerDay + h].SAAT_ADI;
        TimeEdits[h]->setText(QString::fromStdString(store_.saatTable[h][1]));
        TimeEdits[store::kHoursPerDay + h]->setText(QString::fromStdString(store_.saatTable[h][2]));
    }
}

void TForm4::ColumnClick(int column) {
    // The list is read again just when Click() reports that the order has changed.
    if (sort.Click(column, db::cTabloSinifGirisCikisOperator::OrderColumns()))
        RefreshSinifList();
}

void TForm4::FormClose() {
    factory_.SaveSinifSort(sort.key1, sort.key2);
}

// The key column stays one pixel wide.
void TForm4::FitColumns() {
    ListWindow::FitColumns();
    // The width taken from the key column also comes off the list's minimum width: a column of 40
    // pixels gives back 39, so a minimum of 600 becomes 561. A second call on a column already one
    // pixel wide takes off nothing.
    const int spare = ListView1->columnWidth(kIdColumn) - 1;
    ListView1->setColumnWidth(kIdColumn, 1);
    ListView1->setMinimumWidth(ListView1->minimumWidth() - spare);
}

void TForm4::BitBtn1Click() {
    const int week = RadioGroup2->ItemIndex();
    // The hours of a new class belong to a week; without one nothing could be stored.
    if (week < 0) {
        ui::warning("Sınıf eklemek için önce bir hafta seçiniz.");
        return;
    }
    // The week is captured by value, so the dialog is prepared for the week that was checked
    // above.
    AddWith(
        *Form5, [this, week] { Form5->PrepareNew(week); },
        [this] {
            db::TSinifGirisCikisRecord& record = Form5->Record();
            // The class and the staff rows of its plan come together or not at all.
            db::Transaction tx(factory_.connection);
            // Any result but 1 leaves before Commit(). The insert must come first, as the staff
            // rows are created from the INDEX in the same record.
            if (factory_.sinifGirisCikisOperator->InsertSinifWithHours(record) != 1)
                return;
            factory_.alanDersOperator->CreateKadroForSinif(record.sinif.INDEX, record.sinif.ALAN_ID,
                                                           record.sinif.SUBE_ID);
            tx.Commit();
        });
}

void TForm4::BitBtn4Click() {
    EditCurrentWith(
        *Form5,
        [this](std::int64_t key) {
            const db::TSinifGirisCikisRecordResult hours =
                factory_.sinifGirisCikisOperator->GetByIndex(static_cast<int>(key));
            // A row whose record can no longer be found gives false, and Form5 is not prepared.
            if (!hours.found)
                return false;
            Form5->PrepareEdit(hours);
            return true;
        },
        [this] { factory_.sinifGirisCikisOperator->Update(Form5->Record()); });
}

void TForm4::BitBtn3Click() {
    const int position = CurrentRow();
    if (position < 0)
        return;
    // The row's key belongs to the hours record, not to the class, so the class's own INDEX is
    // looked up before deleting. The deletion takes the class with its dependents, not just the
    // hours of the week shown.
    const db::TSinifGirisCikisRecordResult hours =
        factory_.sinifGirisCikisOperator->GetByIndex(static_cast<int>(RowData(position)));
    if (hours.found)
        factory_.sinifOperator->DeleteWithDependents(hours.sinif.INDEX);
    // Also runs when nothing was found, so that an outdated row leaves the list.
    RefreshSinifList();
}

void TForm4::BitBtn5Click() {
    // Remembers the week's index, not its hours: a later paste copies what is stored at that time.
    // With no week chosen the index is negative and PastesWeek refuses it.
    copiedWeek = RadioGroup2->ItemIndex();
}

void TForm4::BitBtn6Click() {
    const int chosen = RadioGroup2->ItemIndex();
    // With week 0 copied, choosing week 2 goes on to the copy, while choosing week 0 again does
    // nothing.
    if (!PastesWeek(copiedWeek, chosen))
        return;
    factory_.sinifGirisCikisOperator->CopyHafta(copiedWeek, chosen);
    RefreshSinifList();
}

} // namespace entry
