#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

// Plays the user at windows that open modally: when a shown top-level window with a
// handler's name appears, the handler runs once for it (from a timer of its own, so a
// handler may itself open modal windows and wait in them while later handlers run).
class ModalScript : public QObject
{
public:
    ModalScript();
    // Runs `handler` for each new window named `objectName`, at most `times` times.
    void on(const QString &objectName, std::function<void(QWidget *)> handler, int times = 1);
    int handled(const QString &objectName) const;

private:
    void poll();

    struct Entry
    {
        QString name;
        std::function<void(QWidget *)> handler;
        int times;
        int done = 0;
        std::vector<QPointer<QWidget>> seen;
    };
    std::vector<Entry> m_entries;
    QTimer m_timer;
};

// Clicks the child button of that name as a user does (it must be enabled and shown).
bool clickButton(QWidget *window, const QString &name);
// The text of a child label, button or check box of that name.
QString textOf(QWidget *window, const QString &name);
// The shown page of a wizard window: the index of its visible "fraStep_<n>".
int shownPage(QWidget *window);
