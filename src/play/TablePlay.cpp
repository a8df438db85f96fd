#include "play/TablePlay.h"

#include "mainwindow/Client.h"

TablePlay::TablePlay(Client& client)
    : client_(client)
{
}
