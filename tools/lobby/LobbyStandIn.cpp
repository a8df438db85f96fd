#include "LobbyStandIn.h"

#include "LobbyMessages.h"

namespace lobby {

LobbyStandIn::LobbyStandIn(QString busDirectory, QString title, QString clientCaption, QWidget* window,
                           LogSink log, QObject* parent)
    : QObject(parent)
    , title_(std::move(title))
    , clientCaption_(std::move(clientCaption))
    , bus_(busDirectory)
    , log_(std::move(log))
{
    listener_ = std::make_unique<WindowListener>(
        busDirectory, title_, window,
        [this](std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
            return Receive(message, wParam, lParam);
        });
    clock_.start();
}

LobbyStandIn::~LobbyStandIn() = default;

bool LobbyStandIn::Open()
{
    if (!listener_->Listen()) {
        Log(QStringLiteral("cannot own the title \"%1\" in %2").arg(title_, bus_.directory()));
        return false;
    }
    Log(QStringLiteral("lobby window \"%1\" open in %2").arg(title_, bus_.directory()));
    return true;
}

void LobbyStandIn::Close()
{
    if (!listener_->listening())
        return;
    listener_->Stop();
    Log(QStringLiteral("lobby window closed"));
}

bool LobbyStandIn::IsOpen() const
{
    return listener_->listening();
}

bool LobbyStandIn::Request(std::uint32_t request)
{
    const bool found = bus_.PostMessage(clientCaption_, request);
    Log(QStringLiteral("lobby> %1%2").arg(DescribeRequest(request),
                                          found ? QString() : QStringLiteral(" (client window not found)")));
    return found;
}

std::int32_t LobbyStandIn::Receive(std::uint32_t message, std::int32_t wParam, std::int32_t lParam)
{
    const LobbyRecord record{clock_.elapsed() / 1000.0, message, wParam, lParam};
    received_.push_back(record);
    Log(QStringLiteral("client> %1").arg(DescribeClientMessage(message, wParam)));
    emit MessageReceived(record);
    return 0;
}

void LobbyStandIn::Log(const QString& text)
{
    if (log_)
        log_(QStringLiteral("%1 %2").arg(clock_.elapsed() / 1000.0, 8, 'f', 3).arg(text));
}

} // namespace lobby
