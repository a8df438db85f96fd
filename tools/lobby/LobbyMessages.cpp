/*
 * Turns the window-message numbers passed between the lobby and the client into log text, parses a
 * request typed as a number, and reads the lobby and client titles out of a lobby command line.
 * Each description starts with the number in lowercase hex from Hex, so a log line reads like
 * "0x303 logged in". The same number means different things in each direction:
 * DescribeClientMessage reads 0x303 from the client as logged in, while DescribeRequest names the
 * lobby's 0x303 as leave unless busy.
 */
#include "LobbyMessages.h"

#include <QStringList>

#include "platform/WindowBus.h"

namespace lobby {
namespace {

QString Hex(std::uint32_t message)
{
    // Lowercase hex with no padding: 0x16 gives "0x16", and 1125 gives "0x465".
    return QStringLiteral("0x%1").arg(message, 0, 16);
}

// Field number (1-based) of a "$"-closed command line when the caption switch is on.
QString SwitchedField(const QString& commandLine, int number)
{
    // Trimming removes white space and a line break around the whole line before it is split at
    // each '$'.
    const QStringList fields = commandLine.trimmed().split(u'$');
    // Every field is closed by "$", so the last element is the text after the final "$".
    if (fields.size() <= number || fields[10] != QStringLiteral("1"))
        return {};
    // Field n sits at index n-1, so field 12 is fields[11]; the size check above ensures that
    // index exists, and with it index 10, the switch (field 11). Too few fields, or a switch other
    // than exactly "1", gives an empty string, which the callers replace with their defaults.
    return fields[number - 1];
}

} // namespace

QString DescribeClientMessage(std::uint32_t message, std::int32_t wParam)
{
    QString meaning;
    switch (message) {
    case 0x16: meaning = QStringLiteral("a session is starting"); break;
    case 0x303: meaning = QStringLiteral("logged in"); break;
    case 0x467: meaning = QStringLiteral("new wall"); break;
    case 0x465: meaning = QStringLiteral("a hand is in progress"); break;
    case 0x466: meaning = QStringLiteral("a log-in is under way"); break;
    case 0x400: meaning = QStringLiteral("left the table"); break;
    // For a system command the wParam picks the wording: restore and minimise by name, and any
    // other code shown in hex.
    case kSysCommand:
        meaning = wParam == kScRestore ? QStringLiteral("restore")
            : wParam == kScMinimize    ? QStringLiteral("minimise")
                                       : QStringLiteral("system command %1").arg(Hex(static_cast<std::uint32_t>(wParam)));
        break;
    default: meaning = QStringLiteral("unknown message"); break;
    }
    // An unknown number still shows its hex, e.g. 0x999 gives "0x999 unknown message".
    return Hex(message) + u' ' + meaning;
}

QString DescribeRequest(std::uint32_t request)
{
    switch (request) {
    case kAskHandInProgress: return Hex(request) + QStringLiteral(" is a hand in progress?");
    case kAskLeave: return Hex(request) + QStringLiteral(" leave unless busy");
    case kLeaveNow: return Hex(request) + QStringLiteral(" leave now");
    case kConnectAgain: return Hex(request) + QStringLiteral(" connect and log in again");
    default: return Hex(request);
    }
}

std::optional<std::uint32_t> ParseRequest(const QString& text)
{
    bool ok = false;
    // Only a lowercase "0x" prefix selects hex; "0X465" is read as decimal and fails. "1125" and
    // "0x465" both give 0x465.
    const std::uint32_t value = text.startsWith(QStringLiteral("0x")) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    // A number that parses but is not in kRequests yields nothing, and so does text that does not
    // parse.
    for (const std::uint32_t request : kRequests) {
        if (ok && value == request)
            return request;
    }
    return std::nullopt;
}

QString LobbyTitleFor(const QString& commandLine)
{
    // Field 12 when the switch is on, otherwise the default title.
    const QString title = SwitchedField(commandLine, 12);
    return title.isEmpty() ? QStringLiteral("Dovra山庄") : title;
}

QString ClientCaptionFor(const QString& commandLine)
{
    const QString caption = SwitchedField(commandLine, 13);
    return caption.isEmpty() ? QStringLiteral("Velmo麻将") : caption;
}

} // namespace lobby
