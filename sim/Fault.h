#pragma once

#include "Protocol.h"

#include <QByteArray>
#include <QString>
#include <climits>
#include <optional>

namespace sim {

// What a fault does to an exchange. Silence and Nak decide before the drive looks at
// the request (a silenced or refused write changes nothing); the others spoil the
// answer on its way out, after the drive has done its work (a write answered with a
// wrong address was nonetheless stored).
enum class FaultKind {
    Silence, // no answer at all
    Late, // the answer leaves `delayMs` later
    Short, // only the first `keep` bytes leave (default: all but the last)
    ExtraByte, // `bytes` (default "0") follow the answer
    WrongAddress, // byte 0 is the address `otherAddress` (default: the next address)
    WrongCode, // a read answer carries `bytes` as its code (default: last character
               // changed), with a check character to match
    NoStx, // the STX of a read answer is a blank
    NoEquals, // the "=" of a read answer is a blank; check character to match
    NoEtx, // the ETX of a read answer is a blank; check character to match
    BadCheck, // the check character of a read answer is off by one bit
    Nak, // the drive answers NAK (a write is refused)
    ForeignAddressAck, // another drive's address (`otherAddress`) and ACK; for a read
                       // the same as WrongAddress
    Unsolicited, // `bytes` (default "~~") go out before the answer
    // Line faults: garbage sent unasked, whatever the requests, for as long as the fault
    // is in force. They match no request and spoil no answer of their own, but what they
    // send mixes with the answers on the line.
    Flood, // `bytes` (default "~") over and over, as fast as the line takes them
    Drip, // one byte of `bytes` (default "~") every `delayMs` (default 500) ms
};

// On a write answer (address, ACK/NAK) the faults that spoil frame characters
// (WrongCode, NoStx, NoEquals, NoEtx, BadCheck) put "?" where ACK or NAK stood.

// One fault rule: what goes wrong, for which requests and on which attempts.
//   Fault(FaultKind::BadCheck).at(3).on(parameter(100)).firstAttempts(2)
class Fault
{
public:
    explicit Fault(FaultKind kind = FaultKind::Silence);

    // Builders: the address (any when not given), the item (any), reads or writes
    // (both), the attempts it applies to (all), and how often it may fire (unlimited).
    Fault &at(int address);
    Fault &on(ItemId item);
    Fault &onlyFor(RequestKind request);
    Fault &attempts(int first, int last = INT_MAX);
    Fault &firstAttempts(int count) { return attempts(1, count); }
    Fault &times(int count);
    Fault &delay(int milliseconds);
    Fault &keep(int byteCount);
    Fault &otherAddress(int address);
    Fault &bytes(const QByteArray &bytes);

    FaultKind kind() const { return m_kind; }
    int delayMs() const { return m_delayMs; }
    // Flood and Drip, which act on the line rather than on an answer.
    bool isLineFault() const { return m_kind == FaultKind::Flood || m_kind == FaultKind::Drip; }
    // What a line fault sends.
    QByteArray lineBytes() const { return m_bytes.isEmpty() ? QByteArrayLiteral("~") : m_bytes; }
    // A request whose code names no item matches only faults for any item.
    bool matches(int address, std::optional<ItemId> item, RequestKind request, int attempt) const;
    bool exhausted() const { return m_remaining == 0; }
    // Counts one firing against `times`.
    void fired();

    // Changes `answer` (what the drive would send, empty for nothing) the way this
    // fault does; Silence and Nak are the responder's to apply before it.
    void spoil(QByteArray &answer, RequestKind request, int address) const;

    // The text form, as in network files and on the command line:
    //   <kind>[=<argument>] [address=N] [item=P100|BV3] [request=read|write]
    //   [attempts=N|A-B|A-] [first=K] [times=N]
    // Kinds: silence, late=MS, short=N, extra=HEX, wrong-address=N, wrong-code=CODE,
    // no-stx, no-equals, no-etx, bad-check, nak, foreign-ack=N, unsolicited=HEX,
    // flood=HEX, drip=MS.
    static std::optional<Fault> parse(const QString &text, QString *error = nullptr);
    static QString nameOf(FaultKind kind);
    QString name() const { return nameOf(m_kind); }

private:
    int otherAddressFor(int address) const;

    FaultKind m_kind;
    int m_address = -1;
    std::optional<ItemId> m_item;
    std::optional<RequestKind> m_request;
    int m_firstAttempt = 1;
    int m_lastAttempt = INT_MAX;
    int m_remaining = -1;
    int m_delayMs = 0;
    int m_keep = -1;
    int m_otherAddress = -1;
    QByteArray m_bytes;
};

} // namespace sim
