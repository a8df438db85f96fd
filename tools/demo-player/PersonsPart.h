#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "TableSpots.h"

class TableWindowDriver;

// A person's part in a scenario of tests/scenarios: what a player at the screen clicks and types
// at its snapshot steps. The end-to-end flows and the demo's player (demo-player) make the same
// inputs from the same lists.

// How far the scripted table has got, as the one playing along learns it.
class TableProgress {
public:
    virtual ~TableProgress() = default;
    // The scenario has passed its snapshot or hold step `name`.
    virtual bool PassedSnapshot(const QString& name) = 0;
    // How many frames other than the keep-alive the client has sent so far, on every connection.
    virtual int Answers() = 0;
    // The lobby posts this request to the client (the lobby's part, which a person makes at the
    // lobby window); false when it could not.
    virtual bool PostLobbyRequest(std::uint32_t request) = 0;
};

// One input at the table, in design positions.
struct Input {
    enum Kind {
        kClick,
        kDoubleClick,
        kType,     // text, into the focused control
        kKey,      // text: keys in xdotool's names ("Return")
        kPause,    // milliseconds: time for the client to open what the last input asked for
        kNoticeOk, // waits for the notice dialog, then clicks its OK until the dialog is gone
        kMessageOk, // waits for a message box, then presses Return in it until it is gone
        kLobby,     // the lobby posts `request`
    };
    Kind kind;
    DesignSpot at{};
    const char* text = "";
    int milliseconds = 0;
    std::uint32_t request = 0;
};
Input ClickOn(DesignSpot at);
Input DoubleClickOn(DesignSpot at);
Input Typed(const char* text);
Input Pressed(const char* keys);
Input PauseFor(int milliseconds);
Input NoticeOk();
Input MessageOk();
Input LobbyRequest(std::uint32_t request);

// What the person does at a snapshot step: waits for it (and for the lit claim button `button`
// to stand whole on the screen, or for a window of the client of the size `window`, when one is
// given), then makes the inputs in order. Clicks alone
// are made again, a few seconds apart, until the client answers (on a loaded machine it may not
// yet have shown what the first click was meant for); typed lines go out once, and the act waits
// for the answer. An act without a snapshot starts when the act before it is done, and names
// what it waits for in `shot`; the notice's OK ends its act when the dialog is gone.
struct Act {
    const char* snapshot;
    std::vector<Input> inputs;
    int button = -1;
    // The client answers the inputs with a frame (the settings dialog and the notices send none).
    bool answered = true;
    QSize window{};
    const char* shot = nullptr;
};

// The result sheet and the history board at full scale.
constexpr QSize kSheetSize{640, 480};
constexpr QSize kBoardSize{655, 454};

// The person's part of scenario `name` (tests/scenarios/NAME.scn); none for a scenario the
// client plays alone.
std::vector<Act> PersonsPart(const QString& name);

// Plays one act. `ready`, when given, is called once the screen shows what the act waits for,
// before the first input, with the act's snapshot or shot name. Returns false with the
// reason in `error` when the snapshot, the button or the answer does not come in time.
bool PlayAct(TableProgress& table, TableWindowDriver& window, const Act& act, QString& error,
             const std::function<void(const QString& name)>& ready = {});

// The design positions of the flows' other inputs.
namespace spots {
// Chat: the chat box, the left seat's avatar, the first phrase button, the first phrase in the
// quick-phrase window that opens over the table's lower middle, and the chat label that opens
// the history window.
constexpr DesignSpot kChatBox{440, 738};
constexpr DesignSpot kLeftAvatar{42, 46};
constexpr DesignSpot kPhraseButton{668, 665};
constexpr DesignSpot kFirstPhrase{380, 534};
constexpr DesignSpot kChatLabel{606, 710};
// Sound: the settings button, and in the settings dialog the sound and the voice-set switches.
constexpr DesignSpot kSettingsButton{818, 714};
constexpr DesignSpot kSoundSwitch{941, 492};
constexpr DesignSpot kVoiceSetSwitch{941, 548};
// The toolbar's button that opens the history board.
constexpr DesignSpot kHistoryButton{748, 746};
// The second candidate of the kong and the chi chooser, 0.8 picture heights above the first.
constexpr DesignSpot kSecondKongChoice{527, 430};
constexpr DesignSpot kSecondChiChoice{427, 430};
} // namespace spots

// The quick phrases the chat scenario's player has beside the program (chat.ini), in GBK as the
// lobby's installer writes them; false when the file could not be written.
bool WritePhrases(const QString& programFolder);
