/*
 * Starts the client process. It sets up the Qt application and its default font, picks the
 * platform services and builds the single Client. It then passes the lobby's command line to the
 * main form's load step before entering the event loop.
 */
#include <QApplication>
#include <QScreen>
#include <QStringList>

#include <memory>

#include "app/Client.h"
#include "mainwindow/MainForm.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "platform/ResourcePictures.h"
#include "platform/SongFont.h"
#include "platform/Translucency.h"
#include "platform/SocketControl.h"
#include "platform/WindowBusFolder.h"

// velmo-table "<lobby command line>": the lobby starts the client with its command line as the
// program's arguments.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(SongFont(9));
    QtClock clock;
    ProcessEnd programEnd;
    QtMessageBoxes modalBoxes;
    const QString boxLog = qEnvironmentVariable(kMessageBoxLogVariable);
    LoggedMessageBoxes loggedBoxes(boxLog, qEnvironmentVariableIntValue(kMessageBoxOpenVariable));
    // When the log variable is set, message boxes are written to that log instead of opening as
    // modal windows; an empty value keeps the real boxes.
    MessageBoxes& messageBoxes = boxLog.isEmpty() ? static_cast<MessageBoxes&>(modalBoxes) : loggedBoxes;
    Client client(PlatformServices{clock, programEnd, messageBoxes, DesktopDrawsTranslucentWindows()}, std::make_unique<TcpSocketControl>(),
                  WindowBusDirectory(), ResourcePicture, QCoreApplication::applicationDirPath());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the load step is given 1024 x 768.
    const QSize screenPixels = screen ? screen->size() : QSize(1024, 768);
    // The arguments after the program name are joined with single spaces back into one command
    // line. A failed load ends the program with status 0 without running the event loop.
    if (!client.form->Form_Load(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')), screenPixels))
        return 0;
    return app.exec();
}
