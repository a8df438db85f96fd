/*
 * Builds a client on a fake socket and gives tests helpers to drive and inspect it.
 * RecordingMainSeams and SwitchableLinkSeams install their own seam objects into the client's seam
 * pointers. Tests push server bytes through Arrive, advance the client with Tick, and read what it
 * wrote through SentFrames.
 */
#include "ClientFixture.h"

#include "dispatch/Dispatcher.h"
#include "mainwindow/MainForm.h"
#include "model/TableFixture.h"
#include "net/LinkState.h"

RecordingMainSeams::RecordingMainSeams(MainWindowSeams& seams, Client& client)
    : dispatcher_(*this, client)
    , autoPlay_(*this)
    , keys_(*this)
    , dialogs_(*this)
    , sound_(*this)
    , prop_(*this)
    , web_(*this)
{
    // The client calls through these pointers, so this object must outlive every use of the
    // client.
    seams.dispatcher = &dispatcher_;
    seams.autoPlay = &autoPlay_;
    seams.keys = &keys_;
    seams.dialogs = &dialogs_;
    seams.sound = &sound_;
    seams.prop = &prop_;
    seams.web = &web_;
}

void RecordingMainSeams::Dispatcher::HandleMessage(LinkState& link, MessageHeader& /*info*/)
{
    r.dispatched.push_back(link.Packet);
    // Stays true only while TimerBong was inactive at every dispatch so far.
    r.timerBongDuringDispatch = r.timerBongDuringDispatch && !client.form->TimerBong.isActive();
    TakeEchoToken(link);
}

SwitchableLinkSeams::SwitchableLinkSeams(LinkSeams& seams)
    : sound_(*this)
    , prop_(*this)
{
    seams.sound = &sound_;
    seams.prop = &prop_;
}

ClientTest::ClientTest()
{
    NewClient();
    StartLobby();
}

void ClientTest::NewClient(const QString& busDirectory)
{
    // The old client goes before its seams are replaced below, so it never points at freed seam
    // objects.
    client.reset();
    auto fake = std::make_unique<FakeSocket>();
    // The client owns the socket; this raw pointer lets tests feed and read it.
    socket = fake.get();
    client = std::make_unique<Client>(platform.services(), std::move(fake),
                                      busDirectory.isEmpty() ? busDir.path() : busDirectory, FakeResourcePicture,
                                      programDir.path());
    seams = std::make_unique<RecordingMainSeams>(client->seams, *client);
    linkSeams = std::make_unique<SwitchableLinkSeams>(client->linkSeams);
}

ClientTest::~ClientTest()
{
    client.reset();
    lobby.reset();
}

void ClientTest::StartLobby(const QString& title)
{
    // Resetting first means two lobbies on the same bus folder never exist at once.
    lobby.reset();
    lobby = std::make_unique<FakeLobby>(busDir.path(), title);
}

bool ClientTest::Load(const QString& commandLine, QSize screen)
{
    return client->form->Form_Load(commandLine, screen);
}

void ClientTest::LoadAndLogIn()
{
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    Tick(4);
    // Four ticks must yield exactly one sent frame.
    ASSERT_EQ(SentFrames().size(), 1u);
    client->table.ReconnectAllowed = true; // as an accepted log-in answer leaves it
    client->table.Online = true;
}

void ClientTest::Tick(int count)
{
    for (int i = 0; i < count; ++i)
        client->form->TimerBong_Timer();
}

void ClientTest::Arrive(const QByteArray& bytes)
{
    socket->incoming += bytes;
    // Reports the total buffered size, not only the new bytes.
    emit socket->DataArrival(socket->incoming.size());
}

MessageFrame ClientTest::ServerFrame(int code, std::uint8_t seat, std::uint8_t token)
{
    MessageFrame frame{};
    frame[3] = static_cast<std::uint8_t>(code);
    frame[6] = seat;
    frame[kTokenOffset] = token;
    return frame;
}

QByteArray ClientTest::Bytes(const MessageFrame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize);
}

std::vector<MessageFrame> ClientTest::SentFrames() const
{
    std::vector<MessageFrame> frames;
    for (const QByteArray& bytes : socket->sent) {
        // Sent chunks of any other size are skipped rather than split or padded.
        if (bytes.size() != kFrameSize)
            continue;
        MessageFrame frame{};
        std::copy(bytes.cbegin(), bytes.cend(), frame.begin());
        frames.push_back(frame);
    }
    return frames;
}
