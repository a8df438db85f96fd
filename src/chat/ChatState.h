#pragma once

#include <QString>

// The chat input's own state beside the whisper state the main window keeps (WhisperPrefix,
// WhisperSeat and ChatFocused in InputState) and the line about to be sent (ChatOut in LinkState).
struct ChatState {
    // The chat box text kept while a new whisper prefix is put in front of it.
    QString ChatSaved;
    // The send gate of Enter: closed by a send until the rate-limit timer fires.
    bool ChatAllowed = true;
    // The chat box text as it was when Backspace was pressed while a whisper was pending.
    QString ChatBeforeBackspace;
    // A Backspace reached into the whisper prefix: the next change of the box removes the prefix.
    bool PrefixCutPending = false;
};
