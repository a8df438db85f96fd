// lobby: the game lobby's stand-in. It owns the lobby window's title on the window-message bus,
// starts the client with a lobby command line, logs every message the client posts or sends to
// it, and posts the lobby's four requests to the client: from buttons in a small window, or,
// headless, from a script or standard input.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "LobbyMessages.h"
#include "LobbyScript.h"
#include "LobbyStandIn.h"
#include "LobbyWindow.h"
#include "platform/WindowBusFolder.h"

using namespace lobby;

namespace {

// Either variable set means an X11 or Wayland display may be reachable; if neither is set, the
// program runs headless.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Reads the script file into commands; false with a message naming the bad line.
bool LoadScript(const QString& path, std::vector<LobbyCommand>& commands, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // After Text mode, splitting at '\n' leaves a final empty element when the file ends with a
    // newline, and that element parses as Nothing.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Every line is parsed, blank and '#' lines included, so line numbers in errors match the
    // file; the first bad line stops the load.
    for (int i = 0; i < lines.size(); ++i) {
        LobbyCommand command;
        QString lineError;
        if (!ParseLobbyCommand(lines[i], command, lineError)) {
            error = QStringLiteral("%1, line %2: %3").arg(path).arg(i + 1).arg(lineError);
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Headless is decided by hand before QApplication exists, because the platform plugin is
    // chosen when QApplication is built and QCommandLineParser needs the application.
    bool headless = !HasDisplay();
    for (int i = 1; i < argc; ++i)
        headless = headless || QByteArray(argv[i]) == "--headless";
    // The offscreen platform lets the widgets library start without a display; a platform the user
    // has set is left alone.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The game lobby's stand-in. Headless, it reads commands (post REQUEST, pause S, quit) from "
        "--script or standard input; with a display it shows buttons for the four requests."));
    const QCommandLineOption titleOption(QStringLiteral("title"),
        QStringLiteral("The lobby window's title (default: from the command line, else Dovra山庄)."), QStringLiteral("title"));
    const QCommandLineOption clientOption(QStringLiteral("client"),
        QStringLiteral("The client program (default: velmo-table beside this program)."), QStringLiteral("path"));
    const QCommandLineOption lineOption(QStringLiteral("line"),
        QStringLiteral("Start the client with this lobby command line."), QStringLiteral("line"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Also append the log to this file."),
                                       QStringLiteral("file"));
    const QCommandLineOption scriptOption(QStringLiteral("script"), QStringLiteral("Run the commands of this file."),
                                          QStringLiteral("file"));
    const QCommandLineOption headlessOption(QStringLiteral("headless"), QStringLiteral("Show no window."));
    parser.addOptions({titleOption, clientOption, lineOption, logOption, scriptOption, headlessOption});
    parser.addHelpOption();
    parser.process(app);

    const QString line = parser.value(lineOption);
    // An explicit --title wins; otherwise the title comes from the command line, or falls back to
    // the default when the line is empty.
    const QString title = parser.isSet(titleOption) ? parser.value(titleOption) : LobbyTitleFor(line);

    std::vector<LobbyCommand> script;
    QString error;
    // The script is read before anything is opened, so a bad script ends the program with code 2
    // before it claims the title or starts the client.
    if (parser.isSet(scriptOption) && !LoadScript(parser.value(scriptOption), script, error)) {
        std::fprintf(stderr, "lobby: %s\n", qPrintable(error));
        return 2;
    }
    // Without --log the file has an empty name and is never opened, so the log lambda skips it.
    QFile logFile(parser.value(logOption));
    if (parser.isSet(logOption) && !logFile.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "lobby: cannot write %s\n", qPrintable(logFile.fileName()));
        return 2;
    }

    std::unique_ptr<LobbyWindow> window;
    std::unique_ptr<LobbyStandIn> lobbyWindow;
    // Each line goes to standard output, the log file and the window, and is flushed at once so a
    // reader of the pipe or the file sees it as it happens.
    auto log = [&logFile, &window](const QString& text) {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fputs(bytes.constData(), stdout);
        std::fflush(stdout);
        if (logFile.isOpen()) {
            logFile.write(bytes);
            logFile.flush();
        }
        if (window)
            window->AppendLog(text);
    };
    if (!headless)
        window = std::make_unique<LobbyWindow>(title, [&lobbyWindow](std::uint32_t request) {
            lobbyWindow->Request(request);
        });
    lobbyWindow = std::make_unique<LobbyStandIn>(WindowBusDirectory(), title, ClientCaptionFor(line),
                                                 window.get(), log);
    // A refused folder, or a title held by another window, ends the program with code 2; the
    // reason has already been logged.
    if (!lobbyWindow->Open())
        return 2;
    if (window)
        window->show();

    // The client, when a command line is given; the lobby ends with it.
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    // When the client ends, the lobby ends too, with code 0 whatever the client's exit code.
    QObject::connect(&client, &QProcess::finished, &app, [&app, &log](int exitCode) {
        log(QStringLiteral("the client ended with exit code %1").arg(exitCode));
        app.exit(0);
    });
    // Quitting closes the lobby window first, then asks the client to stop, and kills it if it has
    // not ended within 3 seconds.
    auto quit = [&app, &client, &lobbyWindow] {
        lobbyWindow->Close();
        if (client.state() != QProcess::NotRunning) {
            client.terminate();
            if (!client.waitForFinished(3000))
                client.kill();
        }
        app.exit(0);
    };
    LobbyScript commands([&lobbyWindow](std::uint32_t request) { lobbyWindow->Request(request); });
    QObject::connect(&commands, &LobbyScript::QuitRequested, &app, quit);

    if (!line.isEmpty()) {
        // By default the client program is looked up in this program's own folder.
        const QString program = parser.isSet(clientOption)
            ? parser.value(clientOption)
            : QCoreApplication::applicationDirPath() + QStringLiteral("/velmo-table");
        // The whole lobby command line goes to the client as a single argument.
        client.start(program, {line});
        if (!client.waitForStarted(5000)) {
            std::fprintf(stderr, "lobby: cannot start %s\n", qPrintable(program));
            return 2;
        }
        log(QStringLiteral("started the client (pid %1)").arg(client.processId()));
    }

    // Headless without a script, commands come line by line from standard input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // The notifier starts disabled, so standard input is read only in the one mode that takes
    // commands from it.
    input.setEnabled(false);
    QByteArray pendingInput;
    if (parser.isSet(scriptOption)) {
        // Queued on the event loop, so posts and pauses start once app.exec is running. With
        // --script, standard input is not read, with or without a window.
        QTimer::singleShot(0, &commands, [&commands, script] {
            for (const LobbyCommand& command : script)
                commands.Add(command);
        });
    } else if (headless) {
        input.setEnabled(true);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&input, &pendingInput, &commands] {
            char buffer[512];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            // At end of input or on a read error, reading stops, but the lobby keeps running.
            if (got <= 0) {
                input.setEnabled(false);
                return;
            }
            // Bytes are gathered until a newline, so a command split across reads runs only once
            // its line is complete.
            pendingInput.append(buffer, static_cast<qsizetype>(got));
            qsizetype end;
            while ((end = pendingInput.indexOf('\n')) >= 0) {
                const QString text = QString::fromUtf8(pendingInput.left(end));
                pendingInput.remove(0, end + 1);
                LobbyCommand command;
                QString lineError;
                // A bad line is reported on standard error and skipped; the lines after it still
                // run.
                if (ParseLobbyCommand(text, command, lineError))
                    commands.Add(command);
                else
                    std::fprintf(stderr, "lobby: %s\n", qPrintable(lineError));
            }
        });
    }
    return app.exec();
}
