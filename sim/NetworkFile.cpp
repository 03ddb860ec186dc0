/*
 * Turns the text of a network file into a NetworkDescription, line by line. parse strips comments,
 * lets a bracketed header choose the section, and hands each name = value line to that section's
 * reader; fault lines go whole to Fault::parse. Drives are filled in place, while the settings of
 * most rules gather in locals until finishDrive makes them a rule at the next header or at the end
 * of the text. The first error stops the loop, and then no network is returned.
 */
#include "Commissioning.h"
#include "FactoryReset.h"
#include "KeypadDrives.h"
#include "Models.h"
#include "Network.h"
#include "ParameterAccess.h"
#include "ScriptedValues.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace sim {

namespace {

// Carries the current line number and the error message between parse, which advances the line,
// and the helpers that report through fail.
struct Reader
{
    QString error;
    int line = 0;

    // Returns false so that a caller can record the message and leave in one statement. The
    // message is substituted after the line number, so a "%1" quoted from the file stays as
    // written.
    bool fail(const QString &message)
    {
        error = QStringLiteral("line %1: %2").arg(line).arg(message);
        return false;
    }
};

QString badAddress()
{
    return QStringLiteral("drive addresses are %1 to %2")
        .arg(kFirstDriveAddress)
        .arg(kLastDriveAddress);
}

// A raw drive value: decimal -32768..65535 (negatives as two's complement) or 0x0..0xFFFF.
std::optional<std::uint16_t> parseValue(const QString &text)
{
    bool ok = false;
    // The rest after the prefix must be unsigned hexadecimal: 0x1F gives 31, while 0x alone and
    // 0x10000 give nothing.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const uint value = text.mid(2).toUInt(&ok, 16);
        if (ok && value <= 0xFFFF)
            return std::uint16_t(value);
        return std::nullopt;
    }
    const int value = text.toInt(&ok);
    if (!ok || value < -32768 || value > 65535)
        return std::nullopt;
    // The cast keeps the low 16 bits: -1 becomes 65535 and -32768 becomes 32768.
    return std::uint16_t(value);
}

// Matches lower-case words only, so the caller folds the case first.
std::optional<Refusal> parseRefusal(const QString &text)
{
    if (text == QLatin1String("silence"))
        return Refusal::Silence;
    if (text == QLatin1String("nak"))
        return Refusal::Nak;
    return std::nullopt;
}

// Expects the key in lower case, as parse passes it. A repeated setting overwrites the earlier
// one. The numbers are stored before their range check, which is harmless because a false return
// makes parse drop the whole network.
bool readNetworkSetting(
    Reader &reader, NetworkDescription &network, const QString &key, const QString &value)
{
    const QString lower = value.toLower();
    bool ok = false;
    if (key == QLatin1String("unknown-read") || key == QLatin1String("unknown-write")
        || key == QLatin1String("garbled-write")) {
        // One branch serves three policies: the conditional below selects the field to assign, and
        // its last arm can only mean garbled-write.
        const auto refusal = parseRefusal(lower);
        if (!refusal)
            return reader.fail(QStringLiteral("%1 must be silence or nak").arg(key));
        (key == QLatin1String("unknown-read")           ? network.policies.unknownRead
                : key == QLatin1String("unknown-write") ? network.policies.unknownWrite
                                                        : network.policies.garbledWrite)
            = *refusal;
    } else if (key == QLatin1String("pacing")) {
        if (lower != QLatin1String("on") && lower != QLatin1String("off"))
            return reader.fail(QStringLiteral("pacing must be on or off"));
        network.pacing.enabled = lower == QLatin1String("on");
    } else if (key == QLatin1String("baud")) {
        network.pacing.baud = value.toInt(&ok);
        if (!ok || network.pacing.baud < 50 || network.pacing.baud > 1000000)
            return reader.fail(QStringLiteral("baud must be a number from 50 to 1000000"));
    } else if (key == QLatin1String("bits-per-character")) {
        network.pacing.bitsPerCharacter = value.toInt(&ok);
        if (!ok || network.pacing.bitsPerCharacter < 5 || network.pacing.bitsPerCharacter > 13)
            return reader.fail(QStringLiteral("bits-per-character must be from 5 to 13"));
    } else {
        return reader.fail(QStringLiteral("unknown network setting \"%1\"").arg(key));
    }
    return true;
}

// "P100", "BV6" or a range "P000-P999" of one kind.
bool parseItems(const QString &text, ItemKind *kind, int *first, int *last)
{
    // Without a dash the one item serves as both ends, so P100 gives 100 and 100. P133-P134 gives
    // 133 and 134, while P134-P133 or a mix of kinds fails. The outputs are written only on
    // success.
    const int dash = text.indexOf(u'-');
    const auto from = ItemId::fromString(dash < 0 ? text : text.left(dash));
    const auto to = dash < 0 ? from : ItemId::fromString(text.mid(dash + 1));
    if (!from || !to || from->kind != to->kind || to->number < from->number)
        return false;
    *kind = from->kind;
    *first = from->number;
    *last = to->number;
    return true;
}

// Reads one line of a [drive N] section. The model or type has to come first, because it replaces
// the whole Drive and because the firmware line looks up its item by the type id.
bool readDriveLine(
    Reader &reader, Drive &drive, bool &typed, const QString &key, const QString &value)
{
    const QString lowerKey = key.toLower();
    if (lowerKey == QLatin1String("type") || lowerKey == QLatin1String("model")) {
        if (typed)
            return reader.fail(QStringLiteral("the drive's model is already given"));
        char id = 0;
        if (lowerKey == QLatin1String("type")) {
            // The size is tested first, so value[0] is read only when it exists.
            if (value.size() != 1 || !isTypeId(value[0].toLatin1()))
                return reader.fail(QStringLiteral("type must be one of 0..9 : ; < = > ? @ A"));
            id = value[0].toLatin1();
        } else {
            const auto model = modelNamed(value);
            if (!model)
                return reader.fail(QStringLiteral("unknown model \"%1\"").arg(value));
            id = model->typeId;
        }
        // A new Drive discards what the old one held; typed therefore lets this happen once,
        // before any value is set.
        drive = Drive(id);
        typed = true;
        return true;
    }
    if (!typed)
        return reader.fail(QStringLiteral("give the drive's model or type first"));
    if (lowerKey == QLatin1String("firmware")) {
        const auto model = modelOfTypeId(drive.typeId());
        // Type 9 has no entry in the model table, and some entries have no firmware item. Either
        // way there is no item to store the version in.
        if (!model || !model->firmwareItem)
            return reader.fail(QStringLiteral("this model keeps no firmware version"));
        bool ok = false;
        const double version = value.toDouble(&ok);
        if (!ok || version < 0 || version > 655.35)
            return reader.fail(QStringLiteral("firmware must be a version such as 2.61"));
        // Hundredths: 2.61 is stored as 261, and the limit 655.35 as 65535, the largest 16-bit
        // value. Rounding matters because 1.15 * 100 comes out just below 115 in floating point,
        // and a plain cast would give 114.
        drive.set(*model->firmwareItem, std::uint16_t(qRound(version * 100)));
        return true;
    }
    ItemKind kind{};
    int first = 0, last = 0;
    if (!parseItems(key, &kind, &first, &last))
        return reader.fail(QStringLiteral("unknown item \"%1\"").arg(key));
    // "50 ro min=0 max=200" splits into the value 50 and three attributes, so an attribute cannot
    // have blanks around its equals sign. An empty value gives an empty list, which is tested
    // before first() is called.
    const QStringList parts = value.simplified().split(u' ', Qt::SkipEmptyParts);
    const auto raw = parts.isEmpty() ? std::nullopt : parseValue(parts.first());
    if (!raw)
        return reader.fail(QStringLiteral("%1 needs a value from -32768 to 65535").arg(key));
    Item item;
    item.value = *raw;
    for (const QString &attribute : parts.mid(1)) {
        const QString lower = attribute.toLower();
        bool ok = false;
        if (lower == QLatin1String("ro")) {
            item.readOnly = true;
        } else if (lower.startsWith(QLatin1String("min="))) {
            item.min = lower.mid(4).toInt(&ok);
        } else if (lower.startsWith(QLatin1String("max="))) {
            item.max = lower.mid(4).toInt(&ok);
        }
        // "ro" carries no number and so is exempt. For the others, ok is still false when the
        // number is unreadable and also when the attribute is unknown.
        if (lower != QLatin1String("ro") && !ok)
            return reader.fail(
                QStringLiteral("cannot read \"%1\" (ro, min=N, max=N)").arg(attribute));
    }
    // A range fills what is not given yet, so it may follow single items and the firmware.
    for (int number = first; number <= last; ++number) {
        // With P100 = 7 given, P000-P999 = 0 passes over P100, but a later P100 = 8 replaces the
        // 7. P100-P100 has equal ends and so counts as a single item.
        if (first == last || !drive.has({kind, number}))
            drive.setItem({kind, number}, item);
    }
    return true;
}

// Takes any decimal 16-bit number, not just the modes the message mentions. *mode is written only
// on success.
bool readMode(Reader &reader, const QString &key, const QString &value, std::uint16_t *mode)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0 || number > 65535)
        return reader.fail(QStringLiteral("%1 must be a mode such as 0, 1, 2 or 4").arg(key));
    *mode = std::uint16_t(number);
    return true;
}

bool readYesNo(Reader &reader, const QString &key, const QString &value, bool *flag)
{
    const QString lower = value.toLower();
    if (lower != QLatin1String("yes") && lower != QLatin1String("no"))
        return reader.fail(QStringLiteral("%1 must be yes or no").arg(key));
    *flag = lower == QLatin1String("yes");
    return true;
}

// Names are compared in lower case, while key keeps its spelling for the messages. A setting that
// is left out keeps the default from CommissioningSettings, and a repeated one takes the later
// value.
bool readCommissioningLine(
    Reader &reader, CommissioningSettings &settings, const QString &key, const QString &value)
{
    const QString lower = key.toLower();
    bool ok = false;
    if (lower == QLatin1String("after-power-up"))
        return readMode(reader, key, value, &settings.afterPowerUp);
    if (lower == QLatin1String("after-vector-control"))
        return readMode(reader, key, value, &settings.afterVectorControl);
    if (lower == QLatin1String("after-self-tuning"))
        return readMode(reader, key, value, &settings.afterSelfTuning);
    if (lower == QLatin1String("after-abort"))
        return readMode(reader, key, value, &settings.afterAbort);
    if (lower == QLatin1String("p408-starts-self-tuning"))
        return readYesNo(reader, key, value, &settings.p408StartsSelfTuning);
    if (lower == QLatin1String("refuse-abort"))
        return readYesNo(reader, key, value, &settings.refusesAbort);
    if (lower == QLatin1String("self-tuning-ms") || lower == QLatin1String("command-delay-ms")) {
        // Checked in a local before either field is touched. Zero is allowed, and the upper limit
        // is one hour.
        const int ms = value.toInt(&ok);
        if (!ok || ms < 0 || ms > 3600000)
            return reader.fail(QStringLiteral("%1 must be milliseconds, 0 to 3600000").arg(key));
        (lower == QLatin1String("self-tuning-ms") ? settings.selfTuningMs : settings.commandDelayMs)
            = ms;
        return true;
    }
    if (lower.startsWith(QLatin1String("result "))) {
        // Skips the seven characters of "result ", so "result P330" leaves P330. Only parameters
        // are accepted here; a basic variable is refused.
        const auto item = ItemId::fromString(key.mid(7).trimmed());
        const auto raw = parseValue(value);
        if (!item || item->kind != ItemKind::Parameter || !raw)
            return reader.fail(QStringLiteral("expected result Pnnn = value"));
        settings.results[item->number] = *raw;
        return true;
    }
    return reader.fail(QStringLiteral("unknown commissioning setting \"%1\"").arg(key));
}

// A line of a [script N] section:
//   <item> = <value> after <k> reads [of <item>]     (value: raw, or run, ready, undervoltage)
//   <item> = ramp <first>..<last> step <n>
bool readScriptLine(
    Reader &reader, int address, ScriptedValues &script, const QString &key, const QString &value)
{
    // The key names the item that will change; the value says how and when.
    const auto item = ItemId::fromString(key);
    if (!item)
        return reader.fail(QStringLiteral("unknown item \"%1\"").arg(key));
    // Captures the new value as one word, the read count and, if present, the item after "of". The
    // anchors refuse trailing text.
    static const QRegularExpression change(
        QStringLiteral("^(\\S+)\\s+after\\s+(\\d+)\\s+reads?(?:\\s+of\\s+(\\S+))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ramp(
        QStringLiteral("^ramp\\s+(-?\\d+)\\s*\\.\\.\\s*(-?\\d+)\\s+step\\s+(\\d+)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto found = ramp.match(value); found.hasMatch()) {
        // parseValue only checks that both ends fit 16 bits. The ramp is given the signed numbers,
        // since -5 as a raw value would be 65531 and the order of the ends would be lost.
        const auto first = parseValue(found.captured(1));
        const auto last = parseValue(found.captured(2));
        const int step = found.captured(3).toInt();
        // -5..5 passes, 5..-5 is refused and equal ends are allowed. A step too large for int
        // converts to 0, so the test for step < 1 refuses it as well.
        if (!first || !last || step < 1 || found.captured(2).toInt() < found.captured(1).toInt())
            return reader.fail(QStringLiteral("expected ramp <first>..<last> step <n>"));
        script.add(
            Ramp{address, *item, found.captured(1).toInt(), found.captured(2).toInt(), step});
        return true;
    }
    const auto found = change.match(value);
    if (!found.hasMatch())
        return reader.fail(QStringLiteral("expected <value> after <k> reads [of <item>]"));
    const QString word = found.captured(1).toLower();
    // The three status words map to constants; any other word must be a number that parseValue
    // takes, decimal or 0x.
    std::optional<std::uint16_t> raw = word == QLatin1String("run") ? kStatusRun
        : word == QLatin1String("ready")                            ? kStatusReady
        : word == QLatin1String("undervoltage")                     ? kStatusUndervoltage
                                                                    : parseValue(word);
    // Without "of" the item watches its own reads. In "BV1 = run after 3 reads of P100" the
    // watched item is P100 and the changed one is BV1, and ScriptedChange takes them in that order
    // with the count 3 between them.
    const auto watched = found.captured(3).isEmpty() ? item : ItemId::fromString(found.captured(3));
    if (!raw || !watched)
        return reader.fail(QStringLiteral("expected <value> after <k> reads [of <item>]"));
    script.add(ScriptedChange{address, *watched, found.captured(2).toInt(), *item, *raw});
    return true;
}

bool readParameterAccessLine(
    Reader &reader, ParameterAccessSettings &settings, const QString &key, const QString &value)
{
    const QString lower = key.toLower();
    if (lower == QLatin1String("access-value") || lower == QLatin1String("access-code")) {
        // The value is parsed before a field is chosen, so an unreadable one leaves the settings
        // as they were.
        const auto raw = parseValue(value);
        if (!raw)
            return reader.fail(QStringLiteral("%1 needs a value from 0 to 65535").arg(key));
        (lower == QLatin1String("access-value") ? settings.accessValue : settings.accessCode)
            = *raw;
        return true;
    }
    if (lower == QLatin1String("refuse-writes-while-closed"))
        return readYesNo(reader, key, value, &settings.refusesWritesWhileClosed);
    return reader.fail(QStringLiteral("unknown parameter-access setting \"%1\"").arg(key));
}

// "delay-ms = 500", then the factory values: "P100 = 100" or a range "P133-P134 = 0".
bool readFactoryResetLine(
    Reader &reader, FactoryResetSettings &settings, const QString &key, const QString &value)
{
    // Tested before parseItems, which would take the dash in "delay-ms" for a range and refuse the
    // line.
    if (key.compare(QLatin1String("delay-ms"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        settings.delayMs = value.toInt(&ok);
        if (!ok || settings.delayMs < 0)
            return reader.fail(QStringLiteral("delay-ms needs a number of milliseconds"));
        return true;
    }
    ItemKind kind{};
    int first = 0;
    int last = 0;
    if (!parseItems(key, &kind, &first, &last) || kind != ItemKind::Parameter)
        return reader.fail(
            QStringLiteral("expected delay-ms or a factory value such as P100 = 100"));
    const auto raw = parseValue(value);
    if (!raw)
        return reader.fail(QStringLiteral("%1 needs a value from 0 to 65535").arg(key));
    // Unlike a range in a drive section, this one overwrites. P100-P200 = 0 followed by P150 = 5
    // leaves 5 in P150; in the opposite order P150 ends as 0.
    for (int number = first; number <= last; ++number)
        settings.factory[number] = *raw;
    return true;
}

} // namespace

// Makes one pass over the text. A header sets the state declared below, and the lines after it are
// read according to that state until the next header.
std::optional<NetworkDescription> NetworkDescription::parse(const QString &text, QString *error)
{
    // The header patterns are static, so they are built on the first call and reused by later
    // ones.
    static const QRegularExpression driveHeader(QStringLiteral("^\\[\\s*drive\\s+(\\d+)\\s*\\]$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commissioningHeader(
        QStringLiteral("^\\[\\s*commissioning\\s+(\\d+)\\s*\\]$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scriptHeader(QStringLiteral("^\\[\\s*script\\s+(\\d+)\\s*\\]$"),
        QRegularExpression::CaseInsensitiveOption);
    NetworkDescription network;
    Reader reader;
    // A DC drive's states, a servo drive's parameter access and a KVX-09 loading its factory
    // settings: [dc-drive N], [parameter-access N], [factory-reset N].
    static const QRegularExpression accessHeader(
        QStringLiteral("^\\[\\s*(dc-drive|parameter-access|factory-reset)\\s+(\\d+)\\s*\\]$"),
        QRegularExpression::CaseInsensitiveOption);
    enum class Section {
        None,
        Network,
        Faults,
        Drive,
        Commissioning,
        Script,
        DcDrive,
        ParameterAccess,
        FactoryReset
    };
    // None applies before the first header and also inside keypad sections, whose lines are taken
    // before the switch looks at section.
    Section section = Section::None;
    // These optionals and script hold the settings of the section being read. finishDrive empties
    // them before a new header is handled, so at most one is filled at a time.
    std::optional<CommissioningSettings> commissioning;
    std::optional<KeypadDriveSection> keypadDrive;
    std::optional<ParameterAccessSettings> access;
    std::optional<FactoryResetSettings> factoryReset;
    // Lives for the whole parse, unlike commissioning, so a second section for the same address is
    // caught after the first has been closed.
    QList<int> commissioned;
    std::shared_ptr<ScriptedValues> script;
    int scriptAddress = 0;
    // Points into network.drives. Inserting into a std::map does not move its other elements, so
    // the pointer stays valid while the section is read.
    Drive *drive = nullptr;
    bool typed = false;
    // Closes the current section and turns its gathered settings into a rule. It runs at each
    // header and once after the last line; without that last call the final section's rule would
    // be lost. Each holder is emptied after use, or the next call would add its rule again.
    const auto finishDrive = [&] {
        // Only the end of the section shows that no model line is coming. The error then carries
        // the line of the next header, hence "the drive above".
        if (section == Section::Drive && !typed)
            return reader.fail(QStringLiteral("the drive above has no model or type"));
        if (commissioning) {
            network.rules.push_back(std::make_shared<Kvx09Commissioning>(*commissioning));
            commissioning.reset();
        }
        if (script) {
            // The vector takes its own reference, so the reset below releases only the local one.
            network.rules.push_back(script);
            script.reset();
        }
        if (keypadDrive) {
            network.rules.push_back(keypadDrive->rule());
            keypadDrive.reset();
        }
        if (access) {
            network.rules.push_back(std::make_shared<ServoParameterAccess>(*access));
            access.reset();
        }
        if (factoryReset) {
            network.rules.push_back(std::make_shared<FactoryReset>(*factoryReset));
            factoryReset.reset();
        }
        return true;
    };
    bool ok = true;
    const QStringList lines = text.split(u'\n');
    // Lines count from 1 for the messages and the list from 0. fail formats its message at once,
    // so the increment after a failed line does not alter it.
    for (reader.line = 1; ok && reader.line <= lines.size(); ++reader.line) {
        QString line = lines[reader.line - 1];
        // The comment is cut before trimming, so "P100 = 5 # note" becomes "P100 = 5". Trimming
        // also removes the carriage return of a CRLF file.
        if (const int hash = line.indexOf(u'#'); hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            ok = finishDrive();
            if (!ok)
                break;
            if (const auto match = driveHeader.match(line); match.hasMatch()) {
                const int address = match.captured(1).toInt();
                if (!isDriveAddress(address)) {
                    ok = reader.fail(badAddress());
                } else if (network.drives.count(address)) {
                    ok = reader.fail(QStringLiteral("drive %1 is given twice").arg(address));
                } else {
                    section = Section::Drive;
                    // Creates the entry with a default Drive, which readDriveLine replaces when
                    // the model or type line arrives.
                    drive = &network.drives[address];
                    typed = false;
                }
            } else if (const auto found = commissioningHeader.match(line); found.hasMatch()) {
                const int address = found.captured(1).toInt();
                if (!isDriveAddress(address)) {
                    ok = reader.fail(badAddress());
                } else if (commissioned.contains(address)) {
                    ok = reader.fail(
                        QStringLiteral("commissioning of drive %1 is given twice").arg(address));
                } else {
                    section = Section::Commissioning;
                    commissioned.append(address);
                    commissioning = CommissioningSettings{};
                    commissioning->address = address;
                }
            } else if (const auto scripted = scriptHeader.match(line); scripted.hasMatch()) {
                // No check for duplicates here: several script sections may name the same drive,
                // and each becomes a rule of its own.
                scriptAddress = scripted.captured(1).toInt();
                if (!isDriveAddress(scriptAddress)) {
                    ok = reader.fail(badAddress());
                } else {
                    section = Section::Script;
                    script = std::make_shared<ScriptedValues>();
                }
            } else if (QString message;
                       (keypadDrive = KeypadDriveSection::fromHeader(line, &message))) {
                section = Section::None; // its lines go to keypadDrive
                // fromHeader can return a section together with a message, so having a section
                // does not yet mean that the header was valid.
                if (!message.isEmpty())
                    ok = reader.fail(message);
            } else if (const auto rule = accessHeader.match(line); rule.hasMatch()) {
                const int address = rule.captured(2).toInt();
                if (!isDriveAddress(address)) {
                    ok = reader.fail(badAddress());
                } else if (rule.captured(1).compare(QLatin1String("dc-drive"), Qt::CaseInsensitive)
                    == 0) {
                    // This section takes no settings, so its rule is complete at once and does not
                    // wait for finishDrive.
                    section = Section::DcDrive;
                    network.rules.push_back(std::make_shared<DcDriveState>(address));
                } else if (rule.captured(1).compare(
                               QLatin1String("factory-reset"), Qt::CaseInsensitive)
                    == 0) {
                    section = Section::FactoryReset;
                    factoryReset = FactoryResetSettings{};
                    factoryReset->address = address;
                } else {
                    section = Section::ParameterAccess;
                    access = ParameterAccessSettings{};
                    access->address = address;
                }
            } else if (line.compare(QLatin1String("[network]"), Qt::CaseInsensitive) == 0) {
                section = Section::Network;
            } else if (line.compare(QLatin1String("[faults]"), Qt::CaseInsensitive) == 0) {
                section = Section::Faults;
            } else {
                ok = reader.fail(QStringLiteral("unknown section %1").arg(line));
            }
            continue;
        }
        // Faults have their own syntax, so they are taken before the search for an equals sign.
        if (section == Section::Faults) {
            QString message;
            const auto fault = Fault::parse(line, &message);
            if (fault)
                network.faults.push_back(*fault);
            else
                ok = reader.fail(message);
            continue;
        }
        // Splits at the first equals sign, so "type = =" gives the value "=", and "P100 = 5 min=0"
        // keeps min=0 in the value. A result of -1 means no sign, and 0 means no name before it.
        const int equals = line.indexOf(u'=');
        if (equals <= 0) {
            ok = reader.fail(QStringLiteral("expected name = value"));
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (QString message; keypadDrive) {
            // fail runs only when readLine returns false, and puts the line number in front of the
            // section's own message.
            ok = keypadDrive->readLine(key, value, &message) || reader.fail(message);
            continue;
        }
        switch (section) {
        case Section::Network:
            ok = readNetworkSetting(reader, network, key.toLower(), value);
            break;
        case Section::Drive:
            ok = readDriveLine(reader, *drive, typed, key, value);
            break;
        case Section::Commissioning:
            ok = readCommissioningLine(reader, *commissioning, key, value);
            break;
        case Section::Script:
            ok = readScriptLine(reader, scriptAddress, *script, key, value);
            break;
        case Section::ParameterAccess:
            ok = readParameterAccessLine(reader, *access, key, value);
            break;
        case Section::FactoryReset:
            ok = readFactoryResetLine(reader, *factoryReset, key, value);
            break;
        case Section::DcDrive:
            ok = reader.fail(QStringLiteral("a dc-drive section takes no settings"));
            break;
        // Reached with Section::None, that is, by a setting placed before the first header.
        default:
            ok = reader.fail(QStringLiteral("this line belongs in a section"));
            break;
        }
    }
    if (ok) {
        // The loop stops one past the last line. Stepping back, from 4 to 3 in a text of three
        // lines, makes an error from the final finishDrive name a line that exists.
        --reader.line;
        ok = finishDrive();
    }
    // network is a local, so whatever was read before the error is discarded with it. A caller
    // that wants no message may pass a null error.
    if (!ok) {
        if (error)
            *error = reader.error;
        return std::nullopt;
    }
    return network;
}

std::optional<NetworkDescription> NetworkDescription::load(const QString &path, QString *error)
{
    // The absolute path makes messages show where a relative path led.
    QFile file(QFileInfo(path).absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    // A local message lets the file name be put in front of it, and gives parse a place to write
    // even when error is null.
    QString message;
    auto network = parse(QString::fromUtf8(file.readAll()), &message);
    if (!network && error)
        *error = QStringLiteral("%1: %2").arg(file.fileName(), message);
    return network;
}

} // namespace sim
