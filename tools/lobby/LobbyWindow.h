#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QPlainTextEdit;

namespace lobby {

// The lobby stand-in's small window: one button per request and the log of the messages.
class LobbyWindow : public QWidget {
    Q_OBJECT

public:
    LobbyWindow(const QString& title, std::function<void(std::uint32_t request)> request,
                QWidget* parent = nullptr);

    void AppendLog(const QString& line);

private:
    QPlainTextEdit* log_;
};

} // namespace lobby
