/*
 * Downloads one http or https address at a time into a device the caller supplies, and returns
 * once the transfer has ended. fetch waits in a local event loop, so other events of the thread
 * keep running and may call cancel meanwhile. The body passes to the sink piece by piece, under a
 * byte limit and a deadline. After a failure the sink may already hold the start of the body, so
 * the caller must go by the result's ok.
 */
#include "Download.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

constexpr int kDefaultTimeoutMs = 10000;
// The most of a body held in memory at a time: it goes on to the sink in pieces this large.
constexpr qint64 kPieceBytes = 64 * 1024;

// The proxy the user's system configures, asked afresh for each address.
class SystemProxy : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

} // namespace

struct Download::Private
{
    QNetworkAccessManager manager;
    QString url;
    int timeoutMs = kDefaultTimeoutMs;
    QPointer<QNetworkReply> reply;
    // Points to a local of fetch and is set only while fetch waits.
    QEventLoop *loop = nullptr;
    bool cancelled = false;
};

Download::Download()
    : d(std::make_unique<Private>())
{
    // The manager takes ownership of the factory.
    d->manager.setProxyFactory(new SystemProxy);
}

Download::~Download()
{
    cancel();
}

void Download::setTimeoutMs(int milliseconds)
{
    d->timeoutMs = milliseconds;
}

void Download::setUrl(const QString &url)
{
    d->url = url;
}

QString Download::url() const
{
    return d->url;
}

bool Download::stillExecuting() const
{
    return d->reply && d->reply->isRunning();
}

// The aborted reply ends with an error of its own, which fetch then reports. Quitting the loop
// lets fetch go on to its result.
void Download::cancel()
{
    d->cancelled = true;
    if (d->reply)
        d->reply->abort();
    if (d->loop)
        d->loop->quit();
}

DownloadResult Download::fetch(QIODevice &sink, qint64 byteLimit)
{
    DownloadResult result;
    // Events run inside the loop below could call fetch again; that call is turned away without
    // touching the running transfer.
    if (stillExecuting()) {
        result.errorNumber = QNetworkReply::OperationCanceledError;
        result.errorDescription = QStringLiteral("another transfer is still running");
        return result;
    }
    const QUrl address(d->url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != u"http" && scheme != u"https")) {
        result.errorNumber = kUnsupportedAddress;
        result.errorDescription
            = QStringLiteral("not an http or https address: \"%1\"").arg(d->url);
        return result;
    }

    QNetworkRequest request(address);
    // Only a redirect that stays as safe as the address given is followed.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    d->cancelled = false;
    QNetworkReply *reply = d->manager.get(request);
    // The reply holds no more than a piece; the rest waits in the connection.
    reply->setReadBufferSize(kPieceBytes);
    d->reply = reply;

    enum class Stop { None, TimedOut, TooLarge, NotStored };
    Stop stop = Stop::None;
    // Keeps the first reason only. The abort gives the reply a cancellation error, which is why
    // stop is examined before the reply's error further down.
    const auto end = [&](Stop why) {
        if (stop == Stop::None)
            stop = why;
        reply->abort();
    };
    const auto take = [&] {
        while (stop == Stop::None && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(kPieceBytes);
            // Tested before writing, so the sink never gets more than the limit. With a limit of
            // 100000, a first piece of 65536 is stored and a second of 34465 is refused, as the
            // sum would be 100001.
            if (result.bytes + piece.size() > byteLimit)
                return end(Stop::TooLarge);
            if (sink.write(piece) != piece.size())
                return end(Stop::NotStored);
            result.bytes += piece.size();
        }
    };
    QEventLoop loop;
    d->loop = &loop;
    // The loop is the context of these connections and is destroyed before the locals the lambdas
    // capture, so no late signal can reach them.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        bool known = false;
        const qint64 announced
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // An announced length over the limit ends the transfer early. Without one, the count in
        // take decides.
        if (known && announced > byteLimit)
            end(Stop::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { end(Stop::TimedOut); });
    // The deadline covers the transfer as a whole and does not start again with each piece.
    deadline.start(d->timeoutMs);
    if (reply->isRunning())
        loop.exec();
    d->loop = nullptr;
    deadline.stop();
    if (reply->isRunning())
        reply->abort();
    // Fetches what was still buffered when the reply finished. This can still set TooLarge or
    // NotStored, so it has to come before the outcome is read.
    take();

    // Without an answer from a server the attribute is missing and the status becomes 0.
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stop == Stop::TimedOut) {
        result.errorNumber = QNetworkReply::TimeoutError;
        result.errorDescription
            = QStringLiteral("not finished within %1 s").arg(d->timeoutMs / 1000.0);
    } else if (stop == Stop::TooLarge) {
        result.errorNumber = kBodyTooLarge;
        result.errorDescription
            = QStringLiteral("the body is larger than the %1 bytes expected").arg(byteLimit);
    } else if (stop == Stop::NotStored) {
        result.errorNumber = kNotStored;
        result.errorDescription
            = QStringLiteral("the body could not be stored: %1").arg(sink.errorString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.errorNumber = reply->error();
        result.errorDescription = reply->errorString();
    } else if (result.httpStatus < 200 || result.httpStatus > 299) {
        result.errorNumber = QNetworkReply::UnknownContentError;
        result.errorDescription
            = QStringLiteral("the server answered with status %1").arg(result.httpStatus);
    } else {
        result.ok = true;
    }
    reply->deleteLater();
    d->reply = nullptr;
    return result;
}

} // namespace platform
