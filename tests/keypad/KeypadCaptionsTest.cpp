// Every caption of the three keypads is whole and no two controls lie across each other, for
// each model and in each language, at the default font: what a user would see cut short or
// covered.
#include "KeypadFixture.h"
#include "common/Formatting.h"
#include "drivecomm/ParameterTable.h"
#include "keypad/windows/KeypadModule.h"
#include "keypad/windows/frmHMIKVX.h"
#include "keypad/windows/frmHMIYBN.h"
#include "keypad/windows/frmHMIZRT.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

constexpr int kAddress = 4;

QString describe(const QWidget *widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

// The text a label or button shows: without the "&" of a shortcut.
QString shownText(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// Where a caption does not fit: a label's text wider than its box (or, wrapped, taller), a
// button's text wider than the room its face leaves, a frame's title wider than the frame.
QStringList clippedCaptions(QWidget *window)
{
    QStringList faults;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = shownText(label->text());
            if (text.isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QRect room = label->contentsRect();
            const QRect needed = label->wordWrap()
                ? metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), text)
                : metrics.boundingRect(QRect(0, 0, 100000, 1000), label->alignment(), text);
            if (needed.width() > room.width() || needed.height() > room.height())
                faults << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                              .arg(describe(label), text)
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(room.width())
                              .arg(room.height());
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            const QString text = shownText(button->text());
            if (text.isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect room
                = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int needed = metrics.horizontalAdvance(text)
                + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            if (needed > room.width() || metrics.height() > room.height())
                faults << QStringLiteral("%1 \"%2\" needs %3, has %4x%5")
                              .arg(describe(button), text)
                              .arg(needed)
                              .arg(room.width())
                              .arg(room.height());
        } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            const int needed = metrics.horizontalAdvance(frame->title()) + metrics.height();
            if (!frame->title().isEmpty() && needed > frame->width())
                faults << QStringLiteral("%1 \"%2\" needs %3, has %4")
                              .arg(describe(frame), frame->title())
                              .arg(needed)
                              .arg(frame->width());
        }
    }
    return faults;
}

// A control that shows something of its own over what it holds: a text, a button, an entry
// box. A lamp that holds a key is the key's lit frame.
bool showsSomething(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget);
}

// Two controls of one parent that lie across each other. A control that wholly holds the
// other is a frame, a picture or a key's lit frame behind it, and may do so unless it shows
// something of its own (a text over a lamp hides one of them).
QStringList overlaps(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> parents{window};
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (qobject_cast<QGroupBox *>(widget))
            parents << widget;
    }
    for (QWidget *parent : parents) {
        QList<QWidget *> children;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(window) && !child->objectName().isEmpty()
                && child->geometry().intersects(parent->rect()))
                children << child;
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QRect a = children[i]->geometry();
                const QRect b = children[j]->geometry();
                if (!a.intersects(b))
                    continue;
                const bool aHolds = a.contains(b);
                const bool bHolds = b.contains(a);
                if ((aHolds && !showsSomething(children[i]))
                    || (bHolds && !showsSomething(children[j])))
                    continue;
                faults << QStringLiteral("%1 and %2 overlap")
                              .arg(describe(children[i]), describe(children[j]));
            }
        }
    }
    return faults;
}

// Puts into the number box the first parameter whose value the keys can step, so that the
// content keys show as well.
void selectSteppable(QWidget *window)
{
    const tParameter &table = guParameter[kAddress];
    for (std::size_t n = 0; n < std::size_t(kParameterCount); ++n) {
        if (table.blnExists[n] && table.blnShown[n] && table.blnEditable[n]
            && table.sngStep[n] != 0) {
            window->findChild<QLineEdit *>(QStringLiteral("txtParameter"))
                ->setText(FormatXXX(int(n)));
            return;
        }
    }
}

class KeypadCaptions : public KeypadFixture
{
protected:
    void openIn(int language)
    {
        gintLanguage = language;
        MyConf.strLanguage = language == 0 ? QStringLiteral("Portuguese")
            : language == 1000             ? QStringLiteral("English")
                                           : QStringLiteral("Spanish");
    }

    void expectWhole(const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        EXPECT_EQ(clippedCaptions(window.get()), QStringList());
        EXPECT_EQ(overlaps(window.get()), QStringList());
    }
};

TEST_F(KeypadCaptions, everyCaptionIsWholeAndNothingOverlapsInEachLanguage)
{
    struct Model
    {
        const char *name;
        char typeId;
        const char *firmware;
    };
    const Model inverters[] = {{"KVX-09", '8', "2.60"}, {"KVX-05", '4', "1.20"},
        {"KVX-08", '7', "3.00"}, {"XKA-01", ':', "1.10"}, {"KVX-03", '2', "1.00"},
        {"DQV-04", '@', "1.20"}, {"DQV-(A)03", '1', "1.10"}};
    const Model softStarters[] = {{"ZRT-03", kZRT03, "1.30"}, {"ZRT-04", kZRT04, "2.10"},
        {"ZRT-05", kZRT05, "1.50"}, {"ZRT-06", kZRT06, "1.00"}};
    const Model servos[] = {{"YBN-04", kYBN04, "1.20"}, {"YBN-05", kYBN05, "1.10"}};

    // The inverter keypad healthy, and in a fault the O key resets ("Press Off/Reset key"
    // shown) with the speed reference by serial link being typed (its Enter and Cancel
    // under the entry).
    enum class Inverter { Healthy, ResettableFaultWhileTypingTheReference };
    for (int language : {0, 1000, 2000}) {
        openIn(language);
        for (const Model &model : inverters) {
            for (const Inverter state :
                {Inverter::Healthy, Inverter::ResettableFaultWhileTypingTheReference}) {
                addDrive(
                    kAddress, QString::fromLatin1(model.name), QString::fromLatin1(model.firmware));
                MyProject.intSelectedDrive = kAddress;
                const bool dc = QLatin1String(model.name).startsWith(QLatin1String("DQV"));
                // A healthy DC drive shows its state text, the longest it has; a fault of
                // code 5 is one the O key resets (a DC drive: bit 12 clear, no error).
                std::uint16_t status = dc ? 0x1A00 : 0x0200;
                sim::Drive drive = fullDrive(model.typeId);
                const bool fault = state == Inverter::ResettableFaultWhileTypingTheReference;
                if (fault) {
                    status = dc ? 0x0A05 : 0x8205;
                    // The reference by serial link: P221 on the inverters, P019 and P024 on
                    // the DC drive.
                    drive.set(sim::parameter(221), QLatin1String(model.name) == "KVX-09" ? 9 : 5)
                        .set(sim::parameter(19), 1)
                        .set(sim::parameter(24), 4);
                }
                serve(kAddress, drive.set(sim::basicVariable(2), status));
                window.reset();
                SerialPortKill();
                ClassVars_Write();
                gintDriveAddress = kAddress;
                SerialPortInitialize();
                window = LoadfrmHMIKVX([](int &) { return true; });
                ASSERT_TRUE(window);
                window->show();
                selectSteppable(window.get());
                // Only the models that decode their status reset a fault and take a
                // reference by serial link.
                const bool decoded = QLatin1String(model.name) != "KVX-03"
                    && QLatin1String(model.name) != "DQV-(A)03";
                if (fault && decoded) {
                    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("lblReset"))
                                    ->isVisibleTo(window.get()))
                        << model.name;
                    QTest::mouseClick(
                        window->findChild<QLabel *>(QStringLiteral("lblSerialReference")),
                        Qt::LeftButton);
                    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("cmdEsc"))
                                    ->isVisibleTo(window.get()))
                        << model.name;
                }
                expectWhole(QStringLiteral("%1 %2 in %3")
                                .arg(QLatin1String(model.name),
                                    fault ? QStringLiteral("in a fault, typing the reference")
                                          : QStringLiteral("healthy"))
                                .arg(language));
            }
        }
        // The soft-starters healthy, and with every bit of the status word set: each state
        // panel shown at once, and a fault the O key resets.
        for (const Model &model : softStarters) {
            for (const bool everyState : {false, true}) {
                addDrive(
                    kAddress, QString::fromLatin1(model.name), QString::fromLatin1(model.firmware));
                sim::Drive drive
                    = everyState ? softStarter(model.typeId, 0xFFFF) : softStarter(model.typeId);
                serve(kAddress, everyState ? drive.set(sim::basicVariable(2), 3) : drive);
                open<frmHMIZRT>(kAddress);
                expectWhole(QStringLiteral("%1 %2 in %3")
                                .arg(QLatin1String(model.name),
                                    everyState ? QStringLiteral("in every state")
                                               : QStringLiteral("healthy"))
                                .arg(language));
            }
        }
        for (const Model &model : servos) {
            addDrive(
                kAddress, QString::fromLatin1(model.name), QString::fromLatin1(model.firmware));
            serve(kAddress, servo(model.typeId));
            open<frmHMIYBN>(kAddress);
            selectSteppable(window.get());
            expectWhole(QStringLiteral("%1 in %2").arg(QLatin1String(model.name)).arg(language));
        }
    }
}

} // namespace
