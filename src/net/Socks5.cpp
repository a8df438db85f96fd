#include "net/Socks5.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QStringList>
#include <QTimer>

#include <initializer_list>
#include <optional>

#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/LinkWait.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"
#include "net/SystemTicker.h"
#include "net/TableClosing.h"
#include "net/WireText.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/SocketControl.h"

namespace {

constexpr double kProxyConnectLimitSeconds = 15.0;
constexpr int kHandshakeCheckMs = 250;
// A connect reply that stops after its first two bytes is taken as whole once nothing more has
// come for this long (the server says nothing before it has the log-in frame).
constexpr double kShortReplySettleSeconds = 0.5;
constexpr int kProxyBufferSize = 1024;
constexpr int kMaxFieldLength = 255;

constexpr std::uint8_t kSocksVersion = 5;
constexpr std::uint8_t kMethodNone = 0;
constexpr std::uint8_t kMethodUserPassword = 2;
constexpr std::uint8_t kAuthVersion = 1;
constexpr std::uint8_t kCommandConnect = 1;
constexpr std::uint8_t kAddressIpv4 = 1;
constexpr std::uint8_t kAddressDomain = 3;
constexpr std::uint8_t kAddressIpv6 = 4;

QByteArray Bytes(std::initializer_list<std::uint8_t> values)
{
    QByteArray bytes;
    for (std::uint8_t value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

const QString kMethodRefused = QStringLiteral("请求代理失败！");
const QString kAuthRefused = QStringLiteral("代理服务器用户验证失败！");
const QString kConnectRefused = QStringLiteral("通过代理连接主站失败！");
const QString kBadServerAddress = QStringLiteral("游戏服务器地址无效！");

// Ends the handshake with a message; nothing the proxy still sends or does (a late reply, its
// closing of the connection) is taken for this handshake while the box is open or afterwards.
void Fail(NetContext& net, const QString& text)
{
    net.link.ProxyStep = kProxyIdle;
    net.platform.messageBoxes.Show(text, MessageTitle());
    net.socket.Close();
}

// The handshake waits for the proxy's reply (or for the server's name to be looked up).
bool Awaiting(std::uint8_t step)
{
    return step == kProxyAwaitMethod || step == kProxyAwaitAuth || step == kProxySendConnect
        || step == kProxyAwaitConnect;
}

// What a handshake that ends in this step says.
const QString& StepFailure(std::uint8_t step)
{
    switch (step) {
    case kProxyAwaitMethod:
        return kMethodRefused;
    case kProxyAwaitAuth:
        return kAuthRefused;
    case kProxySendConnect:
        return kBadServerAddress;
    default:
        return kConnectRefused;
    }
}

bool HandshakeUnderWay(NetContext& net)
{
    return !net.link.RawMode && Awaiting(net.link.ProxyStep) && net.socket.State() == SocketControl::kConnected;
}

// Checks the handshake of this attempt every little while until it has ended.
void WatchHandshake(NetContext& net, int32_t attempt)
{
    QTimer::singleShot(kHandshakeCheckMs, &net.socket, [&net, attempt] {
        if (net.link.ProxyAttempt != attempt || !HandshakeUnderWay(net))
            return;
        CheckProxyHandshake(net);
        WatchHandshake(net, attempt);
    });
}

void Send(NetContext& net, const QByteArray& bytes)
{
    net.link.ProxyRecvBuf.clear();
    net.socket.SendData(bytes);
}

// User name or password as the authentication message carries it: its length in one byte, then
// one single-byte code per character (0 for a character without one).
QByteArray AuthField(const QString& text)
{
    QString field = text.left(kMaxFieldLength);
    QByteArray bytes(1, static_cast<char>(field.size()));
    for (QChar character : field)
        bytes.append(static_cast<char>(SingleByteCode(character).value_or(0)));
    return bytes;
}

// The four bytes of a dotted IPv4 address; nothing for any other text.
std::optional<QByteArray> DottedIpv4(const QString& host)
{
    QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QByteArray bytes;
    for (const QString& part : parts) {
        bool ok = false;
        uint value = part.toUInt(&ok, 10);
        if (!ok || value > 255)
            return std::nullopt;
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

// The host's first IPv4 address as four bytes; nothing when it has none.
std::optional<QByteArray> FirstIpv4(const QHostInfo& info)
{
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const quint32 ip = address.toIPv4Address();
        return Bytes({static_cast<std::uint8_t>(ip >> 24), static_cast<std::uint8_t>(ip >> 16),
                      static_cast<std::uint8_t>(ip >> 8), static_cast<std::uint8_t>(ip)});
    }
    return std::nullopt;
}

void SendConnectRequest(NetContext& net, const std::optional<QByteArray>& address)
{
    LinkState& link = net.link;
    if (!address) {
        Fail(net, kBadServerAddress);
        return;
    }
    link.ProxyStep = kProxyAwaitConnect;
    const std::uint16_t port = link.settings.ServerPort;
    Send(net, Bytes({kSocksVersion, kCommandConnect, 0, kAddressIpv4}) + *address
             + Bytes({static_cast<std::uint8_t>(port >> 8), static_cast<std::uint8_t>(port & 255)}));
}

// The connect request for the server: at once for a dotted address; for a name once it has been
// looked up. The look-up does not hold the window up: its answer comes as an event, and one for
// a handshake that has ended or been overtaken meanwhile is dropped; the handshake's time bound
// covers a look-up that never answers.
void RequestServerConnection(NetContext& net)
{
    LinkState& link = net.link;
    const QString& host = link.settings.ServerHost;
    if (std::optional<QByteArray> dotted = DottedIpv4(host)) {
        SendConnectRequest(net, dotted);
        return;
    }
    const int32_t attempt = link.ProxyAttempt;
    QHostInfo::lookupHost(host, &net.socket, [&net, attempt](const QHostInfo& info) {
        if (net.link.ProxyAttempt == attempt && net.link.ProxyStep == kProxySendConnect && !net.link.RawMode)
            SendConnectRequest(net, FirstIpv4(info));
    });
}

// Length of a complete connect reply whose first four bytes have arrived; 0 for an address type
// that SOCKS5 does not have.
int ConnectReplyLength(const QByteArray& reply)
{
    switch (static_cast<std::uint8_t>(reply[3])) {
    case kAddressIpv4:
        return 4 + 4 + 2;
    case kAddressDomain:
        return reply.size() < 5 ? 5 + 2 : 4 + 1 + static_cast<std::uint8_t>(reply[4]) + 2;
    case kAddressIpv6:
        return 4 + 16 + 2;
    default:
        return 0;
    }
}

// The tunnel stands: from here on the socket carries frames.
void StartFrames(NetContext& net, int replyLength)
{
    LinkState& link = net.link;
    QByteArray following = link.ProxyRecvBuf.mid(replyLength);
    link.ProxyRecvBuf.clear();
    link.RawMode = true;
    PostToLobby(net, kLobbyLoggedIn);
    ShowTickerUpper(net, QStringLiteral("连接代理服务器成功！"));
    net.socket.SendData(QByteArray(reinterpret_cast<const char*>(link.LoginFrame.data()), kFrameSize));
    net.seams.window->SetTimerBong(true);
    if (!following.isEmpty()) {
        AppendToRing(link.RecvRing, following);
        net.jobs.RecvPending = true;
        net.jobs.RecvTicks = 0;
    }
}

void HandleConnectReply(NetContext& net)
{
    const QByteArray& reply = net.link.ProxyRecvBuf;
    if (static_cast<std::uint8_t>(reply[0]) != kSocksVersion || reply[1] != 0) {
        Fail(net, kConnectRefused);
        return;
    }
    if (reply.size() < 4)
        return;
    int length = ConnectReplyLength(reply);
    if (length == 0) {
        Fail(net, kConnectRefused);
        return;
    }
    if (reply.size() >= length)
        StartFrames(net, length);
}

} // namespace

void ProxyConnect(NetContext& net) { AwaitProxyConnection(net, RequestProxyConnection(net)); }

int32_t RequestProxyConnection(NetContext& net)
{
    LinkState& link = net.link;
    ResetNetBuffers(link);
    link.RawMode = false;
    net.socket.SetRemote(link.settings.ProxyHost, link.settings.ProxyPort);
    net.socket.Connect();
    return ++link.ProxyAttempt;
}

void AwaitProxyConnection(NetContext& net, int32_t attempt)
{
    LinkState& link = net.link;
    // The wait lets window events run: a reconnect try, the lobby's request to connect again or a
    // closed table may take the socket over meanwhile, and then this connection is no more.
    bool settled = WaitUntil(net.platform.clock, kProxyConnectLimitSeconds, [&] {
        int state = net.socket.State();
        return link.ProxyAttempt != attempt || state == SocketControl::kConnected || state == SocketControl::kClosed;
    });
    if (link.ProxyAttempt != attempt)
        return;
    if (!settled || net.socket.State() != SocketControl::kConnected) {
        Fail(net, QStringLiteral("无法连接代理服务器！"));
        return;
    }
    net.table.LoginInProgress = true;
    link.ProxyRecvBuf.clear();
    link.ProxyHandshakeStart = net.platform.clock.MonotonicSeconds();
    link.ProxyStep = kProxySendGreeting;
    ProxySendStep(net);
    net.jobs.LinkWatchOn = true;
    net.jobs.LinkWatchTicks = 0;
    WatchHandshake(net, attempt);
}

void ProxySendStep(NetContext& net)
{
    LinkState& link = net.link;
    switch (link.ProxyStep) {
    case kProxySendGreeting:
        link.ProxyStep = kProxyAwaitMethod;
        Send(net, Bytes({kSocksVersion, 2, kMethodNone, kMethodUserPassword}));
        break;
    case kProxySendAuth:
        link.ProxyStep = kProxyAwaitAuth;
        Send(net, QByteArray(1, static_cast<char>(kAuthVersion)) + AuthField(link.settings.ProxyUser)
                 + AuthField(link.settings.ProxyPassword));
        break;
    case kProxySendConnect:
        RequestServerConnection(net);
        break;
    default:
        break;
    }
}

void ProxyHandleReply(NetContext& net)
{
    LinkState& link = net.link;
    const QByteArray& reply = link.ProxyRecvBuf;
    if (reply.size() < 2)
        return;
    const auto b0 = static_cast<std::uint8_t>(reply[0]);
    const auto b1 = static_cast<std::uint8_t>(reply[1]);
    switch (link.ProxyStep) {
    case kProxyAwaitMethod:
        if (b0 != kSocksVersion || (b1 != kMethodNone && b1 != kMethodUserPassword)) {
            Fail(net, kMethodRefused);
            return;
        }
        link.ProxyStep = b1 == kMethodUserPassword ? kProxySendAuth : kProxySendConnect;
        ProxySendStep(net);
        break;
    case kProxyAwaitAuth:
        if (b0 != kAuthVersion || b1 != 0) {
            Fail(net, kAuthRefused);
            return;
        }
        link.ProxyStep = kProxySendConnect;
        ProxySendStep(net);
        break;
    case kProxyAwaitConnect:
        HandleConnectReply(net);
        break;
    default:
        break;
    }
}

void ProxyReceive(NetContext& net, const QByteArray& bytes)
{
    LinkState& link = net.link;
    if (link.ProxyRecvBuf.size() + bytes.size() >= kProxyBufferSize) {
        EndFloodedStream(net);
        return;
    }
    link.ProxyRecvBuf.append(bytes);
    link.ProxyLastArrival = net.platform.clock.MonotonicSeconds();
    ProxyHandleReply(net);
}

void CheckProxyHandshake(NetContext& net)
{
    LinkState& link = net.link;
    if (!HandshakeUnderWay(net))
        return;
    const double now = net.platform.clock.MonotonicSeconds();
    if (link.ProxyStep == kProxyAwaitConnect && link.ProxyRecvBuf.size() == 2
        && now - link.ProxyLastArrival >= kShortReplySettleSeconds) {
        StartFrames(net, 2); // the two bytes were checked when they came
        return;
    }
    if (now - link.ProxyHandshakeStart > kProxyConnectLimitSeconds)
        Fail(net, StepFailure(link.ProxyStep));
}

void ProxyConnectionLost(NetContext& net)
{
    if (!net.link.RawMode && Awaiting(net.link.ProxyStep))
        Fail(net, StepFailure(net.link.ProxyStep));
    else
        net.socket.Close();
}
