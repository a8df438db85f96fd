#pragma once

#include <QRect>
#include <QString>

#include <array>

#include "net/MessageFrame.h"

// What the server link asks of the subsystems built on it, one seam per subsystem. Each subsystem
// implements its seam and installs it in the link's LinkSeams when it is made.

// Chat: word filter, quick phrases, history window and speech bubbles.
class ChatSeam {
public:
    virtual ~ChatSeam() = default;
    // The text with the filter's words removed.
    virtual QString FilterChat(const QString& text) = 0;
    // Phrase `number` (counted from 1) of quick-phrase list 1 or 2; empty when there is none.
    virtual QString QuickPhrase(int list, int number) = 0;
    // Opens a speech bubble over the relative seat showing the phrase, fading in to `opacity`.
    virtual void ShowSpeechBubble(int seat, const QString& phrase, int opacity, int fadeInStep,
                                  int fadeOutStep, int holdMs) = 0;
    // Adds the text to the chat history wrapped at `width` columns and scrolls to its end.
    virtual void AddHistoryText(const QString& text, int width) = 0;
    // Empties the chat history.
    virtual void ClearHistory() = 0;
    // Closes every speech-bubble window.
    virtual void UnloadSpeechBubbles() = 0;
};

// Sound: the voice switch, the voice folder and the per-seat voice channels.
class SoundSeam {
public:
    virtual ~SoundSeam() = default;
    // The master sound and voice switch.
    virtual bool SoundOn() = 0;
    // The folder of the voice files, ending with a path separator.
    virtual QString VoiceDir() = 0;
    // The voice-set code of the voices the voice switch chose ("27" regional, "00" Mandarin).
    virtual QString VoiceSet() = 0;
    // Plays a voice file once on the voice channel of a relative seat.
    virtual void PlaySeatSound(const QString& file, int channel) = 0;
};

// The prop plug-in.
class PropSeam {
public:
    virtual ~PropSeam() = default;
    // -1 absent, 0 not running, 1 running, 2 running with treasure boxes.
    virtual int GameDllState() = 0;
    // Hands a frame of the plug-in's own to it.
    virtual void RecMsg(MessageFrame& frame) = 0;
    // Tells the plug-in to save the player's props before leaving.
    virtual void UpdataMyProp(bool value) = 0;
    // Shuts the plug-in down (0 table closed, 1 program end).
    virtual void ExitProp(int code) = 0;
};

// The result windows: the result sheet and the history board.
class ResultsSeam {
public:
    virtual ~ResultsSeam() = default;
    // Clears and hides the result sheet and the history board (seat names, pictures, lists, totals).
    virtual void ClearResultWindows() = 0;
};

// The table window and its controls.
class TableWindowSeam {
public:
    virtual ~TableWindowSeam() = default;
    // Switches the 50 ms scheduler timer on or off.
    virtual void SetTimerBong(bool on) = 0;
    // Switches the 5-second keep-alive timer on or off.
    virtual void SetTimerKeepAlive(bool on) = 0;
    virtual void MinimizeMainWindow() = 0;
    // True while the main window is neither minimised nor maximised.
    virtual bool IsMainWindowNormal() = 0;
    // The main window's frame on the screen, for centring dialogs over it.
    virtual QRect MainWindowGeometry() = 0;
    // Gives the chat input box the focus.
    virtual void FocusChatInput() = 0;
    // Shows the two lines of the system-message ticker.
    virtual void ShowTicker(const std::array<QString, 2>& lines) = 0;
    // Empties the table's seat labels, avatars, ready marks, bubbles, wild tile, cover-tile buttons
    // and wealth display when the table is closed.
    virtual void ClearTableControls() = 0;
    // Ends the seat-shuffle display (label, picture, its timer and the shuffle page).
    virtual void StopShuffleDisplay() = 0;
    // Shows the start button ready to press and hides the turn clock.
    virtual void ShowStartButtonReady() = 0;
    // Brings the table's pictures back to their state before a hand.
    virtual void ResetTableDisplay() = 0;
};

// The seams handed to the link, each installed by the subsystem that implements it.
class LinkSeams {
public:
    LinkSeams() = default;
    LinkSeams(const LinkSeams&) = delete;
    LinkSeams& operator=(const LinkSeams&) = delete;

    ChatSeam* chat = nullptr;
    SoundSeam* sound = nullptr;
    PropSeam* prop = nullptr;
    ResultsSeam* results = nullptr;
    TableWindowSeam* window = nullptr;
};
