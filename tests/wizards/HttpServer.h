#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A small HTTP/1.0 server on the loopback interface for the update tests: it serves the
// bodies it is given by path, answers 404 for anything else, and records what was asked.
// It runs on the test's thread, so the code under test must keep the event loop running
// while it waits (as the download does).
class HttpServer : public QObject
{
    Q_OBJECT
public:
    HttpServer();

    // Serves `body` with `status` at `path` ("/update/tarvenhold.rem").
    void serve(const QString &path, const QByteArray &body, int status = 200);
    // The address of a path on this server: "http://127.0.0.1:<port><path>".
    QString url(const QString &path) const;
    QStringList requests() const { return m_requests; }

private:
    void answer(class QTcpSocket *socket);

    struct Resource
    {
        int status;
        QByteArray body;
    };
    QTcpServer m_server;
    QHash<QString, Resource> m_resources;
    QStringList m_requests;
};
