#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <cstdint>

// The client's one TCP connection, shaped like the socket control the client code drives: a
// remote host and port, connect, close, a numeric state, sending bytes, taking the bytes that
// have arrived, and two events. Events are delivered on the thread that owns the object.
class SocketControl : public QObject {
    Q_OBJECT

public:
    // The numeric states the client tests; only kClosed and kConnected carry meaning for it.
    static constexpr int kClosed = 0;
    static constexpr int kResolvingHost = 4;
    static constexpr int kConnecting = 6;
    static constexpr int kConnected = 7;
    static constexpr int kClosing = 8;

    using QObject::QObject;

    virtual void SetRemote(const QString& host, std::uint16_t port) = 0;
    // Connects to the remote host and port; a connection still standing or being opened is dropped first.
    virtual void Connect() = 0;
    // Closes the connection; bytes already handed to SendData still go out.
    virtual void Close() = 0;
    virtual int State() const = 0;
    // Hands bytes to the connection; false when it is not connected.
    virtual bool SendData(const QByteArray& bytes) = 0;
    // Takes every byte that has arrived and not yet been taken.
    virtual QByteArray GetData() = 0;

signals:
    // Bytes have arrived; the argument is the number waiting.
    void DataArrival(qint64 bytesWaiting);
    // The peer closed the connection.
    void CloseEvent();
};

// The socket control on a QTcpSocket.
class TcpSocketControl final : public SocketControl {
    Q_OBJECT

public:
    explicit TcpSocketControl(QObject* parent = nullptr);

    void SetRemote(const QString& host, std::uint16_t port) override;
    void Connect() override;
    void Close() override;
    int State() const override;
    bool SendData(const QByteArray& bytes) override;
    QByteArray GetData() override;

private:
    QTcpSocket socket_;
    QString host_;
    std::uint16_t port_ = 0;
    bool closedByUs_ = false; // Close was called since the last Connect
};
