#pragma once

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>

#include <cstdint>

#include "app/Client.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PropLinkState.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "results/HandResults.h"
#include "results/Hero.h"
#include "results/Score.h"
#include "support/ClientFixture.h"

// A started client (table laid out, seats labelled) for the result displays, with helpers that
// write a seat's row of the round result table as the result frames would.
class ResultTest : public ClientTest {
protected:
    ResultTest() { EXPECT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$"))); }

    HandResults& results() { return *client->results; }
    TableState& table() { return client->table; }
    TableControls& controls() { return client->form->table; }
    PlayerRecord& player(int seat) { return client->link->PlayerInfo[seat]; }
    PropLinkState& prop() { return client->input->prop; }
    Score& score() { return results().ScoreForm(); }
    Hero& hero() { return results().HeroForm(); }

    // Entries 25-33: the gain as a little-endian magnitude and its sign.
    void SetGain(int seat, int64_t gain)
    {
        auto& row = table().RoundResult[seat];
        uint64_t magnitude = static_cast<uint64_t>(gain < 0 ? -gain : gain);
        for (int k = 25; k <= 32; ++k) {
            row[k] = static_cast<int16_t>(magnitude & 0xFF);
            magnitude >>= 8;
        }
        row[33] = static_cast<int16_t>(gain < 0 ? 2 : 1);
    }
    void SetCurrency(int seat, bool goldCoins) { table().RoundResult[seat][1] = goldCoins ? 1 : 2; }

    // A plain won hand: seat `winner` wins `amount` gold coins from the three others.
    void WonHand(int winner, int64_t amount)
    {
        table().WinnerSeat = static_cast<int16_t>(winner);
        for (int seat = 0; seat < kSeatCount; ++seat) {
            SetCurrency(seat, true);
            const int64_t gain = seat == winner ? amount : -amount / 3;
            SetGain(seat, gain);
            table().SeatTable[seat].HandScore = static_cast<double>(gain);
        }
        table().RoundResult[winner][7] = 2;
    }

    static QStringList Lines(const QListWidget* list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    static void Mouse(QWidget* target, QEvent::Type type, QPoint at)
    {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    static void Click(QWidget* target, QPoint at = {2, 2})
    {
        Mouse(target, QEvent::MouseButtonPress, at);
        Mouse(target, QEvent::MouseButtonRelease, at);
    }
};
