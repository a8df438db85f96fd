#pragma once

// The calls the table setup makes into subsystems that are wired up by the client: sound, the
// lobby window and the chat history window. Each does nothing by default, so the table works
// on its own; the client connects them when it builds its objects.
class TableHooks {
public:
    virtual ~TableHooks() = default;

    // Plays entry `soundFile` of the sound files once (3 draw, 4 shuffle, 5 dice), only while
    // sound is switched on.
    virtual void PlaySoundEffect(int soundFile) { static_cast<void>(soundFile); }
    // Tells the lobby window, when it is found, that a new wall was built (message 0x467).
    virtual void PostNewWallToLobby() {}
    // Restores the lobby window, or ends the program when it is gone (the game-flow failure path).
    virtual void RestoreLobbyWindow() {}
    // Hides the chat history window.
    virtual void HideChatHistory() {}
};

// Entries of the sound files used by the table setup.
inline constexpr int kDrawSound = 3;
inline constexpr int kShuffleSound = 4;
inline constexpr int kDiceSound = 5;
