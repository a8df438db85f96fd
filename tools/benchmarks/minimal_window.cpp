// The baseline of the start-up benchmark: a Qt program that only opens a 1024x768 window. To be
// timed like the client, it connects to the loopback port given as its argument once the window
// is shown.
#include <QApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QTcpSocket socket;
    if (argc > 1) {
        const quint16 port = static_cast<quint16>(QString::fromLocal8Bit(argv[1]).toUInt());
        QTimer::singleShot(0, &socket, [&socket, port] { socket.connectToHost(QStringLiteral("127.0.0.1"), port); });
    }
    return app.exec();
}
