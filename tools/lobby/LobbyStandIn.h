#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/WindowBus.h"

class QWidget;

namespace lobby {

// One message that the client posted or sent to the lobby window.
struct LobbyRecord {
    double seconds = 0.0; // since the stand-in was made
    std::uint32_t message = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
};

// The lobby's side of the window-message bus: owns the lobby window's title, records every message
// that reaches it (restore and minimise act on the given window, when there is one, and every send
// is answered with 0), and posts the lobby's requests to the client's window.
class LobbyStandIn : public QObject {
    Q_OBJECT

public:
    using LogSink = std::function<void(const QString& line)>;

    LobbyStandIn(QString busDirectory, QString title, QString clientCaption, QWidget* window,
                 LogSink log, QObject* parent = nullptr);
    ~LobbyStandIn() override;

    // Starts owning the title; false when the bus folder is not a folder of the user's own (made
    // when missing, narrowed to 0700 when looser) or another live window holds the title.
    bool Open();
    // Stops owning the title: to the client the lobby window is gone.
    void Close();
    bool IsOpen() const;

    // Posts a request to the client's window; false when that window is not found.
    bool Request(std::uint32_t request);

    const std::vector<LobbyRecord>& received() const { return received_; }
    const QString& title() const { return title_; }
    const QString& clientCaption() const { return clientCaption_; }

signals:
    void MessageReceived(const lobby::LobbyRecord& record);

private:
    std::int32_t Receive(std::uint32_t message, std::int32_t wParam, std::int32_t lParam);
    void Log(const QString& text);

    QString title_;
    QString clientCaption_;
    WindowBus bus_;
    std::unique_ptr<WindowListener> listener_;
    LogSink log_;
    QElapsedTimer clock_;
    std::vector<LobbyRecord> received_;
};

} // namespace lobby
