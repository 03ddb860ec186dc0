/*
 * Builds the contact window from a table, each entry giving an icon and a label whose text starts
 * as an id. Once the texts are loaded, the toll-free pair is shown or hidden by language, and the
 * window is placed last.
 */
#include "frmTechnicalSupport.h"

#include "auxwindows/document/TextIds.h"
#include "common/Settings.h"

#include <QLabel>
#include <QPushButton>

namespace {

// One contact row. The label and image fields are the object names of the two widgets, picture is
// a file below the graphics folder, and top is the label's top edge in twips.
struct ContactLine
{
    const char *label;
    const char *image;
    const char *picture;
    int top;
    int textId;
};

// From top to bottom; each icon sits 120 twips above its label's top.
constexpr ContactLine kContactLines[] = {
    {"lblPhone", "imgPhone", "Document/Phone.svg", 240, texts::SupportPhone},
    {"lblFax", "imgFax", "Document/Fax.svg", 840, texts::SupportFax},
    {"lblWeb", "imgWeb", "Document/Web.svg", 1440, texts::SupportWeb},
    {"lblEMail", "imgEMail", "Document/EMail.svg", 2040, texts::SupportEMail},
    {"lblTollFree", "imgTollfree", "Document/TollFree.svg", 2640, texts::SupportTollFree},
};

} // namespace

frmTechnicalSupport::frmTechnicalSupport()
    : DocumentWindow(
        QStringLiteral("frmTechnicalSupport"), 5010, 3615, texts::TechnicalSupportTitle, 82)
{
    for (const ContactLine &line : kContactLines) {
        addPicture(QLatin1String(line.image), QLatin1String(line.picture),
            twips(120, line.top - 120, 480, 480));
        auto *label = new QLabel(QString::number(line.textId), this);
        label->setObjectName(QLatin1String(line.label));
        label->setGeometry(twips(780, line.top, 4140, 255));
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::NoFrame);
    }
    setEscapeButton(addOkButton(twips(1853, 3120, 1335, 375)));

    loadTextsIconAndCursor();
    // The pair is created in every language and only hidden, so both lookups find their widget.
    // They go by the names in the table: renaming one there alone would make findChild() return
    // null.
    const bool tollFree = MyConf.strLanguage == u"Portuguese";
    findChild<QLabel *>(QStringLiteral("imgTollfree"))->setVisible(tollFree);
    findChild<QLabel *>(QStringLiteral("lblTollFree"))->setVisible(tollFree);
    placeWindow();
}
