/*
 * Shows the application record on three tabs and writes it back as a whole. The constructor only
 * builds the boxes; LoadApplicationDataIntoWindow fills them from the record file, and OK, wired
 * by addOkAndCancel, calls writeRecord, whose result decides whether the window closes.
 */
#include "frmApplication.h"

#include "common/Paths.h"
#include "common/Records.h"
#include "common/WindowHelpers.h"
#include "records/TextIds.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kHelpContext = 52;

QPlainTextEdit *multiLineBox(const char *name)
{
    auto *text = namedWidget<QPlainTextEdit>(name);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next field instead of being typed into the text.
    text->setTabChangesFocus(true);
    text->setFixedSize(twipsToPixels(6000), twipsToPixels(2400, Qt::Vertical));
    return text;
}

} // namespace

frmApplication::frmApplication()
    : RecordWindow(QStringLiteral("frmApplication"), texts::ApplicationData, kHelpContext)
    , txtTitle(namedWidget<QLineEdit>("txtTitle"))
    , txtVersion(namedWidget<QLineEdit>("txtVersion"))
    , txtDate(namedWidget<QLineEdit>("txtDate"))
    , txtDescription(multiLineBox("txtDescription"))
    , txtComment(multiLineBox("txtComment"))
{
    // Each label sits over its box.
    QGridLayout *application = addTab(texts::ApplicationTab);
    // Laid out here and not with addRow, which would put label and box side by side.
    const std::pair<const char *, std::pair<int, QLineEdit *>> rows[] = {
        {"lblTitle", {texts::TitleLabel, txtTitle}},
        {"lblVersion", {texts::VersionLabel, txtVersion}},
        {"lblDate", {texts::DateLabel, txtDate}},
    };
    for (const auto &[name, field] : rows) {
        auto *label = new QLabel(QString::number(field.first));
        label->setObjectName(QLatin1String(name));
        label->setBuddy(field.second);
        application->addWidget(label, application->rowCount(), 0);
        // rowCount is asked again because the label has just added a row: the first label takes
        // row 1 and its box row 2, the next label row 3.
        application->addWidget(field.second, application->rowCount(), 0);
    }
    // The row after the last box takes all spare height, which keeps the rows together at the top.
    application->setRowStretch(application->rowCount(), 1);
    txtTitle->setFixedWidth(twipsToPixels(6000));

    const std::pair<const char *, std::pair<int, QPlainTextEdit *>> pages[] = {
        {"lblDescription", {texts::DescriptionLabel, txtDescription}},
        {"lblComment", {texts::CommentLabel, txtComment}},
    };
    // Goes by position with `pages`: the caption at index 0 belongs to the description, the one at
    // index 1 to the comment.
    const int pageCaptions[] = {texts::DescriptionTab, texts::CommentsTab};
    for (int page = 0; page < 2; ++page) {
        QGridLayout *tab = addTab(pageCaptions[page]);
        const auto &[name, field] = pages[page];
        auto *label = new QLabel(QString::number(field.first));
        label->setObjectName(QLatin1String(name));
        label->setBuddy(field.second);
        tab->addWidget(label, 0, 0);
        tab->addWidget(field.second, 1, 0);
    }

    // The function is only stored here and runs at a click on OK, when it reads what the boxes
    // then hold.
    addOkAndCancel([this] { return writeRecord(); });
    finishLoading();
}

// Has to run before the user confirms the window: OK writes all five boxes, so boxes never filled
// would replace the stored record with empty texts.
void frmApplication::LoadApplicationDataIntoWindow()
{
    const tApplication record = File_ReadApplication();
    txtTitle->setText(record.strTitle);
    txtVersion->setText(record.strVersion);
    txtDate->setText(record.strDate);
    txtDescription->setPlainText(record.strDescription);
    txtComment->setPlainText(record.strComment);
}

// Returns false after its message, which makes the OK handling leave the window open.
bool frmApplication::writeRecord()
{
    if (File_WriteApplication(txtTitle->text(), txtVersion->text(), txtDate->text(),
            txtDescription->toPlainText(), txtComment->toPlainText()))
        return true;
    showFileNotWritten(ConcFileName_Application());
    return false;
}
