#include "autoplay/AutoPlay.h"

#include "mainwindow/Client.h"

AutoPlay::AutoPlay(Client& client)
    : client_(client)
{
    client_.seams.autoPlay = this;
}

void AutoPlay::AutoDiscard() {}
