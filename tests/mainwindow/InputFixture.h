#pragma once

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "ScriptedPropPlugin.h"
#include "chat/ChatInput.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/TableInput.h"
#include "model/TableFixture.h"
#include "support/FakeLobby.h"
#include "support/FakeSocket.h"
#include "support/QuietSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/RecordingSeams.h"
#include "net/SchedulerJobs.h"
#include "platform/SystemBrowser.h"
#include "platform/WebTransfers.h"
#include "platform/WindowBus.h"

// The input's seams, recording every call as a line of one log ("play.SendPeng 35", ...). The
// windows are plain top-level widgets, made on first use as the real ones are.
class RecordingInputSeams {
public:
    QStringList log;
    std::array<QString, 9> card; // the player card's value rows

    explicit RecordingInputSeams(InputSeams& seams);

    QWidget* Window(std::unique_ptr<QWidget>& window, QSize size);

    std::unique_ptr<QWidget> talk, huifu, score, hero, information, vosSet;

private:
    struct Play final : TablePlaySeam {
        RecordingInputSeams& r;
        explicit Play(RecordingInputSeams& owner) : r(owner) {}
        void ChooseChi(int16_t tile) override { r.log << QStringLiteral("play.ChooseChi %1").arg(tile); }
        void SendPeng(int16_t tile) override { r.log << QStringLiteral("play.SendPeng %1").arg(tile); }
        void ChooseKong() override { r.log << QStringLiteral("play.ChooseKong"); }
        void SendHu() override { r.log << QStringLiteral("play.SendHu"); }
        void SendChi(int16_t i, int16_t j) override { r.log << QStringLiteral("play.SendChi %1 %2").arg(i).arg(j); }
        void SendOneTileKong(int16_t i) override { r.log << QStringLiteral("play.SendOneTileKong %1").arg(i); }
        void SendConcealedKong(int16_t i) override { r.log << QStringLiteral("play.SendConcealedKong %1").arg(i); }
        void SendExposedKong(int16_t i) override { r.log << QStringLiteral("play.SendExposedKong %1").arg(i); }
    } play_;
    struct Results final : ResultWindowsSeam {
        RecordingInputSeams& r;
        explicit Results(RecordingInputSeams& owner) : r(owner) {}
        QWidget* Score() override { return r.Window(r.score, {640, 480}); }
        QWidget* Hero() override { return r.Window(r.hero, {655, 454}); }
        QWidget* Information() override { return r.Window(r.information, {220, 330}); }
        void UnloadInformation() override
        {
            r.log << QStringLiteral("results.UnloadInformation");
            r.information.reset();
        }
        void FillInformation(const std::array<QString, 9>& values) override { r.card = values; }
        void LoadRoundRecord(int16_t n) override { r.log << QStringLiteral("results.LoadRoundRecord %1").arg(n); }
        void ShowHandSettlement() override { r.log << QStringLiteral("results.ShowHandSettlement"); }
        void ShowPropSettlement() override { r.log << QStringLiteral("results.ShowPropSettlement"); }
    } results_;
    struct Chat final : QuietChatWindowsSeam {
        RecordingInputSeams& r;
        explicit Chat(RecordingInputSeams& owner) : r(owner) {}
        QWidget* Talk() override { return r.Window(r.talk, {320, 180}); }
        QWidget* huifu() override { return r.Window(r.huifu, {320, 180}); }
        void Tou_Click(int seat) override { r.log << QStringLiteral("chat.Tou_Click %1").arg(seat); }
        QString PublicLine(const QString& nickname, const QString& text) override
        {
            r.log << QStringLiteral("chat.PublicLine");
            return ::PublicLine(nickname, text);
        }
        QString WhisperLine(const QString& nickname, const QString& whisperPrefix, const QString& text) override
        {
            r.log << QStringLiteral("chat.WhisperLine");
            return ::WhisperLine(nickname, whisperPrefix, text);
        }
    } chat_;
    struct Settings final : SettingsSoundSeam {
        RecordingInputSeams& r;
        explicit Settings(RecordingInputSeams& owner) : r(owner) {}
        QWidget* VosSet() override { return r.Window(r.vosSet, {220, 330}); }
        void PlaySoundFile(const QString& file, bool looping) override
        {
            r.log << QStringLiteral("sound.PlaySoundFile %1 %2").arg(file).arg(looping);
        }
    } settings_;
    struct PropHost final : PropHostSeam {
        RecordingInputSeams& r;
        explicit PropHost(RecordingInputSeams& owner) : r(owner) {}
        void AddSystemMessage(const QString& text) override { r.log << QStringLiteral("host.AddSystemMessage %1").arg(text); }
        void ShowPropLabel(const QString& text, const std::vector<int32_t>& rect, const std::vector<int32_t>&) override
        {
            r.log << QStringLiteral("host.ShowPropLabel %1 %2").arg(text).arg(rect.size());
        }
        void PlayBaoXiang() override { r.log << QStringLiteral("host.PlayBaoXiang"); }
        void OpenBox(int16_t pick) override { r.log << QStringLiteral("host.OpenBox %1").arg(pick); }
    } propHost_;
};

class RecordingBrowser final : public SystemBrowser {
public:
    std::vector<QUrl> opened;
    void Open(const QUrl& address) override { opened.push_back(address); }
};

inline constexpr int kHandX = 100;
inline constexpr int kHandY = 600;
inline constexpr uint8_t kLocalSeatBit = 4;

// A laid-out table, shown offscreen, with a link on a fake socket and a private window bus
// (the lobby there), recording seams and the input installed on it.
class InputTest : public ::testing::Test {
protected:
    explicit InputTest(float scale = 1.0f);
    ~InputTest() override;

    TableState& table() { return hand.state; }
    TableControls& controls() { return hand.controls(); }
    InputContext& context() { return input.context; }

    // The local hand: the tiles in slots HandStart on, shown by images 0, 1, ... standing in a row
    // at HandY, 48x78 (scaled).
    void DealLocalHand(const std::vector<int16_t>& tiles, int handStart = 4);
    // The state a turn prompt for the local seat leaves: online, the pass button up, the turn
    // clock running with 5 seconds left, a discard allowed when the hand holds 3k + 2 tiles.
    void OpenPrompt();
    // Installs a scripted plug-in, running in the given state.
    ScriptedPropPlugin& RunPlugin(int16_t state = 1);

    // The frames waiting in the send ring, oldest first (left in the ring).
    std::vector<MessageFrame> Queued() const;

    // Real mouse and key events through the application, at a point of the widget (its centre
    // when none is given).
    static void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at = {-1, -1});
    static void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) { Mouse(widget, QEvent::MouseButtonPress, button); }
    static void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
    static void MoveOver(QWidget* widget, QPoint at = {-1, -1}) { Mouse(widget, QEvent::MouseMove, Qt::NoButton, at); }
    static void Key(QWidget* widget, int qtKey);

    QTemporaryDir busDir;
    WebTransfers webTransfers; // outlives the table's web panels
    HandTable hand;
    std::unique_ptr<LinkState> link = std::make_unique<LinkState>();
    SchedulerJobs jobs;
    FakeSocket socket;
    WindowBus bus{busDir.path(), 1000};
    LinkSeams linkSeams;
    RecordingSeams netSeams{linkSeams};
    NetContext net;
    RecordingBrowser browser;
    TableInput input;
    RecordingInputSeams seams{input.seams};
    std::unique_ptr<FakeLobby> lobby;
};

// A frame's header as the server reads it.
MessageHeader Header(const MessageFrame& frame);
