#pragma once

#include "store/plan_store.h"

#include <QSettings>
#include <QString>
#include <string>

namespace config {

// The program's settings: an INI file in the user's configuration folder holding the
// period values (BDate, HS), the centre's names (Dershane, Mudur) and the paths of the
// database and the outside programs. The database password is never kept here.
class Settings {
public:
    // The file <config folder>/W3917/sanvek.ini.
    Settings();
    explicit Settings(const QString& file);

    // BDate then HS. A missing or malformed value ends the reading there without a
    // message; what was read before it stays. HS outside 1..6 is malformed.
    void LoadRegistrySettings(store::PlanStore& store);
    void SaveRegistrySettings(const store::PlanStore& store);

    // A text value; an absent one reads as "".
    std::string ReadText(const QString& name);
    void WriteText(const QString& name, const std::string& value);

    // Configuration paths; an absent one is written with its default on first read.
    std::string VeritabaniYolu();
    std::string YardimciProgramYolu();
    std::string YedekProgramYolu();
    std::string RaporProgramYolu();
    std::string UzakBaglantiProgramYolu();

    QString FileName() const { return settings_.fileName(); }
    void Sync() { settings_.sync(); }

private:
    std::string PathSetting(const QString& name, const QString& fallback);
    QSettings settings_;
};

// <user data folder>/W3917/data/sanvek.db
QString DefaultDatabasePath();

// Where the companion program is looked for when its setting was never changed: beside
// the program.
std::string DefaultYardimciProgramYolu();

} // namespace config
