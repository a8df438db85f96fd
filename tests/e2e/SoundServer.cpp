/*
 * Runs a private pulseaudio process with one null sink inside a temporary folder, records that
 * sink's monitor with parecord into a raw file, and turns the recording into the tones that were
 * heard. Start must come before StartRecording, because the recorder reaches the server through
 * the PULSE_SERVER value that both processes get from Environment. Recording reads the raw file
 * back as samples. HeardTones measures each given frequency in 50 ms windows and joins
 * neighbouring windows into runs, and ToneOrder reduces those runs to a sequence of tones.
 * WriteToneWave makes the wave files the client plays.
 */
#include "SoundServer.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <numbers>

#include "tools/EventWait.h"

namespace {

// 8000 / 20 gives 400 samples per window.
constexpr int kWindowSamples = SoundServer::kRecordingRate / 20; // 50 ms
// A tone counts as heard above this amplitude (full scale 32767; the test tones play at 16384,
// softened by the client's volume).
constexpr double kHeardAmplitude = 1500.0;
// A single window (50 ms) never makes a run; two windows make the tenth of a second that
// HeardTones promises.
constexpr int kShortestRunWindows = 2;

// The amplitude of one frequency in a window of samples (Goertzel's algorithm).
double ToneAmplitude(const short* samples, int count, int hertz)
{
    // Goertzel coefficient 2 cos(2 pi f / rate): for 440 Hz at 8000 that is about 2 cos(0.3456),
    // about 1.882.
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hertz / SoundServer::kRecordingRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (int i = 0; i < count; ++i) {
        const double current = samples[i] + k * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The max keeps rounding from giving sqrt a slightly negative power; scaling by 2 / count
    // turns the magnitude into the amplitude of a sine that fills the window, so count must not be
    // zero.
    const double power = previous * previous + beforePrevious * beforePrevious - k * previous * beforePrevious;
    return std::sqrt(std::max(power, 0.0)) * 2.0 / count;
}

} // namespace

SoundServer::~SoundServer()
{
    // Both processes are killed with a bounded wait so tear-down cannot hang; the temporary folder
    // member is destroyed only after this body has run.
    for (QProcess* process : {&recorder_, &server_}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

QProcessEnvironment SoundServer::Environment() const
{
    // HOME and both runtime variables point into this instance's own folder; PULSE_SERVER sends
    // pactl and parecord to this server's socket.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("PULSE_SERVER"), address());
    return environment;
}

bool SoundServer::Start()
{
    // The two subfolders must exist before the server starts, since HOME and the runtime paths
    // given to it point into them.
    if (!dir_.isValid() || !QDir(dir_.path()).mkpath(QStringLiteral("home")) || !QDir(dir_.path()).mkpath(QStringLiteral("run")))
        return false;
    server_.setProcessEnvironment(Environment());
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // -n skips the default configuration, so only the null sink "table" and an anonymous unix
    // socket are loaded; no daemonizing keeps it a child that QProcess can kill, and it stays up
    // while no client is connected.
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=table"),
                   QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + dir_.filePath(QStringLiteral("native"))});
    if (!server_.waitForStarted(5000))
        return false;
    // waitForStarted only shows that the process launched, so readiness is polled by running
    // "pactl info" until it exits with 0, for up to 20 s.
    return WaitFor(
        [&] {
            QProcess info;
            info.setProcessEnvironment(Environment());
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
        },
        20000);
}

// Must match the socket= path that Start gives to the native protocol module.
QString SoundServer::address() const { return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native")); }

QString SoundServer::RecordingPath() const { return dir_.filePath(QStringLiteral("monitor.raw")); }

bool SoundServer::StartRecording()
{
    recorder_.setProcessEnvironment(Environment());
    recorder_.setProcessChannelMode(QProcess::MergedChannels);
    // The format, rate and single channel must match what Recording and HeardTones assume: mono
    // s16le at kRecordingRate.
    recorder_.start(QStringLiteral("parecord"),
                    {QStringLiteral("--device=table.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=%1").arg(kRecordingRate), QStringLiteral("--channels=1"),
                     QStringLiteral("--latency-msec=20"), RecordingPath()});
    if (!recorder_.waitForStarted(5000))
        return false;
    // The null sink's monitor delivers silence while nothing plays, so samples come at once.
    return WaitFor([&] { return QFileInfo(RecordingPath()).size() > 0; }, 20000);
}

// Rereads the whole file on each call, leading silence included; an unreadable file gives an empty
// vector.
std::vector<short> SoundServer::Recording() const
{
    QFile file(RecordingPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Integer division drops an odd trailing byte that the recorder has not completed.
    std::vector<short> samples(static_cast<std::size_t>(bytes.size() / 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(2 * i)]);
        const auto high = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(2 * i + 1)]);
        // The low byte comes first: bytes 0x00, 0x80 give 0x8000, which becomes -32768.
        samples[i] = static_cast<short>(low | high << 8);
    }
    return samples;
}

// readAll drains the merged output buffers, so a later call shows only output written since.
QString SoundServer::Report()
{
    return QStringLiteral("sound server: ") + QString::fromLocal8Bit(server_.readAll()) + QStringLiteral("\nrecorder: ")
        + QString::fromLocal8Bit(recorder_.readAll());
}

std::vector<ToneRun> HeardTones(const std::vector<short>& samples, const std::vector<int>& hertz)
{
    std::vector<ToneRun> runs;
    int current = 0; // the tone of the stretch under way, 0 for none
    int length = 0;
    // Emits the run that ends at sample end, if it is a tone that lasted at least two windows: a
    // 3-window run closing at sample 4000 gives to = 0.5 s and from = 0.5 - 3 x 400 / 8000 = 0.35
    // s.
    const auto close = [&](std::size_t end) {
        if (current != 0 && length >= kShortestRunWindows) {
            const double to = static_cast<double>(end) / SoundServer::kRecordingRate;
            runs.push_back({current, to - static_cast<double>(length) * kWindowSamples / SoundServer::kRecordingRate, to});
        }
    };
    std::size_t start = 0;
    for (; start + kWindowSamples <= samples.size(); start += kWindowSamples) {
        int loudest = 0;
        // Starting at the threshold leaves loudest at 0 (silence) unless some tone exceeds it; on
        // a tie the tone listed earlier wins.
        double loudestAmplitude = kHeardAmplitude;
        for (const int tone : hertz) {
            const double amplitude = ToneAmplitude(&samples[start], kWindowSamples, tone);
            if (amplitude > loudestAmplitude) {
                loudest = tone;
                loudestAmplitude = amplitude;
            }
        }
        if (loudest == current) {
            ++length;
            continue;
        }
        close(start);
        current = loudest;
        length = 1;
    }
    // After the loop, start points past the last whole window, and a shorter tail of samples is
    // ignored; this closes the final run.
    close(start);
    return runs;
}

// Adjacent runs of one tone, split by silence or a too-short stretch, merge: runs 440, 440, 1500,
// 440 give {440, 1500, 440}.
std::vector<int> ToneOrder(const std::vector<ToneRun>& runs)
{
    std::vector<int> order;
    for (const ToneRun& run : runs) {
        if (order.empty() || order.back() != run.hertz)
            order.push_back(run.hertz);
    }
    return order;
}

// Writes a 44-byte PCM header (RIFF size 36 + data, a 16-byte fmt chunk: format 1, one channel,
// byte rate rate x 2, block align 2, 16 bits) and then the samples; 0.5 s gives 11025 samples and
// 22050 data bytes.
bool WriteToneWave(const QString& path, int hertz, double seconds)
{
    constexpr int kRate = 22050;
    constexpr double kAmplitude = 16384.0;
    const auto count = static_cast<quint32>(seconds * kRate);
    // Creates the parent folders first, because the client's sound folders do not exist yet.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = count * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < count; ++i)
        out << static_cast<qint16>(std::lround(kAmplitude * std::sin(2.0 * std::numbers::pi * hertz * i / kRate)));
    return out.status() == QDataStream::Ok;
}
