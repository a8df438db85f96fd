#include "EndToEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

#include "LobbyMessages.h"
#include "ScenarioParser.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowBus.h"
#include "tools/EventWait.h"

namespace {

QString ScenarioPath(const QString& name)
{
    // VELMO_SCENARIOS_DIR is pasted in as a string literal, so the name "claims" gives "<that
    // folder>/claims.scn".
    return QStringLiteral(VELMO_SCENARIOS_DIR "/") + name + QStringLiteral(".scn");
}

// Port 0 lets the system pick a free port; the probe closes when it goes out of scope, so
// microsocks can bind the port it reports.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

EndToEndTable::EndToEndTable()
    : program_(QCoreApplication::applicationDirPath() + QStringLiteral("/velmo-table"))
{
    // Inserted here so that a later SetClientEnvironment call with the same name replaces it:
    // QProcessEnvironment::insert overwrites.
    clientEnvironment_.insert(QStringLiteral("PULSE_SERVER"),
                              QStringLiteral("unix:") + bus_.filePath(QStringLiteral("no-sound-server")));
    // Standard error is merged in so that ClientOutput and Report show both streams.
    client_.setProcessChannelMode(QProcess::MergedChannels);
    // Draining on each readyRead keeps the pipe from filling and stalling the client while the
    // test waits.
    QObject::connect(&client_, &QProcess::readyRead, [this] { clientOutput_ += client_.readAll(); });
}

EndToEndTable::~EndToEndTable()
{
    if (client_.state() != QProcess::NotRunning) {
        client_.kill();
        client_.waitForFinished(5000);
    }
}

// Fails, with the reason in log_, when the file cannot be read, the scenario does not parse or the
// server cannot listen.
bool EndToEndTable::StartServer(const QString& name, const QMap<QString, QString>& replacing)
{
    QFile file(ScenarioPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        log_ << QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    // The replacements run on the raw text before parsing, in the QMap's key order, so a key that
    // contains another key is affected by which one comes first.
    for (auto word = replacing.begin(); word != replacing.end(); ++word)
        text.replace(word.key(), word.value());
    const tableserver::ParseResult parsed = tableserver::ParseScenario(text);
    if (!parsed.ok()) {
        log_ << file.fileName() + QStringLiteral(", ") + parsed.error;
        return false;
    }
    server_ = std::make_unique<tableserver::ScenarioPlayer>(
        parsed.scenario, [this](const QString& line) { log_ << QStringLiteral("server ") + line; });
    server_->onSnapshot = [this](const QString& snapshot) { snapshots_ << snapshot; };
    QString error;
    // Port 0 picks a free loopback port; ServerPort reads back the one chosen.
    if (!server_->Listen(QHostAddress::LocalHost, 0, error)) {
        log_ << error;
        return false;
    }
    server_->Start();
    return true;
}

quint16 EndToEndTable::ServerPort() const
{
    // Returns 0 before StartServer, so a line built then names port 0.
    return server_ ? server_->Port() : 0;
}

bool EndToEndTable::OpenLobby()
{
    lobby_ = std::make_unique<lobby::LobbyStandIn>(
        bus_.path(), QStringLiteral("Dovra山庄"), QStringLiteral("Velmo麻将"), nullptr,
        [this](const QString& line) { log_ << QStringLiteral("lobby  ") + line; });
    return lobby_->Open();
}

void EndToEndTable::CloseLobby()
{
    lobby_->Close();
}

// clientEnvironment_ is merged last, so a test can override VELMO_WINDOWS_DIR, QT_QPA_PLATFORM or
// PULSE_SERVER. An empty value is inserted as an empty string, not removed.
bool EndToEndTable::StartClient(const QString& commandLine, const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMO_WINDOWS_DIR"), bus_.path());
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    environment.insert(QString::fromLatin1(kMessageBoxLogVariable), MessageBoxLogPath());
    environment.insert(clientEnvironment_);
    client_.setProcessEnvironment(environment);
    client_.setWorkingDirectory(StartDirectory());
    // The whole command line goes to the client as its single argument.
    client_.start(program_, {commandLine});
    return client_.waitForStarted(5000);
}

QString EndToEndTable::UseProgramCopy()
{
    const QString folder = bus_.filePath(QStringLiteral("program/bin"));
    const QString copy = folder + QStringLiteral("/velmo-table");
    // QFile::copy does not overwrite, so a second call finds the copy already there and returns an
    // empty string.
    if (!QDir().mkpath(folder) || !QFile::copy(program_, copy))
        return {};
    program_ = copy;
    return folder;
}

void EndToEndTable::SetClientEnvironment(const QString& name, const QString& value) { clientEnvironment_.insert(name, value); }

QString EndToEndTable::StartDirectory() const { return bus_.path(); }

// Reads what is still pending, since readyRead only fires while an event loop runs.
QString EndToEndTable::ClientOutput()
{
    clientOutput_ += client_.readAll();
    return QString::fromLocal8Bit(clientOutput_);
}

QString EndToEndTable::DirectLine() const
{
    return QStringLiteral("demo$secret$127.0.0.1$%1$本地$").arg(ServerPort());
}

QString EndToEndTable::ProxyLine(quint16 proxyPort, const QString& user, const QString& password) const
{
    return DirectLine() + QStringLiteral("5$127.0.0.1$%1$%2$%3$").arg(proxyPort).arg(user, password);
}

tableserver::Frame DirectLogInFrame()
{
    // Value-initialised, so every byte not set below is zero.
    tableserver::Frame frame{};
    frame[3] = 18;
    frame[14] = 1;
    const QByteArray account("demo");
    const QByteArray ticket("secret");
    std::copy(account.begin(), account.end(), frame.begin() + 16);
    std::copy(ticket.begin(), ticket.end(), frame.begin() + 32);
    return frame;
}

bool EndToEndTable::WaitForLobby(std::uint32_t message, int count, int milliseconds)
{
    // Counts every time the message has arrived so far, earlier ones included, so `count` must
    // allow for them.
    return WaitFor([&] { return LobbyCount(message) >= count; }, milliseconds);
}

bool EndToEndTable::WaitForLobbyCommand(std::int32_t command, int milliseconds)
{
    return WaitFor(
        [&] {
            for (const lobby::LobbyRecord& record : lobby_->received()) {
                if (record.message == kSysCommand && record.wParam == command)
                    return true;
            }
            return false;
        },
        milliseconds);
}

bool EndToEndTable::WaitForSnapshot(const QString& name, int milliseconds)
{
    return WaitFor([&] { return PassedSnapshot(name); }, milliseconds);
}

bool EndToEndTable::PassedSnapshot(const QString& name) { return snapshots_.contains(name); }

int EndToEndTable::Answers()
{
    // Any frame whose byte 3 is not 24 counts, so only the keep-alives are left out.
    constexpr int kKeepAlive = 24; // goes out every 5 s whatever the player does
    const std::vector<tableserver::Frame>& received = server_->received();
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [](const tableserver::Frame& frame) { return frame[3] != kKeepAlive; }));
}

bool EndToEndTable::PostLobbyRequest(std::uint32_t request) { return lobby_->Request(request); }

bool EndToEndTable::WaitForScenario(int milliseconds)
{
    // The wait's own result is ignored: both a timeout, with the outcome still Running, and a
    // failed scenario return false.
    WaitFor([&] { return server_->outcome() != tableserver::ScenarioPlayer::Outcome::Running; }, milliseconds);
    return server_->outcome() == tableserver::ScenarioPlayer::Outcome::Passed;
}

bool EndToEndTable::WaitForClientEnd(int milliseconds)
{
    return WaitFor([&] { return client_.state() == QProcess::NotRunning; }, milliseconds);
}

QStringList EndToEndTable::LobbyMessages() const
{
    QStringList messages;
    for (const lobby::LobbyRecord& record : lobby_->received()) {
        // A message that is not a system command prints in hex, so 0x303 becomes "0x303".
        if (record.message == kSysCommand && record.wParam == kScRestore)
            messages << QStringLiteral("restore");
        else if (record.message == kSysCommand && record.wParam == kScMinimize)
            messages << QStringLiteral("minimise");
        else
            messages << QStringLiteral("0x%1").arg(record.message, 0, 16);
    }
    return messages;
}

int EndToEndTable::LobbyCount(std::uint32_t message) const
{
    int count = 0;
    for (const lobby::LobbyRecord& record : lobby_->received())
        count += record.message == message ? 1 : 0;
    return count;
}

QString EndToEndTable::MessageBoxLogPath() const
{
    return bus_.filePath(QStringLiteral("message-boxes.log"));
}

QStringList EndToEndTable::MessageBoxes() const
{
    QFile log(MessageBoxLogPath());
    // No log file means the client has shown no message box, so the list is empty.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::string EndToEndTable::Report()
{
    return (log_.join(u'\n') + QStringLiteral("\nclient output:\n") + ClientOutput()).toStdString();
}

Socks5Proxy::~Socks5Proxy()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool LobbyQuestions::Ask(EndToEndTable& table, int milliseconds)
{
    // "Yes" (the question's own code) or "no" (0x400).
    const auto answers = [&] { return table.LobbyCount(lobby::kAskHandInProgress) + table.LobbyCount(0x400); };
    // The count is taken before asking, so answers that arrived earlier cannot satisfy this wait.
    const int before = answers();
    QElapsedTimer answer;
    answer.start();
    if (!table.lobby().Request(lobby::kAskHandInProgress) || !WaitFor([&] { return answers() > before; }, milliseconds))
        return false;
    // slowest and answered change only when an answer came in time.
    slowest = std::max(slowest, answer.elapsed());
    ++answered;
    return true;
}

bool Socks5Proxy::Start(const QString& user, const QString& password)
{
    port_ = FreePort();
    QStringList arguments{QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                          QString::number(port_)};
    // The password is passed only together with a user name; with neither, the proxy asks for no
    // log-in.
    if (!user.isEmpty())
        arguments << QStringLiteral("-u") << user << QStringLiteral("-P") << password;
    process_.start(QStringLiteral("microsocks"), arguments);
    if (!process_.waitForStarted(5000))
        return false;
    // Ready once it accepts a connection.
    return WaitFor([&] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        return probe.waitForConnected(200);
    });
}
