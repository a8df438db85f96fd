/*
 * Builds the PlayTest fixture and its helpers. The constructor loads a client and routes sounds to
 * the RecordingVoices recorder. It then resets the round, table display and hand state, gives each
 * relative seat its bit from kSeatBits, and puts the wall cursors at 0 and 111 with no claim
 * pending. picture and stack only read the client: picture turns a picture id back into its
 * position in TilePics, and stack gives a widget's position among Pic1's children. Deal, Discard
 * and TakeSleeps clear the recorded sleeps, so later checks see only the step under test.
 */
#include "PlayFixture.h"

#include <QLabel>

#include <algorithm>

#include "mainwindow/TableInput.h"
#include "model/HandReset.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"

PlayTest::PlayTest(QSize screen)
{
    EXPECT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$"), screen));
    client->input->seams.settings = &voices;
    ResetRoundData(table());
    EXPECT_TRUE(ResetTableDisplay(client->tableContext));
    EXPECT_TRUE(ResetHandState(client->tableContext));
    // Seat bits are set after the resets, so the bits survive for the tests.
    for (int r = 0; r < kSeatCount; ++r)
        seat(r).SeatBit = kSeatBits[r];
    table().WallFront = 0;
    table().WallBack = 111;
    table().ClaimPending = false;
    platform.clock.sleeps.clear();
}

int PlayTest::picture(const ImageControl& shown) const
{
    const auto& pics = client->ids.TilePics;
    const auto found = std::find(pics.begin(), pics.end(), shown.PictureId());
    // A picture's position in TilePics is its tile-picture number. Any id that is not in the list
    // gives −1.
    return found == pics.end() ? -1 : static_cast<int>(found - pics.begin());
}

int PlayTest::stack(const QWidget& widget) const
{
    // Qt paints sibling widgets in child-list order, so a later position draws in front.
    const QObjectList& children = client->form->table.Pic1->children();
    // A widget that is not a child of Pic1 gives children.size().
    return static_cast<int>(std::find(children.begin(), children.end(), &widget) - children.begin());
}

void PlayTest::Deal(int r, const std::vector<int16_t>& tiles)
{
    table().WildTile = 0;
    // Tiles go in groups of up to four, so 13 tiles arrive as 4, 4, 4 and 1.
    for (size_t k = 0; k < tiles.size(); k += 4) {
        const size_t n = std::min<size_t>(4, tiles.size() - k);
        std::array<int16_t, 4> group{};
        // A single tile goes into element 3, the place where a one-tile draw carries it.
        if (n == 1)
            group[3] = tiles[k];
        else
            std::copy_n(tiles.begin() + static_cast<long>(k), n, group.begin());
        ASSERT_TRUE(play().ReceiveTiles(kSeatBits[r], static_cast<uint8_t>(n), group));
    }
    platform.clock.sleeps.clear();
}

void PlayTest::Discard(int r, int16_t tile)
{
    ASSERT_TRUE(play().ShowDiscard(kSeatBits[r], tile));
    platform.clock.sleeps.clear();
}

std::vector<MessageFrame> PlayTest::Queued() const
{
    // Works on a copy of the ring, so taking frames leaves the client's send ring untouched.
    ByteRing ring = client->link->SendRing;
    std::vector<MessageFrame> frames;
    while (ring.HasWholeFrame())
        frames.push_back(TakeFrame(ring));
    return frames;
}

std::vector<int> PlayTest::TakeSleeps()
{
    std::vector<int> sleeps = platform.clock.sleeps;
    platform.clock.sleeps.clear();
    return sleeps;
}

bool PlayTest::LobbyRestoredAndEnded()
{
    // Returns false at once, without settling the lobby, while the program has not ended.
    if (!Ended())
        return false;
    lobby->Settle();
    // Looks for a restore system command among the messages the lobby received.
    for (const FakeLobby::Message& m : lobby->Received())
        if (m.message == kSysCommand && m.wParam == kRestore)
            return true;
    return false;
}
