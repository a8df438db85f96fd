#pragma once

#include <memory>

#include "mainwindow/ClientCore.h"

class AutoPlay;
class Dispatcher;
class HandResults;
class PropHost;
class SoundPlayer;
class SpectatorView;
class TableChat;
class TablePlay;

// The client: the main window and everything below it (ClientCore), and the subsystems built on
// it, each handed the parts it works on. One per program; tests build a fresh one on doubles.
class Client final : public ClientCore {
public:
    Client(PlatformServices platform, std::unique_ptr<SocketControl> socket, const QString& busDirectory,
           PictureSource pictures, const QString& programFolder);
    ~Client();

    // Made in this order: each installs its own seam implementations, so a later one may call an
    // earlier one from its constructor.
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<TableChat> chat;
    std::unique_ptr<PropHost> props;
    std::unique_ptr<HandResults> results;
    std::unique_ptr<TablePlay> play;
    std::unique_ptr<AutoPlay> autoPlay;
    std::unique_ptr<SpectatorView> spectator;
    std::unique_ptr<Dispatcher> dispatcher;
};
