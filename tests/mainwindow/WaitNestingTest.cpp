#include "support/ClientFixture.h"

#include <algorithm>
#include <functional>

#include "model/Waits.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "platform/WindowBus.h"

namespace {

// Every message a local process can put on the client's window socket.
constexpr std::uint32_t kBusMessages[] = {kLobbyInHand, kLobbyLoggedIn, kLobbyLeft, kLobbySessionStart, kSysCommand};
constexpr int kFloodPasses = 200;
// A wait, and inside it the wait of one lobby request (the leave's pause, the proxy's connection);
// the requests that come meanwhile wait behind that one.
constexpr int kDeepestNesting = 2;

// A flood during every pass of window events: each lobby message once, bytes on the socket (a
// frame, or a proxy's reply while the proxy handshake runs) and the scheduler's tick unless one
// is under way (a timer does not fire inside its own handler). Records how deep the waits nest.
class WaitNestingTest : public ClientTest {
protected:
    int depth = 0;
    int deepest = 0;
    int passes = 0;
    bool ticking = false;

    void RunTick()
    {
        ticking = true;
        Tick();
        ticking = false;
    }

    void Flood()
    {
        depth = deepest = passes = 0;
        platform.clock.onEvents = [this] {
            if (passes >= kFloodPasses)
                return;
            ++passes;
            ++depth;
            deepest = std::max(deepest, depth);
            for (std::uint32_t message : kBusMessages)
                MainWndProc(client->net, message, message == kSysCommand ? kRestore : 0, 0);
            Arrive(client->link->RawMode ? Bytes(ServerFrame(kCodeSeatName)) : QByteArray::fromHex("0500"));
            if (!ticking)
                RunTick();
            --depth;
        };
    }

    void UseProxy()
    {
        LinkSettings& settings = client->link->settings;
        settings.ProxyType = kProxyTypeSocks5;
        settings.ProxyHost = QStringLiteral("127.0.0.1");
        settings.ProxyPort = 1080;
    }
};

TEST_F(WaitNestingTest, AFloodOfLobbyMessagesAndFramesDuringEveryWaitNestsNoWaitWithoutEnd)
{
    struct Case {
        const char* name;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"the log-in wait",
         [&] {
             socket->stateAfterConnect = SocketControl::kConnecting;
             MainWndProc(client->net, kLobbySessionStart, 0, 0);
             for (int i = 0; i < 4; ++i)
                 RunTick();
         }},
        {"the wait for the proxy's connection",
         [&] {
             UseProxy();
             socket->stateAfterConnect = SocketControl::kConnecting;
             MainWndProc(client->net, kLobbySessionStart, 0, 0);
         }},
        {"the leave's pause", [&] { MainWndProc(client->net, kLobbyLeft, 0, 0); }},
        {"a pause of the table", [&] { WaitSeconds(platform.clock, 2.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewClient();
        LoadAndLogIn();
        Flood();
        c.wait();
        platform.clock.onEvents = nullptr;
        EXPECT_GT(deepest, 0);
        EXPECT_LE(deepest, kDeepestNesting);
    }
}

} // namespace
