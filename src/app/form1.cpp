#include "app/form1.h"

#include "app/db_progress_bar.h"
#include "app/menu_picture.h"
#include "db/error.h"
#include "db/progress.h"
#include "entry/class_box.h"
#include "entry/form10_constraints.h"
#include "entry/form11_daily_maximum.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form16_lesson_hours.h"
#include "entry/form17_lesson_hour.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form33_lesson_hours.h"
#include "entry/form37_centre_info.h"
#include "entry/form38_backup.h"
#include "entry/form43_class_lessons.h"
#include "entry/form44_sod_group.h"
#include "entry/form46_period.h"
#include "entry/form50_pair.h"
#include "entry/form51_class_staff.h"
#include "entry/form52_staff_row.h"
#include "entry/form53_staff_picker.h"
#include "entry/form55_delete_records.h"
#include "entry/pair_lists.h"
#include "ui/messages.h"
#include "ui/qt/modal.h"
#include "ui/qt/outside_program.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>

namespace app {

db::cTabloOperatorFactory* gFactory = nullptr;

namespace {

// Seed of the engine's block-order generator.
constexpr double kShuffleSeed = 0.37948538475873;

} // namespace

HotSpot::HotSpot(const char* name, const QRect& rect, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setGeometry(rect);
    setCursor(Qt::PointingHandCursor);
}

void HotSpot::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (action)
        action();
}

TForm1::TForm1(config::Settings& settings, config::SecretStore& secrets,
               config::PasswordPrompt prompt)
    : planStore(std::make_unique<store::PlanStore>()), Image1(new QLabel(this)),
      StatusBar1(new QStatusBar(this)), settings_(settings), secrets_(secrets),
      prompt_(std::move(prompt)) {
    setObjectName("Form1");
    LoadRegistrySettings();
    BuildMenu();
}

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
    StatusBar1->setGeometry(0, kClientSize.height() - 22, kClientSize.width(), 22);
    StatusBar1->setStyleSheet("QStatusBar { background: #dfe5ee; color: #1c2f4a; }"
                              "QStatusBar::item { border: 1px solid #9aa8bc; }"
                              "QLabel { padding: 0 6px; }");
    const char* panels[] = {"SANVEK 2023", " Sürüm  1.01.01",
                            "W3917 Yazılım - Dershane Ders Programı Planlama"};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(QString::fromUtf8(panels[i]), StatusBar1);
        panel->setObjectName(QString("StatusPanel%1").arg(i + 1));
        if (i < 2)
            StatusBar1->addWidget(panel);
        else
            StatusBar1->addWidget(panel, 1);
    }

    for (const MenuEntry& entry : MenuEntries()) {
        auto* spot = new HotSpot(entry.name, entry.rect, this);
        spot->action = ActionOf(entry.name);
        hotSpots.push_back(spot);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Entries whose windows are not part of the program yet have no action.
std::function<void()> TForm1::ActionOf(const QString& name) {
    if (name == "Label1")
        return [this] { Label1MouseDown(); };
    if (name == "Label7")
        return [this] { Label7MouseDown(); };
    if (name == "Label10")
        return [this] { Label10MouseDown(); };
    if (name == "Label11")
        return [this] { Label11MouseDown(); };
    if (name == "Label12")
        return [this] { Label12MouseDown(); };
    if (name == "Label13")
        return [this] { Label13MouseDown(); };
    if (name == "Label15")
        return [this] { Label15MouseDown(); };
    if (name == "Label16")
        return [this] { Label16MouseDown(); };
    if (name == "Label18")
        return [this] { Label18MouseDown(); };
    return {};
}

bool TForm1::FormCreate() {
    ADOConnection1.Close();
    login.path = settings_.VeritabaniYolu();
    try {
        config::OpenDatabase(ADOConnection1, login, secrets_, prompt_);
    } catch (const db::Error& e) {
        ui::message(e.what(), "Veritabanı Hatası");
        return false;
    }
    planStore->shuffleSeed = kShuffleSeed;
    planStore->selectedHafta = 0;
    try {
        factory = std::make_unique<db::cTabloOperatorFactory>(ADOConnection1);
    } catch (const db::Error& e) {
        // The constraint lists are read here: a file without those tables is no planning
        // database the program can work on.
        ADOConnection1.Close();
        ui::message("Veritabanı açılamadı: " + login.path + "\nPlanlama tabloları okunamadı.\n" +
                        e.what(),
                    "Veritabanı Hatası");
        return false;
    }
    gFactory = factory.get();
    LoadRegistrySettings();
    factory->haftaSayisi = planStore->HaftaSayisi;
    factory->gunSayisi = 7 * planStore->HaftaSayisi;
    planStore->gunSayisi = factory->gunSayisi;
    return true;
}

void TForm1::CreateWindows() {
    Form10 = new entry::TForm10(this);
    Form11 = new entry::TForm11(*factory->ogretmenOperator, this);
    Form12 = new entry::TForm12(*factory, this);
    Form13 = new entry::TForm13(*factory, this);
    Form14 = new entry::TForm14(*factory, this);
    Form16 = new entry::TForm16(*factory, this);
    Form17 = new entry::TForm17(*planStore, *factory, *Form13, this);
    Form20 = new entry::TForm20(*factory, this);
    Form21 = new entry::TForm21(*factory, this);
    Form33 = new entry::TForm33(*planStore, *factory, this);
    Form37 = new entry::TForm37(settings_, this);
    Form38 = new entry::TForm38(ADOConnection1, login, *planStore, *factory, settings_, this);
    Form43 = new entry::TForm43(*factory, *Form20, this);
    Form44 = new entry::TForm44(*planStore, *factory, *Form21, this);
    Form46 = new entry::TForm46(*planStore, *factory, settings_, this);
    Form50 = new entry::TForm50(*factory, this);
    Form51 = new entry::TForm51(*factory, *Form20, *Form21, this);
    Form52 = new entry::TForm52(*factory, *Form13, *Form21, this);
    Form53 = new entry::TForm53(*factory->sinifKadroOperator, this);
    FormDBProgressBar = new TFormDBProgressBar(this);
    db::SetProgressSink(FormDBProgressBar);
    Form55 = new entry::TForm55(*factory, this);

    // Windows that open windows made after them learn of them now.
    Form10->Connect(*Form11, *Form12, *Form14, *Form16);
    Form12->Connect(*Form50);
    Form14->Connect(*Form50);
    Form16->Connect(*Form17);
    Form43->Connect(*Form44, *Form53);
    Form51->Connect(*Form52);
}

void TForm1::FormShow() {
    factory->LoadDetails(planStore->HaftaSayisi, planStore->BaslangicTarihi,
                         planStore->SubeParametresi);
    ui::qt::OpenOutsideProgram(settings_.YardimciProgramYolu());
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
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
    event->accept();
    QCoreApplication::exit(0);
}

void TForm1::LoadRegistrySettings() {
    settings_.LoadRegistrySettings(*planStore);
}

void TForm1::SaveRegistrySettings() {
    settings_.SaveRegistrySettings(*planStore);
}

void TForm1::Label1MouseDown() {
    SaveRegistrySettings();
    QCoreApplication::exit(kExitByMenu);
}

void TForm1::Label7MouseDown() {
    ui::showModal(*Form10);
}

void TForm1::Label12MouseDown() {
    Form43->GroupBox1->SetTag(-1);
    Form43->ShowFirstSinif();
    ui::showModal(*Form43);
}

void TForm1::Label13MouseDown() {
    Form51->GroupBox1->SetTag(-1);
    Form51->ShowFirstSinif();
    ui::showModal(*Form51);
}

void TForm1::Label10MouseDown() {
    ui::showModal(*Form33);
}

void TForm1::Label11MouseDown() {
    ui::showModal(*Form37);
}

void TForm1::Label15MouseDown() {
    ui::showModal(*Form46);
    factory->haftaSayisi = planStore->HaftaSayisi;
}

void TForm1::Label16MouseDown() {
    ui::showModal(*Form38);
}

void TForm1::Label18MouseDown() {
    ui::showModal(*Form55);
}

} // namespace app
