#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {

// What one transfer brought back.
struct DownloadResult
{
    bool ok = false; // a body arrived with an HTTP success status (2xx)
    QByteArray body; // the whole response body, also of a failed request
    int httpStatus = 0; // 0 when no HTTP answer came
    int errorNumber = 0; // 0 when ok; else a transfer error number
    QString errorDescription; // readable reason, empty when ok
};

// Fetches files over HTTP(S) through the user's default internet access (direct, or the
// proxy the system configures). Runs on the GUI thread: while a transfer is under way the
// window's events keep being processed (so it stays painted and Help works), without
// spinning the processor. One transfer at a time.
class Download
{
public:
    Download();
    ~Download();
    Download(const Download &) = delete;
    Download &operator=(const Download &) = delete;

    // How long a transfer may take before it counts as failed; 10 s unless changed.
    void setTimeoutMs(int milliseconds);
    // The address to fetch. Only http and https addresses are fetched.
    void setUrl(const QString &url);
    QString url() const;

    // Fetches url() and returns when the transfer has ended, failed or was cancelled.
    DownloadResult fetch();
    bool stillExecuting() const;
    // Ends a running transfer (it then fails) and forgets the connection.
    void cancel();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
