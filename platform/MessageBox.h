#pragma once

#include <QString>

class QWidget;

namespace platform {

// Message-box styles and answers in the numeric form the program's messages use.
namespace MessageStyle {
inline constexpr int Ok = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
inline constexpr int HelpButton = 16384;
} // namespace MessageStyle

namespace MessageAnswer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageAnswer

struct MessageBoxRequest
{
    QString text;
    int style = 0;
    QString title;
    QString helpFile; // empty: no help
    int helpContext = 0;
};

// Replaces the real box for the whole process: tests install one to record each box and
// answer it. Installing nullptr restores the real box.
class MessageBoxHook
{
public:
    virtual ~MessageBoxHook() = default;
    virtual int answer(const MessageBoxRequest &request) = 0;
};

void installMessageBoxHook(MessageBoxHook *hook);

// The buttons' texts in the user's language; the common library gives them when the
// language is chosen. A text left empty keeps Qt's own (translated when Qt's translations
// of the language are loaded, see QtTranslations.h).
struct MessageBoxButtonTexts
{
    QString yes;
    QString no;
    QString ok;
    QString cancel;
    QString abort;
    QString retry;
    QString ignore;
    QString help;
};
void setMessageBoxButtonTexts(const MessageBoxButtonTexts &texts);

// Shows a modal box and returns the answer (MessageAnswer). With the Help style bit and a
// help file, the Help button opens the help window at the context and the box stays up.
int showMessageBox(const MessageBoxRequest &request, QWidget *parent = nullptr);

} // namespace platform
