#pragma once

#include "config/settings.h"
#include "entry/picker_window.h"
#include "store/plan_store.h"
#include "support/qt_helpers.h"
#include "support/temp_db.h"
#include "ui/messages.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

// The list as the user sees it: the first column of every row.
inline QStringList FirstColumn(const QTreeWidget* list) {
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        out << list->topLevelItem(r)->text(0);
    return out;
}

// Typing as the user does, letter by letter (also letters beyond ASCII).
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

inline void DoubleClickRow(QTreeWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    // The first press selects the row; the second is the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Stands in for the modal loop: a picker gets a double click on the row at the place, or
// is closed without a choice (-1); any other dialog is handed to the script.
inline testing_support::ModalScript AnswerPickers(int row,
                                                  std::function<void(QDialog&)> other = {}) {
    return testing_support::ModalScript([row, other](QDialog& d) {
        if (auto* picker = dynamic_cast<entry::PickerWindow*>(&d)) {
            if (row >= 0)
                DoubleClickRow(picker->ListView1, row);
            return;
        }
        if (other)
            other(d);
    });
}

// A planning database, a store and a settings file of their own for one dialog test.
class EntryTest : public testing::Test {
protected:
    EntryTest()
        : store(std::make_unique<store::PlanStore>()),
          settings(QString::fromStdString(db.dir.File("sanvek.ini"))), scope(&messages) {}

    std::int64_t Count(const std::string& table) {
        return db::ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM \"" + table + "\""));
    }
    std::int64_t Count(const std::string& table, const std::string& where) {
        return db::ValueAsInt64(
            db.connection.Scalar("SELECT count(*) FROM \"" + table + "\" WHERE " + where));
    }

    // Rows written straight through the operators' row insert; each returns its key.
    int AddDers(const std::string& adi, const std::string& kisa, int tds) {
        return db.factory->dersOperator->InsertRow({{"DERS_ADI", db::Text(adi)},
                                                    {"DERS_KISA_ADI", db::Text(kisa)},
                                                    {"TDS", db::Int(tds)},
                                                    {"DERS_BLOGU", db::Int(2)},
                                                    {"HAFTALIK_MAX", db::Int(3)},
                                                    {"HAFTALIK_MIN", db::Int(2)},
                                                    {"BOLUNEBILIR", db::Bool(true)},
                                                    {"BIRLESEBILIR", db::Bool(false)}});
    }
    int AddSinif(const std::string& adi, int sube, int alan) {
        return db.factory->sinifOperator->InsertRow({{"SINIF_ADI", db::Text(adi)},
                                                     {"SUBE_ID", db::Int(sube)},
                                                     {"ALAN_ID", db::Int(alan)},
                                                     {"SINIF_TIP_ID", db::Int(7)},
                                                     {"DEVRE", db::Int(1)}});
    }
    int AddOgretmen(const std::string& adi, const std::string& brans, const std::string& kodu) {
        return db.factory->ogretmenOperator->InsertRow({{"ADI", db::Text(adi)},
                                                        {"BRANSI", db::Text(brans)},
                                                        {"KODU", db::Text(kodu)},
                                                        {"UNVAN_ID", db::Int(2)},
                                                        {"NOBET_GUN_ID", db::Int(3)}});
    }

    testing_support::TempDb db;
    std::unique_ptr<store::PlanStore> store;
    config::Settings settings;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope;
};
