#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "app/Client.h"
#include "mainwindow/MainWindowSeams.h"
#include "support/FakeLobby.h"
#include "support/FakeSocket.h"
#include "support/FakePlatform.h"
#include "support/QuietSeams.h"

inline const QString kLobbyTitle = QStringLiteral("Dovra山庄");
inline constexpr std::int32_t kRestore = 0xF120;
inline constexpr std::int32_t kMinimize = 0xF020;

// Seams of the main window that record every call as a line of one log and answer from fields a
// test sets: the dispatcher still takes the session token, as the real one does first.
class RecordingMainSeams {
public:
    QStringList log;
    std::vector<MessageFrame> dispatched; // the frames handed to the dispatcher, in order
    bool timerBongDuringDispatch = true;
    bool propPumpOn = false;
    bool musicOn = true;

    RecordingMainSeams(MainWindowSeams& seams, Client& client);

private:
    struct Dispatcher final : DispatcherSeam {
        RecordingMainSeams& r;
        Client& client;
        Dispatcher(RecordingMainSeams& owner, Client& c) : r(owner), client(c) {}
        void HandleMessage(LinkState& link, MessageHeader& info) override;
    } dispatcher_;
    struct AutoPlay final : AutoPlaySeam {
        RecordingMainSeams& r;
        explicit AutoPlay(RecordingMainSeams& owner) : r(owner) {}
        void AutoDiscard() override { r.log << QStringLiteral("AutoDiscard"); }
    } autoPlay_;
    struct Keys final : KeysSeam {
        RecordingMainSeams& r;
        explicit Keys(RecordingMainSeams& owner) : r(owner) {}
        void Pic1_KeyDown(int key, int shift) override { r.log << QStringLiteral("Pic1_KeyDown %1 %2").arg(key).arg(shift); }
    } keys_;
    struct Dialogs final : QuietDialogWindowsSeam {
        RecordingMainSeams& r;
        explicit Dialogs(RecordingMainSeams& owner) : r(owner) {}
        void HideDialogs() override { r.log << QStringLiteral("HideDialogs"); }
        void HideSpeechBubbles() override { r.log << QStringLiteral("HideSpeechBubbles"); }
        void SettleSpeechBubbles() override { r.log << QStringLiteral("SettleSpeechBubbles"); }
    } dialogs_;
    struct Sound final : MainSoundSeam {
        RecordingMainSeams& r;
        explicit Sound(RecordingMainSeams& owner) : r(owner) {}
        bool MusicOn() override { return r.musicOn; }
        void InitSoundFiles() override { r.log << QStringLiteral("InitSoundFiles"); }
        void InitDirectSound() override { r.log << QStringLiteral("InitDirectSound"); }
        void StopSound() override { r.log << QStringLiteral("StopSound"); }
        void StopMusic() override { r.log << QStringLiteral("StopMusic"); }
        void PlaySoundFile(int file, bool looping) override { r.log << QStringLiteral("PlaySoundFile %1 %2").arg(file).arg(looping); }
        void SetSoundVolume(int volume) override { r.log << QStringLiteral("SetSoundVolume %1").arg(volume); }
    } sound_;
    struct Prop final : PropTickSeam {
        RecordingMainSeams& r;
        explicit Prop(RecordingMainSeams& owner) : r(owner) {}
        bool PropPumpOn() override { return r.propPumpOn; }
        void RunPluginSteps() override { r.log << QStringLiteral("RunPluginSteps"); }
        void rec_state(int kind, bool value) override { r.log << QStringLiteral("rec_state %1 %2").arg(kind).arg(value); }
        void SetKeyDown(int key) override { r.log << QStringLiteral("SetKeyDown %1").arg(key); }
        void FixBuffPos() override { r.log << QStringLiteral("FixBuffPos"); }
    } prop_;
    struct Web final : QuietWebPanelsSeam {
        RecordingMainSeams& r;
        explicit Web(RecordingMainSeams& owner) : r(owner) {}
        void StartShuffleDisplay() override { r.log << QStringLiteral("StartShuffleDisplay"); }
    } web_;
};

// Link seams for sound and the prop plug-in that answer from fields a test sets.
class SwitchableLinkSeams {
public:
    bool soundOn = true;
    int gameDllState = 0;
    QStringList log;

    explicit SwitchableLinkSeams(LinkSeams& seams);

private:
    struct Sound final : QuietSoundSeam {
        SwitchableLinkSeams& r;
        explicit Sound(SwitchableLinkSeams& owner) : r(owner) {}
        bool SoundOn() override { return r.soundOn; }
    } sound_;
    struct Prop final : QuietPropSeam {
        SwitchableLinkSeams& r;
        explicit Prop(SwitchableLinkSeams& owner) : r(owner) {}
        int GameDllState() override { return r.gameDllState; }
        void ExitProp(int code) override
        {
            r.log << QStringLiteral("ExitProp %1").arg(code);
            r.gameDllState = 0; // shut down, as the plug-in link leaves it
        }
    } prop_;
};

// A fresh client on a fake socket, a fake clock and a private window bus, with recording seams.
// The lobby window is there unless a test takes it away.
class ClientTest : public ::testing::Test {
protected:
    QTemporaryDir busDir;
    QTemporaryDir programDir;
    FakePlatform platform;
    FakeSocket* socket = nullptr; // owned by the client
    std::unique_ptr<Client> client;
    std::unique_ptr<RecordingMainSeams> seams;
    std::unique_ptr<SwitchableLinkSeams> linkSeams;
    std::unique_ptr<FakeLobby> lobby;

    ClientTest();
    ~ClientTest() override;

    // Replaces the client by a fresh one (with fresh seams) on a new fake socket, on the test's
    // bus folder or on the one given.
    void NewClient(const QString& busDirectory = {});
    void StartLobby(const QString& title = kLobbyTitle);
    void StopLobby() { lobby.reset(); }

    // The start-up with a command line on a screen; true when the program was not ended.
    bool Load(const QString& commandLine, QSize screen = {1024, 768});
    // A direct start-up on a connected socket, logged in after the log-in job's four ticks.
    void LoadAndLogIn();

    void Tick(int count = 1);
    // Puts bytes on the socket and raises its data-arrival event.
    void Arrive(const QByteArray& bytes);
    // A frame as the server sends it: the code, the seat bit and the session token.
    static MessageFrame ServerFrame(int code, std::uint8_t seat = 1, std::uint8_t token = 0);
    static QByteArray Bytes(const MessageFrame& frame);
    // The frames the client wrote to the socket, in order.
    std::vector<MessageFrame> SentFrames() const;
    bool Ended() const { return platform.programEnd.ended(); }
};
