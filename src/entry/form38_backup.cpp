#include "entry/form38_backup.h"

#include "config/outside_programs.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace entry {

TForm38::TForm38(db::Connection& connection, const config::DatabaseLogin& login,
                 store::PlanStore& store, db::cTabloOperatorFactory& factory,
                 config::Settings& settings, QWidget* parent)
    : QDialog(parent), BitBtn1(new QPushButton("Sunucudan Yedek yükle / Yedek al", this)),
      BitBtn2(new QPushButton("Kapat", this)), connection_(connection), login_(login),
      store_(store), factory_(factory), settings_(settings) {
    setObjectName("Form38");
    setWindowTitle("Yedekleme");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    BitBtn1->setMinimumHeight(36);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BitBtn1);
    layout->addWidget(BitBtn2);
    setMinimumWidth(320);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// The file is released so that the backup program may copy or replace it; a database
// access before "Kapat" opens it again by itself.
void TForm38::BitBtn1Click() {
    connection_.Release([&connection = connection_, path = login_.path,
                         password = login_.password] { connection.Open(path, password); });
    config::StartOutsideProgram(settings_, config::OutsideProgram::Yedek);
}

// The settings row is read from the file and written back before the program takes it and
// the constraint lists: a refused write leaves the program as it was, and "Kapat" may be
// pressed again.
void TForm38::BitBtn2Click() {
    if (!connection_.IsOpen())
        connection_.Open(login_.path, login_.password);
    std::int32_t weeks = store_.HaftaSayisi;
    store::Date start = store_.BaslangicTarihi;
    std::int32_t branchHours = store_.SubeParametresi;
    factory_.LoadDetails(weeks, start, branchHours);
    factory_.SaveDetails(weeks, start, branchHours);
    factory_.dersVsDersKisitlamaOperator->LoadRelations();
    factory_.dersSaatiKisitlamaOperator->LoadRelations();
    store_.BaslangicTarihi = start;
    store_.SubeParametresi = branchHours;
    factory_.SetWeekCount(store_, weeks);
    accept();
}

} // namespace entry
