#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

// What the local player's input asks of the subsystems built after the main window: table
// play's claim senders and choosers, the result windows, the chat windows, the settings window
// and sound files, and the prop plug-in host. Every call does nothing (and every window getter
// answers "no window") until the owning subsystem installs its own implementation. A window
// getter creates its window hidden on first use.

// Table play: the local player's claims.
class TablePlaySeam {
public:
    virtual ~TablePlaySeam() = default;
    // Sends the only chi with the tile, or shows the chi chooser.
    virtual void ChooseChi(int16_t /*tile*/) {}
    virtual void SendPeng(int16_t /*tile*/) {}
    // Sends the only kong of the offered kinds, or shows the kong chooser.
    virtual void ChooseKong() {}
    virtual void SendHu() {}
    // The chi of the concealed slots i and j with the last discard.
    virtual void SendChi(int16_t /*i*/, int16_t /*j*/) {}
    // The kongs starting at concealed slot i.
    virtual void SendOneTileKong(int16_t /*i*/) {}
    virtual void SendConcealedKong(int16_t /*i*/) {}
    virtual void SendExposedKong(int16_t /*i*/) {}
};

// The hand results: the result sheet `Score`, the history board `Hero` and the player card
// `Information`.
class ResultWindowsSeam {
public:
    virtual ~ResultWindowsSeam() = default;
    virtual QWidget* Score() { return nullptr; }
    virtual QWidget* Hero() { return nullptr; }
    virtual QWidget* Information() { return nullptr; }
    // Closes the player card for good (it is made anew on its next use).
    virtual void UnloadInformation() {}
    // The nine value rows of the player card.
    virtual void FillInformation(const std::array<QString, 9>& /*values*/) {}
    // Fills the result sheet from the round record of hand n (0 loads nothing).
    virtual void LoadRoundRecord(int16_t /*n*/) {}
    // Shows the hand's result sheet, or the drawn-hand result window used with the prop plug-in.
    virtual void ShowHandSettlement() {}
    virtual void ShowPropSettlement() {}
};

// Chat: the chat history window `Talk`, the quick-phrase window `huifu`, the avatar click that
// starts a whisper, the characters typed into the chat box and the speech bubbles.
class ChatWindowsSeam {
public:
    virtual ~ChatWindowsSeam() = default;
    virtual QWidget* Talk() { return nullptr; }
    virtual QWidget* huifu() { return nullptr; }
    virtual void Tou_Click(int /*seat*/) {}
    // A character typed into the chat box, before the box takes it (13 Enter, 8 Backspace).
    virtual void Chat_KeyPress(int /*keyAscii*/) {}
    // The line a chat frame carries, formed by chat alone: a public line, or a whisper's line
    // for the text after the whisper prefix.
    virtual QString PublicLine(const QString& /*nickname*/, const QString& /*text*/) { return {}; }
    virtual QString WhisperLine(const QString& /*nickname*/, const QString& /*whisperPrefix*/, const QString& /*text*/)
    {
        return {};
    }
    // Hides every speech bubble.
    virtual void HideSpeechBubbles() {}
    // Stops every speech bubble's fade and makes it transparent, hidden and topmost.
    virtual void SettleSpeechBubbles() {}
};

// Settings and sound: the settings window `VosSet` and sound files played by name.
class SettingsSoundSeam {
public:
    virtual ~SettingsSoundSeam() = default;
    virtual QWidget* VosSet() { return nullptr; }
    // Plays a wave file once or looping on the main sound buffer.
    virtual void PlaySoundFile(const QString& /*file*/, bool /*looping*/) {}
};

// The prop plug-in host's routines that the plug-in steps of the tick call.
class PropHostSeam {
public:
    virtual ~PropHostSeam() = default;
    // A plug-in text as a line of the chat history and the system-message ticker.
    virtual void AddSystemMessage(const QString& /*text*/) {}
    // Shows the prop label: rect = width, height, left, top; style = timer interval, lifetime in
    // ticks, font size, colour, alignment.
    virtual void ShowPropLabel(const QString& /*text*/, const std::vector<int32_t>& /*rect*/,
                               const std::vector<int32_t>& /*style*/) {}
    // Starts the treasure-box choice after the plug-in's score information arrived.
    virtual void PlayBaoXiang() {}
    // Opens the picked box (-1: the other seats' preset picks).
    virtual void OpenBox(int16_t /*pick*/) {}
};

// The seams of the input, each a do-nothing one until its owner installs its own.
class InputSeams {
public:
    InputSeams() = default;
    InputSeams(const InputSeams&) = delete;
    InputSeams& operator=(const InputSeams&) = delete;

    TablePlaySeam* play = &noPlay_;
    ResultWindowsSeam* results = &noResults_;
    ChatWindowsSeam* chat = &noChat_;
    SettingsSoundSeam* settings = &noSettings_;
    PropHostSeam* propHost = &noPropHost_;

private:
    TablePlaySeam noPlay_;
    ResultWindowsSeam noResults_;
    ChatWindowsSeam noChat_;
    SettingsSoundSeam noSettings_;
    PropHostSeam noPropHost_;
};
