#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// Cuts the bytes from the master into request frames by their length: a frame starts
// with EOT and an address character; a third byte STX makes it a 15-byte write, any
// other an 8-byte read. Inside a frame every byte counts, control characters included
// (write values and check characters may be 0x02..0x05). Bytes outside frames are
// skipped.
class FrameParser
{
public:
    struct Frame
    {
        QByteArray bytes;
        std::int64_t firstByteNs = 0; // when its first byte arrived
    };

    // Bytes that arrived at `nowNs`; returns the frames they complete.
    std::vector<Frame> feed(const QByteArray &bytes, std::int64_t nowNs);
    // A frame begun and left unfinished since `gapNs` before `nowNs`: hands back its
    // bytes and forgets them, so the next EOT starts afresh.
    std::optional<Frame> expire(std::int64_t nowNs, std::int64_t gapNs);
    // When the unfinished frame would expire, if there is one.
    std::optional<std::int64_t> expiryNs(std::int64_t gapNs) const;
    std::int64_t skippedBytes() const { return m_skipped; }
    // The bytes skipped since the last call (a modem's AT text between telegrams), taken.
    QByteArray takeSkippedText();

private:
    QByteArray m_frame;
    std::int64_t m_firstNs = 0;
    std::int64_t m_lastNs = 0;
    std::int64_t m_skipped = 0;
    QByteArray m_skippedText;
};

} // namespace sim
