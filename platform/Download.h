#pragma once

#include <QString>
#include <memory>

class QIODevice;

namespace platform {

// What one transfer brought back.
struct DownloadResult
{
    bool ok = false; // the whole body arrived with an HTTP success status (2xx)
    qint64 bytes = 0; // how much of the body went to the sink
    int httpStatus = 0; // 0 when no HTTP answer came
    int errorNumber = 0; // 0 when ok; else a transfer error number
    QString errorDescription; // readable reason, empty when ok
};

// Fetches files over HTTP(S) through the user's default internet access (direct, or the
// proxy the system configures). Runs on the GUI thread: while a transfer is under way the
// window's events keep being processed (so it stays painted and Help works), without
// spinning the processor. One transfer at a time.
//
// A server decides nothing about how long a transfer lasts or how much it holds: each
// request has an overall time limit, and the body goes to the caller's sink as it
// arrives, the transfer ending as soon as it passes the caller's byte limit.
class Download
{
public:
    // Reported when an address is not one we fetch, when a body passes its limit, and
    // when the sink does not take what arrived (our own numbers, beside Qt's).
    static constexpr int kUnsupportedAddress = 1000;
    static constexpr int kBodyTooLarge = 1001;
    static constexpr int kNotStored = 1002;

    Download();
    ~Download();
    Download(const Download &) = delete;
    Download &operator=(const Download &) = delete;

    // How long a request may take in all, from asking to the body's last byte, before it
    // counts as failed; 10 s unless changed.
    void setTimeoutMs(int milliseconds);
    // The address to fetch. Only http and https addresses are fetched.
    void setUrl(const QString &url);
    QString url() const;

    // Fetches url(), writing the body to `sink` as it arrives, and returns when the
    // transfer has ended, failed or was cancelled. A body longer than `byteLimit` bytes
    // (announced so, or found so on the way) fails at once; what reached the sink then is
    // the caller's to discard, as on any failure.
    DownloadResult fetch(QIODevice &sink, qint64 byteLimit);
    bool stillExecuting() const;
    // Ends a running transfer (it then fails) and forgets the connection.
    void cancel();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
