#include "LobbyStandIn.h"

#include "LobbyMessages.h"
#include "platform/WindowBusFolder.h"

namespace lobby {

namespace {

// Why the bus folder cannot be used, after "it".
QString FolderRefusal(const WindowBusFolder& folder)
{
    using State = WindowBusFolder::State;
    // Used and Narrowed give no reason text.
    switch (folder.state) {
    case State::OtherOwner:
        return QStringLiteral("belongs to another user (uid %1)").arg(folder.owner);
    case State::Link:
        return QStringLiteral("is a symbolic link");
    case State::NotAFolder:
        return QStringLiteral("is not a folder");
    case State::CannotMake:
        return QStringLiteral("cannot be made (%1)").arg(qt_error_string(folder.error));
    case State::CannotNarrow:
        return QStringLiteral("cannot be narrowed to mode 0700 (%1)").arg(qt_error_string(folder.error));
    case State::Used:
    case State::Narrowed:
        break;
    }
    return {};
}

} // namespace

LobbyStandIn::LobbyStandIn(QString busDirectory, QString title, QString clientCaption, QWidget* window,
                           LogSink log, QObject* parent)
    : QObject(parent)
    , title_(std::move(title))
    , clientCaption_(std::move(clientCaption))
    , bus_(busDirectory)
    , log_(std::move(log))
{
    // The callback captures this and returns Receive's answer to whoever sent the message.
    listener_ = std::make_unique<WindowListener>(
        busDirectory, title_, window,
        [this](std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
            return Receive(message, wParam, lParam);
        });
    // The clock starts here, so record times and log stamps count from construction, not from
    // Open.
    clock_.start();
}

LobbyStandIn::~LobbyStandIn() = default;

bool LobbyStandIn::Open()
{
    // The folder is checked before listening, so a folder owned by another user, or a link, is
    // refused with its reason.
    const WindowBusFolder folder = PrepareWindowBusFolder(bus_.directory());
    if (!folder.usable()) {
        Log(QStringLiteral("cannot use the bus folder %1: it %2").arg(bus_.directory(), FolderRefusal(folder)));
        return false;
    }
    if (!listener_->Listen()) {
        Log(QStringLiteral("cannot own the title \"%1\" in %2").arg(title_, bus_.directory()));
        return false;
    }
    Log(QStringLiteral("lobby window \"%1\" open in %2").arg(title_, bus_.directory()));
    return true;
}

void LobbyStandIn::Close()
{
    // Closing twice, or before a successful Open, does nothing and logs nothing.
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
    // Posting goes one way only; the result says just whether a window with the client's caption
    // was found.
    const bool found = bus_.PostMessage(clientCaption_, request);
    Log(QStringLiteral("lobby> %1%2").arg(DescribeRequest(request),
                                          found ? QString() : QStringLiteral(" (client window not found)")));
    return found;
}

std::int32_t LobbyStandIn::Receive(std::uint32_t message, std::int32_t wParam, std::int32_t lParam)
{
    // Milliseconds become seconds: 1530 ms is recorded as 1.53.
    const LobbyRecord record{clock_.elapsed() / 1000.0, message, wParam, lParam};
    received_.push_back(record);
    Log(QStringLiteral("client> %1").arg(DescribeClientMessage(message, wParam)));
    emit MessageReceived(record);
    // Every send gets 0 as its answer, whatever the message.
    return 0;
}

void LobbyStandIn::Log(const QString& text)
{
    if (log_)
        log_(QStringLiteral("%1 %2").arg(clock_.elapsed() / 1000.0, 8, 'f', 3).arg(text));
}

} // namespace lobby
