/*
 * Turns a logged request into one line of text and reads such a line back. Both directions share
 * the table of outcome names and the "-" that stands for an empty field. Reading goes by key, not
 * by position, so the fields may come in another order. A change to a field's form in toLine needs
 * the matching change in fromLine.
 */
#include "RequestLog.h"

#include <array>
#include <utility>

namespace sim {

namespace {

// Serves nameOf and fromLine alike. An outcome without an entry would be written as an empty name
// and read back as Garbled, the default.
const std::array<std::pair<Outcome, const char *>, 7> kOutcomes{{
    {Outcome::Answered, "answered"},
    {Outcome::Acknowledged, "acknowledged"},
    {Outcome::Refused, "refused"},
    {Outcome::NoDrive, "no-drive"},
    {Outcome::NoSuchItem, "no-such-item"},
    {Outcome::Silenced, "silenced"},
    {Outcome::Garbled, "garbled"},
}};

QString hex(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(bytes.toHex());
}

QByteArray fromHex(const QString &text)
{
    return text == QLatin1String("-") ? QByteArray() : QByteArray::fromHex(text.toLatin1());
}

// The type id as its character where it has one, else as 0xNN.
QString typeText(char id)
{
    // Where char is signed, bytes from 0x80 up would be negative in the test and in the hex
    // output. A blank is written as 0x20, because a bare one would split the field.
    const auto code = static_cast<unsigned char>(id);
    return code > 0x20 && code < 0x7F ? QString(QLatin1Char(id))
                                      : QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

} // namespace

QString nameOf(Outcome outcome)
{
    for (const auto &[o, name] : kOutcomes) {
        if (o == outcome)
            return QString::fromLatin1(name);
    }
    return {};
}

// Fields are blank-separated key=value pairs, so a reader can pick what it needs:
//   at=12 request=read address=1 item=P100 type=8 value=0 attempt=1 outcome=answered
//   faults=- frame=044131...05 answer=4102...
QString LoggedRequest::toLine() const
{
    const QString kind = !request       ? QStringLiteral("garbled")
        : *request == RequestKind::Read ? QStringLiteral("read")
                                        : QStringLiteral("write");
    // Each arg call fills the lowest marker left, so the calls must follow the order of the
    // fields.
    return QStringLiteral("at=%1 request=%2 address=%3 item=%4 type=%5 value=%6 attempt=%7 "
                          "outcome=%8 faults=%9 frame=%10 answer=%11")
        .arg(atMs)
        .arg(kind)
        .arg(address)
        .arg(item ? item->toString() : QStringLiteral("-"))
        .arg(typeText(typeId))
        .arg(value)
        .arg(attempt)
        .arg(nameOf(outcome))
        .arg(faults.isEmpty() ? QStringLiteral("-") : faults.join(u','))
        .arg(hex(frame), hex(answer));
}

std::optional<LoggedRequest> LoggedRequest::fromLine(const QString &line)
{
    LoggedRequest entry;
    int seen = 0;
    for (const QString &field : line.split(u' ', Qt::SkipEmptyParts)) {
        // Splits at the first '=', so "type==" still yields the type id '='. A field with no '='
        // or no key rejects the whole line.
        const int equals = field.indexOf(u'=');
        if (equals <= 0)
            return std::nullopt;
        const QString key = field.left(equals);
        const QString value = field.mid(equals + 1);
        ++seen;
        if (key == QLatin1String("at")) {
            entry.atMs = value.toLongLong();
        } else if (key == QLatin1String("request")) {
            // Any other word, such as "garbled", leaves the request empty.
            if (value == QLatin1String("read"))
                entry.request = RequestKind::Read;
            else if (value == QLatin1String("write"))
                entry.request = RequestKind::Write;
        } else if (key == QLatin1String("address")) {
            entry.address = value.toInt();
        } else if (key == QLatin1String("item")) {
            // "-" does not match the item pattern, so it comes back as no item.
            entry.item = ItemId::fromString(value);
        } else if (key == QLatin1String("type")) {
            // A single character is the id itself; otherwise the "0x" is cut off, so "0x05" gives
            // 5.
            entry.typeId
                = value.size() == 1 ? value[0].toLatin1() : char(value.mid(2).toUInt(nullptr, 16));
        } else if (key == QLatin1String("value")) {
            entry.value = std::uint16_t(value.toUInt());
        } else if (key == QLatin1String("attempt")) {
            entry.attempt = value.toInt();
        } else if (key == QLatin1String("outcome")) {
            for (const auto &[o, name] : kOutcomes) {
                if (value == QLatin1String(name))
                    entry.outcome = o;
            }
        } else if (key == QLatin1String("faults")) {
            if (value != QLatin1String("-"))
                entry.faults = value.split(u',');
        } else if (key == QLatin1String("frame")) {
            entry.frame = fromHex(value);
        } else if (key == QLatin1String("answer")) {
            entry.answer = fromHex(value);
        } else {
            // Unknown keys are passed over and not counted, so extra fields do no harm but cannot
            // make up for a missing one.
            --seen;
        }
    }
    // toLine writes eleven fields; a line with fewer known ones is turned down.
    if (seen < 11)
        return std::nullopt;
    return entry;
}

} // namespace sim
