#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// A private PulseAudio server with one null sink, whose monitor is recorded while the client
// plays into it. The server's runtime folder, home and socket lie in a temporary folder of its
// own, so any number of these run side by side; the client reaches it through PULSE_SERVER.
class SoundServer {
public:
    ~SoundServer();

    // Starts the server and waits (bounded) until it takes clients.
    bool Start();
    // The PULSE_SERVER value of this server.
    QString address() const;

    // Records the sink's monitor (mono, 16 bits, kRecordingRate samples a second) from now on;
    // returns once samples arrive.
    bool StartRecording();
    // Everything recorded so far.
    std::vector<short> Recording() const;

    // What the server and the recorder wrote on their output, for a failing assertion.
    QString Report();

    static constexpr int kRecordingRate = 8000;

private:
    QString RecordingPath() const;
    QProcessEnvironment Environment() const;

    QTemporaryDir dir_;
    QProcess server_;
    QProcess recorder_;
};

// One stretch of a recording in which a tone stands out.
struct ToneRun {
    int hertz = 0;
    double from = 0.0; // seconds into the recording
    double to = 0.0;
};

// The stretches of the recording in which one of the given tones is clearly heard, in order;
// a stretch shorter than a tenth of a second is left out.
std::vector<ToneRun> HeardTones(const std::vector<short>& samples, const std::vector<int>& hertz);

// The tones of the runs in order, a tone repeated only after another one: {440, 1500}.
std::vector<int> ToneOrder(const std::vector<ToneRun>& runs);

// Writes a mono 16-bit wave file of a sine tone at half of full scale.
bool WriteToneWave(const QString& path, int hertz, double seconds);
