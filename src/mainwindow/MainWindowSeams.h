#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;
struct LinkState;
struct MessageHeader;

// What the main window (its scheduler, its start-up and the local player's input) asks of the
// subsystems built on it, grouped by the subsystem that implements each seam. Each subsystem
// installs its implementations in MainWindowSeams (the window's) or InputSeams (the input's) when
// it is made. A window getter creates its window hidden on first use.

// ---- The main window's own input, reached from the scheduler and the window frame

// The local player's keys on the table (the boss key F1 among them).
class KeysSeam {
public:
    virtual ~KeysSeam() = default;
    virtual void Pic1_KeyDown(int keyCode, int shift) = 0;
};

// The toolbar.
class ToolbarSeam {
public:
    virtual ~ToolbarSeam() = default;
    // The click on toolbar button `index` (4 minimise, 8 exit dialog).
    virtual void AnNiu_Click(int index) = 0;
};

// The table's dialog and speech-bubble windows.
class DialogWindowsSeam {
public:
    virtual ~DialogWindowsSeam() = default;
    // Hides the chat history, quick phrases, result sheet, history board and settings windows.
    virtual void HideDialogs() = 0;
    // Hides the chat history window.
    virtual void HideChatHistory() = 0;
    // Hides every speech-bubble window (the main window was minimised).
    virtual void HideSpeechBubbles() = 0;
    // Stops every speech bubble's fade, makes it transparent, hidden and topmost again (the main
    // window was restored after a hand was played).
    virtual void SettleSpeechBubbles() = 0;
};

// The prop plug-in as the scheduler and the window see it. Its state and shut-down are asked
// through the link's PropSeam.
class PropTickSeam {
public:
    virtual ~PropTickSeam() = default;
    // The plug-in steps of the tick run while this holds.
    virtual bool PropPumpOn() = 0;
    // The pump, the result step and the treasure-box countdown of one tick.
    virtual void RunPluginSteps() = 0;
    virtual void rec_state(int kind, bool value) = 0;
    virtual void SetKeyDown(int keyCode) = 0;
    virtual void FixBuffPos() = 0;
};

// The web panels: the seat-shuffle display shown while the server seats the players at random.
class WebPanelsSeam {
public:
    virtual ~WebPanelsSeam() = default;
    // Shows the shuffle picture and caption, starts the caption's timer and the shuffle page.
    virtual void StartShuffleDisplay() = 0;
    // Hides the shuffle picture, caption and page and stops the caption's timer.
    virtual void StopShuffleDisplay() = 0;
};

// ---- Sound

// Sound and music. The master switch itself is asked through the link's SoundSeam.
class MainSoundSeam {
public:
    virtual ~MainSoundSeam() = default;
    virtual bool MusicOn() = 0;
    virtual void InitSoundFiles() = 0;
    virtual void InitDirectSound() = 0;
    virtual void StopSound() = 0;
    virtual void StopMusic() = 0;
    // Plays entry `soundFile` of the sound files (1 music, 6 turn-clock warning) once or looping.
    virtual void PlaySoundFile(int soundFile, bool looping) = 0;
    virtual void SetSoundVolume(int volume) = 0;
};

// Settings and sound: the settings window `VosSet` and sound files played by name.
class SettingsSoundSeam {
public:
    virtual ~SettingsSoundSeam() = default;
    virtual QWidget* VosSet() = 0;
    // Plays a wave file once or looping on the main sound buffer.
    virtual void PlaySoundFile(const QString& file, bool looping) = 0;
};

// ---- Hand results

// The hand results: the result sheet `Score`, the history board `Hero` and the player card
// `Information`.
class ResultWindowsSeam {
public:
    virtual ~ResultWindowsSeam() = default;
    virtual QWidget* Score() = 0;
    virtual QWidget* Hero() = 0;
    virtual QWidget* Information() = 0;
    // Closes the player card for good (it is made anew on its next use).
    virtual void UnloadInformation() = 0;
    // The nine value rows of the player card.
    virtual void FillInformation(const std::array<QString, 9>& values) = 0;
    // Fills the result sheet from the round record of hand n (0 loads nothing).
    virtual void LoadRoundRecord(int16_t n) = 0;
    // Shows the hand's result sheet, or the drawn-hand result window used with the prop plug-in.
    virtual void ShowHandSettlement() = 0;
    virtual void ShowPropSettlement() = 0;
};

// ---- The prop plug-in host

// The prop plug-in host's routines that the plug-in steps of the tick call.
class PropHostSeam {
public:
    virtual ~PropHostSeam() = default;
    // A plug-in text as a line of the chat history and the system-message ticker.
    virtual void AddSystemMessage(const QString& text) = 0;
    // Shows the prop label: rect = width, height, left, top; style = timer interval, lifetime in
    // ticks, font size, colour, alignment.
    virtual void ShowPropLabel(const QString& text, const std::vector<int32_t>& rect,
                               const std::vector<int32_t>& style) = 0;
    // Starts the treasure-box choice after the plug-in's score information arrived.
    virtual void PlayBaoXiang() = 0;
    // Opens the picked box (-1: the other seats' preset picks).
    virtual void OpenBox(int16_t pick) = 0;
};

// ---- Chat

// Chat: the chat history window `Talk`, the quick-phrase window `huifu`, the avatar click that
// starts a whisper, the characters typed into the chat box and the speech bubbles.
class ChatWindowsSeam {
public:
    virtual ~ChatWindowsSeam() = default;
    virtual QWidget* Talk() = 0;
    virtual QWidget* huifu() = 0;
    virtual void Tou_Click(int seat) = 0;
    // A character typed into the chat box, before the box takes it (13 Enter, 8 Backspace).
    virtual void Chat_KeyPress(int keyAscii) = 0;
    // The line a chat frame carries, formed by chat alone: a public line, or a whisper's line
    // for the text after the whisper prefix.
    virtual QString PublicLine(const QString& nickname, const QString& text) = 0;
    virtual QString WhisperLine(const QString& nickname, const QString& whisperPrefix, const QString& text) = 0;
    // The chat box was made: chat limits its length and follows its changes.
    virtual void ConnectChatBox() = 0;
    // Hides every speech bubble.
    virtual void HideSpeechBubbles() = 0;
    // Stops every speech bubble's fade and makes it transparent, hidden and topmost.
    virtual void SettleSpeechBubbles() = 0;
};

// ---- Table play

// Table play: the local player's claims.
class TablePlaySeam {
public:
    virtual ~TablePlaySeam() = default;
    // Sends the only chi with the tile, or shows the chi chooser.
    virtual void ChooseChi(int16_t tile) = 0;
    virtual void SendPeng(int16_t tile) = 0;
    // Sends the only kong of the offered kinds, or shows the kong chooser.
    virtual void ChooseKong() = 0;
    virtual void SendHu() = 0;
    // The chi of the concealed slots i and j with the last discard.
    virtual void SendChi(int16_t i, int16_t j) = 0;
    // The kongs starting at concealed slot i.
    virtual void SendOneTileKong(int16_t i) = 0;
    virtual void SendConcealedKong(int16_t i) = 0;
    virtual void SendExposedKong(int16_t i) = 0;
};

// ---- Auto-play

// Auto-play: the action taken when the local player's turn clock runs out.
class AutoPlaySeam {
public:
    virtual ~AutoPlaySeam() = default;
    virtual void AutoDiscard() = 0;
};

// ---- The message dispatcher

// The message dispatcher.
class DispatcherSeam {
public:
    virtual ~DispatcherSeam() = default;
    // Acts on the frame just read: its header in `info`, the frame itself in link.Packet.
    virtual void HandleMessage(LinkState& link, MessageHeader& info) = 0;
};

// The seams of the scheduler and the window, each installed by its implementation.
class MainWindowSeams {
public:
    MainWindowSeams() = default;
    MainWindowSeams(const MainWindowSeams&) = delete;
    MainWindowSeams& operator=(const MainWindowSeams&) = delete;

    DispatcherSeam* dispatcher = nullptr;
    AutoPlaySeam* autoPlay = nullptr;
    KeysSeam* keys = nullptr;
    ToolbarSeam* toolbar = nullptr;
    DialogWindowsSeam* dialogs = nullptr;
    MainSoundSeam* sound = nullptr;
    PropTickSeam* prop = nullptr;
    WebPanelsSeam* web = nullptr;
};

// The seams of the local player's input, each installed by its implementation.
class InputSeams {
public:
    InputSeams() = default;
    InputSeams(const InputSeams&) = delete;
    InputSeams& operator=(const InputSeams&) = delete;

    TablePlaySeam* play = nullptr;
    ResultWindowsSeam* results = nullptr;
    ChatWindowsSeam* chat = nullptr;
    SettingsSoundSeam* settings = nullptr;
    PropHostSeam* propHost = nullptr;
};
