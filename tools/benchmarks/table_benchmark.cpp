// Table benchmark (not a test): in one run, the figures of the table client that a player feels
// as a frozen or busy window, printed as a table:
//   - reopening a hand of a round record of 10, 100 and 1,000 hands, and writing the next hand;
//   - the cost of dispatching one frame of each common kind through the real dispatcher, the
//     blocking pauses made zero (a clock that never really waits), median of every hand played;
//   - the processor time of the client program idle at a table and during a 10-s log-in wait;
//   - start-up time and memory against a minimal Qt window, as ratios of the medians of 15 runs of
//     each, interleaved, so that a busy machine weighs on both alike;
//   - a flood of the lobby's "connect again" from processes of the user's own, in a log-in wait,
//     at a table and during a hand: how far the client grows and how soon after the flood it
//     answers the lobby again;
//   - this process's resident memory after 10 and after 200 whole hands;
//   - files laid under the names the client reads that are no such files (a FIFO, a link to a
//     device, a file far too large, a phrase file of many lines, damaged wave files): how long
//     the call takes and how far it raises this process's peak resident memory.
//
// Usage: table-benchmark [hands]   (default 200)
//        table-benchmark flood     (the flood's figures alone)
//        table-benchmark startup   (the start-up's figures alone)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <thread>

#include "ClientProcess.h"
#include "ScenarioParser.h"
#include "ScenarioPlayer.h"
#include "ServerFrame.h"
#include "app/Client.h"
#include "chat/HuifuForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSeams.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "platform/ResourcePictures.h"
#include "platform/WindowBus.h"
#include "results/HandResults.h"
#include "results/RoundRecord.h"
#include "results/Score.h"
#include "sound/WaveFile.h"
#include "support/FakePlatform.h"
#include "support/FakeSocket.h"

using tableserver::Frame;
using tableserver::Step;

namespace {

constexpr int kTicksPerSecond = 20; // the scheduler's 50-ms tick
constexpr int kLongestExpectTicks = 60 * kTicksPerSecond;

QString DemoScenarioText()
{
    QFile file(QStringLiteral(VELMO_SCENARIOS_DIR "/demo.scn"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// The whole client in this process on a socket and a clock that never wait; the demo table's
// scenario is played against it frame by frame, its hand part as often as asked.
class InProcessTable {
public:
    InProcessTable()
    {
        auto socket = std::make_unique<FakeSocket>();
        socket_ = socket.get();
        client_ = std::make_unique<Client>(platform_.services(), std::move(socket), bus_.path(), ResourcePicture,
                                           programDir_.path());
        timed_.real = client_->seams.dispatcher;
        client_->seams.dispatcher = &timed_;
    }

    bool Start()
    {
        const tableserver::ParseResult parsed = tableserver::ParseScenario(DemoScenarioText());
        if (!parsed.ok() || !bus_.ok()) {
            std::fprintf(stderr, "cannot read the demo scenario or set up the lobby stand-in: %s\n",
                         qPrintable(parsed.error));
            return false;
        }
        steps_ = parsed.scenario.steps;
        const auto handStart = std::find_if(steps_.begin(), steps_.end(), [](const Step& step) {
            return step.kind == Step::Kind::Send && step.code == 4;
        });
        handStart_ = static_cast<size_t>(handStart - steps_.begin());
        if (!client_->form->Form_Load(QStringLiteral("demo$secret$127.0.0.1$1$"), {1024, 768}))
            return false;
        return Play(0, handStart_);
    }

    // Plays one whole hand: from the hand's start to the player's ready for the next one.
    bool PlayHand() { return Play(handStart_, steps_.size()); }

    const std::map<int, std::vector<double>>& dispatchMicroseconds() const { return timed_.microseconds; }
    Client& client() { return *client_; }

private:
    // The real dispatcher, timed frame by frame.
    struct TimedDispatcher final : DispatcherSeam {
        DispatcherSeam* real = nullptr;
        std::map<int, std::vector<double>> microseconds; // by message code
        void HandleMessage(LinkState& link, MessageHeader& info) override
        {
            const int code = info.code;
            QElapsedTimer timer;
            timer.start();
            real->HandleMessage(link, info);
            microseconds[code].push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
        }
    };

    bool Play(size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i) {
            const Step& step = steps_[i];
            switch (step.kind) {
            case Step::Kind::Token:
                context_.token = step.token;
                break;
            case Step::Kind::Send:
                Dispatch(tableserver::BuildFrame(step, context_));
                break;
            case Step::Kind::Expect:
                if (!Expect(step))
                    return false;
                break;
            case Step::Kind::Pause:
                Tick(static_cast<int>(step.seconds * kTicksPerSecond));
                break;
            default:
                break;
            }
        }
        return true;
    }

    // Puts the frame on the socket and runs the scheduler, which reads one frame a tick, until it
    // has been read.
    void Dispatch(const Frame& frame)
    {
        socket_->incoming += QByteArray(reinterpret_cast<const char*>(frame.data()), tableserver::kFrameSize);
        emit socket_->DataArrival(socket_->incoming.size());
        for (int tick = 0; tick < kLongestExpectTicks && client_->link->RecvRing.HasWholeFrame(); ++tick)
            Tick(1);
    }

    // Runs the scheduler until the client has sent a frame of the step's code, and keeps it.
    bool Expect(const Step& step)
    {
        for (int tick = 0; tick < kLongestExpectTicks; ++tick) {
            while (!socket_->sent.empty()) {
                // Frames are taken off as they are read, so that nothing of this program grows
                // from hand to hand.
                const QByteArray bytes = socket_->sent.front();
                socket_->sent.erase(socket_->sent.begin());
                Frame frame{};
                if (bytes.size() != tableserver::kFrameSize)
                    continue;
                std::copy(bytes.cbegin(), bytes.cend(), frame.begin());
                if (tableserver::FrameCode(frame) != step.code)
                    continue;
                if (!step.name.isEmpty())
                    context_.captures[step.name] = frame;
                return true;
            }
            Tick(1);
        }
        std::fprintf(stderr, "the client sent no frame %d (scenario line %d)\n", step.code, step.line);
        return false;
    }

    // Each tick is followed by the events it posted (paints, deferred deletes), as the event loop
    // delivers them between the scheduler's timer events: without them they pile up and the
    // process grows hand by hand where the client does not.
    void Tick(int count)
    {
        for (int i = 0; i < count; ++i) {
            client_->form->TimerBong_Timer();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    BenchmarkBus bus_;
    QTemporaryDir programDir_;
    FakePlatform platform_;
    FakeSocket* socket_ = nullptr;
    std::unique_ptr<Client> client_;
    std::vector<Step> steps_;
    size_t handStart_ = 0;
    tableserver::PlayContext context_;
    TimedDispatcher timed_;
};

// A round record of `hands` hands, each with long lists, written as the client writes them.
void WriteRecord(HandResults& results, int hands)
{
    Score& score = results.ScoreForm();
    for (QListWidget* list : score.State) {
        list->clear();
        for (int line = 0; line < 24; ++line)
            list->addItem(QStringLiteral("  第%1行 自摸 清一色 碰碰胡 +%2金币").arg(line).arg(line * 125));
    }
    const QString file = results.RoundRecordFile();
    QFile::remove(file);
    results.SaveRoundRecord(1);
    QFile one(file);
    if (!one.open(QIODevice::ReadOnly))
        return;
    const QByteArray section = one.readAll();
    one.close();
    QByteArray whole;
    for (int hand = 1; hand <= hands; ++hand) {
        QByteArray copy = section;
        whole += copy.replace("[juNum:1]", QByteArray("[juNum:") + QByteArray::number(hand) + ']');
    }
    QFile all(file);
    if (all.open(QIODevice::WriteOnly | QIODevice::Truncate))
        all.write(whole);
}

void PrintRecordFigures(HandResults& results)
{
    std::printf("\nRound record \"info.dv\" (8 lists of 24 lines per hand)\n");
    std::printf("%8s %10s %26s %26s\n", "hands", "file (KiB)", "reopen a hand (ms, median/max)", "write next hand (ms)");
    for (int hands : {10, 100, 1000}) {
        WriteRecord(results, hands);
        const double kib = static_cast<double>(QFile(results.RoundRecordFile()).size()) / 1024.0;
        std::vector<double> reopen;
        for (int hand : {1, hands / 4, hands / 2, hands - 1, hands}) {
            QElapsedTimer timer;
            timer.start();
            results.LoadRoundRecord(static_cast<int16_t>(std::max(1, hand)));
            reopen.push_back(Milliseconds(timer));
        }
        QElapsedTimer timer;
        timer.start();
        results.SaveRoundRecord(static_cast<int16_t>(hands + 1));
        const double write = Milliseconds(timer);
        std::printf("%8d %10.0f %19.2f / %5.2f %26.2f\n", hands, kib, Median(reopen),
                    *std::max_element(reopen.begin(), reopen.end()), write);
    }
}

void ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Lays a file under `path` and times `call`; prints the time and the rise of the peak resident
// memory over what was resident before.
void PrintFileCase(const char* name, const QString& path, const std::function<bool()>& lay,
                   const std::function<void()>& call)
{
    QFile::remove(path);
    if (!lay()) {
        std::printf("%-52s %s\n", name, "cannot lay the file");
        return;
    }
    ResetPeakResident();
    const double before = ResidentMiB(QCoreApplication::applicationPid()).value_or(0);
    QElapsedTimer timer;
    timer.start();
    call();
    const double ms = Milliseconds(timer);
    std::printf("%-52s %12.1f %16.1f\n", name, ms, PeakResidentMiB(QCoreApplication::applicationPid()).value_or(0) - before);
    QFile::remove(path);
}

bool WriteFile(const QString& path, const QByteArray& bytes, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.resize(std::max(size, bytes.size()));
}

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// A phrase file of both full lists after `lines` other lines.
QByteArray PhraseFile(int lines)
{
    QByteArray text = "[Notes]\r\n";
    for (int i = 0; i < lines; ++i)
        text += 'n' + QByteArray::number(i) + "=x\r\n";
    for (int list : {1, 2}) {
        text += "[Phrase" + QByteArray::number(list) + "]\r\nnum=255\r\n";
        for (int i = 1; i <= 255; ++i)
            text += QByteArray::number(i) + "=phrase " + QByteArray::number(i) + "\r\n";
    }
    return text;
}

QByteArray WaveHeader(uint32_t rate, uint32_t dataBytes)
{
    QByteArray header("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0", 24);
    for (uint32_t value : {rate, rate * 4})
        for (int b = 0; b < 4; ++b)
            header += static_cast<char>(value >> (8 * b) & 0xFF);
    header += QByteArray("\x04\0\x10\0data", 8);
    for (int b = 0; b < 4; ++b)
        header += static_cast<char>(dataBytes >> (8 * b) & 0xFF);
    return header;
}

void PrintFileFigures(Client& client)
{
    HandResults& results = *client.results;
    const QString record = results.RoundRecordFile();
    const QString folder = client.link->settings.ProgramFolder;
    const QString phrases = folder + QStringLiteral("/chat.ini");
    const QString wave = folder + QStringLiteral("/sound.wav");
    int hands = 0;
    const auto reopenAndWrite = [&] {
        results.LoadRoundRecord(1);
        results.SaveRoundRecord(static_cast<int16_t>(hands + 1));
    };
    const auto phraseWindow = [&] { HuifuForm window(phrases, false, nullptr); };
    const auto play = [&] { IsPlayableWaveFile(wave); };
    WriteRecord(results, 1);
    QByteArray fullRecord;
    {
        QFile one(record);
        const QByteArray section = one.open(QIODevice::ReadOnly) ? one.readAll() : QByteArray();
        while (fullRecord.size() + 2 * section.size() <= kMaxRoundRecordBytes) {
            QByteArray copy = section;
            fullRecord += copy.replace("[juNum:1]", QByteArray("[juNum:") + QByteArray::number(++hands) + ']');
        }
    }
    const QString zero = QStringLiteral("/dev/zero");

    std::printf("\nFiles under the client's names that are no such files\n");
    std::printf("%-52s %12s %16s\n", "case (the call)", "time (ms)", "peak rise (MiB)");
    PrintFileCase("info.dv a FIFO (reopen a hand, write the next)", record, [&] { return MakeFifo(record); }, reopenAndWrite);
    PrintFileCase("info.dv a link to /dev/zero (the same)", record, [&] { return QFile::link(zero, record); }, reopenAndWrite);
    PrintFileCase("info.dv larger than the largest record (the same)", record,
                  [&] { return WriteFile(record, fullRecord.left(4096), kMaxRoundRecordBytes + 1); }, reopenAndWrite);
    PrintFileCase("info.dv of the largest record, 8x24 lines a hand (same)", record,
                  [&] { return WriteFile(record, fullRecord, 0); }, reopenAndWrite);
    for (int lines : {100000, 400000}) {
        const QByteArray text = PhraseFile(lines);
        const QString name = QStringLiteral("chat.ini of %1 lines, %2 KiB (phrase window)").arg(lines).arg(text.size() / 1024);
        PrintFileCase(qPrintable(name), phrases, [&] { return WriteFile(phrases, text, 0); }, phraseWindow);
    }
    PrintFileCase("a sound file a FIFO (play)", wave, [&] { return MakeFifo(wave); }, play);
    PrintFileCase("a sound file a link to /dev/zero (play)", wave, [&] { return QFile::link(zero, wave); }, play);
    PrintFileCase("a wave file of 1 GiB (play)", wave,
                  [&] { return WriteFile(wave, WaveHeader(44100, 1U << 30), (qint64{1} << 30) + 44); }, play);
    PrintFileCase("a wave file at 1 Hz (play)", wave, [&] { return WriteFile(wave, WaveHeader(1, 64), 44 + 64); }, play);
}

void PrintDispatchFigures(const std::map<int, std::vector<double>>& microseconds)
{
    const struct {
        int code;
        const char* name;
    } kinds[] = {{1, "deal"}, {5, "draw"}, {2, "discard"}, {6, "prompt"}, {7, "claim result"},
                 {9, "settlement (gold)"}, {17, "settlement (sheet)"}};
    std::printf("\nDispatch of one frame, blocking pauses zero (us)\n");
    std::printf("%-20s %8s %10s %10s\n", "frame", "count", "median", "max");
    for (const auto& kind : kinds) {
        const auto found = microseconds.find(kind.code);
        if (found == microseconds.end())
            continue;
        const std::vector<double>& values = found->second;
        std::printf("%-20s %8zu %10.1f %10.1f\n", kind.name, values.size(), Median(values),
                    *std::max_element(values.begin(), values.end()));
    }
}

// The client's processor time over `seconds` once `ready` holds, in percent of one core.
std::optional<double> CpuPercent(QProcess& client, const std::function<bool()>& ready, int seconds)
{
    if (!WaitFor(ready, 30000))
        return std::nullopt;
    const std::optional<double> before = CpuSeconds(client.processId());
    QElapsedTimer timer;
    timer.start();
    WaitFor([] { return false; }, seconds * 1000);
    const std::optional<double> after = CpuSeconds(client.processId());
    if (!before || !after)
        return std::nullopt;
    return (*after - *before) / (static_cast<double>(timer.nsecsElapsed()) / 1e9) * 100.0;
}

// A scenario played on loopback against the client program, which is stopped with it; `reached`
// holds once play has passed the snapshot step of the given name.
class ScriptedClient {
public:
    ScriptedClient(const QString& scenarioText, QString snapshot)
        : parsed_(tableserver::ParseScenario(scenarioText))
        , server_(parsed_.scenario, [](const QString&) {})
        , snapshot_(std::move(snapshot))
    {
        server_.onSnapshot = [this](const QString& name) { reached_ = reached_ || name == snapshot_; };
    }
    ~ScriptedClient() { Stop(client_); }

    bool Start(const BenchmarkBus& bus, const QString& program)
    {
        QString error;
        if (!parsed_.ok() || !server_.Listen(QHostAddress::LocalHost, 0, error))
            return false;
        server_.Start();
        bus.Start(client_, program, {QStringLiteral("demo$secret$127.0.0.1$%1$").arg(server_.Port())});
        return true;
    }
    bool reached() const { return reached_; }
    QProcess& client() { return client_; }

private:
    tableserver::ParseResult parsed_;
    tableserver::ScenarioPlayer server_;
    QString snapshot_;
    bool reached_ = false;
    QProcess client_;
};

// The client logged in at a table (the demo's log-in and seating), then left alone.
std::optional<double> IdleAtTableCpu(const BenchmarkBus& bus, const QString& program)
{
    QString text = DemoScenarioText();
    text = text.left(text.indexOf(QStringLiteral("# The hand starts"))) + QStringLiteral("pause 60\n");
    ScriptedClient table(text, QStringLiteral("seated"));
    if (!table.Start(bus, program))
        return std::nullopt;
    return CpuPercent(table.client(), [&] { return table.reached(); }, 10);
}

// A loopback server whose full queue leaves every further connection unanswered: a client's
// connect stays under way.
struct FullServer {
    QTcpServer server;
    QTcpSocket filler;

    bool Listen()
    {
        server.setMaxPendingConnections(1);
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        ::listen(static_cast<int>(server.socketDescriptor()), 0);
        filler.connectToHost(QHostAddress::LocalHost, server.serverPort());
        filler.waitForConnected(2000);
        server.pauseAccepting();
        return true;
    }
    QString DirectLine() const { return QStringLiteral("demo$secret$127.0.0.1$%1$").arg(server.serverPort()); }
};

// The client waiting for a connection that the server's full queue leaves unanswered.
std::optional<double> LoginWaitCpu(const BenchmarkBus& bus, const QString& program)
{
    FullServer server;
    if (!server.Listen())
        return std::nullopt;
    QProcess client;
    bus.Start(client, program, {server.DirectLine()});
    QElapsedTimer started;
    started.start();
    const std::optional<double> percent = CpuPercent(client, [&] { return started.elapsed() > 1500; }, 10);
    Stop(client);
    return percent;
}

// The demo table's scenario up to the line that starts with `before`, then a snapshot named
// "flood"; from there on the server takes every new connection and answers nothing: the client
// stays in the state the scenario has brought it to, and each reconnect of its gets through.
QString DemoScenarioUntil(const QString& before)
{
    const QString text = DemoScenarioText();
    return text.left(text.indexOf(before)) + QStringLiteral("snapshot flood\nrepeat 100000\naccept within 600\nend\n");
}

struct FloodFigures {
    int posts = 0;
    double floodSeconds = 0;
    double quiet = 0;
    double highest = 0;
    std::optional<double> answerSeconds; // none: no answer within two minutes
};

// The client brought to a state of the table by the scenario, then flooded for 5 s with posts of
// "connect again", each on a connection of its own, from four threads as fast as they can; then
// a send to the client ("is a hand in progress?") is repeated until one is answered.
std::optional<FloodFigures> FloodInState(const BenchmarkBus& bus, const QString& program, const QString& scenarioText)
{
    constexpr int kPosters = 4;
    constexpr auto kSpan = std::chrono::seconds(5);
    const QString caption = QStringLiteral("Velmo麻将");
    ScriptedClient table(scenarioText, QStringLiteral("flood"));
    if (!table.Start(bus, program) || !WaitFor([&] { return table.reached(); }, 60000))
        return std::nullopt;
    WaitFor([] { return false; }, 1000);
    const qint64 pid = table.client().processId();
    FloodFigures figures;
    figures.quiet = ResidentMiB(pid).value_or(0);
    figures.highest = figures.quiet;

    const WindowBus toClient(bus.path());
    std::atomic<int> delivered{0};
    std::atomic<int> postersDone{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> posters;
    for (int poster = 0; poster < kPosters; ++poster) {
        posters.emplace_back([&] {
            while (std::chrono::steady_clock::now() - start < kSpan) {
                if (toClient.PostMessage(caption, kLobbySessionStart))
                    ++delivered;
            }
            ++postersDone;
        });
    }
    const auto sample = [&] { figures.highest = std::max(figures.highest, ResidentMiB(pid).value_or(0)); };
    WaitFor([&] {
        sample();
        return postersDone == kPosters;
    }, 60000);
    for (std::thread& poster : posters)
        poster.join();
    figures.posts = delivered;
    figures.floodSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    QElapsedTimer sinceFlood;
    sinceFlood.start();
    auto answered = std::async(std::launch::async, [&bus, &caption, &sinceFlood] {
        while (sinceFlood.elapsed() < 120000) {
            if (WindowBus(bus.path()).SendMessage(caption, kLobbyInHand))
                return true;
        }
        return false;
    });
    WaitFor([&] {
        sample();
        return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }, 130000);
    if (answered.get())
        figures.answerSeconds = static_cast<double>(sinceFlood.elapsed()) / 1000.0;
    return figures;
}

void PrintLobbyFloodFigures(const BenchmarkBus& bus, const QString& program)
{
    const struct {
        const char* name;
        const char* before; // the demo scenario's line the state ends before
    } states[] = {
        {"log-in sent, not answered", "# Accepted"},
        {"logged in at a table", "# The hand starts"},
        {"during a hand", "# The dealer's turn"},
    };
    std::printf("\nA flood of \"connect again\" for 5 s from four threads as fast as they can, "
                "by state of the table\n");
    std::printf("%-28s %16s %20s %34s\n", "state", "posts delivered", "highest RSS (+MiB)",
                "first answer after the flood (s)");
    for (const auto& state : states) {
        const std::optional<FloodFigures> figures =
            FloodInState(bus, program, DemoScenarioUntil(QString::fromUtf8(state.before)));
        if (!figures) {
            std::printf("%-28s the client did not reach the state\n", state.name);
            continue;
        }
        const QString answer = figures->answerSeconds ? QString::number(*figures->answerSeconds, 'f', 1)
                                                      : QStringLiteral("none within 120 s");
        std::printf("%-28s %7d in %4.1f s %11.1f (+%5.1f) %34s\n", state.name, figures->posts,
                    figures->floodSeconds, figures->highest, figures->highest - figures->quiet, qPrintable(answer));
    }
}

void PrintStartupFigures(const QString& binDirectory)
{
    constexpr int kRuns = 15;
    std::printf("\nStart-up to the connect request against a minimal Qt window (%d runs of each, interleaved, medians)\n",
                kRuns);
    if (const std::optional<StartupFigures> startup = MeasureStartup(binDirectory, kRuns)) {
        std::printf("%-28s %7.1f ms / %7.1f ms = %.2f\n", "time", startup->clientMs, startup->windowMs,
                    startup->clientMs / startup->windowMs);
        std::printf("%-28s %7.1f MiB / %6.1f MiB = %.2f\n", "resident memory", startup->clientMiB, startup->windowMiB,
                    startup->clientMiB / startup->windowMiB);
        std::printf("(goals: the time at most 1.35 and the memory at most 1.80 times the minimal window's)\n");
    }
}

void PrintProcessFigures(const QString& binDirectory)
{
    const QString program = binDirectory + QStringLiteral("/velmo-table");
    BenchmarkBus bus;
    std::printf("\nClient program's processor time (%% of one core, over 10 s)\n");
    const std::optional<double> idle = IdleAtTableCpu(bus, program);
    const std::optional<double> wait = LoginWaitCpu(bus, program);
    std::printf("%-28s %s\n", "idle at a table", idle ? qPrintable(QString::number(*idle, 'f', 2)) : "n/a");
    std::printf("%-28s %s\n", "during a log-in wait", wait ? qPrintable(QString::number(*wait, 'f', 2)) : "n/a");
    PrintLobbyFloodFigures(bus, program);
    PrintStartupFigures(binDirectory);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && QByteArrayView(argv[1]) == "flood") {
        BenchmarkBus bus;
        PrintLobbyFloodFigures(bus, QCoreApplication::applicationDirPath() + QStringLiteral("/velmo-table"));
        return 0;
    }
    if (argc > 1 && QByteArrayView(argv[1]) == "startup") {
        PrintStartupFigures(QCoreApplication::applicationDirPath());
        return 0;
    }
    const int hands = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 200;

    InProcessTable table;
    if (!table.Start())
        return 1;
    std::optional<double> after10;
    for (int hand = 1; hand <= hands; ++hand) {
        if (!table.PlayHand())
            return 1;
        if (hand == 10)
            after10 = ResidentMiB(QCoreApplication::applicationPid());
    }
    const std::optional<double> afterAll = ResidentMiB(QCoreApplication::applicationPid());
    PrintDispatchFigures(table.dispatchMicroseconds());
    std::printf("\nResident memory of this process (whole hands through the dispatcher)\n");
    std::printf("after 10 hands %.1f MiB, after %d hands %.1f MiB, growth %.2f MiB\n", after10.value_or(0), hands,
                afterAll.value_or(0), afterAll.value_or(0) - after10.value_or(0));

    PrintRecordFigures(*table.client().results);
    PrintFileFigures(table.client());
    PrintProcessFigures(QCoreApplication::applicationDirPath());
    std::printf("\n(figures of this machine at this moment; other programs running beside it change them)\n");
    return 0;
}
