#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What the set-up, factory-settings and connector windows share: their place in the
// settings section named after the window ("Left", "Top"; centred the first time), F1
// opening their help context, Enter pressing none of their buttons, and their closing
// (position stored unless minimised, closing sound, closing effect), run once however the
// window closes. Runs on the GUI thread.
// Records: reads MyConf (sounds, closing effect).
class SetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `name` is the window's name: its object name and its settings section.
    SetupDialog(const QString &name, QWidget *parent = nullptr);

    int helpContext() const { return m_helpContext; }
    // False when the window's loading found no description of its drive: it has told the
    // user which file it looked for, and its opener does not show it.
    bool opens() const { return m_opens; }

protected:
    // The loading of the window's drive description (ReadFile_Driver); without it the
    // window tells the user and does not open. True when it was loaded.
    bool loadDescription(int address);
    // The end of the window's loading: icon, stored place, help context (and the Help
    // folder made current).
    void finishLoading(int helpContext);
    // Plays the key click and closes the window (cmdOK).
    void closeWithClick();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void Form_Unload();

    QString m_name;
    int m_helpContext = 0;
    bool m_unloaded = false;
    bool m_opens = true;
};

// A button that carries its caption and tooltip ids (LoadResStrings loads them).
QPushButton *makeSetupButton(QWidget *parent, const char *name, int captionId, int tipId);
// A label that carries its caption id (none for a label the window fills itself).
QLabel *makeSetupLabel(QWidget *parent, const char *name, int captionId = 0);

// Keeps a value box at least as wide as it needs to show `longest` whole in its own font:
// a narrower box scrolls the text, and "1750" reads ".750".
void fitValueBox(QLineEdit *box, const QString &longest);
// The longest speed (rpm) a value box shows: the largest whole number a parameter list
// carries.
inline const QString kLongestSpeed = QStringLiteral("32767");
