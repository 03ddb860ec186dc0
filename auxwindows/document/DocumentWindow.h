#pragma once

#include <QDialog>

class QAbstractButton;
class QLabel;
class QPushButton;

// What the four document windows share. Each is a fixed dialog with the program icon and
// the hand cursor on its buttons; it loads its texts by id, comes back where the user
// last closed it (centred the first time) and opens its help page on F1. Closing it, by
// OK, Esc where the window has an Esc button, or the close box, stores its position
// (unless minimised), plays the closing sound and runs the closing effect; OK plays the
// click first.
class DocumentWindow : public QDialog
{
    Q_OBJECT

public:
    // windowName: the object name, which is also the settings section of the position.
    // The size is the inner size in twips; titleId the Portuguese id of the title.
    DocumentWindow(
        const QString &windowName, int widthTwips, int heightTwips, int titleId, int helpContext);

    void done(int result) override;

protected:
    // A child's geometry given in twips.
    static QRect twips(int left, int top, int width, int height);
    // A button whose caption and tooltip are loaded from text ids.
    QPushButton *addButton(const QString &name, int textId, int toolTipId, const QRect &geometry);
    // cmdOK: "&Ok" with its tooltip; plays the click and closes the window.
    QPushButton *addOkButton(const QRect &geometry);
    // A picture of the Graphics folder, scaled to fill the label; a missing file leaves
    // the label empty.
    QLabel *addPicture(const QString &name, const QString &graphicsFile, const QRect &geometry);
    // Esc presses this button; a window without one ignores Esc.
    void setEscapeButton(QAbstractButton *button) { m_escapeButton = button; }

    // The first step of every load: texts of the language, program icon, hand cursor on
    // every button.
    void loadTextsIconAndCursor();
    // The last steps: the stored or centred position and the default pointer.
    void placeWindow();

    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_helpContext;
    QAbstractButton *m_escapeButton = nullptr;
    bool m_unloaded = false;
};
