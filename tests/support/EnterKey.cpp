/*
 * Finds out with key events which button Enter presses from each control that Tab reaches. The
 * window's push buttons are first rewired so that a click only adds the button's name to a list.
 * The walk then focuses one control at a time, sends both Enter keys and compares the list with
 * the expected name, written twice because there are two keys.
 */
#include "tests/support/EnterKey.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

// The controls of the window that Tab stops at, in the window's Tab order.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    // The focus chain is a ring, so the walk ends when it comes round to the window, which is
    // itself left out.
    for (QWidget *widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        // The chain can also lead through widgets of other windows. A control with a focus proxy
        // hands the focus on, so the focus check in the walk would fail for it.
        if (widget->window() == window && (widget->focusPolicy() & Qt::TabFocus)
            && widget->isVisible() && widget->isEnabled() && !widget->focusProxy())
            stops << widget;
    }
    return stops;
}

} // namespace

void expectEnterPressesTheFocusedButton(QWidget *window, const QString &enterButton)
{
    ASSERT_TRUE(window->isVisible()) << qPrintable(nameOf(window));
    QStringList pressed;
    QObject recorder; // the records end with the walk
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->window() != window)
            continue;
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::released, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
        // A group reports its buttons' clicks by signals of its own, which are still connected
        // after the button's are cut.
        if (QButtonGroup *group = button->group())
            QObject::disconnect(group, nullptr, nullptr, nullptr);
        const QString name = nameOf(button);
        QObject::connect(
            button, &QAbstractButton::clicked, &recorder, [&pressed, name] { pressed << name; });
    }
    const QList<QWidget *> stops = tabStops(window);
    EXPECT_FALSE(stops.isEmpty()) << qPrintable(nameOf(window));
    for (QWidget *control : stops) {
        // An earlier Enter may have hidden or disabled it (an entry that closes).
        if (!control->isVisible() || !control->isEnabled())
            continue;
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(window->focusWidget(), control) << qPrintable(nameOf(control));
        pressed.clear();
        QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        const QString expected
            = qobject_cast<QPushButton *>(control) ? nameOf(control) : enterButton;
        // Without an expected button the list must be empty: two empty names would join to a
        // single space and never match.
        const QStringList twice
            = expected.isEmpty() ? QStringList() : QStringList{expected, expected};
        EXPECT_EQ(pressed.join(u' ').toStdString(), twice.join(u' ').toStdString())
            << qPrintable(nameOf(window)) << ": Enter on " << qPrintable(nameOf(control));
    }
}
