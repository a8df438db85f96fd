#include "chat/TableChat.h"

#include "mainwindow/Client.h"

TableChat::TableChat(Client& client)
    : client_(client)
{
}
