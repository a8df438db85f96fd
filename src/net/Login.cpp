#include "net/Login.h"

#include "model/TableState.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"
#include "net/Socks5.h"
#include "net/SystemTicker.h"
#include "net/WireText.h"
#include "platform/SocketControl.h"

namespace {

constexpr int kAccountOffset = 16;
constexpr int kAccountMax = 16;
constexpr int kTicketOffset = 32;
constexpr int kTicketMax = kFrameSize - kTicketOffset; // 240
constexpr int kUserNumberOffset = 268;

// Writes one single-byte code per character from `offset`; false at a character without one.
bool WriteSingleByteText(MessageFrame& frame, int offset, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        std::optional<std::uint8_t> code = SingleByteCode(text.at(i));
        if (!code)
            return false;
        frame[offset + i] = *code;
    }
    return true;
}

// Drops the bytes of a frame that was still arriving when the connection was lost, so that the
// frames of the new connection start on a frame boundary.
void DropPartialFrame(ByteRing& ring)
{
    int32_t partial = ring.Unread() % kFrameSize;
    ring.write = (ring.write - partial + ByteRing::kSize) % ByteRing::kSize;
}

} // namespace

LoginFrameResult BuildLoginFrame(const QString& account, const QString& ticket)
{
    if (account.size() > kAccountMax)
        return {std::nullopt, QStringLiteral("帐号超过16个字符，无法登录！")};
    if (ticket.size() > kTicketMax)
        return {std::nullopt, QStringLiteral("登录凭证过长，无法登录！")};
    MessageFrame frame{};
    frame[3] = kCodeLogin;
    frame[14] = 1;
    if (!WriteSingleByteText(frame, kAccountOffset, account) || !WriteSingleByteText(frame, kTicketOffset, ticket))
        return {std::nullopt, QStringLiteral("帐号或登录凭证含有无效字符，无法登录！")};
    return {frame, QString()};
}

void StartReconnect(NetContext& net)
{
    LinkState& link = net.link;
    ClearTicker(net);
    ShowTickerUpper(net, QStringLiteral("正在重新连接服务器..."));
    link.LoginFrame[3] = kCodeReconnect;
    link.LoginFrame[kTokenOffset] = link.EchoToken[0];
    link.LoginFrame[kTokenOffset + 1] = link.EchoToken[1];
    const auto userNumber = static_cast<uint32_t>(net.table.MyUserNumber);
    for (int i = 0; i < 4; ++i)
        link.LoginFrame[kUserNumberOffset + i] = static_cast<uint8_t>(userNumber >> (8 * i));
    link.RawMode = true;
    link.ReconnectAnswerPending = true;
    net.socket.Close();
    if (link.settings.ProxyType == kProxyTypeDirect) {
        DropPartialFrame(link.RecvRing);
        // What the player did while the link was down stays queued for the new connection; the
        // keep-alives queued for the lost link carry nothing and go.
        DropQueuedKeepAlives(link);
        net.socket.Connect();
        net.jobs.LoginPending = true;
        net.jobs.LoginTicks = 0;
    } else if (link.settings.ProxyType == kProxyTypeSocks5) {
        net.jobs.LoginPending = false;
        ProxyConnect(net);
    }
}
