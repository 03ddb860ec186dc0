/*
 * Describes faults to inject into exchanges and applies them to the bytes of an answer. A rule is
 * built with chained setters, or by parse(), which reads the kind and its argument first, then the
 * key=value options, and passes them to the same setters. To use one, ask matches() about a
 * request, hand the outgoing answer to spoil(), and count the use with fired(). Neither matches()
 * nor spoil() touches the count, so a limited rule runs out only through fired().
 */
#include "Fault.h"

#include <QStringList>
#include <array>
#include <utility>

namespace sim {

namespace {

// Both nameOf() and parse() search this table. A kind without an entry has no name and cannot be
// written in text; adding one means raising the size as well.
const std::array<std::pair<FaultKind, const char *>, 15> kNames{{
    {FaultKind::Silence, "silence"},
    {FaultKind::Late, "late"},
    {FaultKind::Short, "short"},
    {FaultKind::ExtraByte, "extra"},
    {FaultKind::WrongAddress, "wrong-address"},
    {FaultKind::WrongCode, "wrong-code"},
    {FaultKind::NoStx, "no-stx"},
    {FaultKind::NoEquals, "no-equals"},
    {FaultKind::NoEtx, "no-etx"},
    {FaultKind::BadCheck, "bad-check"},
    {FaultKind::Nak, "nak"},
    {FaultKind::ForeignAddressAck, "foreign-ack"},
    {FaultKind::Unsolicited, "unsolicited"},
    {FaultKind::Flood, "flood"},
    {FaultKind::Drip, "drip"},
}};

constexpr int kDefaultDripMs = 500;

constexpr char kBlank = ' ';
constexpr char kGarbled = '?';

bool spoilsFrameCharacter(FaultKind kind)
{
    return kind == FaultKind::WrongCode || kind == FaultKind::NoStx || kind == FaultKind::NoEquals
        || kind == FaultKind::NoEtx || kind == FaultKind::BadCheck;
}

// Must run after the edit it covers, so that the changed byte is the only thing wrong. It writes
// byte 13, so spoil() calls it only for read answers of full length.
void recheck(QByteArray &answer)
{
    answer[13] = checkCharacter(answer, 2, 12);
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Writes *number even on failure, so callers must test the result before using it. Empty text
// fails.
bool parseNumber(const QString &text, int low, int high, int *number)
{
    bool ok = false;
    *number = text.toInt(&ok);
    return ok && *number >= low && *number <= high;
}

// "3" gives 3 to 3, "2-4" gives 2 to 4 and "3-" runs from 3 to INT_MAX. "4-2" fails because the
// first number is the lower limit for the second, and "-3" because nothing stands before the dash.
bool parseAttempts(const QString &text, int *first, int *last)
{
    const int dash = text.indexOf(u'-');
    if (dash < 0) {
        if (!parseNumber(text, 1, INT_MAX, first))
            return false;
        *last = *first;
        return true;
    }
    if (!parseNumber(text.left(dash), 1, INT_MAX, first))
        return false;
    const QString rest = text.mid(dash + 1);
    if (rest.isEmpty()) {
        *last = INT_MAX;
        return true;
    }
    return parseNumber(rest, *first, INT_MAX, last);
}

} // namespace

Fault::Fault(FaultKind kind)
    : m_kind(kind)
    , m_delayMs(kind == FaultKind::Drip ? kDefaultDripMs : 0)
{ }

Fault &Fault::at(int address)
{
    m_address = address;
    return *this;
}

Fault &Fault::on(ItemId item)
{
    m_item = item;
    return *this;
}

Fault &Fault::onlyFor(RequestKind request)
{
    m_request = request;
    return *this;
}

Fault &Fault::attempts(int first, int last)
{
    m_firstAttempt = first;
    m_lastAttempt = last;
    return *this;
}

// A negative count means no limit; 0 makes the rule match nothing.
Fault &Fault::times(int count)
{
    m_remaining = count;
    return *this;
}

Fault &Fault::delay(int milliseconds)
{
    m_delayMs = milliseconds;
    return *this;
}

Fault &Fault::keep(int byteCount)
{
    m_keep = byteCount;
    return *this;
}

Fault &Fault::otherAddress(int address)
{
    m_otherAddress = address;
    return *this;
}

Fault &Fault::bytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    return *this;
}

// Unset conditions let everything through: a negative address, no item, no request kind. The
// attempt range includes both ends, so firstAttempts(2) matches attempts 1 and 2 but not 3.
bool Fault::matches(int address, std::optional<ItemId> item, RequestKind request, int attempt) const
{
    return !isLineFault() && m_remaining != 0 && (m_address < 0 || m_address == address)
        && (!m_item || *m_item == item) && (!m_request || *m_request == request)
        && attempt >= m_firstAttempt && attempt <= m_lastAttempt;
}

void Fault::fired()
{
    // Stops at 0: one step further would be -1, which stands for unlimited.
    if (m_remaining > 0)
        --m_remaining;
}

int Fault::otherAddressFor(int address) const
{
    if (m_otherAddress >= 0)
        return m_otherAddress;
    // Without a given address the next one is used, wrapping at the end: 4 gives 5, and the last
    // drive address gives the first.
    return address >= kLastDriveAddress ? kFirstDriveAddress : address + 1;
}

void Fault::spoil(QByteArray &answer, RequestKind request, int address) const
{
    // Comes before the empty test, because these bytes go out even when the drive sends nothing.
    if (m_kind == FaultKind::Unsolicited) {
        answer.prepend(m_bytes.isEmpty() ? QByteArrayLiteral("~~") : m_bytes);
        return;
    }
    if (answer.isEmpty())
        return; // nothing to spoil where the drive would not answer
    // The fixed byte positions used further down exist only in a full read answer. A read answered
    // in any other length is handled like a write answer.
    const bool readAnswer = request == RequestKind::Read && answer.size() == kReadAnswerLength;
    switch (m_kind) {
    case FaultKind::Short:
        answer.truncate(m_keep >= 0 ? m_keep : int(answer.size()) - 1);
        return;
    case FaultKind::ExtraByte:
        answer.append(m_bytes.isEmpty() ? QByteArrayLiteral("0") : m_bytes);
        return;
    case FaultKind::WrongAddress:
        // No new check character is needed, as recheck() works on bytes 2 to 12 and the address is
        // byte 0.
        answer[0] = addressCharacter(otherAddressFor(address));
        return;
    case FaultKind::ForeignAddressAck:
        // A write answer is replaced outright, so a NAK also turns into an ACK.
        if (request == RequestKind::Write)
            answer = QByteArray() + addressCharacter(otherAddressFor(address)) + kAck;
        else
            answer[0] = addressCharacter(otherAddressFor(address));
        return;
    case FaultKind::Nak:
        answer = writeAnswer(address, false);
        return;
    default:
        break;
    }
    // Silence, Late, Flood and Drip end here with the answer unchanged.
    if (!spoilsFrameCharacter(m_kind))
        return;
    if (!readAnswer) {
        if (answer.size() >= kWriteAnswerLength)
            answer[1] = kGarbled;
        return;
    }
    switch (m_kind) {
    case FaultKind::WrongCode:
        // Only a replacement of exactly 5 bytes is used, which keeps the frame length. Otherwise
        // the lowest bit of the last code character flips, so '0' becomes '1'.
        if (m_bytes.size() == 5)
            answer.replace(2, 5, m_bytes);
        else
            answer[6] = char(answer[6] ^ 0x01);
        recheck(answer);
        break;
    case FaultKind::NoStx:
        answer[1] = kBlank;
        break;
    case FaultKind::NoEquals:
        answer[7] = kBlank;
        recheck(answer);
        break;
    case FaultKind::NoEtx:
        answer[12] = kBlank;
        recheck(answer);
        break;
    case FaultKind::BadCheck:
        answer[13] = char(answer[13] ^ 0x01);
        break;
    default:
        break;
    }
}

QString Fault::nameOf(FaultKind kind)
{
    for (const auto &[k, name] : kNames) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<Fault> Fault::parse(const QString &text, QString *error)
{
    const QStringList tokens = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (tokens.isEmpty()) {
        fail(error, QStringLiteral("a fault needs a kind"));
        return std::nullopt;
    }
    const QString head = tokens.first();
    const int equals = head.indexOf(u'=');
    // The kind ignores case, but the argument keeps it, since a wrong code is sent as written.
    const QString kindName = (equals < 0 ? head : head.left(equals)).toLower();
    const QString argument = equals < 0 ? QString() : head.mid(equals + 1);
    std::optional<FaultKind> kind;
    for (const auto &[k, name] : kNames) {
        if (kindName == QLatin1String(name))
            kind = k;
    }
    if (!kind) {
        fail(error, QStringLiteral("unknown fault kind \"%1\"").arg(kindName));
        return std::nullopt;
    }
    Fault fault(*kind);
    int number = 0;
    const auto badArgument = [&] {
        fail(error, QStringLiteral("bad argument \"%1\" for %2").arg(argument, kindName));
        return std::nullopt;
    };
    switch (*kind) {
    case FaultKind::Late:
        if (!parseNumber(argument, 0, 3600000, &number))
            return badArgument();
        fault.delay(number);
        break;
    case FaultKind::Short:
        if (!argument.isEmpty()) {
            if (!parseNumber(argument, 0, 1000, &number))
                return badArgument();
            fault.keep(number);
        }
        break;
    case FaultKind::WrongAddress:
    case FaultKind::ForeignAddressAck:
        if (!argument.isEmpty()) {
            if (!parseNumber(argument, 0, kLastAddress, &number))
                return badArgument();
            fault.otherAddress(number);
        }
        break;
    case FaultKind::Drip:
        if (!argument.isEmpty()) {
            if (!parseNumber(argument, 1, 3600000, &number))
                return badArgument();
            fault.delay(number);
        }
        break;
    case FaultKind::ExtraByte:
    case FaultKind::Unsolicited:
    case FaultKind::Flood:
        if (!argument.isEmpty()) {
            const QByteArray bytes = QByteArray::fromHex(argument.toLatin1());
            // The length test refuses an odd number of digits: "7E7" decodes to 2 bytes, and 4 is
            // not 3.
            if (bytes.isEmpty() || bytes.size() * 2 != argument.size())
                return badArgument();
            fault.bytes(bytes);
        }
        break;
    case FaultKind::WrongCode:
        if (!argument.isEmpty()) {
            if (argument.size() != 5)
                return badArgument();
            fault.bytes(argument.toLatin1());
        }
        break;
    default:
        if (!argument.isEmpty())
            return badArgument();
        break;
    }
    // Options come in any order. first and attempts set the same range, so the later of the two
    // wins.
    for (const QString &token : tokens.mid(1)) {
        const int at = token.indexOf(u'=');
        const QString key = token.left(at).toLower();
        const QString value = at < 0 ? QString() : token.mid(at + 1);
        int first = 0, last = 0;
        // Turns down a token without "=" and one with nothing before it, such as "=5".
        bool ok = at > 0;
        if (!ok) {
        } else if (key == QLatin1String("address")) {
            ok = value == QLatin1String("*") || parseNumber(value, 0, kLastAddress, &number);
            if (ok && value != QLatin1String("*"))
                fault.at(number);
        } else if (key == QLatin1String("item")) {
            const auto item = ItemId::fromString(value);
            ok = value == QLatin1String("*") || item.has_value();
            if (item)
                fault.on(*item);
        } else if (key == QLatin1String("request")) {
            const QString request = value.toLower();
            ok = request == QLatin1String("read") || request == QLatin1String("write")
                || request == QLatin1String("any");
            if (request == QLatin1String("read"))
                fault.onlyFor(RequestKind::Read);
            else if (request == QLatin1String("write"))
                fault.onlyFor(RequestKind::Write);
        } else if (key == QLatin1String("attempts")) {
            ok = parseAttempts(value, &first, &last);
            if (ok)
                fault.attempts(first, last);
        } else if (key == QLatin1String("first")) {
            ok = parseNumber(value, 1, INT_MAX, &number);
            if (ok)
                fault.firstAttempts(number);
        } else if (key == QLatin1String("times")) {
            // Starts at 1 because a count of 0 would leave a rule that never matches.
            ok = parseNumber(value, 1, INT_MAX, &number);
            if (ok)
                fault.times(number);
        } else {
            ok = false;
        }
        if (!ok) {
            fail(error, QStringLiteral("cannot read \"%1\" in fault \"%2\"").arg(token, text));
            return std::nullopt;
        }
    }
    return fault;
}

} // namespace sim
