#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's message box and its Yes/No confirmation. Styles and answers are the
// numbers of platform/MessageBox.h (4 Yes/No, 32 question, 48 exclamation, ...; 6 Yes,
// 7 No). Both are modal and run on the GUI thread.
//
// Records: ConfirmAction reads MyConf.strConfirmAction.

// The title of the program's boxes.
inline constexpr auto kProgramTitle = "Tarvenhold v5.60";

// Shows a message titled "Tarvenhold v5.60" and returns the button pressed. With a help
// context the box gets a Help button (style + 16384) that opens the help file at that
// context. The Help folder is the current folder while the box is up.
int QDMsg(const QString &text, int style, const QString &helpFile,
    std::optional<int> helpContext = std::nullopt);

// Asks text intMsgId (a Portuguese id) with Yes and No and the question mark, with the
// current help file and a Help button when a context is given. True for Yes; True at
// once, without asking, when MyConf.strConfirmAction is "No".
bool ConfirmAction(int intMsgId, std::optional<int> intCtxt = std::nullopt);

// Tells the user which files of a drive address could not be deleted ("Not every file of
// the address could be deleted:" and the files, one a line), with the exclamation icon and
// the current help file.
void ShowFilesNotDeletedMessage(
    const QStringList &files, std::optional<int> helpContext = std::nullopt);
