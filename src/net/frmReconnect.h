#pragma once

#include <QTimer>
#include <QWidget>

struct NetContext;

// The reconnect controller, a window that is never shown: after a one-second countdown it tries
// to reconnect every three seconds, at most 21 times. It deletes itself when a try has connected,
// and after the last try fails it restores the lobby window, closes the table, shows the notice
// dialog and deletes itself too, so that a later loss starts a fresh controller.
class frmReconnect final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxAttempts = 21;

    explicit frmReconnect(NetContext& net, QWidget* parent = nullptr);

    QTimer TimerReconnect; // 1 s: the countdown before the first try
    QTimer TimerCount;     // 3 s: one try per tick

    void TimerReconnect_Timer();
    void TimerCount_Timer();
    // Counting down or trying; false once it has ended or given up.
    bool Running() const;

private:
    void GiveUp();

    NetContext& net_;
};

// True while a reconnect controller under `owner` counts down or tries.
bool ReconnectRunning(const QWidget& owner);

// Loads a reconnect controller, hidden, under `owner`; while one is running there this does
// nothing, so that a link that keeps dropping is tried by one controller, 3 s apart, 21 times.
void LoadReconnectController(NetContext& net, QWidget& owner);
