// The download layer the update wizard fetches its files with, against a loopback server.
#include "platform/Download.h"

#include "HttpServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace {

TEST(Download, bringsBackTheBodyAndTellsFailuresApart)
{
    HttpServer server;
    server.serve(QStringLiteral("/a.wcd"), "driver");
    server.serve(QStringLiteral("/gone.wcd"), "error page", 500);
    server.hold(QStringLiteral("/slow.wcd"));
    platform::Download download;
    download.setTimeoutMs(300);

    download.setUrl(server.url(QStringLiteral("/a.wcd")));
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    platform::DownloadResult result = download.fetch(body, 100);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(body.data(), "driver");
    EXPECT_EQ(result.bytes, 6);
    EXPECT_EQ(result.httpStatus, 200);

    struct Case
    {
        QString url;
        int status;
    };
    const Case failures[] = {
        {server.url(QStringLiteral("/missing.wcd")), 404},
        {server.url(QStringLiteral("/gone.wcd")), 500},
        {QStringLiteral("file:///etc/hostname"), 0}, // only http and https are fetched
        {QStringLiteral("not an address"), 0},
    };
    for (const Case &c : failures) {
        download.setUrl(c.url);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        result = download.fetch(sink, 100);
        EXPECT_FALSE(result.ok) << c.url.toStdString();
        EXPECT_EQ(result.httpStatus, c.status) << c.url.toStdString();
        EXPECT_NE(result.errorNumber, 0) << c.url.toStdString();
        EXPECT_FALSE(result.errorDescription.isEmpty()) << c.url.toStdString();
    }
    EXPECT_EQ(server.requests().size(), 3) << "the refused addresses were not asked for";

    // A server that does not answer fails after the time-out, without spinning.
    QElapsedTimer clock;
    clock.start();
    download.setUrl(server.url(QStringLiteral("/slow.wcd")));
    result = download.fetch(body, 100);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, QNetworkReply::TimeoutError);
    EXPECT_TRUE(result.errorDescription.startsWith(QStringLiteral("not finished within")))
        << result.errorDescription.toStdString();
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(download.stillExecuting());
}

// A server decides neither how long a transfer lasts nor how much of it is taken.
TEST(Download, aHostileServerIsCutOffAtTheTimeLimitOrAtTheByteLimit)
{
    HttpServer server;
    server.drip(QStringLiteral("/drip.wcd"), 50);
    server.serveEndless(QStringLiteral("/endless.rem"));
    server.serveEndless(QStringLiteral("/announced.wcd"), 512LL * 1024 * 1024);
    platform::Download download;
    download.setTimeoutMs(400);

    // A byte now and then keeps no transfer alive past its limit.
    QElapsedTimer clock;
    clock.start();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    download.setUrl(server.url(QStringLiteral("/drip.wcd")));
    platform::DownloadResult result = download.fetch(sink, 1000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, QNetworkReply::TimeoutError);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GT(server.bodyBytesSent(QStringLiteral("/drip.wcd")), 0);

    // A body without end stops as it passes the limit; one announced larger, at once.
    download.setTimeoutMs(10000);
    for (const char *path : {"/endless.rem", "/announced.wcd"}) {
        SCOPED_TRACE(path);
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        download.setUrl(server.url(QLatin1String(path)));
        result = download.fetch(body, 26);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorNumber, platform::Download::kBodyTooLarge);
        EXPECT_LE(body.data().size(), 26);
        EXPECT_LT(server.bodyBytesSent(QLatin1String(path)), 64LL * 1024 * 1024)
            << "the server was not read to its end";
    }

    // A sink that takes nothing ends the transfer too.
    server.serve(QStringLiteral("/a.wcd"), "driver");
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    download.setUrl(server.url(QStringLiteral("/a.wcd")));
    result = download.fetch(readOnly, 100);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, platform::Download::kNotStored);
}

} // namespace
