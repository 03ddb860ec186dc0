#include "Download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace platform {

namespace {

constexpr int kDefaultTimeoutMs = 10000;
// Reported when an address is not one we fetch (our own number, beside Qt's).
constexpr int kUnsupportedAddress = 1000;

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
    QEventLoop *loop = nullptr;
    bool cancelled = false;
};

Download::Download()
    : d(std::make_unique<Private>())
{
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

void Download::cancel()
{
    d->cancelled = true;
    if (d->reply)
        d->reply->abort();
    if (d->loop)
        d->loop->quit();
}

DownloadResult Download::fetch()
{
    DownloadResult result;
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
    request.setTransferTimeout(d->timeoutMs);
    // Only a redirect that stays as safe as the address given is followed.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    d->cancelled = false;
    QNetworkReply *reply = d->manager.get(request);
    d->reply = reply;

    QEventLoop loop;
    d->loop = &loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (reply->isRunning())
        loop.exec();
    d->loop = nullptr;
    if (reply->isRunning())
        reply->abort();

    result.body = reply->readAll();
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError && !d->cancelled) {
        // The transfer time-out ends a request the same way as a cancel does.
        result.errorNumber = QNetworkReply::TimeoutError;
        result.errorDescription
            = QStringLiteral("no answer within %1 s").arg(d->timeoutMs / 1000.0);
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
