/*
 * Parses script lines and standard-input lines into commands and runs them in order. Requests go
 * out through the callback, and each pause holds the rest of the queue behind a single-shot timer.
 * Add appends a command and runs the queue at once; the timer's timeout resumes it, so RunQueued
 * is the one place where commands take effect. A quit empties the queue and emits QuitRequested,
 * and the owner ends the program.
 */
#include "LobbyScript.h"

#include <QStringList>

#include <cmath>

#include "LobbyMessages.h"

namespace lobby {

bool ParseLobbyCommand(const QString& line, LobbyCommand& command, QString& error)
{
    // The command is reset first, so a blank or '#' line returns true with kind Nothing, which the
    // runner skips.
    command = LobbyCommand{};
    // simplified collapses runs of white space, so "  post   0x400 " splits into exactly two
    // words; keywords are matched case-sensitively.
    const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].startsWith(u'#'))
        return true;
    if (words[0] == u"post" && words.size() == 2) {
        const std::optional<std::uint32_t> request = ParseRequest(words[1]);
        if (!request) {
            error = QStringLiteral("the lobby's requests are 0x465, 0x303, 0x400 and 0x16");
            return false;
        }
        command.kind = LobbyCommand::Kind::Post;
        command.request = *request;
        return true;
    }
    if (words[0] == u"pause" && words.size() == 2) {
        bool ok = false;
        command.seconds = words[1].toDouble(&ok);
        // From zero up to 3600 seconds is accepted; 3600 s becomes 3,600,000 ms, which fits the
        // int given to QTimer::start.
        if (!ok || command.seconds < 0 || command.seconds > 3600) {
            error = QStringLiteral("pause takes a number of seconds");
            return false;
        }
        command.kind = LobbyCommand::Kind::Pause;
        return true;
    }
    if (words[0] == u"quit" && words.size() == 1) {
        command.kind = LobbyCommand::Kind::Quit;
        return true;
    }
    error = QStringLiteral("unknown command \"%1\" (post REQUEST, pause S, quit)").arg(line.trimmed());
    return false;
}

LobbyScript::LobbyScript(std::function<void(std::uint32_t)> post, QObject* parent)
    : QObject(parent)
    , post_(std::move(post))
{
    // Single shot: each pause fires once, and RunQueued then goes on with the next command.
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &LobbyScript::RunQueued);
}

void LobbyScript::Add(const LobbyCommand& command)
{
    queue_.push_back(command);
    RunQueued();
}

void LobbyScript::RunQueued()
{
    // An active timer stops the loop; commands after a pause wait in the queue until the timeout
    // calls back here. Even pause 0 holds them until the event loop fires the timer.
    while (!queue_.empty() && !pause_.isActive()) {
        const LobbyCommand command = queue_.front();
        queue_.pop_front();
        switch (command.kind) {
        case LobbyCommand::Kind::Nothing:
            break;
        case LobbyCommand::Kind::Post:
            post_(command.request);
            break;
        case LobbyCommand::Kind::Pause:
            // Seconds become whole milliseconds, rounded: 1.25 s gives 1250 ms.
            pause_.start(static_cast<int>(std::lround(command.seconds * 1000.0)));
            break;
        case LobbyCommand::Kind::Quit:
            // Commands already queued behind quit are dropped before the signal goes out.
            queue_.clear();
            emit QuitRequested();
            return;
        }
    }
}

} // namespace lobby
