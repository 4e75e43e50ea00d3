#include "config/settings.h"

#include "db/text_routines.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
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
    // Day 1 becomes the double 1.0, stored as six zero bytes followed by F0 3F. The bits are
    // copied with memcpy because reading a double through an integer pointer is undefined
    // behaviour.
    const double days = date;
    std::uint64_t bits;
    std::memcpy(&bits, &days, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// Leaves date untouched when it returns false: for a value that is not a byte array, has another
// length than 8, or holds a number outside the range of a day.
bool DecodeDate(const QVariant& value, store::Date& date) {
    if (value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != 8)
        return false;
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(bytes.constData());
    double days;
    std::memcpy(&days, &bits, sizeof days);
    // Checked before the cast, since converting NaN, an infinity or an out-of-range double to an
    // integer is undefined.
    if (!std::isfinite(days) || days < std::numeric_limits<store::Date>::min() ||
        days > std::numeric_limits<store::Date>::max())
        return false;
    // The time of day is the fraction; the store keeps the day.
    date = static_cast<store::Date>(std::floor(days));
    return true;
}

// The file and what keeps it from being written, as far as the file system tells.
std::string WriteFailureText(const QString& file) {
    const QFileInfo info(file);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const QFileInfo folderInfo(info.absolutePath());
    QString cause;
    if (!folderInfo.isDir())
        cause = "Klasörü yok ve oluşturulamadı: " + folder;
    else if (info.exists() && !info.isWritable())
        cause = "Dosya salt okunur ya da bu kullanıcının ona yazma izni yok.";
    else if (!folderInfo.isWritable())
        cause = "Bu kullanıcının klasöre yazma izni yok: " + folder;
    else
        cause = "Disk dolu olabilir.";
    return ("Ayar dosyası yazılamadı: " + QDir::toNativeSeparators(file) + "\n" + cause)
        .toStdString();
}

} // namespace

Settings::Settings() {
    Reopen();
}

Settings::Settings(const QString& file) : file_(file) {
    Reopen();
}

void Settings::Reopen() {
    if (file_)
        settings_.emplace(*file_, QSettings::IniFormat);
    else
        settings_.emplace(QSettings::IniFormat, QSettings::UserScope, kOrganisation, "sanvek");
}

bool Settings::TryWrite(const Values& values) {
    // An error met before, by a read or a write, would be taken for this write's.
    if (settings_->status() != QSettings::NoError)
        Reopen();
    std::vector<std::optional<QVariant>> before;
    for (const auto& [name, value] : values) {
        before.push_back(settings_->contains(name) ? std::optional(settings_->value(name))
                                                   : std::nullopt);
        settings_->setValue(name, value);
    }
    settings_->sync();
    const QSettings::Status status = settings_->status();
    // A file that reads as malformed is still written when it can be.
    if (status == QSettings::NoError ||
        (status == QSettings::FormatError && settings_->isWritable()))
        return true;
    // Values that did not reach the file would go with the next write that does.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (before[i])
            settings_->setValue(values[i].first, *before[i]);
        else
            settings_->remove(values[i].first);
    }
    Reopen();
    return false;
}

void Settings::Write(const Values& values) {
    if (!TryWrite(values))
        throw SettingsError(WriteFailureText(FileName()));
}

void Settings::LoadRegistrySettings(store::PlanStore& store) {
    settings_->sync();
    store::Date date = 0;
    if (!DecodeDate(settings_->value("BDate"), date))
        return;
    store.BaslangicTarihi = date;
    bool ok = false;
    const int weeks = settings_->value("HS").toString().toInt(&ok);
    if (!ok || !store::IsValidWeekCount(weeks))
        return;
    store.HaftaSayisi = weeks;
}

void Settings::SaveRegistrySettings(const store::PlanStore& store) {
    SaveRegistrySettings(store.BaslangicTarihi, store.HaftaSayisi);
}

void Settings::SaveRegistrySettings(store::Date start, std::int32_t weeks) {
    Write({{"BDate", EncodeDate(start)}, {"HS", weeks}});
}

std::string Settings::ReadText(const QString& name) {
    settings_->sync();
    return settings_->value(name).toString().toStdString();
}

void Settings::WriteText(const QString& name, const std::string& value) {
    WriteTexts({{name, value}});
}

void Settings::WriteTexts(const std::vector<std::pair<QString, std::string>>& values) {
    Values texts;
    for (const auto& [name, value] : values)
        texts.emplace_back(name, QString::fromStdString(value));
    Write(texts);
}

// The default is written only so that the user finds the setting in the file: when the
// file cannot be written it holds all the same, and nothing is told.
std::string Settings::PathSetting(const QString& name, const QString& fallback) {
    settings_->sync();
    if (!settings_->contains(name))
        TryWrite({{name, fallback}});
    return settings_->value(name, fallback).toString().toStdString();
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
