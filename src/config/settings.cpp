#include "config/settings.h"

#include "db/text_routines.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace config {
namespace {

constexpr const char* kOrganisation = "W3917";

QString ProgramFile(const char* name) {
    return QString::fromStdString(db::GetApplicationDir()) + QDir::separator() + name;
}

// The period start as an 8-byte little-endian IEEE double of days since 30 December 1899.
QByteArray EncodeDate(store::Date date) {
    const double days = date;
    std::uint64_t bits;
    std::memcpy(&bits, &days, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

bool DecodeDate(const QVariant& value, store::Date& date) {
    if (value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != 8)
        return false;
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(bytes.constData());
    double days;
    std::memcpy(&days, &bits, sizeof days);
    if (!std::isfinite(days) || days < std::numeric_limits<store::Date>::min() ||
        days > std::numeric_limits<store::Date>::max())
        return false;
    // The time of day is the fraction; the store keeps the day.
    date = static_cast<store::Date>(std::floor(days));
    return true;
}

} // namespace

Settings::Settings()
    : settings_(QSettings::IniFormat, QSettings::UserScope, kOrganisation, "sanvek") {}

Settings::Settings(const QString& file) : settings_(file, QSettings::IniFormat) {}

void Settings::LoadRegistrySettings(store::PlanStore& store) {
    settings_.sync();
    store::Date date = 0;
    if (!DecodeDate(settings_.value("BDate"), date))
        return;
    store.BaslangicTarihi = date;
    bool ok = false;
    const int weeks = settings_.value("HS").toString().toInt(&ok);
    if (!ok || !store::IsValidWeekCount(weeks))
        return;
    store.HaftaSayisi = weeks;
}

void Settings::SaveRegistrySettings(const store::PlanStore& store) {
    settings_.setValue("BDate", EncodeDate(store.BaslangicTarihi));
    settings_.setValue("HS", store.HaftaSayisi);
    settings_.sync();
}

std::string Settings::ReadText(const QString& name) {
    settings_.sync();
    return settings_.value(name).toString().toStdString();
}

void Settings::WriteText(const QString& name, const std::string& value) {
    settings_.setValue(name, QString::fromStdString(value));
    settings_.sync();
}

std::string Settings::PathSetting(const QString& name, const QString& fallback) {
    settings_.sync();
    if (!settings_.contains(name)) {
        settings_.setValue(name, fallback);
        settings_.sync();
    }
    return settings_.value(name).toString().toStdString();
}

std::string Settings::VeritabaniYolu() {
    return PathSetting("VeritabaniYolu", DefaultDatabasePath());
}
std::string Settings::YardimciProgramYolu() {
    return PathSetting("YardimciProgramYolu", QString::fromStdString(DefaultYardimciProgramYolu()));
}
std::string Settings::YedekProgramYolu() {
    return PathSetting("YedekProgramYolu", ProgramFile("sanvek-yedek"));
}
std::string Settings::RaporProgramYolu() {
    return PathSetting("RaporProgramYolu", ProgramFile("sanvek-rapor"));
}
std::string Settings::UzakBaglantiProgramYolu() {
    return PathSetting("UzakBaglantiProgramYolu", ProgramFile("sanvek-uzak-baglanti"));
}

std::string DefaultYardimciProgramYolu() {
    return ProgramFile("sanvek-yardimci").toStdString();
}

QString DefaultDatabasePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
           kOrganisation + "/data/sanvek.db";
}

} // namespace config
