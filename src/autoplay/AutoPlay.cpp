#include "autoplay/AutoPlay.h"

#include "autoplay/TimeoutAction.h"
#include "mainwindow/Client.h"
#include "mainwindow/TableInput.h"

AutoPlay::AutoPlay(Client& client)
    : client_(client)
{
    client_.seams.autoPlay = this;
}

void AutoPlay::AutoDiscard() { ::AutoDiscard(client_.input->context); }
