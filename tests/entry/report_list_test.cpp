#include "entry/report_list.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The room a cell's text needs inside the column: the text and the cell's padding.
int NeededWidth(const QTreeWidget& list, const QString& text) {
    return list.fontMetrics().horizontalAdvance(text) + 8;
}

struct ListCase {
    QStringList columns;
    std::vector<QStringList> rows;
};

const ListCase kLists[] = {
    {{"Ders Adi", "Kisa Adi", "HDS"},
     {{"Sosyal Bilgiler (SBS7 SAY 5)", "SOS", "16"},
      {"Din Kültürü ve Ahlak Bilgisi (L1 DİL 7)", "DİN", "8"},
      {"Türkçe", "TÜR", "4"}}},
    {{"Adı Soyadı", "Branşı", "Kodu"},
     {{"Şükrü Çağlayangil", "Sosyal Bilgiler", "SOS8"}, {"Ayşe Yılmaz", "İngilizce", "İNG124"}}},
    // A caption wider than every text below it.
    {{"Toplam Ders Saati", "Öğretmen"}, {{"4", "Zeynep Özdemir"}}},
    {{"Sinif", "Alan"}, {}},
};

// The list filled, fitted and shown at the width it asks for.
void Show(QTreeWidget& list, const ListCase& c) {
    entry::SetUpReportList(&list, c.columns, false);
    for (const QStringList& row : c.rows)
        list.addTopLevelItem(new QTreeWidgetItem(row));
    entry::FitColumnsToTexts(&list);
    list.resize(list.minimumWidth(), 300);
    list.show();
}

// Every text and every caption whole in its column, also in the last one, which takes
// what is left of the width.
TEST(ReportList, EveryColumnHoldsItsTextsAndItsCaption) {
    for (const ListCase& c : kLists) {
        QTreeWidget list;
        Show(list, c);
        for (int col = 0; col < list.columnCount(); ++col) {
            const int width = list.columnWidth(col);
            EXPECT_GE(width, list.header()->sectionSizeHint(col)) << c.columns[col].toStdString();
            for (const QStringList& row : c.rows)
                EXPECT_GE(width, NeededWidth(list, row[col])) << row[col].toStdString();
        }
    }
}

// The lists are fitted again at every refill and every showing: the same texts keep the
// same widths, so that a window does not grow each time it opens.
TEST(ReportList, FittingAgainKeepsTheWidths) {
    for (const ListCase& c : kLists) {
        QTreeWidget list;
        Show(list, c);
        const int minimum = list.minimumWidth();
        std::vector<int> widths;
        for (int col = 0; col < list.columnCount(); ++col)
            widths.push_back(list.columnWidth(col));
        for (int again = 0; again < 3; ++again) {
            entry::FitColumnsToTexts(&list);
            list.resize(list.minimumWidth(), 300);
        }
        EXPECT_EQ(list.minimumWidth(), minimum) << c.columns[0].toStdString();
        for (int col = 0; col < list.columnCount(); ++col)
            EXPECT_EQ(list.columnWidth(col), widths[col]) << c.columns[col].toStdString();
    }
}

} // namespace
