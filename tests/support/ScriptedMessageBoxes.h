#pragma once

#include "platform/Help.h"
#include "platform/MessageBox.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

// Stands in for the message box while it lives: records every box and gives the
// scripted answers in order; an unscripted box gets its first button (OK, Yes, Abort,
// Retry).
class ScriptedMessageBoxes : public platform::MessageBoxHook
{
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;

    void answerNext(int answer) { m_answers.push_back(answer); }
    // Runs for each box before it is answered (a test can look at the screen then).
    std::function<void(const platform::MessageBoxRequest &)> onBox;

    const QList<platform::MessageBoxRequest> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

    int answer(const platform::MessageBoxRequest &request) override;

private:
    QList<platform::MessageBoxRequest> m_boxes;
    std::deque<int> m_answers;
};

// Records the help pages that would have opened.
class RecordedHelp : public platform::HelpHook
{
public:
    RecordedHelp() { platform::installHelpHook(this); }
    ~RecordedHelp() override { platform::installHelpHook(nullptr); }

    struct Page
    {
        QString file;
        int context;
    };
    QList<Page> pages;
    void show(const QString &helpFile, int contextId) override
    {
        pages.append({helpFile, contextId});
    }
};
