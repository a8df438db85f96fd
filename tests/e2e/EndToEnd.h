#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LobbyStandIn.h"
#include "PersonsPart.h"
#include "ScenarioPlayer.h"

// One end-to-end table on loopback: a private window-message bus, the lobby stand-in and the
// scripted table server in this process, and the real client program started as the lobby starts
// it: offscreen, or on a real X display (see RealDisplay.h). Every wait is bounded; the client is
// killed when the table goes.
class EndToEndTable : public TableProgress {
public:
    EndToEndTable();
    ~EndToEndTable() override;

    // Plays tests/scenarios/<name>.scn on a free loopback port, with the words of `replacing`
    // replaced by their values (ADVERT_PORT by a test's web server's port, say).
    bool StartServer(const QString& name, const QMap<QString, QString>& replacing = {});
    quint16 ServerPort() const;
    // Opens the lobby window under its usual title, for a client with its usual caption.
    bool OpenLobby();
    void CloseLobby();
    // Without a display the client runs offscreen; with one (":N") it runs on that X display.
    bool StartClient(const QString& commandLine, const QString& display = {});

    // Runs a copy of the program from a private folder instead of the build's, so that a test
    // can lay files beside it (chat.ini, the sound folders in "<folder>/../common/"); returns
    // that program folder, empty when the copy failed. Call before StartClient.
    QString UseProgramCopy();
    // Adds a variable to the client's environment; call before StartClient. Without one the
    // client's PULSE_SERVER names a socket where no sound server listens: silent tests.
    void SetClientEnvironment(const QString& name, const QString& value);
    // The directory the client starts in (its "./plugin/tools/" holds a prop plug-in).
    QString StartDirectory() const;
    // What the client wrote on its standard output and error so far.
    QString ClientOutput();

    // A direct log-in line for the table server: account demo, ticket secret.
    QString DirectLine() const;
    // The same log-in through a SOCKS5 proxy on loopback at `proxyPort`.
    QString ProxyLine(quint16 proxyPort, const QString& user = {}, const QString& password = {}) const;

    // Waits until the lobby has received `message` `count` times in all.
    bool WaitForLobby(std::uint32_t message, int count = 1, int milliseconds = 10000);
    // Waits until the lobby has received the system command with this wParam (restore, minimise).
    bool WaitForLobbyCommand(std::int32_t command, int milliseconds = 10000);
    // Waits until the scenario has passed its `snapshot NAME` step: a test does its clicks and
    // keys there, and the scenario's next step expects the frame they make the client send.
    bool WaitForSnapshot(const QString& name, int milliseconds = 20000);
    // What a person's part (PersonsPart.h) learns of the table.
    bool PassedSnapshot(const QString& name) override;
    int Answers() override;
    bool PostLobbyRequest(std::uint32_t request) override;
    // Waits for the scenario to end; true when it passed.
    bool WaitForScenario(int milliseconds = 20000);
    bool WaitForClientEnd(int milliseconds = 10000);

    // The lobby's messages in order, system commands as "restore" and "minimise", others in hex.
    QStringList LobbyMessages() const;
    // The client's message boxes in order, each "title<TAB>text" (the client logs them instead of
    // waiting for a click).
    QStringList MessageBoxes() const;
    int LobbyCount(std::uint32_t message) const;
    tableserver::ScenarioPlayer& server() { return *server_; }
    lobby::LobbyStandIn& lobby() { return *lobby_; }
    QProcess& client() { return client_; }

    // Everything the three sides logged, for a failing assertion.
    std::string Report();

private:
    QString MessageBoxLogPath() const;

    QTemporaryDir bus_;
    QStringList log_;
    std::unique_ptr<tableserver::ScenarioPlayer> server_;
    std::unique_ptr<lobby::LobbyStandIn> lobby_;
    QStringList snapshots_;
    QProcess client_;
    QByteArray clientOutput_;
    QString program_;
    QProcessEnvironment clientEnvironment_;
};

// The log-in frame a client started with EndToEndTable::DirectLine() sends: code 18, fourth value
// 0x0100, the account "demo" from byte 16, the ticket "secret" from byte 32, no token.
tableserver::Frame DirectLogInFrame();

// The lobby's question whether a hand is in progress, asked again and again of one table: how many
// answers came and the slowest of them.
struct LobbyQuestions {
    // Asks once and waits up to `milliseconds` for the answer, yes or no; true when it came.
    bool Ask(EndToEndTable& table, int milliseconds = 1000);

    int answered = 0;
    qint64 slowest = 0;
};

// Debian's microsocks as the SOCKS5 proxy, on a free loopback port; with a user name it asks for
// user and password.
class Socks5Proxy {
public:
    ~Socks5Proxy();
    bool Start(const QString& user = {}, const QString& password = {});
    quint16 port() const { return port_; }

private:
    QProcess process_;
    quint16 port_ = 0;
};
