#pragma once

#include <QString>

#include <sys/types.h>

// The folder of the window-message bus: $VELMO_WINDOWS_DIR, else $XDG_RUNTIME_DIR/velmo-windows,
// else /tmp/velmo-windows-<uid>.
QString WindowBusDirectory();

// What the check of the bus folder found. Only the user's own processes may listen, and take the
// single-instance lock, in the folder: a folder another user made first under the name, or a link
// that leads elsewhere, would let that user keep the table from starting or stand in for its lobby.
struct WindowBusFolder {
    enum class State {
        Used,         // a folder of the user's own with mode 0700, or made so
        Narrowed,     // a folder of the user's own with looser rights, now 0700
        OtherOwner,   // another user's folder
        Link,         // a symbolic link
        NotAFolder,   // a file of another kind
        CannotMake,   // missing and not made, or not examined
        CannotNarrow, // the user's own, with looser rights that could not be narrowed
    };
    State state = State::Used;
    uid_t owner = 0; // the other user, for OtherOwner
    int error = 0;   // the system's error, for CannotMake and CannotNarrow

    bool usable() const { return state == State::Used || state == State::Narrowed; }
};

// Makes the bus folder ready: made in one step with mode 0700 when missing, used only when it is
// then a folder (not a link) of the user's own, narrowed to 0700 when its rights are looser.
// Anything else is refused as it is, and nothing is made or changed where it leads.
WindowBusFolder PrepareWindowBusFolder(const QString& directory);
