/*
 * Turns a request frame into a reply: handleFrame parses it, counts it as a first try or a repeat,
 * collects the matching faults and lets serve work on the drive and the rules unless a fault
 * silences or refuses the request. The result is then logged. Actions scheduled for later wait in
 * a map ordered by due time until the caller invokes runDueActions. The caller must also report a
 * sound reply through delivered, or the same frame arriving again counts as a repeat.
 */
#include "DriveNetwork.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSim, "tarvenhold.sim", QtInfoMsg)

namespace sim {

// Fields are filled as far as the frame's length allows even when it is not well formed, so that a
// garbled request can still be logged and refused by address. The item stays empty unless the
// frame is well formed and its code can be parsed.
struct DriveNetwork::Parsed
{
    bool wellFormed = false;
    RequestKind kind = RequestKind::Read;
    int address = -1;
    QByteArray code;
    std::optional<ParsedCode> item;
    std::uint16_t value = 0;
};

DriveNetwork::DriveNetwork(NetworkDescription description)
    : m_drives(std::move(description.drives))
    , m_policies(description.policies)
    , m_faults(std::move(description.faults))
    , m_rules(std::move(description.rules))
{ }

Drive *DriveNetwork::drive(int address)
{
    const auto found = m_drives.find(address);
    return found == m_drives.end() ? nullptr : &found->second;
}

const Drive *DriveNetwork::drive(int address) const
{
    const auto found = m_drives.find(address);
    return found == m_drives.end() ? nullptr : &found->second;
}

void DriveNetwork::setDrive(int address, const Drive &drive)
{
    m_drives.insert_or_assign(address, drive);
}

void DriveNetwork::removeDrive(int address)
{
    m_drives.erase(address);
}

DriveNetwork::Parsed DriveNetwork::parse(const QByteArray &frame) const
{
    Parsed parsed;
    parsed.address = frame.size() > 1 ? addressOf(frame[1]) : -1;
    if (frame.size() == kReadRequestLength) {
        parsed.kind = RequestKind::Read;
        parsed.code = frame.mid(2, 5);
        parsed.wellFormed = frame[0] == kEot && parsed.address >= 0 && frame[7] == kEnq;
    } else if (frame.size() == kWriteRequestLength) {
        parsed.kind = RequestKind::Write;
        parsed.code = frame.mid(3, 5);
        bool nibbles = true;
        // The value comes as four bytes of one nibble each, highest first: 01 05 0E 00 gives
        // 0x15E0, which is 5600. A byte above 0x0F makes the frame garbled.
        for (int i = 9; i <= 12; ++i) {
            const auto nibble = static_cast<unsigned char>(frame[i]);
            nibbles = nibbles && nibble <= 0x0F;
            parsed.value = std::uint16_t(parsed.value << 4 | (nibble & 0x0F));
        }
        parsed.wellFormed = frame[0] == kEot && parsed.address >= 0 && frame[2] == kStx
            && frame[8] == kEquals && nibbles && frame[13] == kEtx
            && frame[14] == checkCharacter(frame, 3, 13);
    }
    if (parsed.wellFormed)
        parsed.item = parseItemCode(parsed.code);
    return parsed;
}

int DriveNetwork::attemptOf(const QByteArray &frame)
{
    // The same frame three times without a delivered answer counts 1, 2, 3. A different frame in
    // between, or a delivered answer, starts again at 1.
    const int attempt = frame == m_lastFrame && !m_lastDelivered ? m_lastAttempt + 1 : 1;
    m_lastFrame = frame;
    m_lastAttempt = attempt;
    m_lastExchange = ++m_exchanges;
    m_lastDelivered = false;
    return attempt;
}

void DriveNetwork::delivered(std::uint64_t exchange)
{
    // A report for an older exchange is ignored, so it can't mark a newer request as answered.
    if (exchange == m_lastExchange)
        m_lastDelivered = true;
}

QByteArray DriveNetwork::refuse(Refusal refusal, int address) const
{
    return refusal == Refusal::Nak ? writeAnswer(address, false) : QByteArray();
}

Reply DriveNetwork::handleFrame(const QByteArray &frame, std::int64_t nowNs)
{
    const Parsed request = parse(frame);
    LoggedRequest entry;
    entry.frame = frame;
    entry.address = request.address;
    // This must come before the exchange number is read below, because attemptOf assigns it.
    // Garbled frames are counted too.
    entry.attempt = attemptOf(frame);
    Reply reply;
    reply.exchange = m_lastExchange;

    if (!request.wellFormed) {
        entry.outcome = Outcome::Garbled;
        // Only a frame of full write length to an existing drive can get a refusal here; other
        // garbled frames stay unanswered. Faults and rules are not consulted.
        if (request.kind == RequestKind::Write && frame.size() == kWriteRequestLength
            && drive(request.address))
            reply.bytes = refuse(m_policies.garbledWrite, request.address);
        entry.answer = reply.bytes;
        record(entry, nowNs);
        return reply;
    }

    entry.request = request.kind;
    entry.typeId = request.code[2];
    if (request.item)
        entry.item = request.item->item;
    if (request.kind == RequestKind::Write)
        entry.value = request.value;

    std::vector<Fault *> faults;
    // A matching fault is marked as fired and logged even if a silence or NAK fault then hides its
    // effect. The pointers stay good only while m_faults is left unchanged.
    for (Fault &fault : m_faults) {
        if (fault.matches(request.address, entry.item, request.kind, entry.attempt)) {
            fault.fired();
            faults.push_back(&fault);
            entry.faults << fault.name();
        }
    }
    const auto has = [&](FaultKind kind) {
        return std::any_of(
            faults.begin(), faults.end(), [kind](const Fault *f) { return f->kind() == kind; });
    };

    // Silence wins over NAK. Both bypass serve, so a write leaves the drive unchanged and the
    // rules don't see it.
    if (has(FaultKind::Silence)) {
        entry.outcome = Outcome::Silenced;
    } else if (has(FaultKind::Nak)) {
        entry.outcome = Outcome::Refused;
        reply.bytes = writeAnswer(request.address, false);
    } else {
        reply.bytes = serve(request, entry, nowNs);
    }

    bool spoilt = has(FaultKind::Silence) || has(FaultKind::Nak);
    // Delays add up, so late faults of 200 and 300 ms give 500 ms, and they leave the reply sound.
    // Spoiling happens after serve, so a write may have taken effect although its answer arrives
    // damaged.
    for (const Fault *fault : faults) {
        if (fault->kind() == FaultKind::Late) {
            reply.delayMs += fault->delayMs();
        } else if (fault->kind() != FaultKind::Silence && fault->kind() != FaultKind::Nak) {
            fault->spoil(reply.bytes, request.kind, request.address);
            spoilt = true;
        }
    }
    reply.sound = !reply.bytes.isEmpty() && !spoilt;
    entry.answer = reply.bytes;
    record(entry, nowNs);
    return reply;
}

LineNoise DriveNetwork::lineNoise() const
{
    LineNoise noise;
    for (const Fault &fault : m_faults) {
        if (fault.kind() == FaultKind::Flood && noise.flood.isEmpty())
            noise.flood = fault.lineBytes();
        if (fault.kind() == FaultKind::Drip && noise.dripMs == 0) {
            noise.dripMs = fault.delayMs();
            noise.drip = fault.lineBytes();
        }
    }
    return noise;
}

QByteArray DriveNetwork::serve(const Parsed &request, LoggedRequest &entry, std::int64_t nowNs)
{
    Drive *target = drive(request.address);
    if (!target) {
        entry.outcome = Outcome::NoDrive;
        return {};
    }
    const Refusal unknown
        = request.kind == RequestKind::Read ? m_policies.unknownRead : m_policies.unknownWrite;
    const ItemId item = request.item ? request.item->item : ItemId{};
    const char typeId = request.item ? request.item->typeId : 0;
    // Reading basic variable 0 with the unknown type id works on a drive of whatever model; other
    // requests must carry the drive's own type id or count as an unknown item.
    const bool identification
        = request.kind == RequestKind::Read && item == basicVariable(0) && typeId == kUnknownTypeId;
    if (!request.item || (!identification && typeId != target->typeId())) {
        entry.outcome = Outcome::NoSuchItem;
        return refuse(unknown, request.address);
    }

    RuleContext context(*this, nowNs);
    const Request seen{request.kind, request.address, item, request.value};
    if (request.kind == RequestKind::Read) {
        if (target->has(item)) {
            // Rules run before the value is fetched, so a change they make to the item shows in
            // this very answer.
            for (const auto &rule : m_rules)
                rule->onRead(context, seen);
        }
        const auto value = target->value(item);
        if (!value) {
            entry.outcome = Outcome::NoSuchItem;
            return refuse(unknown, request.address);
        }
        entry.outcome = Outcome::Answered;
        // An identification is answered with the drive's real type id in the code; other reads get
        // their own code back.
        const QByteArray code
            = identification ? itemCode(basicVariable(0), target->typeId()) : request.code;
        return readAnswer(request.address, code, *value);
    }

    // The drive's own verdict comes first, so rules are asked only about writes to existing,
    // writable items within their limits.
    switch (target->judgeWrite(item, request.value)) {
    case WriteVerdict::NoSuchItem:
        entry.outcome = Outcome::NoSuchItem;
        return refuse(unknown, request.address);
    case WriteVerdict::ReadOnly:
    case WriteVerdict::OutOfRange:
        entry.outcome = Outcome::Refused;
        return writeAnswer(request.address, false);
    case WriteVerdict::Accepted:
        break;
    }
    // The first rule to object ends the request, with the value not yet stored.
    for (const auto &rule : m_rules) {
        if (!rule->allowsWrite(context, seen)) {
            entry.outcome = Outcome::Refused;
            return writeAnswer(request.address, false);
        }
    }
    // Storing precedes onWrite, so rules react to the new content and a value they set for the
    // same item is not overwritten.
    target->set(item, request.value);
    entry.outcome = Outcome::Acknowledged;
    for (const auto &rule : m_rules)
        rule->onWrite(context, seen);
    return writeAnswer(request.address, true);
}

// The attempt count is left alone, so a fragment between two equal frames does not hide the
// repeat.
void DriveNetwork::handleCutShort(const QByteArray &bytes, std::int64_t nowNs)
{
    LoggedRequest entry;
    entry.frame = bytes;
    entry.address = bytes.size() > 1 ? addressOf(bytes[1]) : -1;
    entry.outcome = Outcome::Garbled;
    record(entry, nowNs);
}

void DriveNetwork::record(LoggedRequest entry, std::int64_t nowNs)
{
    entry.atMs = msSinceStart(nowNs);
    qCDebug(lcSim).noquote() << entry.toLine();
    m_log.push_back(entry);
    if (m_sink)
        m_sink(m_log.back());
}

void DriveNetwork::schedule(std::int64_t dueNs, std::function<void(RuleContext &)> action)
{
    // Actions with the same due time keep the order in which they were scheduled.
    m_actions.emplace(dueNs, std::move(action));
}

std::optional<std::int64_t> DriveNetwork::nextActionDueNs() const
{
    if (m_actions.empty())
        return std::nullopt;
    return m_actions.begin()->first;
}

void DriveNetwork::runDueActions(std::int64_t nowNs)
{
    while (!m_actions.empty() && m_actions.begin()->first <= nowNs) {
        // The action is taken out of the map before it runs, so it can schedule others; those
        // already due run in this same call. Its context gets the due time, not the present: an
        // action due at 3000 and run at 5000 sees 3000.
        auto node = m_actions.extract(m_actions.begin());
        RuleContext context(*this, node.key());
        node.mapped()(context);
    }
}

} // namespace sim
