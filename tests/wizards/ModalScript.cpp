/*
 * A 5 ms timer scans the visible top-level windows and matches each by object name against the
 * registered entries. A match is marked as seen and counted during the scan, while its handler is
 * queued to run later from the event loop, so nothing happens unless that loop is running. The
 * free functions at the end let such handlers press buttons, read texts and find the current
 * wizard page.
 */
#include "ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

ModalScript::ModalScript()
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
    m_timer.start();
}

void ModalScript::on(const QString &objectName, std::function<void(QWidget *)> handler, int times)
{
    Entry entry;
    entry.name = objectName;
    entry.handler = std::move(handler);
    entry.times = times;
    m_entries.push_back(std::move(entry));
}

int ModalScript::handled(const QString &objectName) const
{
    int count = 0;
    for (const Entry &entry : m_entries) {
        if (entry.name == objectName)
            count += entry.done;
    }
    return count;
}

void ModalScript::poll()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        for (Entry &entry : m_entries) {
            if (entry.name != widget->objectName() || entry.done >= entry.times)
                continue;
            // The QPointer of a destroyed window turns null, so a new window at the same address
            // still counts as new.
            if (std::find(entry.seen.begin(), entry.seen.end(), widget) != entry.seen.end())
                continue;
            entry.seen.emplace_back(widget);
            ++entry.done;
            QPointer<QWidget> window(widget);
            auto handler = entry.handler;
            // The handler is copied because a later on() may move the entries, and the window is
            // checked again because it may be gone by then.
            QTimer::singleShot(0, this, [window, handler] {
                if (window)
                    handler(window);
            });
            // A second entry of the same name gets this window at the next poll.
            break;
        }
    }
}

bool clickButton(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QString textOf(QWidget *window, const QString &name)
{
    QObject *child = window->findChild<QObject *>(name);
    if (auto *label = qobject_cast<QLabel *>(child))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(child))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(child))
        return edit->text();
    return {};
}

int shownPage(QWidget *window)
{
    static const QRegularExpression pageName(QStringLiteral("^fraStep_(\\d+)$"));
    for (QFrame *page : window->findChildren<QFrame *>(pageName)) {
        if (page->isVisible())
            return pageName.match(page->objectName()).captured(1).toInt();
    }
    return -1;
}
