#pragma once

#include "store/plan_store.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace config {

// The settings file could not be written; the text names the file and, where it can be
// told, why.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    // Every write reaches the file before it returns. When the file cannot be written a
    // SettingsError says so and the settings are as before the write: what this object
    // reads and what any later write stores.
    void SaveRegistrySettings(const store::PlanStore& store);
    void SaveRegistrySettings(store::Date start, std::int32_t weeks);

    // A text value; an absent one reads as "".
    std::string ReadText(const QString& name);
    void WriteText(const QString& name, const std::string& value);
    // Several texts in one write: all of them are stored or none.
    void WriteTexts(const std::vector<std::pair<QString, std::string>>& values);

    // Configuration paths; an absent one is written with its default on first read.
    std::string VeritabaniYolu();
    std::string YardimciProgramYolu();
    std::string YedekProgramYolu();
    std::string RaporProgramYolu();
    std::string UzakBaglantiProgramYolu();

    QString FileName() const { return settings_->fileName(); }
    void Sync() { settings_->sync(); }

private:
    using Values = std::vector<std::pair<QString, QVariant>>;
    // Sets the values and writes the file; false, with the values put back, when it could
    // not be written.
    bool TryWrite(const Values& values);
    void Write(const Values& values);
    // A new QSettings on the same file: it keeps an error once met for every later write.
    void Reopen();
    std::string PathSetting(const QString& name, const QString& fallback);

    std::optional<QString> file_;
    std::optional<QSettings> settings_;
};

// <user data folder>/W3917/data/sanvek.db
QString DefaultDatabasePath();

// Where the companion program is looked for when its setting was never changed: beside
// the program.
std::string DefaultYardimciProgramYolu();

} // namespace config
