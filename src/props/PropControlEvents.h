#pragma once

#include <QObject>

class PropHost;
class QWidget;

// Routes the mouse on the prop controls to the host: a click on a treasure-box image, and a
// click on or the pointer over the prop warehouse button. The table area underneath does not
// see these events.
class PropControlEvents final : public QObject {
    Q_OBJECT

public:
    explicit PropControlEvents(PropHost& host);

    // Starts routing the warehouse button and every box image that exists now.
    void Watch(QWidget* bank);
    void WatchBoxes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PropHost& host_;
    QWidget* bank_ = nullptr;
};
