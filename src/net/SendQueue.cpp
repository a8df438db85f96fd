/*
 * Puts outgoing frames on the send ring and arms the scheduler's send job from its first tick; a
 * frame that finds no room is counted in SendRefused and dropped. The ring can also be purged of
 * keep-alives or emptied.
 */
#include "net/SendQueue.h"

#include "net/LinkState.h"
#include "net/SchedulerJobs.h"
#include "platform/GbkText.h"

namespace {

constexpr int kChatTextOffset = 16;
constexpr int kChatMaxCharacters = 100;
constexpr int kChatMaxBytes = 2 * kChatMaxCharacters;

void Enqueue(LinkState& link, SchedulerJobs& jobs, const MessageFrame& frame)
{
    if (!link.SendRing.HasRoomFor(kFrameSize)) {
        ++link.SendRefused;
        return;
    }
    AppendToRing(link.SendRing, QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
    jobs.SendPending = true;
    jobs.SendTicks = 0;
}

} // namespace

void SendCommand(LinkState& link, SchedulerJobs& jobs, MessageHeader& header)
{
    MessageFrame frame = EncodeHeader(header, link.EchoToken);
    // Runs after encoding, so the frame keeps negative values; only the caller's header loses the
    // sign bit, -2 becoming 32766.
    for (int16_t& value : header.value) {
        if (value < 0)
            value = static_cast<int16_t>(value & 0x7FFF);
    }
    if (header.code == kCodeChat) {
        if (link.ChatOut.isEmpty())
            return;
        // At most 100 characters, then at most 200 GBK bytes, so the text stays within bytes
        // 16-215.
        QByteArray text = EncodeGbk(link.ChatOut.left(kChatMaxCharacters)).left(kChatMaxBytes);
        std::copy(text.cbegin(), text.cend(), frame.begin() + kChatTextOffset);
        link.ChatOut.clear();
    }
    Enqueue(link, jobs, frame);
}

void SendRawPacket(LinkState& link, SchedulerJobs& jobs, MessageFrame& frame)
{
    frame[kTokenOffset] = link.EchoToken[0];
    frame[kTokenOffset + 1] = link.EchoToken[1];
    Enqueue(link, jobs, frame);
}

void DropQueuedKeepAlives(LinkState& link)
{
    ByteRing& ring = link.SendRing;
    // Each frame is taken before it is put back, so the ring always has room for it.
    for (int32_t queued = ring.Unread() / kFrameSize; queued > 0; --queued) {
        const MessageFrame frame = TakeFrame(ring);
        if (frame[3] != kCodeKeepAlive)
            AppendToRing(ring, QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
    }
}

void ResetNetBuffers(LinkState& link)
{
    link.RecvRing.read = link.RecvRing.write = 0;
    link.SendRing.read = link.SendRing.write = 0;
}
