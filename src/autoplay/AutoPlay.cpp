/*
 * Registers itself as the main window's auto-play seam and forwards each timeout to the free
 * AutoDiscard on the input context.
 */
#include "autoplay/AutoPlay.h"

#include "autoplay/TimeoutAction.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/TableInput.h"

AutoPlay::AutoPlay(ClientCore& client)
    : client_(client)
{
    client_.seams.autoPlay = this;
}

void AutoPlay::AutoDiscard() { ::AutoDiscard(client_.input->context); }
