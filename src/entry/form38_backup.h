#pragma once

#include "config/database_open.h"
#include "config/settings.h"
#include "db/factory.h"
#include "store/plan_store.h"

#include <QDialog>

class QPushButton;

namespace entry {

// Hands the database file to the outside backup program and takes it back afterwards.
class TForm38 : public QDialog {
public:
    TForm38(db::Connection& connection, const config::DatabaseLogin& login, store::PlanStore& store,
            db::cTabloOperatorFactory& factory, config::Settings& settings,
            QWidget* parent = nullptr);

    void BitBtn1Click();
    void BitBtn2Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    db::Connection& connection_;
    const config::DatabaseLogin& login_;
    store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
    config::Settings& settings_;
};

} // namespace entry
