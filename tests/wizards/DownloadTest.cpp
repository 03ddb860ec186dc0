// The download layer the update wizard fetches its files with, against a loopback server.
#include "platform/Download.h"

#include "HttpServer.h"

#include <QElapsedTimer>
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
    platform::DownloadResult result = download.fetch();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.body, "driver");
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
        result = download.fetch();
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
    result = download.fetch();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorDescription.startsWith(QStringLiteral("no answer within")))
        << result.errorDescription.toStdString();
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(download.stillExecuting());
}

} // namespace
