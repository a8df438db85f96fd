/*
 * Builds the shared fixture for the table-input tests. RecordingInputSeams turns every seam call
 * into one line of a string list and creates its windows lazily. InputTest connects a table, a
 * link on a fake socket, a network context and a TableInput, then installs the input on the hand's
 * form. Its helpers deal a local hand, set up a turn prompt, install a scripted plug-in, read the
 * queued frames and send synthetic mouse and key events. Header reads a frame's fixed byte
 * positions back into fields.
 */
#include "InputFixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"

// Each nested seam holds a reference back to this object, so it is built from *this. Its address
// is then stored in the caller's InputSeams, so this object must outlive every use of those
// pointers.
RecordingInputSeams::RecordingInputSeams(InputSeams& seams)
    : play_(*this)
    , results_(*this)
    , chat_(*this)
    , settings_(*this)
    , propHost_(*this)
{
    seams.play = &play_;
    seams.results = &results_;
    seams.chat = &chat_;
    seams.settings = &settings_;
    seams.propHost = &propHost_;
}

// A window is created only when the slot is empty, so repeated calls return the same widget until
// something resets the slot (UnloadInformation does). The size applies only at creation.
QWidget* RecordingInputSeams::Window(std::unique_ptr<QWidget>& window, QSize size)
{
    if (!window) {
        window = std::make_unique<QWidget>();
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->resize(size);
    }
    return window.get();
}

InputTest::InputTest(float scale)
    : hand(scale)
    , net{*link, hand.state, jobs, socket, bus, hand.platform.services(), linkSeams}
    , input(net, hand.context, browser, webTransfers)
{
    // These are set before the fake lobby is made because the lobby is created with the title
    // stored here.
    link->settings.LobbyTitle = QStringLiteral("Dovra山庄");
    link->settings.ServerHost = QStringLiteral("10.0.0.7");
    lobby = std::make_unique<FakeLobby>(busDir.path(), link->settings.LobbyTitle);
    input.Install(*hand.form);
    hand.form->show();
}

// Releases the lobby first, before the other members are destroyed in reverse declaration order.
InputTest::~InputTest()
{
    lobby.reset();
}

void InputTest::DealLocalHand(const std::vector<int16_t>& tiles, int handStart)
{
    // Seat 0 takes the local seat's bit and the hand position below.
    SeatRecord& seat = table().SeatTable[0];
    seat.SeatBit = kLocalSeatBit;
    seat.HandX = kHandX;
    seat.HandY = kHandY;
    seat.HandStart = static_cast<int16_t>(handStart);
    seat.HandCount = static_cast<int16_t>(tiles.size());
    // The 48x78 design size is turned into pixels by the table's current scale factors.
    const DesignScale scale(table().ScaleX, table().ScaleY);
    table().TileW[0] = static_cast<int16_t>(scale.PixelX(48));
    table().TileH[0] = static_cast<int16_t>(scale.PixelY(78));
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        // Slots start at handStart, but images start at 0. With handStart 4, tile i goes to slot 4
        // + i, and image i is placed at x = 100 + (4 + i) × TileW[0].
        const int slot = handStart + i;
        // The third field records the tile's position in the dealt list.
        seat.Slots[slot] = TileSlot{kSlotConcealed, tiles[i], static_cast<int16_t>(i)};
        ImageControl& image = *controls().MJ_Image[i];
        image.setGeometry(kHandX + slot * table().TileW[0], kHandY, table().TileW[0], table().TileH[0]);
        image.show();
    }
}

void InputTest::OpenPrompt()
{
    table().Online = true;
    table().ButtonLatch[2] = true;
    table().Oper_Mode = 0;
    table().ActionSent = false;
    table().TurnSeconds = 8;
    table().Countdown = 5;
    // A discard is allowed when HandCount is 3k + 2. With 14 tiles, (14 - 2) % 3 is 0, so it is
    // allowed; with 13 tiles the result is 2, so it is not.
    table().CanDiscard = (table().SeatTable[0].HandCount - 2) % 3 == 0;
    jobs.TurnClockOn = true;
    jobs.TurnClockTicks = 7;
    controls().Time_Img->show();
    controls().Number->show();
    // Only Operation controls 1 to 4 are shown; index 0 is left as it is.
    for (int i = 1; i <= 4; ++i)
        controls().Operation[i]->show();
}

ScriptedPropPlugin& InputTest::RunPlugin(int16_t state)
{
    auto plugin = std::make_unique<ScriptedPropPlugin>();
    ScriptedPropPlugin& scripted = *plugin;
    // Ownership moves into input.prop, so the returned reference stays valid only while PropDll
    // still holds this plug-in.
    input.prop.PropDll = std::move(plugin);
    input.prop.Prop_GameDllState = state;
    input.prop.PropPumpOn = true;
    return scripted;
}

std::vector<MessageFrame> InputTest::Queued() const
{
    // Works on a copy of the ring, so the frames are decoded without being removed from the link's
    // send ring.
    ByteRing ring = link->SendRing;
    std::vector<MessageFrame> frames;
    while (ring.HasWholeFrame())
        frames.push_back(TakeFrame(ring));
    return frames;
}

void InputTest::Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // (-1, -1) stands for "no point given", and the event then lands at the widget's centre.
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // Only a press reports the button as held; moves and releases report no buttons.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void InputTest::Click(QWidget* widget, Qt::MouseButton button)
{
    Mouse(widget, QEvent::MouseButtonPress, button);
    Mouse(widget, QEvent::MouseButtonRelease, button);
}

void InputTest::Key(QWidget* widget, int qtKey)
{
    // For Key_A to Key_Z the key code is the uppercase letter, so it is lowered: Qt::Key_C sends
    // the text "c". Other keys carry no text.
    const QString text = qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? QString(QChar(qtKey)).toLower() : QString();
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

MessageHeader Header(const MessageFrame& frame)
{
    MessageHeader header;
    // Fields are big-endian: bytes 2 and 3 form the code, so 0x00 and 0x2D give 45. Byte 4 is
    // skipped.
    header.code = static_cast<int16_t>((frame[2] << 8) | frame[3]);
    header.byteA = frame[5];
    header.seat = frame[6];
    header.byteB = frame[7];
    for (int i = 0; i < 4; ++i)
        header.value[i] = static_cast<int16_t>((frame[8 + 2 * i] << 8) | frame[9 + 2 * i]);
    return header;
}
