// demo-player: plays the person's part of a scenario for scripts/demo on an X display without a
// person at it, and saves screenshots of the table at the scenario's snapshots once the screen
// shows what they are for.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PersonsPart.h"
#include "RealDisplay.h"
#include "ScenarioParser.h"
#include "tools/EventWait.h"

namespace {

constexpr int kClientMilliseconds = 30000;
constexpr int kSnapshotMilliseconds = 90000;
// A screen is taken as settled once it stays the same this long, or after the longest wait: as
// long as the scenario stands still after the step, less a margin, and at most kSettleMilliseconds
// after a snapshot. A snapshot followed by a send is shot at once: the scenario goes on, and the
// screen already shows what the step is for. At a hold the client may still be catching up on the
// frames before it (a spectator's view pauses a second on each discard): its screen must stay
// longer, and may take nearly the whole hold.
constexpr int kStillMilliseconds = 1200;
constexpr int kHoldStillMilliseconds = 3000;
constexpr int kShotStep = 400;
constexpr int kSettleMilliseconds = 5000;
constexpr int kStandingMarginMilliseconds = 500;
constexpr int kHoldMarginMilliseconds = 2000;
// Changes smaller than this share of the screen's pixels leave it still: a clock counting down,
// a caret blinking.
constexpr double kStillShare = 0.001;

// The table as the table server's log tells it: snapshot and hold steps passed, and the frames
// the client sent. The log is read as it grows.
class LoggedTable : public TableProgress {
public:
    LoggedTable(const QString& serverLog, const QString& lobbyCommands)
        : log_(serverLog)
        , lobbyCommands_(lobbyCommands)
    {
    }

    bool PassedSnapshot(const QString& name) override
    {
        ReadLog();
        return passed_.contains(name);
    }

    int Answers() override
    {
        ReadLog();
        return answers_;
    }

    bool PostLobbyRequest(std::uint32_t request) override
    {
        QFile commands(lobbyCommands_);
        const QByteArray line = QStringLiteral("post 0x%1\n").arg(request, 0, 16).toLatin1();
        return commands.open(QIODevice::WriteOnly) && commands.write(line) == line.size();
    }

private:
    void ReadLog()
    {
        if (!log_.isOpen() && !log_.open(QIODevice::ReadOnly))
            return;
        partial_ += log_.readAll();
        qsizetype end;
        while ((end = partial_.indexOf('\n')) >= 0) {
            TakeLine(QString::fromUtf8(partial_.left(end)));
            partial_.remove(0, end + 1);
        }
    }

    void TakeLine(const QString& line)
    {
        static const QRegularExpression kStep(QStringLiteral("^ *[0-9.]+ (?:snapshot|hold) (.+)$"));
        static const QRegularExpression kAnswer(QStringLiteral("^ *[0-9.]+ client> code (?!24 )"));
        const QRegularExpressionMatch step = kStep.match(line);
        if (step.hasMatch())
            passed_ << step.captured(1);
        else if (kAnswer.match(line).hasMatch())
            ++answers_;
    }

    QFile log_;
    QString lobbyCommands_;
    QByteArray partial_;
    QSet<QString> passed_;
    int answers_ = 0;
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

// A snapshot or hold step of the scenario: its name, how long its screen must stay the same to be
// taken as settled, and how long the shot may wait for that.
struct Shown {
    QString name;
    int stillMilliseconds = 0;
    int longestMilliseconds = 0;
};

// How long the scenario stands still at this step: the length of a pause or hold, the time
// limit of a wait for the client; none for the steps that run at once.
int StandingMilliseconds(const tableserver::Step& step)
{
    using Kind = tableserver::Step::Kind;
    const bool waits = step.kind == Kind::Pause || step.kind == Kind::Hold || step.kind == Kind::Accept ||
                       step.kind == Kind::Expect || step.kind == Kind::ExpectClose;
    return waits ? static_cast<int>(step.seconds * 1000) : 0;
}

// The scenario's snapshot and hold steps, each name once, in order.
std::vector<Shown> ShownSteps(const tableserver::Scenario& scenario)
{
    using Kind = tableserver::Step::Kind;
    std::vector<Shown> shown;
    for (auto step = scenario.steps.begin(); step != scenario.steps.end(); ++step) {
        const bool seen = std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.name == step->name; });
        if (seen || (step->kind != Kind::Snapshot && step->kind != Kind::Hold))
            continue;
        if (step->kind == Kind::Hold) {
            shown.push_back({step->name, kHoldStillMilliseconds,
                             std::max(kSettleMilliseconds, StandingMilliseconds(*step) - kHoldMarginMilliseconds)});
            continue;
        }
        const auto next = step + 1;
        const int standing =
            next == scenario.steps.end() ? kSettleMilliseconds : StandingMilliseconds(*next) - kStandingMarginMilliseconds;
        shown.push_back({step->name, kStillMilliseconds, std::clamp(standing, 0, kSettleMilliseconds)});
    }
    return shown;
}

// Saves the screen as FOLDER/NN-NAME.png, numbered in the order taken.
class Shots {
public:
    explicit Shots(const QString& folder)
        : folder_(folder)
    {
    }

    void Save(const QString& name) { Save(name, Screen()); }

    // Waits until the screen has stopped changing (a dealing or a rolling of dice is over), then
    // saves it.
    void SaveSettled(const Shown& step)
    {
        QImage last = Screen();
        if (step.longestMilliseconds == 0) {
            Save(step.name, last);
            return;
        }
        QElapsedTimer still;
        still.start();
        WaitFor(
            [&] {
                WaitFor([] { return false; }, kShotStep);
                const QImage now = Screen();
                if (!Alike(now, last))
                    still.restart();
                last = now;
                return still.elapsed() >= step.stillMilliseconds;
            },
            step.longestMilliseconds);
        Save(step.name, last);
    }

private:
    static QImage Screen()
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static bool Alike(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return false;
        qint64 changed = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                changed += lineA[x] != lineB[x] ? 1 : 0;
        }
        return changed <= static_cast<qint64>(kStillShare * a.width() * a.height());
    }

    void Save(const QString& name, const QImage& shot)
    {
        const QString path =
            QDir(folder_).filePath(QStringLiteral("%1-%2.png").arg(++taken_, 2, 10, QChar(u'0')).arg(name));
        if (shot.isNull() || !shot.save(path))
            std::fprintf(stderr, "demo-player: the screenshot %s could not be saved\n", qPrintable(path));
    }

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
    Shots shots(parser.value(shotsOption));

    // Each snapshot is shot once: by its act when it has one, else once the screen has settled.
    const std::vector<Shown> steps = ShownSteps(parsed.scenario);
    auto next = steps.begin();
    const auto shootUntil = [&](const QString& actSnapshot) {
        for (; next != steps.end() && next->name != actSnapshot; ++next) {
            if (!WaitFor([&] { return table.PassedSnapshot(next->name); }, kSnapshotMilliseconds))
                return false;
            shots.SaveSettled(*next);
        }
        if (next != steps.end())
            ++next;
        return true;
    };
    for (const Act& act : PersonsPart(name)) {
        const QString snapshot = act.snapshot ? QString::fromLatin1(act.snapshot) : QString();
        if (!shootUntil(snapshot))
            return Fail(QStringLiteral("the scenario never came to its snapshot"));
        QString error;
        if (!PlayAct(table, window, act, error, [&](const QString& shot) { shots.Save(shot); }))
            return Fail(error);
    }
    if (!shootUntil({}))
        return Fail(QStringLiteral("the scenario never came to its snapshot"));
    return 0;
}
