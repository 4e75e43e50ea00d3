#include "app/style.h"

#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A long caption keeps as much room at both ends as a short one has in its wider button;
// a button without a text keeps the size of its picture.
TEST(Style, PushButtonTextsHaveRoomAtBothEnds) {
    const std::unique_ptr<QStyle> style(app::CreateStyle());
    for (const char* caption :
         {"Alana Yapistir", "Kadrodan Ders Ekle", "Öğretmen Seç...", "Sanveku Uygula", "Sil"}) {
        QPushButton button(QString::fromUtf8(caption));
        button.setStyle(style.get());
        const int text = button.fontMetrics().horizontalAdvance(button.text());
        EXPECT_GE(button.sizeHint().width(), text + 2 * 12) << caption;
    }
    QPushButton picture;
    picture.setStyle(style.get());
    picture.setIconSize(QSize(24, 24));
    EXPECT_LT(picture.sizeHint().width(), 24 + 2 * 12);
}

} // namespace
