/*
 * Connects a window's file name box, Browse and Save buttons to its macro file reader. Browsing
 * and double-clicking the name box both obtain a name and pass it to OpenMacroFile, which reads
 * the file and enables Save. Writing the file is left to the window, which can get the name from
 * fileName().
 */
#include "MacroFileControls.h"

#include "SetupServices.h"
#include "common/Files.h"
#include "common/MousePointer.h"

#include <QAbstractButton>
#include <QFileDialog>

MacroFileNameBox::MacroFileNameBox(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("rtfFileName"));
    setReadOnly(true);
}

void MacroFileNameBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

MacroFileControls::MacroFileControls(QWidget *window, MacroFileNameBox *rtfFileName,
    QAbstractButton *cmdBrowse, QAbstractButton *cmdSave, QString extension,
    std::function<void(const QString &)> reader)
    : QObject(window)
    , m_window(window)
    , m_rtfFileName(rtfFileName)
    , m_cmdSave(cmdSave)
    , m_extension(std::move(extension))
    , m_reader(std::move(reader))
{
    // Save stays off until OpenMacroFile has put a name in the box.
    m_cmdSave->setEnabled(false);
    connect(cmdBrowse, &QAbstractButton::clicked, this, &MacroFileControls::cmdBrowse_Click);
    connect(m_rtfFileName, &MacroFileNameBox::doubleClicked, this,
        &MacroFileControls::rtfFileName_DoubleClick);
}

QString MacroFileControls::fileName() const
{
    return m_rtfFileName->text();
}

void MacroFileControls::OpenMacroFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    showHourglass();
    // A file that does not exist is not read, yet its name is kept and Save enabled, so a new file
    // can be named this way.
    if (FileExists(fileName))
        m_reader(fileName);
    m_cmdSave->setEnabled(true);
    m_rtfFileName->setText(fileName);
    showDefaultPointer();
}

void MacroFileControls::cmdBrowse_Click()
{
    QFileDialog dlgFileOpen(m_window);
    SetMacroFileDialog(dlgFileOpen, m_extension);
    if (dlgFileOpen.exec() != QDialog::Accepted || dlgFileOpen.selectedFiles().isEmpty())
        return;
    OpenMacroFile(dlgFileOpen.selectedFiles().constFirst());
}

void MacroFileControls::rtfFileName_DoubleClick()
{
    // A blank name is empty after trimming, and OpenMacroFile then changes nothing.
    OpenMacroFile(InputMacroFileName(m_extension).trimmed());
}
