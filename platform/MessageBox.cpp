/*
 * Shows a modal message box described by a numeric style and returns a numeric answer, unless an
 * installed hook answers in its place. The style is split into separate bit fields for the button
 * set, the icon, the default button and Help. A table of button and answer pairs drives both the
 * buttons added and the translation of the click back into a number. Button texts come from a
 * static object that is read as each box is built.
 */
#include "MessageBox.h"

#include "Help.h"
#include "ProcessSeam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr auto kHookName = "tarvenhold.platform.messageBoxHook";

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, int>>;

MessageBoxButtonTexts &buttonTexts()
{
    static MessageBoxButtonTexts texts;
    return texts;
}

QString textOf(QMessageBox::StandardButton button)
{
    const MessageBoxButtonTexts &texts = buttonTexts();
    switch (button) {
    case QMessageBox::Yes:
        return texts.yes;
    case QMessageBox::No:
        return texts.no;
    case QMessageBox::Ok:
        return texts.ok;
    case QMessageBox::Cancel:
        return texts.cancel;
    case QMessageBox::Abort:
        return texts.abort;
    case QMessageBox::Retry:
        return texts.retry;
    case QMessageBox::Ignore:
        return texts.ignore;
    case QMessageBox::Help:
        return texts.help;
    default:
        return {};
    }
}

QPushButton *addButton(QMessageBox &box, QMessageBox::StandardButton button)
{
    QPushButton *added = box.addButton(button);
    // An empty text leaves the label Qt gave the button.
    if (const QString text = textOf(button); !text.isEmpty())
        added->setText(text);
    return added;
}

Buttons buttonsOf(int style)
{
    using B = QMessageBox;
    using namespace MessageAnswer;
    // The low three bits hold the button set. Style 276 is 256 + 16 + 4: here it gives 4 (Yes and
    // No), in iconOf 16 (Critical), and as default index 1, which is No.
    switch (style & 7) {
    case MessageStyle::OkCancel:
        return {{B::Ok, Ok}, {B::Cancel, Cancel}};
    case MessageStyle::AbortRetryIgnore:
        return {{B::Abort, Abort}, {B::Retry, Retry}, {B::Ignore, Ignore}};
    case MessageStyle::YesNoCancel:
        return {{B::Yes, Yes}, {B::No, No}, {B::Cancel, Cancel}};
    case MessageStyle::YesNo:
        return {{B::Yes, Yes}, {B::No, No}};
    case MessageStyle::RetryCancel:
        return {{B::Retry, Retry}, {B::Cancel, Cancel}};
    default:
        return {{B::Ok, Ok}};
    }
}

QMessageBox::Icon iconOf(int style)
{
    // The icon values share bits, since 48 is 16 + 32, so the field is compared as a whole and not
    // tested bit by bit.
    switch (style & 0x70) {
    case MessageStyle::Critical:
        return QMessageBox::Critical;
    case MessageStyle::Question:
        return QMessageBox::Question;
    case MessageStyle::Exclamation:
        return QMessageBox::Warning;
    case MessageStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// What closing the box without a button means: Cancel where there is one, else the
// only button.
int escapeAnswer(const Buttons &buttons)
{
    for (const auto &[button, answer] : buttons) {
        if (answer == MessageAnswer::Cancel)
            return answer;
    }
    // Several buttons without a Cancel among them also give Cancel, so a caller can receive an
    // answer that was not among the buttons offered.
    return buttons.size() == 1 ? buttons.front().second : MessageAnswer::Cancel;
}

} // namespace

void installMessageBoxHook(MessageBoxHook *hook)
{
    seam::install(kHookName, hook);
}

void setMessageBoxButtonTexts(const MessageBoxButtonTexts &texts)
{
    buttonTexts() = texts;
}

int showMessageBox(const MessageBoxRequest &request, QWidget *parent)
{
    // With a hook no widget is created, and its answer is returned unchecked.
    if (auto *hook = seam::find<MessageBoxHook>(kHookName))
        return hook->answer(request);

    const Buttons buttons = buttonsOf(request.style);
    QMessageBox box(iconOf(request.style), request.title, request.text, QMessageBox::NoButton,
        parent ? parent : QApplication::activeWindow());
    for (const auto &[button, answer] : buttons)
        addButton(box, button);
    // The index counts from 0 in the order of buttonsOf. One beyond the set, such as the third
    // button of a Yes and No box, is ignored and Qt picks the default.
    const int defaultIndex = (request.style & 0x300) >> 8;
    if (defaultIndex < int(buttons.size()))
        box.setDefaultButton(buttons[defaultIndex].first);

    QPushButton *help = nullptr;
    // The style bit alone adds no button; there must be a file to open as well.
    if ((request.style & MessageStyle::HelpButton) && !request.helpFile.isEmpty())
        help = addButton(box, QMessageBox::Help);

    // Help is the one button that does not end the call: the same box is run again until another
    // answer comes.
    for (;;) {
        box.exec();
        if (help && box.clickedButton() == help) {
            // Opened once the box is up again, so that the help window belongs to the box
            // and can be read while the box waits.
            QTimer::singleShot(
                0, &box, [&request] { showHelp(request.helpFile, request.helpContext); });
            continue;
        }
        // With no clicked button this is NoButton, which matches no pair and leads to
        // escapeAnswer.
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto &[button, answer] : buttons) {
            if (button == clicked)
                return answer;
        }
        return escapeAnswer(buttons);
    }
}

} // namespace platform
