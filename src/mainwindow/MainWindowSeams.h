#pragma once

#include <QString>

#include <cstdint>

struct LinkState;
struct MessageHeader;

// What the main window asks of the subsystems that are built after it. Each call does nothing
// until the subsystem that owns it installs its own implementation.

// The message dispatcher.
class DispatcherSeam {
public:
    virtual ~DispatcherSeam() = default;
    // Acts on the frame just read: its header in `info`, the frame itself in link.Packet.
    virtual void HandleMessage(LinkState& /*link*/, MessageHeader& /*info*/) {}
};

// Auto-play: the action taken when the local player's turn clock runs out.
class AutoPlaySeam {
public:
    virtual ~AutoPlaySeam() = default;
    virtual void AutoDiscard() {}
};

// The local player's keys on the table (the boss key F1 among them).
class KeysSeam {
public:
    virtual ~KeysSeam() = default;
    virtual void Pic1_KeyDown(int /*keyCode*/, int /*shift*/) {}
};

// The toolbar.
class ToolbarSeam {
public:
    virtual ~ToolbarSeam() = default;
    // The click on toolbar button `index` (4 minimise, 8 exit dialog).
    virtual void AnNiu_Click(int /*index*/) {}
};

// The table's dialog and speech-bubble windows.
class DialogWindowsSeam {
public:
    virtual ~DialogWindowsSeam() = default;
    // Hides the chat history, quick phrases, result sheet, history board and settings windows.
    virtual void HideDialogs() {}
    // Hides the chat history window.
    virtual void HideChatHistory() {}
    // Hides every speech-bubble window (the main window was minimised).
    virtual void HideSpeechBubbles() {}
    // Stops every speech bubble's fade, makes it transparent, hidden and topmost again (the main
    // window was restored after a hand was played).
    virtual void SettleSpeechBubbles() {}
};

// Sound and music. The master switch itself is asked through the link's SoundSeam.
class MainSoundSeam {
public:
    virtual ~MainSoundSeam() = default;
    virtual bool MusicOn() { return false; }
    virtual void InitSoundFiles() {}
    virtual void InitDirectSound() {}
    virtual void StopSound() {}
    virtual void StopMusic() {}
    // Plays entry `soundFile` of the sound files (1 music, 6 turn-clock warning) once or looping.
    virtual void PlaySoundFile(int /*soundFile*/, bool /*looping*/) {}
    virtual void SetSoundVolume(int /*volume*/) {}
};

// The prop plug-in as the scheduler and the window see it. Its state and shut-down are asked
// through the link's PropSeam.
class PropTickSeam {
public:
    virtual ~PropTickSeam() = default;
    // The plug-in steps of the tick run while this holds.
    virtual bool PropPumpOn() { return false; }
    // The pump, the result step and the treasure-box countdown of one tick.
    virtual void RunPluginSteps() {}
    virtual void rec_state(int /*kind*/, bool /*value*/) {}
    virtual void SetKeyDown(int /*keyCode*/) {}
    virtual void FixBuffPos() {}
};

// The web panels: the seat-shuffle display shown while the server seats the players at random.
class WebPanelsSeam {
public:
    virtual ~WebPanelsSeam() = default;
    // Shows the shuffle picture and caption, starts the caption's timer and the shuffle page.
    virtual void StartShuffleDisplay() {}
    // Hides the shuffle picture, caption and page and stops the caption's timer.
    virtual void StopShuffleDisplay() {}
};

// The main window's seams, each a do-nothing one until its owner installs its own.
class MainWindowSeams {
public:
    MainWindowSeams() = default;
    MainWindowSeams(const MainWindowSeams&) = delete;
    MainWindowSeams& operator=(const MainWindowSeams&) = delete;

    DispatcherSeam* dispatcher = &noDispatcher_;
    AutoPlaySeam* autoPlay = &noAutoPlay_;
    KeysSeam* keys = &noKeys_;
    ToolbarSeam* toolbar = &noToolbar_;
    DialogWindowsSeam* dialogs = &noDialogs_;
    MainSoundSeam* sound = &noSound_;
    PropTickSeam* prop = &noProp_;
    WebPanelsSeam* web = &noWeb_;

private:
    DispatcherSeam noDispatcher_;
    AutoPlaySeam noAutoPlay_;
    KeysSeam noKeys_;
    ToolbarSeam noToolbar_;
    DialogWindowsSeam noDialogs_;
    MainSoundSeam noSound_;
    PropTickSeam noProp_;
    WebPanelsSeam noWeb_;
};
