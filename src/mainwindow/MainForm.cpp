/*
 * Ties the table window's Qt events to the client. The constructor builds the layout and sets the
 * timer intervals without starting the timers. Attach stores the client and connects the timers
 * and socket signals, and each event handler then hands its event to one client routine. Each
 * handler dereferences the stored client, so Attach must come before any of them; the change and
 * close events check for a client themselves.
 */
#include "mainwindow/MainForm.h"

#include <QCloseEvent>
#include <QLabel>

#include <utility>

#include "mainwindow/ClientCore.h"
#include "mainwindow/Scheduler.h"
#include "mainwindow/SocketEvents.h"
#include "mainwindow/StartUp.h"
#include "mainwindow/WindowStateChange.h"
#include "platform/ResourcePictures.h"
#include "platform/SocketControl.h"

// Delegates with the compiled-in resource pictures as the source.
MainForm::MainForm(QWidget* parent)
    : MainForm(PictureSource(ResourcePicture), parent)
{
}

MainForm::MainForm(PictureSource pictures, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Velmo麻将"));
    resize(1024, 768);
    BuildTableWindowLayout(*this, table, std::move(pictures));
    // Sets the intervals only; the timers stay stopped here.
    TimerBong.setInterval(50);
    TimerKeepAlive.setInterval(5000);
}

void MainForm::ShowTableBackground(bool smallTable)
{
    // Until a background picture exists the table area keeps its plain felt colour.
    const QPixmap background = LayoutPicture(smallTable ? QStringLiteral("table-800") : QStringLiteral("table-1024"));
    // A null picture, such as when no table picture is found, leaves Pic1 unchanged.
    if (!background.isNull())
        table.Pic1->setPixmap(background);
}

void MainForm::Attach(ClientCore& client)
{
    client_ = &client;
    connect(&TimerBong, &QTimer::timeout, this, &MainForm::TimerBong_Timer);
    connect(&TimerKeepAlive, &QTimer::timeout, this, &MainForm::TimerKeepAlive_Timer);
    connect(client.socket.get(), &SocketControl::DataArrival, this, &MainForm::Winsock1_DataArrival);
    connect(client.socket.get(), &SocketControl::CloseEvent, this, &MainForm::Winsock1_Close);
}

bool MainForm::Form_Load(const QString& commandLine, QSize screenPixels)
{
    return StartUp(*client_, commandLine, screenPixels);
}

void MainForm::Form_Unload() { ShutDown(*client_); }

void MainForm::Form_Resize() { FollowWindowState(*client_); }

void MainForm::TimerBong_Timer() { RunSchedulerTick(*client_); }

void MainForm::TimerKeepAlive_Timer() { QueueKeepAlive(*client_); }

void MainForm::Winsock1_DataArrival() { ReceiveArrivedBytes(*client_); }

void MainForm::Winsock1_Close() { CloseOnPeerClose(*client_); }

void MainForm::changeEvent(QEvent* event)
{
    // The window follows its state only once the start-up has shown it and taken up the lobby.
    if (event->type() == QEvent::WindowStateChange && client_ && client_->lobbyListener)
        Form_Resize();
    // Runs for every change, handled or not, so Qt's own handling is kept.
    QWidget::changeEvent(event);
}

void MainForm::closeEvent(QCloseEvent* event)
{
    if (client_)
        Form_Unload();
    // Accepted even before Attach, so the window still closes when no client is attached.
    event->accept();
}
