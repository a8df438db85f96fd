#include "props/PropHost.h"

#include "mainwindow/Client.h"

PropHost::PropHost(Client& client)
    : client_(client)
{
}
