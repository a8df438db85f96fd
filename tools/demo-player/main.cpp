// demo-player: plays the person's part of a scenario for scripts/demo on an X display without a
// person at it, and saves screenshots of the table at the scenario's snapshots once the screen
// shows what they are for.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <cstdio>
#include <memory>

#include "PersonsPart.h"
#include "RealDisplay.h"
#include "ScenarioParser.h"
#include "tools/EventWait.h"

namespace {

constexpr int kClientMilliseconds = 30000;
constexpr int kSnapshotMilliseconds = 90000;
// A screen is taken as settled once it stays the same this long, or after the longest wait.
constexpr int kStillMilliseconds = 1200;
constexpr int kShotStep = 400;
constexpr int kSettleMilliseconds = 8000;
// An empty place of the table, right of the compass.
constexpr DesignSpot kRestingPointer{700, 300};

// The table as the table server's log tells it: snapshot and hold steps passed, and the frames
// the client sent.
class LoggedTable : public TableProgress {
public:
    LoggedTable(const QString& serverLog, const QString& lobbyCommands)
        : serverLog_(serverLog)
        , lobbyCommands_(lobbyCommands)
    {
    }

    bool PassedSnapshot(const QString& name) override
    {
        const QString text = Log();
        return text.contains(QStringLiteral(" snapshot %1\n").arg(name)) || text.contains(QStringLiteral(" hold %1\n").arg(name));
    }

    int Answers() override
    {
        static const QRegularExpression kAnswer(QStringLiteral(" client> code (?!24 )"));
        return static_cast<int>(Log().count(kAnswer));
    }

    bool PostLobbyRequest(std::uint32_t request) override
    {
        QFile commands(lobbyCommands_);
        const QByteArray line = QStringLiteral("post 0x%1\n").arg(request, 0, 16).toLatin1();
        return commands.open(QIODevice::WriteOnly) && commands.write(line) == line.size();
    }

private:
    QString Log() const
    {
        QFile log(serverLog_);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QString serverLog_;
    QString lobbyCommands_;
};

// The client's process id, from the lobby's log line "started the client (pid N)".
qint64 ClientProcess(const QString& lobbyLog)
{
    static const QRegularExpression kStarted(QStringLiteral("started the client \\(pid (\\d+)\\)"));
    qint64 pid = 0;
    WaitFor(
        [&] {
            QFile log(lobbyLog);
            const QRegularExpressionMatch match =
                kStarted.match(log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
            pid = match.hasMatch() ? match.captured(1).toLongLong() : 0;
            return pid != 0;
        },
        kClientMilliseconds);
    return pid;
}

// The names of the scenario's snapshot and hold steps, each once, in order.
QStringList SnapshotNames(const tableserver::Scenario& scenario)
{
    QStringList names;
    for (const tableserver::Step& step : scenario.steps) {
        const bool shown = step.kind == tableserver::Step::Kind::Snapshot || step.kind == tableserver::Step::Kind::Hold;
        if (shown && !names.contains(step.name))
            names << step.name;
    }
    return names;
}

// Saves the screen as FOLDER/NN-NAME.png, numbered in the order taken.
class Shots {
public:
    Shots(const TableWindowDriver& window, const QString& folder)
        : window_(window)
        , folder_(folder)
    {
    }

    void Save(const QString& name) { Save(name, window_.Screenshot()); }

    // Waits until the screen has stopped changing (a dealing or a rolling of dice is over), then
    // saves it.
    void SaveSettled(const QString& name)
    {
        QImage last = window_.Screenshot();
        QElapsedTimer still;
        still.start();
        WaitFor(
            [&] {
                WaitFor([] { return false; }, kShotStep);
                const QImage now = window_.Screenshot();
                if (now != last)
                    still.restart();
                last = now;
                return still.elapsed() >= kStillMilliseconds;
            },
            kSettleMilliseconds);
        Save(name, last);
    }

private:
    void Save(const QString& name, const QImage& shot)
    {
        const QString path =
            QDir(folder_).filePath(QStringLiteral("%1-%2.png").arg(++taken_, 2, 10, QChar(u'0')).arg(name));
        if (shot.isNull() || !shot.save(path))
            std::fprintf(stderr, "demo-player: the screenshot %s could not be saved\n", qPrintable(path));
    }

    const TableWindowDriver& window_;
    QString folder_;
    int taken_ = 0;
};

int Fail(const QString& message)
{
    std::fprintf(stderr, "demo-player: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lays out what scenario NAME needs beside the client program (--lay-out), or plays the "
        "person's part of it on the X display of DISPLAY and saves screenshots at its snapshots."));
    const QCommandLineOption layOutOption(QStringLiteral("lay-out"),
                                          QStringLiteral("Write the files the scenario needs into this program folder."),
                                          QStringLiteral("folder"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("The scenario file played."),
                                            QStringLiteral("file"));
    const QCommandLineOption serverLogOption(QStringLiteral("server-log"), QStringLiteral("The table server's log."),
                                             QStringLiteral("file"));
    const QCommandLineOption lobbyLogOption(QStringLiteral("lobby-log"), QStringLiteral("The lobby's log."),
                                            QStringLiteral("file"));
    const QCommandLineOption lobbyCommandsOption(QStringLiteral("lobby-commands"),
                                                 QStringLiteral("Where the lobby reads its commands."),
                                                 QStringLiteral("file"));
    const QCommandLineOption shotsOption(QStringLiteral("shots"), QStringLiteral("Save the screenshots here."),
                                         QStringLiteral("folder"));
    parser.addOptions({layOutOption, scenarioOption, serverLogOption, lobbyLogOption, lobbyCommandsOption, shotsOption});
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The scenario's name (tests/scenarios/NAME.scn)."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    const QString name = parser.positionalArguments().first();

    if (parser.isSet(layOutOption)) {
        if (name == u"chat" && !WritePhrases(parser.value(layOutOption)))
            return Fail(QStringLiteral("cannot write the quick phrases into %1").arg(parser.value(layOutOption)));
        return 0;
    }

    for (const QCommandLineOption& option : {scenarioOption, serverLogOption, lobbyLogOption, lobbyCommandsOption, shotsOption}) {
        if (!parser.isSet(option)) {
            std::fputs(qPrintable(parser.helpText()), stderr);
            return 2;
        }
    }
    const tableserver::ParseResult parsed = tableserver::LoadScenario(parser.value(scenarioOption));
    if (!parsed.ok())
        return Fail(parsed.error);
    if (!QDir().mkpath(parser.value(shotsOption)))
        return Fail(QStringLiteral("cannot create %1").arg(parser.value(shotsOption)));

    LoggedTable table(parser.value(serverLogOption), parser.value(lobbyCommandsOption));
    const qint64 client = ClientProcess(parser.value(lobbyLogOption));
    if (client == 0)
        return Fail(QStringLiteral("the lobby did not start the client"));
    TableWindowDriver window(qEnvironmentVariable("DISPLAY"), QGuiApplication::primaryScreen()->size());
    if (!window.Find(client))
        return Fail(QStringLiteral("the client showed no window: %1").arg(window.lastError()));
    Shots shots(window, parser.value(shotsOption));

    // Each snapshot is shot once: by its act when it has one, else once the screen has settled.
    QStringList snapshots = SnapshotNames(parsed.scenario);
    const auto shootUntil = [&](const QString& actSnapshot) {
        while (!snapshots.isEmpty() && snapshots.first() != actSnapshot) {
            const QString next = snapshots.takeFirst();
            if (!WaitFor([&] { return table.PassedSnapshot(next); }, kSnapshotMilliseconds))
                return false;
            shots.SaveSettled(next);
        }
        if (!snapshots.isEmpty())
            snapshots.removeFirst();
        return true;
    };
    for (const Act& act : PersonsPart(name)) {
        const QString snapshot = act.snapshot ? QString::fromLatin1(act.snapshot) : QString();
        if (!shootUntil(snapshot))
            return Fail(QStringLiteral("the scenario never came to its snapshot"));
        QString error;
        if (!PlayAct(table, window, act, error, [&](const QString& shot) { shots.Save(shot); }))
            return Fail(error);
        // The pointer leaves what it clicked: resting on an avatar it would open the player card.
        window.MoveTo(kRestingPointer.x, kRestingPointer.y);
    }
    if (!shootUntil({}))
        return Fail(QStringLiteral("the scenario never came to its snapshot"));
    return 0;
}
