#include "config/secret_store.h"
#include "support/temp_db.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Done = std::function<void(std::optional<std::string>)>;

TEST(SecretWait, AnAnswerInTimeIsTheSecret) {
    EXPECT_EQ(config::WaitForSecret([](Done done) { done("hemen"); }, 1s), "hemen");
    EXPECT_EQ(config::WaitForSecret(
                  [](Done done) { QTimer::singleShot(20ms, [done] { done("sonra"); }); }, 1s),
              "sonra");
    EXPECT_EQ(config::WaitForSecret([](Done done) { done(std::nullopt); }, 1s), std::nullopt);
}

TEST(SecretWait, AStoreThatDoesNotAnswerGivesNothingAfterTheTimeoutAndMayAnswerLater) {
    Done late;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(config::WaitForSecret([&late](Done done) { late = done; }, 100ms), std::nullopt);
    EXPECT_LT(clock.elapsed(), 2000);
    late("çok geç"); // the wait is over: dropped, nothing touched
}

// A session bus that takes the connection and never says a word, as a hung secret service
// does: the start is held for the timeout, not for the bus's own timeouts or for ever.
TEST(KeychainSecretStore, ASessionBusThatNeverAnswersHoldsTheStartOnlyForTheTimeout) {
    testing_support::TempDir dir;
    const std::string socketPath = dir.File("bus");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 16), 0);
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString("unix:path=" + socketPath));

    config::KeychainSecretStore store(300ms);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(store.Read(config::kPasswordKey), std::nullopt);
    EXPECT_LT(clock.elapsed(), 3000);
    close(listener);
}

} // namespace
