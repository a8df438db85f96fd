#pragma once

#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/MainForm.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/MessageFrame.h"
#include "play/TablePlay.h"
#include "support/ClientFixture.h"
#include "support/QuietSeams.h"

// Seat bits seen from the local seat 1: the left seat is 8, the opposite 4, the right 2.
inline constexpr uint8_t kLocalBit = 1;
inline constexpr std::array<uint8_t, 4> kSeatBits = {1, 8, 4, 2};

// Voice files played through the settings seam, by name.
class RecordingVoices final : public QuietSettingsSoundSeam {
public:
    QStringList played;
    void PlaySoundFile(const QString& file, bool looping) override
    {
        played << QStringLiteral("%1 %2").arg(file).arg(looping);
    }
};

// A whole client, started and laid out at a screen size, with a fresh hand set up on its table:
// the seats' anchors and rivers as the hand start leaves them, no discard waiting, the wall's
// front at image 0 and its back at image 111.
class PlayTest : public ClientTest {
protected:
    explicit PlayTest(QSize screen = {1024, 768});

    TablePlay& play() { return *client->play; }
    TableState& table() { return client->table; }
    TableControls& controls() { return client->form->table; }
    SeatRecord& seat(int r) { return client->table.SeatTable[r]; }
    ImageControl& image(int index) { return *controls().MJ_Image[index]; }
    // The image of slot s of relative seat r.
    ImageControl& slotImage(int r, int s) { return image(seat(r).Slots[s].ImageIndex); }
    // The tile picture (0-179) an image shows; -1 for none.
    int picture(const ImageControl& shown) const;
    int picture(int index) { return picture(image(index)); }
    // Drawing order among the table's controls: larger is further in front.
    int stack(const QWidget& widget) const;

    // Gives relative seat r its concealed tiles from the front of the wall, four at a time as the
    // deal does (the wild tile is set to 0 first, so nothing is set apart or turned down).
    void Deal(int r, const std::vector<int16_t>& tiles);
    // Puts a discard of relative seat r (1-3) in the centre: its last concealed tile, reported.
    void Discard(int r, int16_t tile);

    // The frames waiting in the send ring, oldest first (left in the ring).
    std::vector<MessageFrame> Queued() const;
    // Sleeps of the blocking kind, in milliseconds, and forgets them.
    std::vector<int> TakeSleeps();
    bool LobbyRestoredAndEnded();

    RecordingVoices voices;
};
