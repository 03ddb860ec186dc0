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
    // Takes requests for `path` and never answers them.
    void hold(const QString &path) { m_held.append(path); }
    // Answers `path` with a body that never ends, sent as fast as the client takes it;
    // the header announces `announcedLength` bytes when that is not negative.
    void serveEndless(const QString &path, qint64 announcedLength = -1);
    // Answers `path` with one byte of body every `intervalMs`, without end.
    void drip(const QString &path, int intervalMs);
    // How many body bytes went out for `path`, over all its requests.
    qint64 bodyBytesSent(const QString &path) const { return m_sent.value(path); }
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
    void sendMore(class QTcpSocket *socket, const QString &path);

    QHash<QString, Resource> m_resources;
    QStringList m_requests;
    QStringList m_held;
    QHash<QString, qint64> m_endless; // path, announced length (-1: none)
    QHash<QString, int> m_drips; // path, interval
    QHash<QString, qint64> m_sent;
};
