#include "config/secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace config {

std::optional<std::string> KeychainSecretStore::Read(const std::string& key) {
    QKeychain::ReadPasswordJob job("W3917");
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData().toStdString();
}

} // namespace config
