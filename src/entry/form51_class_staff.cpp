/*
 * Lists the lesson and teacher rows of one class and lets the user edit, delete, reassign or paste
 * them through factory_.sinifKadroOperator. The class shown is whatever GroupBox1's tag holds,
 * with -1 for none, and the handlers read it afresh on each click. Stepping, picking, deleting,
 * pasting and reassigning all end in RefillList, which reloads the rows and then has
 * ListView1Click place the "Ö" button beside the selected row.
 */
#include "entry/form51_class_staff.h"

#include "db/factory.h"
#include "entry/class_box.h"
#include "entry/class_rules.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form52_staff_row.h"
#include "entry/tag_edit.h"
#include "ui/messages.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace entry {

namespace {

constexpr const char* kSinifSeciniz = "Lütfen Sinif Seçiniz.";

} // namespace

TForm51::TForm51(db::cTabloOperatorFactory& factory, TForm20& form20, TForm21& form21,
                 QWidget* parent)
    : ListWindow("Form51", "Sınıf Kadro Bilgileri", {"Ders Adı", "Öğretmen"}, QString(), parent),
      GroupBox1(new ClassBox("Sınıf Seçiniz", *factory.sinifOperator, form20, this)),
      BitBtn2(AddButton("BitBtn2", "Düzelt")), BitBtn3(AddButton("BitBtn3", "Sil")),
      BitBtn5(nullptr), BitBtn6(nullptr), BitBtn7(nullptr), Button1(new QPushButton("Ö", this)),
      factory_(factory), form21_(form21) {
    // These three buttons are created here, not in the initializer list, because the gaps must
    // fall between the AddButton calls.
    AddButtonGap();
    BitBtn5 = AddButton("BitBtn5", "Kopyala");
    BitBtn6 = AddButton("BitBtn6", "Yapıştır");
    AddButtonGap();
    BitBtn7 = AddButton("BitBtn7", "Kapat");
    BitBtn5->setToolTip("Gösterilen sınıfın kadrosunu kopyalanacak kadro olarak hatırla");
    BitBtn6->setToolTip("Hatırlanan sınıfın kadrosunu gösterilen sınıfa yapıştır");
    AboveList()->addWidget(GroupBox1);
    // Short names are short; the column keeps room for its caption and a little more.
    SetColumnMinimumWidth(0, 100);

    // "Ö" is a button of the usual size beside the selected row, in a column kept free for
    // it to the right of the list, so that it covers no name.
    Button1->setObjectName("Button1");
    Button1->setToolTip("Seçili satıra başka öğretmen ata");
    // The size is fixed before the free column below takes its width from it.
    Button1->setFixedSize(Button1->sizeHint());
    // In a dialog an auto-default button can be triggered by Enter; this one must be pressed
    // deliberately.
    Button1->setAutoDefault(false);
    Button1->hide();
    auto* column = new QWidget(this);
    column->setFixedWidth(Button1->width());
    BesideList()->addWidget(column);
    setTabOrder(ListView1, Button1);
    // Resize events of the visible row area go to the viewport, not to the list itself;
    // eventFilter handles them.
    ListView1->viewport()->installEventFilter(this);

    GroupBox1->onStep = [this](bool up) { UpDown1Click(up); };
    GroupBox1->onPick = [this] { BitBtn1Click(); };
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1Click(); });
    // Scrolling moves the selected row without changing the selection, so it needs its own
    // connection.
    connect(ListView1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ListView1Click(); });
}

void TForm51::ShowFirstSinif() {
    GroupBox1->ShowFirst();
    RefillList();
}

void TForm51::RefillList() {
    if (GroupBox1->Tag() == -1)
        List().Clear();
    else
        factory_.sinifKadroOperator->FillListView(List(), GroupBox1->Tag());
    ShowCount(List().Count());
    // Called directly, so that the button fits the new rows even if refilling emitted no selection
    // change.
    ListView1Click();
}

// A failed step shows "HATA-1" in the class box; the list is still refilled from whatever tag the
// box then holds.
void TForm51::UpDown1Click(bool up) {
    if (!GroupBox1->Step(up))
        GroupBox1->Edit1->setText("HATA-1");
    RefillList();
}

void TForm51::BitBtn1Click() {
    GroupBox1->Pick();
    RefillList();
}

// Guards the commands that need a class: warns and returns false while the tag is -1.
bool TForm51::ClassShown() {
    if (GroupBox1->Tag() != -1)
        return true;
    ui::warning(kSinifSeciniz);
    return false;
}

void TForm51::BitBtn2Click() {
    if (!ClassShown())
        return;
    // The first callable loads the row with the given key into form52_ and reports whether that
    // worked; the second writes the dialog's record back.
    EditCurrentWith(
        *form52_,
        [this](std::int64_t key) {
            return form52_->PrepareEdit(GroupBox1->Tag(), static_cast<int>(key));
        },
        [this] { factory_.sinifKadroOperator->Update(form52_->Record()); });
}

void TForm51::BitBtn3Click() {
    if (!ClassShown())
        return;
    const int position = CurrentRow();
    if (position < 0)
        return;
    factory_.sinifKadroOperator->DeleteByIndex(static_cast<int>(RowData(position)));
    RefillList();
    // The row that moved up into the gap is selected, or the one before it when the last was
    // deleted: of rows 0 to 2, deleting 0 selects 0, deleting 2 selects 1. Deleting the only row
    // passes -1.
    SelectRow(position < List().Count() ? position : position - 1);
}

void TForm51::BitBtn5Click() {
    // Only the class's tag is remembered, not its rows; with no class shown that is -1.
    copySourceClass = GroupBox1->Tag();
}

void TForm51::BitBtn6Click() {
    // StaffPasteOf decides from both tags; only its Paste answer writes anything.
    switch (StaffPasteOf(copySourceClass, GroupBox1->Tag())) {
    case StaffPaste::Nothing:
        return;
    case StaffPaste::AskForClass:
        ui::warning(kSinifSeciniz);
        return;
    case StaffPaste::Paste:
        factory_.sinifKadroOperator->CopySinifKadro(copySourceClass, GroupBox1->Tag());
        RefillList();
        return;
    }
}

void TForm51::ListView1Click() {
    QTreeWidgetItem* item = ListView1->selectedItems().value(0);
    if (!item) {
        Button1->hide();
        return;
    }
    const QRect row = ListView1->visualItemRect(item);
    QWidget* viewport = ListView1->viewport();
    // The rectangle is in viewport coordinates. A row 20 pixels high at top -20 has bottom -1 and
    // hides the button; at top -10 it is still partly visible and keeps it.
    if (row.bottom() < 0 || row.top() > viewport->height()) {
        Button1->hide();
        return;
    }
    // The button is a child of the dialog, so the row's centre is converted from viewport to
    // dialog coordinates.
    const QPoint centre = viewport->mapTo(this, QPoint(0, row.center().y()));
    Button1->move(ListView1->geometry().right() + layout()->spacing(),
                  centre.y() - Button1->height() / 2);
    Button1->show();
    Button1->raise();
}

void TForm51::Button1Click() {
    const db::TOgretmenRecordResult ogretmen = form21_.Execute();
    const int position = CurrentRow();
    if (ogretmen.found && position >= 0)
        factory_.sinifKadroOperator->ReplaceOgretmen(static_cast<int>(RowData(position)),
                                                     ogretmen.INDEX);
    RefillList();
    // Hidden last, because RefillList ends in ListView1Click, which may show it again.
    Button1->hide();
}

// The list's size changes move the selected row, and "Ö" with it.
bool TForm51::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport() && event->type() == QEvent::Resize)
        ListView1Click();
    return ListWindow::eventFilter(watched, event);
}

} // namespace entry
