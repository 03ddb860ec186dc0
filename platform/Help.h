#pragma once

#include <QString>

class QTextBrowser;
class QWidget;

namespace platform {

// The help files are shown in the program's own help window, so help works on a desktop
// without a browser: one window for the whole process, reused by every call, with back,
// forward and contents, following the links inside the help. A help file keeps the name
// the program gives it with ".html" in place of the old extension ("Qundrae.HLP" shows
// "Qundrae.html"); a context id opens at the file's anchor "ctx<id>".

// Context 0 is the file's contents, its first page.
inline constexpr int kHelpContents = 0;

// Texts of the help window and of its message, in the user's language; the common library
// gives them when the language is chosen. Empty texts leave English ones.
struct HelpTexts
{
    QString windowTitle;
    QString back;
    QString forward;
    QString contents;
    QString fileNotFound; // followed by the help file's path
    QString messageTitle;
};
void setHelpTexts(const HelpTexts &texts);

// What a caller wants when the help file does not exist: the platform's message naming
// the file, or only the result (the caller tells the user in its own words).
enum class MissingHelp { Tell, Return };

// Tests install one to see which help page would open, instead of the window.
class HelpHook
{
public:
    virtual ~HelpHook() = default;
    virtual void show(const QString &helpFile, int contextId) = 0;
};

void installHelpHook(HelpHook *hook);

// Opens the help window at the context's anchor (kHelpContents: at the contents) and
// brings it to the front; over a modal window the help window stays usable. False, after
// a message naming the file unless the caller tells it, when the help file is missing.
bool showHelp(const QString &helpFile, int contextId, MissingHelp whenMissing = MissingHelp::Tell);
bool showHelpContents(const QString &helpFile, MissingHelp whenMissing = MissingHelp::Tell);

// The help window and its page, once a call has opened it; nullptr before.
QWidget *helpWindow();
QTextBrowser *helpBrowser();

} // namespace platform
