/*
 * Replaces the program's message box with a queue of prepared answers that lasts as long as the
 * object does.
 */
#include "ScriptedMessageBoxes.h"

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    platform::installMessageBoxHook(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    platform::installMessageBoxHook(nullptr);
}

QStringList ScriptedMessageBoxes::texts() const
{
    QStringList list;
    for (const auto &box : m_boxes)
        list << box.text;
    return list;
}

int ScriptedMessageBoxes::answer(const platform::MessageBoxRequest &request)
{
    // Recorded before onBox runs, so the callback finds this box in boxes() and can still queue
    // its answer with answerNext().
    m_boxes.append(request);
    if (onBox)
        onBox(request);
    if (!m_answers.empty()) {
        const int scripted = m_answers.front();
        m_answers.pop_front();
        return scripted;
    }
    using namespace platform::MessageAnswer;
    // The low three bits select the button set: style 36 gives 36 & 7 = 4, so Yes.
    switch (request.style & 7) {
    case 2:
        return Abort;
    case 3:
    case 4:
        return Yes;
    case 5:
        return Retry;
    default:
        return Ok;
    }
}
