#pragma once

#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "model/PictureLoading.h"
#include "model/TableControls.h"

class ClientCore;

// The table window: the main form of the client. Its table area `Pic1` and the controls in it
// are built by the window layout in the constructor; the start-up then places them for the
// screen's scale (InitTableLayout, InitTableControls). Once attached to its client, the form's
// handlers run the client's start-up, scheduler, keep-alive and socket events.
class MainForm : public QWidget {
    Q_OBJECT

public:
    explicit MainForm(QWidget* parent = nullptr);
    // With the run-time pictures taken from `pictures` instead of the compiled-in resources.
    MainForm(PictureSource pictures, QWidget* parent);

    // Gives `Pic1` the table background of the scale: the 1024x768 table, or on a small screen
    // the 800x600 one at the top-left corner.
    void ShowTableBackground(bool smallTable);

    // Connects the form's timers and the client's socket to the handlers below.
    void Attach(ClientCore& client);

    // The start-up; false when it ended the program.
    bool Form_Load(const QString& commandLine, QSize screenPixels);
    // The orderly way out, run when the window is closed.
    void Form_Unload();
    // The window was minimised, restored or resized.
    void Form_Resize();
    // One tick of the 50 ms scheduler.
    void TimerBong_Timer();
    // The 5-second keep-alive.
    void TimerKeepAlive_Timer();
    void Winsock1_DataArrival();
    void Winsock1_Close();

    TableControls table;
    QTimer TimerBong;      // 50 ms, off until a connection is started
    QTimer TimerKeepAlive; // 5 s, off until a log-in answer

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ClientCore* client_ = nullptr;
};
