#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;

// The file-name box `rtfFileName` of a set-up window: read-only; a double-click asks for a
// name (the program's own setting of its text asks nothing).
class MacroFileNameBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MacroFileNameBox(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Choosing a set-up window's macro file, as every set-up window does it: Browse opens the
// file dialog, a double-click on the name box the name prompt; a chosen name is opened
// (OpenMacroFile): an existing file is read by the window's reader, and in any case the
// name is shown and Save enabled for good. A name that does not exist yet is the file Save
// will create. Runs on the GUI thread.
//
//   m_file = new MacroFileControls(this, rtfFileName, cmdBrowse, cmdSave, "ma1",
//                                  [this](const QString &path) { ReadMacroFile(path); });
//   ... Save writes m_file->fileName() ...
class MacroFileControls : public QObject
{
    Q_OBJECT
public:
    MacroFileControls(QWidget *window, MacroFileNameBox *rtfFileName, QAbstractButton *cmdBrowse,
        QAbstractButton *cmdSave, QString extension, std::function<void(const QString &)> reader);

    // The name opened last ("" before the first).
    QString fileName() const;
    void OpenMacroFile(const QString &fileName);
    void cmdBrowse_Click();
    void rtfFileName_DoubleClick();

private:
    QWidget *m_window;
    MacroFileNameBox *m_rtfFileName;
    QAbstractButton *m_cmdSave;
    QString m_extension;
    std::function<void(const QString &)> m_reader;
};
