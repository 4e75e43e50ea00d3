#include "app/style.h"
#include "ui/qt/title_room.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <QTreeView>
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

// The dots of Ö and Ü reach above the font's ascent: a row or a field only as tall as the
// font's height cuts them ("ÖZTÜRK" reads "OZTURK").
TEST(Style, RowsAndFieldsAreTallEnoughForTurkishCapitals) {
    const std::unique_ptr<QStyle> style(app::CreateStyle());
    const QString capitals = QString::fromUtf8("ÖZTÜRK ŞÜKRÜ İÇĞ");
    const auto roomy = [](const QWidget& widget, int height) {
        return height >= ui::qt::TextLineHeight(widget.fontMetrics()) + 2;
    };

    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(capitals));
    model.setItem(0, 1, new QStandardItem("SBS4 DİL-1"));
    QTreeView tree;
    tree.setStyle(style.get());
    tree.setUniformRowHeights(true);
    tree.setModel(&model);
    EXPECT_TRUE(roomy(tree, tree.sizeHintForRow(0))) << tree.sizeHintForRow(0);

    QListWidget list;
    list.setStyle(style.get());
    list.addItem(capitals);
    EXPECT_TRUE(roomy(list, list.sizeHintForRow(0))) << list.sizeHintForRow(0);

    QTableWidget grid(1, 1);
    grid.setStyle(style.get());
    grid.setItem(0, 0, new QTableWidgetItem(capitals));
    grid.resizeRowsToContents();
    EXPECT_TRUE(roomy(grid, grid.rowHeight(0))) << grid.rowHeight(0);

    QLineEdit edit(capitals);
    QSpinBox spin;
    QComboBox combo;
    combo.addItem(capitals);
    for (QWidget* field : std::initializer_list<QWidget*>{&edit, &spin, &combo}) {
        field->setStyle(style.get());
        // The frame and margins come on top of the text's line.
        EXPECT_GE(field->sizeHint().height(), ui::qt::TextLineHeight(field->fontMetrics()) + 4)
            << field->metaObject()->className();
    }
}

TEST(Style, ALineOfTurkishCapitalsNeedsMoreThanTheFontsHeight) {
    const QFontMetrics metrics{QFont()};
    const QRect ink = metrics.tightBoundingRect(QString::fromUtf8("İÖÜĞŞÇ"));
    EXPECT_GE(ui::qt::TextLineHeight(metrics), metrics.height());
    // Centred in a line of that height, the ink stays inside it.
    const int baseline =
        (ui::qt::TextLineHeight(metrics) - metrics.height()) / 2 + metrics.ascent();
    EXPECT_GE(baseline + ink.top(), 0);
    EXPECT_LE(baseline + ink.bottom(), ui::qt::TextLineHeight(metrics));
}

} // namespace
