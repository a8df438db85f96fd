#include "results/HandResults.h"

#include "mainwindow/Client.h"

HandResults::HandResults(Client& client)
    : client_(client)
{
}
