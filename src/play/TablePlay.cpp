#include "play/TablePlay.h"

#include "mainwindow/Client.h"
#include "mainwindow/TableInput.h"

TablePlay::TablePlay(Client& client)
    : client_(client)
{
    client_.input->seams.play = this;
}

bool TablePlay::ReceiveTiles(uint8_t /*seatBit*/, uint8_t /*count*/, const std::array<int16_t, 4>& /*tiles*/)
{
    return true;
}

bool TablePlay::ShowDiscard(uint8_t /*seatBit*/, int16_t /*tile*/)
{
    return true;
}

bool TablePlay::ApplyClaim(int16_t /*action*/, uint8_t /*seatBit*/, const std::array<int16_t, 3>& /*claimTiles*/)
{
    return true;
}

bool TablePlay::RevealHands(uint8_t /*seatBit*/, const std::array<int16_t, 4>& /*tiles*/)
{
    return true;
}

void TablePlay::ChooseChi(int16_t /*tile*/) {}
void TablePlay::SendPeng(int16_t /*tile*/) {}
void TablePlay::ChooseKong() {}
void TablePlay::SendHu() {}
void TablePlay::SendChi(int16_t /*i*/, int16_t /*j*/) {}
void TablePlay::SendOneTileKong(int16_t /*i*/) {}
void TablePlay::SendConcealedKong(int16_t /*i*/) {}
void TablePlay::SendExposedKong(int16_t /*i*/) {}
