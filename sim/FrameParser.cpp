/*
 * Gathers request bytes across calls, with one unfinished frame at most, until the length fits or
 * expire() gives the remainder up.
 */
#include "FrameParser.h"

#include "Protocol.h"

#include <utility>

namespace sim {

std::vector<FrameParser::Frame> FrameParser::feed(const QByteArray &bytes, std::int64_t nowNs)
{
    std::vector<Frame> frames;
    for (const char byte : bytes) {
        if (m_frame.size() == 1 && addressOf(byte) < 0) {
            // The EOT before was line noise, not the start of a request.
            m_skippedText += m_frame;
            m_frame.clear();
            ++m_skipped;
        }
        // Also reached by the byte that just failed as an address, so an EOT there can still start
        // a frame.
        if (m_frame.isEmpty()) {
            if (byte != kEot) {
                ++m_skipped;
                m_skippedText += byte;
                continue;
            }
            m_firstNs = nowNs;
        }
        m_frame += byte;
        m_lastNs = nowNs;
        // 0 means not known yet; it cannot equal the size, as a byte was just added.
        const int length = m_frame.size() < 3 ? 0
            : m_frame[2] == kStx              ? kWriteRequestLength
                                              : kReadRequestLength;
        if (m_frame.size() == length) {
            frames.push_back({m_frame, m_firstNs});
            m_frame.clear();
        }
    }
    return frames;
}

QByteArray FrameParser::takeSkippedText()
{
    return std::exchange(m_skippedText, QByteArray());
}

std::optional<FrameParser::Frame> FrameParser::expire(std::int64_t nowNs, std::int64_t gapNs)
{
    // The gap counts from the last byte, and reaching it exactly is enough, which agrees with
    // expiryNs().
    if (m_frame.isEmpty() || nowNs - m_lastNs < gapNs)
        return std::nullopt;
    Frame cut{m_frame, m_firstNs};
    m_frame.clear();
    return cut;
}

std::optional<std::int64_t> FrameParser::expiryNs(std::int64_t gapNs) const
{
    if (m_frame.isEmpty())
        return std::nullopt;
    return m_lastNs + gapNs;
}

} // namespace sim
