#pragma once

class Client;

// Sound: the sound files and voices, music, and the settings dialog.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class SoundPlayer {
public:
    explicit SoundPlayer(Client& client);
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

private:
    Client& client_;
};
