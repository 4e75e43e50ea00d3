#include "config/secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace config {

std::optional<std::string> WaitForSecret(const SecretRead& start,
                                         std::chrono::milliseconds timeout) {
    // The read may answer after the wait has given up: what it reaches then outlives us.
    struct Wait {
        QEventLoop* loop = nullptr;
        bool answered = false;
        std::optional<std::string> secret;
    };
    const auto wait = std::make_shared<Wait>();
    QEventLoop loop;
    wait->loop = &loop;
    start([wait](std::optional<std::string> secret) {
        if (wait->answered)
            return;
        wait->answered = true;
        wait->secret = std::move(secret);
        if (wait->loop)
            wait->loop->quit();
    });
    if (!wait->answered) {
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    wait->loop = nullptr;
    // A late answer is dropped: the user has been asked by then.
    wait->answered = true;
    return wait->secret;
}

KeychainSecretStore::KeychainSecretStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

std::optional<std::string> KeychainSecretStore::Read(const std::string& key) {
    return WaitForSecret(
        [&key](std::function<void(std::optional<std::string>)> done) {
            // Deletes itself when it finishes; a service that never answers keeps it.
            auto* job = new QKeychain::ReadPasswordJob("W3917");
            job->setAutoDelete(true);
            job->setKey(QString::fromStdString(key));
            QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* finished) {
                auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
                if (read->error() != QKeychain::NoError)
                    done(std::nullopt);
                else
                    done(read->textData().toStdString());
            });
            job->start();
        },
        timeout_);
}

} // namespace config
