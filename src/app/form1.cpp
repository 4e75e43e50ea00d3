/*
 * Builds the picture menu, opens the planning database and wires the program's windows to one
 * store, one factory and one engine. The calls come in a fixed order: the constructor lays out the
 * menu, FormCreate opens the connection and makes the factory, CreateWindows makes the dialogs
 * over them, and the first show runs FormShow. A press then goes from a HotSpot through its action
 * to a table entry, which shows a dialog or runs a handler. The dialogs are made once and reused,
 * so several handlers reset or refresh one before showing it.
 */
#include "app/form1.h"

#include "app/db_progress_bar.h"
#include "app/menu_picture.h"
#include "config/outside_programs.h"
#include "db/error.h"
#include "db/progress.h"
#include "editor/editor_model.h"
#include "editor/form15_editor.h"
#include "editor/form40_clear.h"
#include "editor/form41_keys.h"
#include "engine/engine.h"
#include "engine/qt/form19_run.h"
#include "entry/class_box.h"
#include "entry/form10_constraints.h"
#include "entry/form11_daily_maximum.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form16_lesson_hours.h"
#include "entry/form17_lesson_hour.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form2_lessons.h"
#include "entry/form33_lesson_hours.h"
#include "entry/form37_centre_info.h"
#include "entry/form38_backup.h"
#include "entry/form43_class_lessons.h"
#include "entry/form44_sod_group.h"
#include "entry/form45_period_plan.h"
#include "entry/form46_period.h"
#include "entry/form4_classes.h"
#include "entry/form50_pair.h"
#include "entry/form51_class_staff.h"
#include "entry/form52_staff_row.h"
#include "entry/form53_staff_picker.h"
#include "entry/form55_delete_records.h"
#include "entry/form56_period_hours.h"
#include "entry/form6_teachers.h"
#include "entry/form8_class_periods.h"
#include "entry/form9_teacher_periods.h"
#include "entry/pair_lists.h"
#include "reports/report_run.h"
#include "reports/report_tables.h"
#include "ui/messages.h"
#include "ui/qt/modal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace app {

// Does not own the factory. It is null until FormCreate has succeeded, and the main window's
// destructor clears it again.
db::cTabloOperatorFactory* gFactory = nullptr;

HotSpot::HotSpot(const char* name, const QRect& rect, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setGeometry(rect);
    setCursor(Qt::PointingHandCursor);
}

// The press is accepted even when no action is set, so it ends here and does not travel on to the
// parent window.
void HotSpot::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (action)
        action();
}

// The settings are loaded into planStore, so the store has to be made in the initializer list,
// before the body runs.
TForm1::TForm1(config::Settings& settings, config::SecretStore& secrets,
               config::PasswordPrompt prompt)
    : planStore(std::make_unique<store::PlanStore>()), Image1(new QLabel(this)),
      StatusBar1(new QStatusBar(this)), settings_(settings), secrets_(secrets),
      prompt_(std::move(prompt)) {
    setObjectName("Form1");
    LoadRegistrySettings();
    BuildMenu();
}

// The progress window is a child of this one and is deleted by the QWidget destructor, after this
// body; taking it out as the sink first keeps the database layer from holding a dangling pointer.
// gFactory is cleared for the same reason, before the factory member is freed.
TForm1::~TForm1() {
    db::SetProgressSink(nullptr);
    if (gFactory == factory.get())
        gFactory = nullptr;
}

void TForm1::BuildMenu() {
    setWindowTitle("SANVEK 2023 - Dershane Ders Programı");
    setFixedSize(kClientSize);
    Image1->setObjectName("Image1");
    Image1->setGeometry(QRect(kPictureOrigin, kPictureSize));
    Image1->setPixmap(QPixmap::fromImage(DrawMenuPicture()));

    auto* header = new QLabel("  Ana Menü", this);
    header->setObjectName("HeaderBand");
    header->setGeometry(0, 0, kClientSize.width(), kPictureOrigin.y());
    header->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2c5a94, "
                          "stop:1 #1c4272); color: #f0f4fa; font-weight: bold;");

    // The picture's bottom strip is plain, so the status bar may cover it.
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The bar starts at 662 - 22 = 640, while the picture ends at 23 + 628 = 651, so the picture's
    // last 11 pixel rows lie under it. Hot spots should end above 640.
    StatusBar1->setGeometry(0, kClientSize.height() - 22, kClientSize.width(), 22);
    StatusBar1->setStyleSheet("QStatusBar { background: #dfe5ee; color: #1c2f4a; }"
                              "QStatusBar::item { border: 1px solid #9aa8bc; }"
                              "QLabel { padding: 0 6px; }");
    const char* panels[] = {"SANVEK 2023", " Sürüm  1.01.01",
                            "W3917 Yazılım - Dershane Ders Programı Planlama"};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(QString::fromUtf8(panels[i]), StatusBar1);
        panel->setObjectName(QString("StatusPanel%1").arg(i + 1));
        // The first two panels keep their natural width; the third has stretch 1 and takes what is
        // left.
        if (i < 2)
            StatusBar1->addWidget(panel);
        else
            StatusBar1->addWidget(panel, 1);
    }

    // Sibling widgets stack in creation order, so the spots have to be made after Image1 to lie
    // over it and receive the presses.
    for (const MenuEntry& entry : MenuEntries()) {
        auto* spot = new HotSpot(entry.name, entry.rect, this);
        if (entry.press)
            spot->action = [this, press = entry.press] { press(*this); };
        hotSpots.push_back(spot);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Each failure is told here and returns false before gFactory is set, so the caller needs no
// message of its own. The database is opened first because the factory's constructor already reads
// from it.
bool TForm1::FormCreate() {
    ADOConnection1.Close();
    login.path = settings_.VeritabaniYolu();
    reports::RegisterReportTables();
    try {
        config::OpenDatabase(ADOConnection1, login, secrets_, prompt_);
    } catch (const db::Error& e) {
        ui::error(e.what(), "Veritabanı Hatası");
        return false;
    }
    planStore->shuffleSeed = store::kStartShuffleSeed;
    planStore->selectedHafta = 0;
    try {
        factory = std::make_unique<db::cTabloOperatorFactory>(ADOConnection1);
    } catch (const db::Error& e) {
        // The constraint lists are read here: a file without those tables is no planning
        // database the program can work on.
        ADOConnection1.Close();
        ui::error("Veritabanı açılamadı: " + login.path + "\nPlanlama tabloları okunamadı.\n" +
                      e.what(),
                  "Veritabanı Hatası");
        return false;
    }
    gFactory = factory.get();
    // Refreshes the store from the settings just before its HaftaSayisi is handed to the factory;
    // keep these two calls in this order.
    LoadRegistrySettings();
    factory->SetWeekCount(*planStore, planStore->HaftaSayisi);
    return true;
}

// Needs a successful FormCreate, since the factory is dereferenced throughout. A window passed to
// another's constructor must already exist: Form13 before Form17, Form20 and Form21 before Form51.
// Form3, Form5 and Form7 are only picked up from the list windows that made them. Every window
// gets this one as parent, which deletes it.
void TForm1::CreateWindows() {
    Form2 = new entry::TForm2(*planStore, *factory->dersOperator, this);
    Form3 = Form2->Form3;
    Form4 = new entry::TForm4(*planStore, *factory, this);
    Form5 = Form4->Form5;
    Form6 = new entry::TForm6(*factory, this);
    Form7 = Form6->Form7;
    Form8 = new entry::TForm8(*factory, this);
    Form9 = new entry::TForm9(*factory, this);
    Form10 = new entry::TForm10(this);
    Form11 = new entry::TForm11(*factory->ogretmenOperator, this);
    Form12 = new entry::TForm12(*factory, this);
    Form13 = new entry::TForm13(*factory, this);
    Form14 = new entry::TForm14(*factory, this);
    Form15 = new editor::TForm15(*planStore, *factory, settings_, this);
    // Reopens with the path and password kept in login, so no password prompt is involved here.
    Form15->SetReconnect([this] {
        ADOConnection1.Close();
        ADOConnection1.Open(login.path, login.password);
    });
    Form16 = new entry::TForm16(*factory, this);
    Form17 = new entry::TForm17(*planStore, *factory, *Form13, this);
    Form19 = new engine::qt::TForm19(*planStore, this);
    Form20 = new entry::TForm20(*factory, this);
    Form21 = new entry::TForm21(*factory, this);
    Form33 = new entry::TForm33(*planStore, *factory, this);
    Form37 = new entry::TForm37(settings_, this);
    Form38 = new entry::TForm38(ADOConnection1, login, *planStore, *factory, settings_, this);
    Form40 = new editor::TForm40(*planStore, *factory, this);
    Form41 = new editor::TForm41(this);
    Form43 = new entry::TForm43(*factory, *Form20, this);
    Form44 = new entry::TForm44(*planStore, *factory, *Form21, this);
    Form45 = new entry::TForm45(*factory, *Form13, this);
    Form46 = new entry::TForm46(*planStore, *factory, settings_, this);
    Form50 = new entry::TForm50(*factory, this);
    Form51 = new entry::TForm51(*factory, *Form20, *Form21, this);
    Form52 = new entry::TForm52(*factory, *Form13, *Form21, this);
    Form53 = new entry::TForm53(*factory->sinifKadroOperator, this);
    FormDBProgressBar = new TFormDBProgressBar(this);
    // From here on database passes report to this window; the destructor takes it out again.
    db::SetProgressSink(FormDBProgressBar);
    Form55 = new entry::TForm55(*factory, this);
    Form56 = new entry::TForm56(*factory, this);
    // Windows that open later-numbered ones meet them once all are made.
    Form8->classPicker = Form20;
    Form8->hoursGrid = Form56;
    Form9->teacherPicker = Form21;
    Form9->hoursGrid = Form56;
    Form10->Connect(*Form11, *Form12, *Form14, *Form16);
    Form12->Connect(*Form50);
    Form14->Connect(*Form50);
    Form16->Connect(*Form17);
    Form43->Connect(*Form44, *Form53);
    Form51->Connect(*Form52);
    // The run's start check compares the totals the class-teacher-lesson window showed last.
    Form19->SetSodTotals([this] {
        return std::pair(Form43->Label1->text().toStdString(),
                         Form43->Label2->text().toStdString());
    });
    // The engine works on state that belongs to Form15 and Form19, so it can only be made after
    // both. They are then given the engine in turn, while this window keeps ownership.
    atama = std::make_unique<engine::Engine>(*planStore, Form15->EngineState(), Form19->State(),
                                             Form19->Pump());
    Form19->SetEngine(atama.get());
    Form15->Connect(*atama, {Form19, Form40, Form41, Form20, Form21});
}

namespace {

// A press that shows one of the main window's dialogs modally.
template <auto window> void Show(TForm1& menu) {
    // The template argument is a pointer to member, so the window is looked up at the press. The
    // table can therefore name windows that are still null when it is built.
    ui::showModal(*(menu.*window));
}

// A press that runs one of the main window's handlers.
template <void (TForm1::*handler)()> void Call(TForm1& menu) {
    (menu.*handler)();
}

// The rectangles serve both the hot spots and the painted captions, so moving an entry here moves
// both. QRect takes x, y, width and height: Label15 covers x 50 to 256 and y 208 to 234.
const MenuEntry kMenuEntries[] = {
    {"Label15", QRect(50, 208, 207, 27), "Sanvek Tarihi", Call<&TForm1::Label15MouseDown>},
    {"Label11", QRect(40, 263, 217, 24), "Kurs Bilgileri", Show<&TForm1::Form37>},
    {"Label10", QRect(48, 311, 207, 27), "Ders Saatleri", Show<&TForm1::Form33>},
    {"Label2", QRect(48, 359, 206, 31), "Dersler", Show<&TForm1::Form2>},
    {"Label3", QRect(48, 409, 206, 29), "Sınıflar", Show<&TForm1::Form4>},
    {"Label4", QRect(48, 463, 205, 29), "Öğretmenler", Show<&TForm1::Form6>},
    {"Label17", QRect(48, 514, 209, 31), "Oto. Sanvek Planı", Call<&TForm1::Label17MouseDown>},
    {"Label13", QRect(41, 567, 215, 29), "Sınıf Kadrosu", Call<&TForm1::Label13MouseDown>},
    {"Label12", QRect(544, 204, 193, 30), "Sınıf Öğretmen Ders", Call<&TForm1::Label12MouseDown>},
    {"Label5", QRect(544, 255, 191, 31), "Sınıf Dersleri Kayıt", Call<&TForm1::Label5MouseDown>},
    {"Label6", QRect(544, 307, 193, 31), "Öğretmen Dersleri Kayıt", Call<&TForm1::Label6MouseDown>},
    {"Label7", QRect(544, 359, 193, 30), "Kısıtlamalar", Show<&TForm1::Form10>},
    {"Label8", QRect(544, 407, 194, 30), "Atama", Call<&TForm1::Label8MouseDown>},
    {"Label16", QRect(544, 464, 194, 26), "Yedekleme", Show<&TForm1::Form38>},
    {"Label9", QRect(544, 519, 195, 27), "Raporlar", Call<&TForm1::Label9MouseDown>},
    {"Label18", QRect(544, 569, 193, 30), "Kayıt Silme", Show<&TForm1::Form55>},
    {"Label1", QRect(367, 568, 49, 65), "Çıkış", Call<&TForm1::Label1MouseDown>},
};

} // namespace

std::span<const MenuEntry> MenuEntries() {
    return kMenuEntries;
}

void TForm1::FormShow() {
    factory->LoadDetails(planStore->HaftaSayisi, planStore->BaslangicTarihi,
                         planStore->SubeParametresi);
    // An empty text means there is nothing to tell; a failed start does not keep the menu from
    // opening.
    const std::string failure =
        config::TryStartOutsideProgram(settings_, config::OutsideProgram::Yardimci);
    // Told once the menu is on the screen, over it, not before it is there.
    if (!failure.empty())
        QTimer::singleShot(0, this, [failure] { ui::error(failure); });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends further show events, for instance after the window was minimised. The flag is set
    // before FormShow, so a show event arriving during it cannot start it again. A show without a
    // factory does not use up the single run.
    if (shown_ || !factory)
        return;
    shown_ = true;
    FormShow();
}

// The client area is a little wider than the picture; the edge takes the picture's colour.
void TForm1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintMenuBackground(painter, QRect(kPictureOrigin, QSize(width(), kPictureSize.height())));
}

// Closing by the title bar ends the program without saving the settings.
void TForm1::closeEvent(QCloseEvent* event) {
    // The explicit exit ends the event loop even while another window, such as the modeless
    // Form45, is still open.
    event->accept();
    QCoreApplication::exit(0);
}

void TForm1::LoadRegistrySettings() {
    settings_.LoadRegistrySettings(*planStore);
}

void TForm1::SaveRegistrySettings() {
    settings_.SaveRegistrySettings(*planStore);
}

// A settings file that cannot be written is told, and the program goes on running: the
// user may mend the file and leave again, or close by the title bar, which writes nothing.
void TForm1::Label1MouseDown() {
    // Saving comes first: an exception from it leaves the connection open and asks for no exit.
    SaveRegistrySettings();
    ADOConnection1.Close();
    QCoreApplication::exit(kExitByMenu);
}

void TForm1::Label9MouseDown() {
    // An exception from filling the tables leaves the handler here, which is what keeps the report
    // program from starting.
    reports::RunReportTables(*planStore, *factory);
    config::StartOutsideProgram(settings_, config::OutsideProgram::Rapor);
}

void TForm1::Label13MouseDown() {
    // The window keeps its state between openings, so the tag of the last visit is reset before
    // the first class is shown.
    Form51->GroupBox1->SetTag(-1);
    Form51->ShowFirstSinif();
    ui::showModal(*Form51);
}

void TForm1::Label12MouseDown() {
    Form43->GroupBox1->SetTag(-1);
    Form43->ShowFirstSinif();
    ui::showModal(*Form43);
}

void TForm1::Label15MouseDown() {
    ui::showModal(*Form46);
    // The factory keeps its own week count, which Label8MouseDown passes to the weekly limits. It
    // is copied from the store once the dialog has closed, or a changed period would leave it
    // stale.
    factory->haftaSayisi = planStore->HaftaSayisi;
}

void TForm1::Label8MouseDown() {
    factory->dersOperator->RecalcHaftalikMaxMin(factory->haftaSayisi);
    Form15->SizeGrids(factory->gunSayisi);
    // The lessons as the store holds them now: every row, and the rows whose blocks are all
    // placed.
    const int total = planStore->sodCount;
    // With 40 rows in the store and 25 of them fully placed, the three texts end in 40, 25 and 15.
    // A row with only some of its blocks placed counts as remaining.
    const int placed = editor::FullyPlacedRows(*planStore);
    ui::RunWindowState& counts = Form19->State();
    counts.Label3 = "Toplam Ders Sayisi: " + std::to_string(total);
    counts.Label5 = "Atanmiş Ders Sayisi:" + std::to_string(placed);
    counts.Label4 = "Kalan Ders Sayisi:  " + std::to_string(total - placed);
    Form19->ShowState();
    ui::showModal(*Form15);
}

void TForm1::Label17MouseDown() {
    // The menu stays usable meanwhile, so its other entries can be pressed while this dialog is
    // open.
    Form45->ShowModeless();
}

void TForm1::Label5MouseDown() {
    Form8->PrepareShow();
    ui::showModal(*Form8);
}

void TForm1::Label6MouseDown() {
    Form9->PrepareShow();
    ui::showModal(*Form9);
}

} // namespace app
