#include "spectator/SpectatorView.h"

#include "mainwindow/Client.h"

SpectatorView::SpectatorView(Client& client)
    : client_(client)
{
}
