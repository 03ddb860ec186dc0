#include "HttpServer.h"

#include <QTcpSocket>
#include <QTimer>

HttpServer::HttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void HttpServer::serve(const QString &path, const QByteArray &body, int status)
{
    m_resources.insert(path, {status, body});
}

QString HttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void HttpServer::answer(QTcpSocket *socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(words.value(1));
    m_requests.append(path);
    if (m_held.contains(path))
        return;
    if (m_endless.contains(path) || m_drips.contains(path)) {
        QByteArray header = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n";
        if (m_endless.value(path, -1) >= 0)
            header += "Content-Length: " + QByteArray::number(m_endless.value(path)) + "\r\n";
        socket->write(header + "Connection: close\r\n\r\n");
        if (m_endless.contains(path)) {
            connect(socket, &QTcpSocket::bytesWritten, this,
                [this, socket, path] { sendMore(socket, path); });
            sendMore(socket, path);
        } else {
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, this, [this, socket, path] {
                socket->write("~");
                ++m_sent[path];
            });
            timer->start(m_drips.value(path));
        }
        return;
    }
    const auto found = m_resources.constFind(path);
    const int status = found == m_resources.constEnd() ? 404 : found->status;
    const QByteArray body = found == m_resources.constEnd() ? QByteArray("not here") : found->body;
    QByteArray reply = "HTTP/1.0 " + QByteArray::number(status) + " Status\r\n";
    reply += "Content-Type: application/octet-stream\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    reply += body;
    socket->write(reply);
    socket->disconnectFromHost();
}

void HttpServer::serveEndless(const QString &path, qint64 announcedLength)
{
    m_endless.insert(path, announcedLength);
}

void HttpServer::drip(const QString &path, int intervalMs)
{
    m_drips.insert(path, intervalMs);
}

// Keeps a little more than a piece waiting to go out, so the body goes as fast as the
// client reads it and no faster.
void HttpServer::sendMore(QTcpSocket *socket, const QString &path)
{
    static const QByteArray piece(64 * 1024, 'x');
    while (socket->state() == QAbstractSocket::ConnectedState
        && socket->bytesToWrite() < piece.size()) {
        socket->write(piece);
        m_sent[path] += piece.size();
    }
}
