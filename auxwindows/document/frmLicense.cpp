/*
 * Shows the file chosen by SelectLicenseFile() in a text browser, loaded after the window's own
 * captions. When there is no such file, the path is logged and the box stays empty.
 */
#include "frmLicense.h"

#include "DocumentLogging.h"
#include "auxwindows/document/TextIds.h"
#include "common/Texts.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

frmLicense::frmLicense()
    : DocumentWindow(QStringLiteral("frmLicense"), 7650, 4845, texts::LicenseTitle, 24)
{
    auto *rtfLicense = new QTextBrowser(this);
    rtfLicense->setObjectName(QStringLiteral("rtfLicense"));
    rtfLicense->setGeometry(twips(120, 120, 7440, 4140));
    rtfLicense->setReadOnly(true);
    // The text is a document to read, not a place to browse from.
    rtfLicense->setOpenLinks(false);
    // Not set as the Esc button, so Esc does nothing in this window.
    addOkButton(twips(3180, 4380, 1335, 375));

    loadTextsIconAndCursor();
    const QString path = SelectLicenseFile();
    // The resource type is given, so the file is read as HTML whatever its extension.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        rtfLicense->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    else
        qCWarning(lcDocument) << "no licence text" << path;
    placeWindow();
}
