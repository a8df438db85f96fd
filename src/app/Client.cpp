/*
 * Builds the client on ClientCore, then makes its subsystems in a fixed order, each handed the
 * client and whichever earlier subsystems it needs. Play, the spectator view and the dispatcher
 * dereference subsystems made before them, so each of these lines must stay after the ones it
 * reads.
 */
#include "app/Client.h"

#include "autoplay/AutoPlay.h"
#include "chat/TableChat.h"
#include "dispatch/Dispatcher.h"
#include "platform/SocketControl.h"
#include "play/TablePlay.h"
#include "props/PropHost.h"
#include "results/HandResults.h"
#include "sound/SoundPlayer.h"
#include "spectator/SpectatorView.h"

Client::Client(PlatformServices platformServices, std::unique_ptr<SocketControl> socketControl,
               const QString& busDirectory, PictureSource pictureSource, const QString& programFolder)
    : ClientCore(platformServices, std::move(socketControl), busDirectory, std::move(pictureSource), programFolder)
{
    sound = std::make_unique<SoundPlayer>(*this);
    chat = std::make_unique<TableChat>(*this);
    props = std::make_unique<PropHost>(*this);
    results = std::make_unique<HandResults>(*this);
    play = std::make_unique<TablePlay>(*this, *results);
    autoPlay = std::make_unique<AutoPlay>(*this);
    spectator = std::make_unique<SpectatorView>(*this, *sound, *results);
    // Made last: it takes references to five subsystems (sound, props, results, play, spectator),
    // so all of them must exist first.
    dispatcher = std::make_unique<Dispatcher>(*this, DispatchServices{*sound, *props, *results, *play, *spectator});
}

Client::~Client() = default;
