/*
 * Lists the lessons of one class and lets the user add, edit, delete and copy them, with the
 * class's hours and the lessons' hours totalled below. GroupBox1's tag holds the class shown, and
 * the handlers read it anew each time. Handlers that may change rows end in RefreshSinif, which
 * loads the list and both totals again instead of patching them. Connect must have run before a
 * lesson is added or edited, because both dialog pointers are null until then.
 */
#include "entry/form43_class_lessons.h"

#include "db/factory.h"
#include "entry/class_box.h"
#include "entry/class_rules.h"
#include "entry/form44_sod_group.h"
#include "entry/form53_staff_picker.h"
#include "ui/messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace entry {

namespace {

// A framed total: its caption and the number label.
QFrame* TotalPanel(const char* name, const QString& caption, QLabel* number, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(new QLabel(caption, panel));
    // The number label arrives as a child of the window; adding it to this layout makes the panel
    // its parent, which lets the "#Panel2 QLabel" style rule reach it.
    layout->addWidget(number);
    QFont font = number->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    number->setFont(font);
    number->setMinimumWidth(40);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return panel;
}

} // namespace

TForm43::TForm43(db::cTabloOperatorFactory& factory, TForm20& form20, QWidget* parent)
    : ListWindow("Form43", "Sinif-Ögretmen-Ders",
                 {"Ders Adi", "Ögretmen", "Toplam Ders Saati", "Per. Dagilim"}, QString(), parent),
      GroupBox1(new ClassBox("Sinif Seçiniz", *factory.sinifOperator, form20, this)),
      Panel1(nullptr), Label1(new QLabel("0", this)), Panel2(nullptr),
      Label2(new QLabel("0", this)), Button2(AddButton("Button2", "Kadrodan Ders Ekle")),
      Button3(AddButton("Button3", "Düzelt")), Button4(AddButton("Button4", "Sil")),
      BitBtn2(nullptr), BitBtn3(nullptr), Button5(nullptr), factory_(factory) {
    // Buttons line up in the order they are added, so the ones after a gap are created here and
    // not in the initializer list.
    AddButtonGap();
    BitBtn2 = AddButton("BitBtn2", "Kopyala");
    BitBtn3 = AddButton("BitBtn3", "Yapıştır");
    AddButtonGap();
    Button5 = AddButton("Button5", "Kapat");
    BitBtn2->setToolTip("Gösterilen sınıfı kopyalanacak sınıf olarak hatırla");
    BitBtn3->setToolTip("Hatırlanan sınıfın derslerini gösterilen sınıfa yapıştır");
    AboveList()->addWidget(GroupBox1);
    // The designed widths at least; the weeks' column stays hidden.
    SetColumnMinimumWidth(0, 100);
    SetColumnMinimumWidth(1, 150);
    SetColumnMinimumWidth(2, 100);
    ListView1->setColumnHidden(3, true);

    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Panel1 = TotalPanel("Panel1", "Sınıfın Toplam Saati :", Label1, this);
    Panel2 = TotalPanel("Panel2", "Derslerin Toplam Saati :", Label2, this);
    Panel2->setAutoFillBackground(true);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Panel1);
    totals->addWidget(Panel2);
    totals->addStretch();
    Body()->addLayout(totals);
    // Needs both labels and Panel2, so it comes after they are made; the totals then have a value
    // and a colour before a class is first shown.
    ShowSaatToplamlari();

    GroupBox1->onStep = [this](bool up) { UpDown1Click(up); };
    GroupBox1->onPick = [this] { BitBtn1Click(); };
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(Button5, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm43::Connect(TForm44& form44, TForm53& form53) {
    form44_ = &form44;
    form53_ = &form53;
}

void TForm43::ShowFirstSinif() {
    GroupBox1->ShowFirst();
    RefreshSinif();
}

// The list and the totals are loaded together, so the colour of Panel2 fits the lines on view.
void TForm43::RefreshSinif() {
    factory_.sodOperator->FillSinifListView(List(), GroupBox1->Tag());
    ShowCount(List().Count());
    ShowSaatToplamlari();
}

// Slot 0 of each array is what the two labels show. The labels are set first because the colour is
// worked out from their texts. The "#Panel2" selector keeps the background to the panel itself.
void TForm43::ShowSaatToplamlari() {
    std::array<std::int32_t, 6> capacity{};
    std::array<std::int32_t, 6> demand{};
    factory_.sinifOperator->GetHaftaLoad(GroupBox1->Tag(), capacity, demand);
    Label1->setText(QString::number(capacity[0]));
    Label2->setText(QString::number(demand[0]));
    const Rgb colour = TotalsColour(Label1->text().toStdString(), Label2->text().toStdString());
    Panel2->setStyleSheet(QString("#Panel2 { background: rgb(%1, %2, %3); } #Panel2 QLabel { "
                                  "color: white; }")
                              .arg(colour.r)
                              .arg(colour.g)
                              .arg(colour.b));
}

void TForm43::UpDown1Click(bool up) {
    GroupBox1->Step(up);
    RefreshSinif();
}

void TForm43::BitBtn1Click() {
    GroupBox1->Pick();
    RefreshSinif();
}

// A tag of -1 means that no class is chosen. The entry dialog opens only if a staff entry was
// picked and PrepareNew found a lesson with its short name. The insert is handed to the dialog as
// a callback, and the list is loaded again whatever the outcome.
void TForm43::Button2Click() {
    const int sinif = GroupBox1->Tag();
    if (sinif == -1) {
        ui::warning("Lütfen Sinif Seçiniz.");
        RefreshSinif();
        return;
    }
    const db::TSinifKadroRecordResult kadro = form53_->SelectKadro(sinif);
    if (kadro.found && form44_->PrepareNew(kadro.record.SINIF_ID, kadro.record.OGRETMEN_ID,
                                           kadro.record.DERS_KISA_ADI))
        form44_->ShowAndSave([this] {
            db::TSodRecord row = form44_->NewRow();
            factory_.sodOperator->Insert(row);
        });
    RefreshSinif();
}

// One line stands for several rows, whose keys it carries as 64-bit numbers. The named copy makes
// both iterators come from the same vector. The position must be that of an existing line.
std::vector<int> TForm43::GroupRows(int position) {
    const std::vector<std::int64_t> keys = List().Item(position).dataList;
    return {keys.begin(), keys.end()};
}

void TForm43::Button3Click() {
    const int position = CurrentRow();
    if (position < 0)
        return;
    // Editing swaps all the rows of the group for the single row the dialog stands for. When
    // PrepareEdit finds the first row gone, nothing is replaced and the refresh below brings the
    // list up to date.
    if (form44_->PrepareEdit(GroupBox1->Tag(), GroupRows(position)))
        form44_->ShowAndSave([this] {
            db::TSodRecord row = form44_->NewRow();
            factory_.sodOperator->ReplaceRows(form44_->sodRows, &row);
        });
    RefreshSinif();
    SelectRow(position);
}

void TForm43::Button4Click() {
    const int position = CurrentRow();
    if (position < 0)
        return;
    // No replacement row is given, so the group's rows are removed and nothing takes their place.
    factory_.sodOperator->ReplaceRows(GroupRows(position), nullptr);
    RefreshSinif();
    // Selects the line that moved up, or the new last one: with five lines, deleting position 1
    // keeps 1, and deleting position 4 leaves four lines and selects 3. Deleting the sole line
    // gives -1.
    SelectRow(position < List().Count() ? position : position - 1);
}

// Remembers the class, not its rows, so a later paste copies what that class holds at that time.
void TForm43::BitBtn2Click() {
    copySourceSinif = GroupBox1->Tag();
}

void TForm43::BitBtn3Click() {
    if (SodCopyAllowed(copySourceSinif, GroupBox1->Tag()))
        factory_.sodOperator->CopySinifSod(copySourceSinif, GroupBox1->Tag());
    RefreshSinif();
}

} // namespace entry
