// The program's X connection goes without shared memory unless the user
// chose, and programs it starts inherit the user's own environment.
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

#include "platform/ui/application.h"

namespace kelmora::platform {
namespace {

constexpr char kVariable[] = "QT_XCB_NO_MITSHM";

// Stands in for the application object: the choice holds while it is built.
class OpeningConnection : private DisplayConnectionChoice {
  public:
    OpeningConnection() : whileOpening(value()) { connectionOpened(); }
    static std::optional<QByteArray> value() {
        if (!qEnvironmentVariableIsSet(kVariable)) return std::nullopt;
        return qgetenv(kVariable);
    }
    const std::optional<QByteArray> whileOpening;
};

TEST(DisplayConnection, GoesWithoutSharedMemoryAndLeavesTheUsersChoice) {
    struct Case {
        std::optional<QByteArray> users;
        std::optional<QByteArray> whileOpening;
    };
    const Case cases[] = {
        {std::nullopt, QByteArray("1")},  // chosen here, then taken back
        {QByteArray("0"), QByteArray("0")},
        {QByteArray(""), QByteArray("")},
    };
    for (const Case& c : cases) {
        if (c.users) {
            qputenv(kVariable, *c.users);
        } else {
            qunsetenv(kVariable);
        }
        const OpeningConnection opening;
        EXPECT_EQ(opening.whileOpening, c.whileOpening);
        EXPECT_EQ(OpeningConnection::value(), c.users);
    }
    qunsetenv(kVariable);
}

}  // namespace
}  // namespace kelmora::platform
