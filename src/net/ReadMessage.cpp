/*
 * Each call takes at most one frame off the receive ring; the frame stays in Packet and its
 * decoded header in info after the call. Chat frames are told apart by a four-byte big-endian
 * marker at byte 236: plug-in traffic goes to the prop plug-in, and everything else becomes a chat
 * line whose seat, text and voice are worked out here.
 */
#include "net/ReadMessage.h"

#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SystemTicker.h"
#include "net/WireText.h"

namespace {

constexpr int kBodyOffset = 16;
constexpr int kSeatNameLength = 16;
constexpr int kChatTextLength = 200;
constexpr int kMarkerOffset = 236;
constexpr uint32_t kPluginMarker = 272;
constexpr uint32_t kPluginMarkerShort = 260;
constexpr int kHistoryWidth = 46;
constexpr int kChatBlinks = 8;

uint32_t ChatMarker(const MessageFrame& frame)
{
    return static_cast<uint32_t>(frame[kMarkerOffset]) << 24 | static_cast<uint32_t>(frame[kMarkerOffset + 1]) << 16
        | static_cast<uint32_t>(frame[kMarkerOffset + 2]) << 8 | frame[kMarkerOffset + 3];
}

// A quick phrase from another seat: its bubble over the seat and its voice, only while the
// phrase exists, the window is in its normal state and bubbles are on.
void ShowQuickPhrase(NetContext& net, int seat, int list, int number)
{
    QString phrase = net.seams.chat->QuickPhrase(list, number);
    if (phrase.isEmpty() || !net.seams.window->IsMainWindowNormal() || !net.table.BubblesEnabled)
        return;
    net.seams.chat->ShowSpeechBubble(seat, phrase, 210, 8, 4, 2000);
    net.seams.window->FocusChatInput();
    if (!net.seams.sound->SoundOn())
        return;
    const PlayerRecord& player = net.link.PlayerInfo[seat];
    // The file name joins voice set, style, sex, voice sex, a list part and the number: set "a",
    // style "b", sex 1, voice sex 3, list 1 and number 5 give "vab13001005.wav" under the voice
    // folder.
    QString file = net.seams.sound->VoiceDir() + QStringLiteral("v") + player.VoiceSet + player.VoiceStyle
        + QString::number(player.Sex) + QString::number(player.VoiceSex)
        + (list == 1 ? QStringLiteral("00100") : QStringLiteral("00200")) + QString::number(number)
        + QStringLiteral(".wav");
    net.seams.sound->PlaySeatSound(file, seat);
}

// The local player's own name in a line reads "你".
QString WithOwnNameReplaced(QString text, const PlayerRecord& self)
{
    if (self.Nickname.isEmpty())
        return text;
    // The bracketed badge-and-name form goes first, each occurrence replaced; then, outside system
    // notices, only the first bare nickname left is replaced.
    text.replace(QStringLiteral("[") + self.Badge + QStringLiteral("]") + self.Nickname, QStringLiteral("你"));
    if (!text.startsWith(QStringLiteral("系统提示"))) {
        qsizetype at = text.indexOf(self.Nickname);
        if (at >= 0)
            text.replace(at, self.Nickname.size(), QStringLiteral("你"));
    }
    return text;
}

void ShowChatLine(NetContext& net)
{
    MessageHeader& info = net.link.info;
    QString text = LeadByteText(net.link.Packet.data() + kBodyOffset, kChatTextLength, true);
    if (info.seat != 0) {
        // The wire seat becomes a seat relative to the local player's seat bit, written back into
        // info, before it picks a bubble position and a voice.
        info.seat = static_cast<uint8_t>(RelativeSeat(net.table.SeatTable[0].SeatBit, info.seat));
        // Value 0 of 1 or 2 names the quick-phrase list, value 3 the phrase.
        if (info.value[0] == 1 || info.value[0] == 2)
            ShowQuickPhrase(net, info.seat, info.value[0], info.value[3]);
    }
    text = net.seams.chat->FilterChat(WithOwnNameReplaced(text, net.link.PlayerInfo[0]));
    net.seams.chat->AddHistoryText(text, kHistoryWidth);
    AddTickerLine(net, text);
    if (info.seat != 0)
        net.table.ChatBlink = kChatBlinks;
}

} // namespace

void ReadMessage(NetContext& net)
{
    LinkState& link = net.link;
    if (!link.RecvRing.HasWholeFrame())
        return;
    link.Packet = TakeFrame(link.RecvRing);
    link.info = DecodeHeader(link.Packet);
    const MessageHeader& info = link.info;

    if (info.code == kCodeClaimResult && link.Packet[kBodyOffset] == 1)
        net.table.ClaimVoiceOverride = true;

    if (info.code == kCodeSeatName) {
        // Names are appended, 16 bytes per frame, so a name can arrive over several frames.
        net.table.SeatNames[BitIndex(info.seat)] += SingleByteText(link.Packet.data() + kBodyOffset, kSeatNameLength);
    } else if (info.code == kCodeChat) {
        uint32_t marker = ChatMarker(link.Packet);
        // Plug-in frames are dropped while the plug-in's state is zero or below.
        if (marker == kPluginMarker || marker == kPluginMarkerShort) {
            if (net.seams.prop->GameDllState() > 0)
                net.seams.prop->RecMsg(link.Packet);
        } else {
            ShowChatLine(net);
        }
    }
}
