#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>

namespace lobby {

// One command of a lobby script or of a line on standard input:
//   post REQUEST   post one of the four requests (0x465, 0x303, 0x400, 0x16) to the client
//   pause S        wait S seconds before the next command
//   quit           end the lobby stand-in
// Blank lines and lines starting with '#' are nothing.
struct LobbyCommand {
    enum class Kind { Nothing, Post, Pause, Quit };
    Kind kind = Kind::Nothing;
    std::uint32_t request = 0;
    double seconds = 0.0;
};

// Reads one command; false with error set when the line is none.
bool ParseLobbyCommand(const QString& line, LobbyCommand& command, QString& error);

// Runs commands in the order they are added, holding the later ones during a pause.
class LobbyScript : public QObject {
    Q_OBJECT

public:
    explicit LobbyScript(std::function<void(std::uint32_t request)> post, QObject* parent = nullptr);

    void Add(const LobbyCommand& command);

signals:
    void QuitRequested();

private:
    void RunQueued();

    std::function<void(std::uint32_t)> post_;
    std::deque<LobbyCommand> queue_;
    QTimer pause_;
};

} // namespace lobby
