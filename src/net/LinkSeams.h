#pragma once

#include <QRect>
#include <QString>

#include <array>

#include "net/MessageFrame.h"

// What the server link asks of the subsystems around it. Each call does nothing (or answers
// "nothing there") until the subsystem that owns it overrides it.

// Chat: word filter, quick phrases, history window and speech bubbles.
class ChatSeam {
public:
    virtual ~ChatSeam() = default;
    // The text with the filter's words removed.
    virtual QString FilterChat(const QString& text) { return text; }
    // Phrase `number` (counted from 1) of quick-phrase list 1 or 2; empty when there is none.
    virtual QString QuickPhrase(int /*list*/, int /*number*/) { return {}; }
    // Opens a speech bubble over the relative seat showing the phrase, fading in to `opacity`.
    virtual void ShowSpeechBubble(int /*seat*/, const QString& /*phrase*/, int /*opacity*/, int /*fadeInStep*/,
                                  int /*fadeOutStep*/, int /*holdMs*/) {}
    // Adds the text to the chat history wrapped at `width` columns and scrolls to its end.
    virtual void AddHistoryText(const QString& /*text*/, int /*width*/) {}
    // Empties the chat history.
    virtual void ClearHistory() {}
    // Closes every speech-bubble window.
    virtual void UnloadSpeechBubbles() {}
};

// Sound: the voice switch, the voice folder and the per-seat voice channels.
class SoundSeam {
public:
    virtual ~SoundSeam() = default;
    // The master sound and voice switch.
    virtual bool SoundOn() { return false; }
    // The folder of the voice files, ending with a path separator.
    virtual QString VoiceDir() { return {}; }
    // The voice-set code of the voices the voice switch chose ("27" regional, "00" Mandarin).
    virtual QString VoiceSet() { return QStringLiteral("27"); }
    // Plays a voice file once on the voice channel of a relative seat.
    virtual void PlaySeatSound(const QString& /*file*/, int /*channel*/) {}
};

// The prop plug-in.
class PropSeam {
public:
    virtual ~PropSeam() = default;
    // -1 absent, 0 not running, 1 running, 2 running with treasure boxes.
    virtual int GameDllState() { return 0; }
    // Hands a frame of the plug-in's own to it.
    virtual void RecMsg(MessageFrame& /*frame*/) {}
    // Tells the plug-in to save the player's props before leaving.
    virtual void UpdataMyProp(bool /*value*/) {}
    // Shuts the plug-in down (0 table closed, 1 program end).
    virtual void ExitProp(int /*code*/) {}
};

// The result windows: the result sheet and the history board.
class ResultsSeam {
public:
    virtual ~ResultsSeam() = default;
    // Clears and hides the result sheet and the history board (seat names, pictures, lists, totals).
    virtual void ClearResultWindows() {}
};

// The table window and its controls.
class TableWindowSeam {
public:
    virtual ~TableWindowSeam() = default;
    // Switches the 50 ms scheduler timer on or off.
    virtual void SetTimerBong(bool /*on*/) {}
    // Switches the 5-second keep-alive timer on or off.
    virtual void SetTimerKeepAlive(bool /*on*/) {}
    virtual void MinimizeMainWindow() {}
    // True while the main window is neither minimised nor maximised.
    virtual bool IsMainWindowNormal() { return true; }
    // The main window's frame on the screen, for centring dialogs over it.
    virtual QRect MainWindowGeometry() { return {}; }
    // Gives the chat input box the focus.
    virtual void FocusChatInput() {}
    // Shows the two lines of the system-message ticker.
    virtual void ShowTicker(const std::array<QString, 2>& /*lines*/) {}
    // Empties the table's seat labels, avatars, ready marks, bubbles, wild tile, cover-tile buttons
    // and wealth display when the table is closed.
    virtual void ClearTableControls() {}
    // Ends the seat-shuffle display (label, picture, its timer and the shuffle page).
    virtual void StopShuffleDisplay() {}
    // Shows the start button ready to press and hides the turn clock.
    virtual void ShowStartButtonReady() {}
    // Brings the table's pictures back to their state before a hand.
    virtual void ResetTableDisplay() {}
};

// The seams handed to the link, each a do-nothing one until the owner installs its own.
class LinkSeams {
public:
    LinkSeams() = default;
    LinkSeams(const LinkSeams&) = delete;
    LinkSeams& operator=(const LinkSeams&) = delete;

    ChatSeam* chat = &noChat_;
    SoundSeam* sound = &noSound_;
    PropSeam* prop = &noProp_;
    ResultsSeam* results = &noResults_;
    TableWindowSeam* window = &noWindow_;

private:
    ChatSeam noChat_;
    SoundSeam noSound_;
    PropSeam noProp_;
    ResultsSeam noResults_;
    TableWindowSeam noWindow_;
};
