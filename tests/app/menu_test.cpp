#include "app/menu_picture.h"
#include "app_fixture.h"
#include "entry/form46_period.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

class Menu : public AppTest {
protected:
    app::HotSpot* Spot(const QString& name) { return form->findChild<app::HotSpot*>(name); }
};

TEST_F(Menu, PictureAndSeventeenHotSpotsWithTheHandCursor) {
    app::TForm1& f = Make();
    EXPECT_EQ(f.size(), QSize(786, 662));
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 23, 783, 628));
    EXPECT_EQ(f.Image1->pixmap().size(), QSize(783, 628));
    const std::pair<const char*, QRect> expected[] = {
        {"Label15", {50, 208, 207, 27}},  {"Label11", {40, 263, 217, 24}},
        {"Label10", {48, 311, 207, 27}},  {"Label2", {48, 359, 206, 31}},
        {"Label3", {48, 409, 206, 29}},   {"Label4", {48, 463, 205, 29}},
        {"Label17", {48, 514, 209, 31}},  {"Label13", {41, 567, 215, 29}},
        {"Label12", {544, 204, 193, 30}}, {"Label5", {544, 255, 191, 31}},
        {"Label6", {544, 307, 193, 31}},  {"Label7", {544, 359, 193, 30}},
        {"Label8", {544, 407, 194, 30}},  {"Label16", {544, 464, 194, 26}},
        {"Label9", {544, 519, 195, 27}},  {"Label18", {544, 569, 193, 30}},
        {"Label1", {367, 568, 49, 65}},
    };
    EXPECT_EQ(f.hotSpots.size(), std::size(expected));
    for (const auto& [name, rect] : expected) {
        app::HotSpot* spot = Spot(name);
        ASSERT_NE(spot, nullptr) << name;
        EXPECT_EQ(spot->geometry(), rect) << name;
        EXPECT_EQ(spot->cursor().shape(), Qt::PointingHandCursor) << name;
        EXPECT_TRUE(spot->text().isEmpty()) << name;
    }
}

// Under every hot spot the picture shows its entry: a light plate with dark writing
// (the exit entry: its red sign and light writing).
TEST_F(Menu, EveryCaptionIsPaintedUnderItsHotSpot) {
    const QImage picture = app::DrawMenuPicture();
    for (const app::MenuEntry& entry : app::MenuEntries()) {
        const QRect r = entry.rect.translated(-app::kPictureOrigin);
        int light = 0, dark = 0, red = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                light += c.lightness() > 200;
                dark += c.lightness() < 90;
                red += c.red() > 150 && c.green() < 90;
            }
        const int area = r.width() * r.height();
        if (QString(entry.name) == "Label1") {
            EXPECT_GT(red, area / 10) << entry.name;
            EXPECT_GT(light, area / 20) << entry.name;
        } else {
            EXPECT_GT(light, area / 2) << entry.name;
            EXPECT_GT(dark, area / 30) << entry.name;
        }
    }
}

TEST_F(Menu, StatusPanels) {
    app::TForm1& f = Make();
    EXPECT_EQ(f.StatusBar1->findChild<QLabel*>("StatusPanel1")->text(), "SANVEK 2023");
    EXPECT_EQ(f.StatusBar1->findChild<QLabel*>("StatusPanel2")->text(), " Sürüm  1.01.01");
    EXPECT_FALSE(f.StatusBar1->findChild<QLabel*>("StatusPanel3")->text().isEmpty());
    EXPECT_LE(f.StatusBar1->geometry().bottom(), f.height() - 1);
}

TEST_F(Menu, AnyMouseButtonOpensTheEntrysWindowAtThePress) {
    Make().show();
    const std::pair<const char*, const char*> entries[] = {
        {"Label15", "Form46"}, {"Label11", "Form37"}, {"Label10", "Form33"}, {"Label16", "Form38"},
        {"Label18", "Form55"}, {"Label7", "Form10"},  {"Label12", "Form43"}, {"Label13", "Form51"},
    };
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (const auto& [spot, window] : entries) {
            testing_support::ModalScript script;
            QTest::mousePress(Spot(spot), button);
            EXPECT_EQ(script.shown, std::vector<QString>{window}) << spot << " " << button;
        }
}

TEST_F(Menu, EntriesWhoseWindowsComeLaterOpenNothing) {
    Make().show();
    testing_support::ModalScript script;
    for (const char* spot :
         {"Label2", "Label3", "Label4", "Label17", "Label5", "Label6", "Label8", "Label9"})
        QTest::mousePress(Spot(spot), Qt::LeftButton);
    EXPECT_TRUE(script.shown.empty());
}

TEST_F(Menu, PeriodEntrySetsTheFactorysWeekCountAfterTheDialogCloses) {
    app::TForm1& f = Make();
    f.show();
    int weeksWhileOpen = -1;
    testing_support::ModalScript script([&](QDialog& d) {
        auto& period = static_cast<entry::TForm46&>(d);
        period.ComboBox1->setCurrentIndex(4);
        QTest::mouseClick(period.BitBtn2, Qt::LeftButton);
        weeksWhileOpen = f.factory->haftaSayisi;
    });
    QTest::mousePress(Spot("Label15"), Qt::LeftButton);
    EXPECT_EQ(weeksWhileOpen, 0);
    EXPECT_EQ(f.factory->haftaSayisi, 5);
    EXPECT_EQ(f.factory->gunSayisi, 35);
    EXPECT_EQ(f.planStore->gunSayisi, 35);
}

} // namespace
