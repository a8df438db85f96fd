#pragma once

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

class frmExit;

// What the main window keeps about the local player's input beside the table state: the claims
// the open prompt offers and the choices the choosers show (written by the turn prompt and by
// table play's choosers), the hot-key and hover marks, and the chat box's whisper state.
struct InputState {
    // Per claim button (0 chi, 1 peng, 2 kong, 3 hu, 4 pass): 2 when the open prompt offers it.
    std::array<int16_t, 5> OperOffer{};
    // The whole offer mask of the last prompt that offered a kong (16 exposed, 32 concealed,
    // 64 one-tile).
    int16_t OperFlags = 0;
    // Chi pairs as concealed-slot indexes: pair n in 2n and 2n + 1, shown by Chi(2n), Chi(2n + 1).
    std::array<int16_t, 6> ChiChoices{};
    // Kong candidates as concealed-slot indexes: candidate n shown by Gang(n).
    std::array<int16_t, 10> KongChoices{};

    // Alt seen (0) and C seen (1) for the Alt-then-C hot key of the table area.
    std::array<int16_t, 2> AltCKeys{};
    // The window's key handler sees every key before the focused control's.
    bool KeyPreview = false;
    // The turn seconds the boss key of the table area and the chat box put aside while it sets
    // them to 0; -1 when none are put aside. Restoring the window gives them back.
    int16_t TurnSecondsBeforeBoss = -1;

    // The prop warehouse button shows its hover picture.
    bool BankHover = false;

    // The chat box's whisper: the prefix shown in the box and the target's seat bit (set by a
    // click on an avatar); and whether the box has the focus (kept by its focus events).
    QString WhisperPrefix;
    int16_t WhisperSeat = 0;
    bool ChatFocused = false;

    // The exit dialog, made on its first showing; it deletes itself when one of its buttons
    // closes it.
    QPointer<frmExit> ExitDialog;
};
