#include "sound/SoundPlayer.h"

#include "mainwindow/Client.h"

SoundPlayer::SoundPlayer(Client& client)
    : client_(client)
{
}
