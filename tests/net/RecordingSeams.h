/*
 * Implements each LinkSeams interface with a nested struct that refers back to this object, so
 * each seam call either appends a line to the shared log or answers from a public field a test set
 * beforehand. The constructor points the given LinkSeams at these members, so that LinkSeams must
 * not be used once this object is gone. In NetTest this object is declared after linkSeams and
 * before the context, so it is destroyed before linkSeams. Chat history text goes to history and
 * the ticker lines go to ticker rather than to the log.
 */
#pragma once

#include <QStringList>

#include <map>

#include "net/LinkSeams.h"
#include "support/QuietSeams.h"

// Seams that record every call as a line in one shared log ("chat.bubble 2 phrase", ...) and
// answer from fields a test sets.
class RecordingSeams {
public:
    QStringList log;
    // A missing key makes QuickPhrase return an empty string, which the reader treats as no such
    // phrase.
    std::map<std::pair<int, int>, QString> phrases; // (list, number) -> phrase
    bool soundOn = true;
    QString voiceDir = QStringLiteral("/voices/");
    // Returned by GameDllState; tests use 1 and 2 where plugin frames are forwarded, and 0 and -1
    // where they are not.
    int gameDllState = 0;
    bool mainWindowNormal = true;
    QRect mainWindow{100, 50, 1040, 796};
    // Overwritten as a whole by each ShowTicker call.
    std::array<QString, 2> ticker;
    QStringList history;

    explicit RecordingSeams(LinkSeams& seams)
        : chat_(*this)
        , sound_(*this)
        , prop_(*this)
        , results_(*this)
        , window_(*this)
    {
        seams.chat = &chat_;
        seams.sound = &sound_;
        seams.prop = &prop_;
        seams.results = &results_;
        seams.window = &window_;
    }

    // Matches a whole log line exactly, not a prefix, so expected lines must include every
    // argument.
    bool Logged(const QString& line) const { return log.contains(line); }

private:
    struct Chat final : ChatSeam {
        RecordingSeams& r;
        explicit Chat(RecordingSeams& owner) : r(owner) {}
        // Removes every 坏 from the text, so the filter's effect can be seen in the history.
        QString FilterChat(const QString& text) override { return QString(text).remove(QStringLiteral("坏")); }
        QString QuickPhrase(int list, int number) override
        {
            auto it = r.phrases.find({list, number});
            return it == r.phrases.end() ? QString() : it->second;
        }
        void ShowSpeechBubble(int seat, const QString& phrase, int opacity, int in, int out, int hold) override
        {
            // Logs all six arguments in order, so expected lines spell out the opacity and timings
            // too.
            r.log << QStringLiteral("chat.bubble %1 %2 %3 %4 %5 %6").arg(seat).arg(phrase).arg(opacity).arg(in).arg(out).arg(hold);
        }
        void AddHistoryText(const QString& text, int width) override
        {
            // Keeps the text in history and logs only the width.
            r.history << text;
            r.log << QStringLiteral("chat.history %1").arg(width);
        }
        void ClearHistory() override { r.log << QStringLiteral("chat.clear"); }
        void UnloadSpeechBubbles() override { r.log << QStringLiteral("chat.unloadBubbles"); }
    } chat_;
    // Sound calls not overridden here keep QuietSoundSeam's behaviour.
    struct Sound final : QuietSoundSeam {
        RecordingSeams& r;
        explicit Sound(RecordingSeams& owner) : r(owner) {}
        bool SoundOn() override { return r.soundOn; }
        QString VoiceDir() override { return r.voiceDir; }
        void PlaySeatSound(const QString& file, int channel) override
        {
            r.log << QStringLiteral("sound.seat %1 %2").arg(channel).arg(file);
        }
    } sound_;
    struct Prop final : PropSeam {
        RecordingSeams& r;
        explicit Prop(RecordingSeams& owner) : r(owner) {}
        int GameDllState() override { return r.gameDllState; }
        // Logs only the frame code at byte 3 and leaves the frame unchanged.
        void RecMsg(MessageFrame& frame) override { r.log << QStringLiteral("prop.RecMsg %1").arg(frame[3]); }
        void UpdataMyProp(bool value) override { r.log << QStringLiteral("prop.UpdataMyProp %1").arg(value); }
        void ExitProp(int code) override { r.log << QStringLiteral("prop.ExitProp %1").arg(code); }
    } prop_;
    struct Results final : ResultsSeam {
        RecordingSeams& r;
        explicit Results(RecordingSeams& owner) : r(owner) {}
        void ClearResultWindows() override { r.log << QStringLiteral("results.clear"); }
    } results_;
    struct Window final : TableWindowSeam {
        RecordingSeams& r;
        explicit Window(RecordingSeams& owner) : r(owner) {}
        void SetTimerBong(bool on) override { r.log << QStringLiteral("window.TimerBong %1").arg(on); }
        void SetTimerKeepAlive(bool on) override { r.log << QStringLiteral("window.TimerKeepAlive %1").arg(on); }
        void MinimizeMainWindow() override { r.log << QStringLiteral("window.minimize"); }
        bool IsMainWindowNormal() override { return r.mainWindowNormal; }
        QRect MainWindowGeometry() override { return r.mainWindow; }
        void FocusChatInput() override { r.log << QStringLiteral("window.focusChat"); }
        // Stores the two lines instead of logging them, so tests read ticker directly.
        void ShowTicker(const std::array<QString, 2>& lines) override { r.ticker = lines; }
        void ClearTableControls() override { r.log << QStringLiteral("window.clearControls"); }
        void StopShuffleDisplay() override { r.log << QStringLiteral("window.stopShuffle"); }
        void ShowStartButtonReady() override { r.log << QStringLiteral("window.startReady"); }
        void ResetTableDisplay() override { r.log << QStringLiteral("window.resetDisplay"); }
    } window_;
};
