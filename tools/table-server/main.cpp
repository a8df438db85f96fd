// table-server: plays a scenario file as the game server on loopback and logs every frame.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <memory>

#include "ScenarioParser.h"
#include "ScenarioPlayer.h"

using tableserver::ScenarioPlayer;

namespace {

// Saves the whole screen as DIR/NN-NAME.png, numbered in the order taken.
bool SaveScreen(const QString& directory, int number, const QString& name)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // Example: number 3 and name lobby give "03-lobby.png"; numbers above 99 simply get more
    // digits.
    const QString path = QDir(directory).filePath(
        QStringLiteral("%1-%2.png").arg(number, 2, 10, QChar(u'0')).arg(name));
    return screen->grabWindow(0).save(path);
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments are converted by hand so they can be parsed before any application object
    // exists, since --shots decides which kind to create.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays SCENARIO as the game server. Ends with 1 when the scenario fails, with 0 when the "
        "client closes the connection after the scenario has passed."));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Also append the log to this file."),
                                       QStringLiteral("file"));
    const QCommandLineOption shotsOption(QStringLiteral("shots"),
                                         QStringLiteral("Save a screenshot into this folder at every snapshot step."),
                                         QStringLiteral("folder"));
    parser.addOptions({hostOption, portOption, logOption, shotsOption});
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("scenario"), QStringLiteral("The scenario file."));
    bool portOk = false;
    // Exit code 2 marks a usage or setup problem, apart from 1 for a failed scenario.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    // toUShort rejects text that is not a number and values outside 0-65535.
    const quint16 port = parser.value(portOption).toUShort(&portOk);
    if (parser.isSet(QStringLiteral("help")) || parser.positionalArguments().size() != 1 || !portOk) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    const QString shots = parser.value(shotsOption);
    std::unique_ptr<QCoreApplication> app;
    // A GUI application is created only when screenshots are wanted, since grabbing the screen
    // needs one; otherwise no display is required.
    if (shots.isEmpty())
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);

    const tableserver::ParseResult parsed = tableserver::LoadScenario(parser.positionalArguments().first());
    if (!parsed.ok()) {
        std::fprintf(stderr, "table-server: %s\n", qPrintable(parsed.error));
        return 2;
    }
    if (!shots.isEmpty() && !QDir().mkpath(shots)) {
        std::fprintf(stderr, "table-server: cannot create %s\n", qPrintable(shots));
        return 2;
    }

    QFile logFile(parser.value(logOption));
    // Opened only when --log is given; otherwise the sink writes to stdout alone.
    if (parser.isSet(logOption) && !logFile.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "table-server: cannot write %s\n", qPrintable(logFile.fileName()));
        return 2;
    }
    // Each line is flushed at once so the output stays complete even if the process is killed.
    ScenarioPlayer player(parsed.scenario, [&logFile](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fputs(bytes.constData(), stdout);
        std::fflush(stdout);
        if (logFile.isOpen()) {
            logFile.write(bytes);
            logFile.flush();
        }
    });
    int shotsTaken = 0;
    if (!shots.isEmpty()) {
        // One counter covers every snapshot and hold step, so the files are numbered in the order
        // they are taken.
        player.onSnapshot = [&shots, &shotsTaken](const QString& name) {
            if (!SaveScreen(shots, ++shotsTaken, name))
                std::fprintf(stderr, "table-server: snapshot %s could not be saved\n", qPrintable(name));
        };
    }
    // A pass while the client is still connected does not exit; the program then waits for
    // ClientClosed.
    QObject::connect(&player, &ScenarioPlayer::Finished, app.get(), [&player, &app](bool passed) {
        if (!passed)
            app->exit(1);
        else if (!player.ClientConnected())
            app->exit(0);
    });
    // A close during play is ignored here; only a close after the scenario has passed exits with
    // 0.
    QObject::connect(&player, &ScenarioPlayer::ClientClosed, app.get(), [&player, &app] {
        if (player.outcome() == ScenarioPlayer::Outcome::Passed)
            app->exit(0);
    });

    QString error;
    // With port 0 the system picks a free port, and Listen logs the one it got.
    if (!player.Listen(QHostAddress(parser.value(hostOption)), port, error)) {
        std::fprintf(stderr, "table-server: cannot listen: %s\n", qPrintable(error));
        return 2;
    }
    // Plays every step up to the first one that waits, before the event loop starts.
    player.Start();
    return app->exec();
}
