#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

// The classroom text and picture of the base folder, shown once at start-up.
inline constexpr auto kClassroomText = "SalaAulaQOR.html";
inline constexpr auto kClassroomPicture = "SalaAulaQOR.bmp";

// The classroom window: the text above, the picture below, OK at the bottom. It keeps
// its place and size in its own settings section.
// Records: reads MyConf (its sound).
class frmQORClassroom : public QDialog
{
    Q_OBJECT
public:
    explicit frmQORClassroom(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    QTextBrowser *m_rtfMessage;
    QLabel *m_imgMessage;
    QPushButton *m_cmdOK;
};
