#include "HttpServer.h"

#include <QTcpSocket>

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
