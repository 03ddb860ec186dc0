/*
 * Shows HTML help pages in a single reusable window, or hands the request to an installed hook
 * instead. A request is turned into a file path and checked on disk; then the window is found or
 * built, given its texts, pointed at the page and brought to the front. The current help file
 * travels as a property on the window itself, which the Contents action reads back. Texts are kept
 * in one static object and are read again at each showing.
 */
#include "Help.h"

#include "MessageBox.h"
#include "ProcessSeam.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {

constexpr auto kHookName = "tarvenhold.platform.helpHook";
// Every deliverable carries its own copy of this layer; they find the one window by name.
const QString kWindowName = QStringLiteral("frmHelp");
constexpr auto kHelpFileProperty = "helpFile";

HelpTexts &helpTexts()
{
    static HelpTexts texts;
    return texts;
}

QString textOr(const QString &text, const char *english)
{
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

// Help files keep the names the program gives them, with ".html" in place of the old
// help extension, so "Qundrae.HLP" opens "Qundrae.html".
QString htmlFileFor(const QString &helpFile)
{
    // Only the last extension is replaced, so "a.b.HLP" gives "a.b.html". A bare name has the path
    // ".", so "Qundrae.HLP" gives "./Qundrae.html", which is relative to the working directory.
    const QFileInfo info(helpFile);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".html");
}

QAction *addAction(QToolBar *bar, const char *name, QStyle::StandardPixmap icon)
{
    QAction *action = bar->addAction(bar->style()->standardIcon(icon), QString());
    // The object name is how applyTexts finds the action again; the text stays empty until then.
    action->setObjectName(QLatin1String(name));
    return action;
}

QWidget *createHelpWindow()
{
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(kWindowName);
    // The help never keeps the program running once its main window has closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(window);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    layout->addWidget(bar);
    layout->addWidget(browser, 1);

    QAction *back = addAction(bar, "helpBack", QStyle::SP_ArrowBack);
    QAction *forward = addAction(bar, "helpForward", QStyle::SP_ArrowForward);
    QAction *contents = addAction(bar, "helpContents", QStyle::SP_DirHomeIcon);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled because a new browser has no history; the availability signals connected
    // below switch them afterwards.
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(back, &QAction::triggered, browser, &QTextBrowser::backward);
    QObject::connect(forward, &QAction::triggered, browser, &QTextBrowser::forward);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // The property is read at the click, not when the window is built, so Contents leads to the
    // file shown last even after the window has been reused for another one.
    QObject::connect(contents, &QAction::triggered, browser, [window, browser] {
        browser->setSource(QUrl::fromLocalFile(window->property(kHelpFileProperty).toString()));
    });
    // The window has no parent that would delete it, so the end of the application does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);

    // A reading size that fits the screen, centred on it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On an available area of 1920 x 1040 this gives 720 x 780: three quarters of the width
        // would be 1440, which the limit cuts to 720.
        const QSize size(std::min(720, area.width() * 3 / 4), area.height() * 3 / 4);
        window->resize(size);
        window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    return window;
}

// Runs at each showing rather than once at creation, so a window that already exists takes on
// texts set since then, for instance after a change of language.
void applyTexts(QWidget *window)
{
    const HelpTexts &texts = helpTexts();
    window->setWindowTitle(textOr(texts.windowTitle, "Help"));
    const std::pair<const char *, QString> actions[] = {{"helpBack", textOr(texts.back, "Back")},
        {"helpForward", textOr(texts.forward, "Forward")},
        {"helpContents", textOr(texts.contents, "Contents")}};
    for (const auto &[name, text] : actions) {
        if (auto *action = window->findChild<QAction *>(QLatin1String(name)))
            action->setText(text);
    }
}

// A window shown while a modal one is up is blocked unless it belongs to that modal
// window; the help window is made to belong to it, so it can be read and scrolled.
void showOverModalWindow(QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    // The owner is null when no modal window is up, or when the modal one is the help window
    // itself, which must not become its own owner.
    QWindow *owner = modal && modal != window ? modal->window()->windowHandle() : nullptr;
    // Asking for the id forces the native window into being; before that windowHandle() may be
    // null, and it is dereferenced just below.
    window->winId();
    QWindow *handle = window->windowHandle();
    if (handle->transientParent() != owner) {
        // Hidden first so that the show() below presents the window afresh with its new owner.
        window->hide();
        handle->setTransientParent(owner);
    }
    window->show();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void tellMissing(const QString &file)
{
    const HelpTexts &texts = helpTexts();
    MessageBoxRequest request;
    request.text = textOr(texts.fileNotFound, "The help file was not found: ") + file;
    request.style = MessageStyle::Exclamation;
    request.title = texts.messageTitle;
    showMessageBox(request);
}

} // namespace

void setHelpTexts(const HelpTexts &texts)
{
    helpTexts() = texts;
}

void installHelpHook(HelpHook *hook)
{
    seam::install(kHookName, hook);
}

QWidget *helpWindow()
{
    // Closing the window only hides it, so a closed help window is still found here and is shown
    // again instead of a second one being built.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == kWindowName)
            return window;
    }
    return nullptr;
}

QTextBrowser *helpBrowser()
{
    QWidget *window = helpWindow();
    return window ? window->findChild<QTextBrowser *>() : nullptr;
}

bool showHelp(const QString &helpFile, int contextId, MissingHelp whenMissing)
{
    // The hook comes before the file check, so with one installed the result is true even for a
    // file that does not exist.
    if (auto *hook = seam::find<HelpHook>(kHookName)) {
        hook->show(helpFile, contextId);
        return true;
    }
    const QString file = helpFile.isEmpty() ? QString() : htmlFileFor(helpFile);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        if (whenMissing == MissingHelp::Tell)
            tellMissing(file.isEmpty() ? helpFile : file);
        return false;
    }
    QWidget *window = helpWindow();
    if (!window)
        window = createHelpWindow();
    applyTexts(window);
    // Stored before the page loads, so that Contents already refers to the new file.
    window->setProperty(kHelpFileProperty, file);

    QUrl url = QUrl::fromLocalFile(file);
    // Context 12 gives the fragment "ctx12"; the contents context adds none and opens the top of
    // the page.
    if (contextId != kHelpContents)
        url.setFragment(QStringLiteral("ctx%1").arg(contextId));
    auto *browser = window->findChild<QTextBrowser *>();
    // A page that is already the source is not loaded again, but the user may have scrolled away
    // from it, so the view is moved back to the anchor or to the top.
    if (browser->source() != url)
        browser->setSource(url);
    else if (url.hasFragment())
        browser->scrollToAnchor(url.fragment());
    else
        browser->verticalScrollBar()->setValue(0);
    showOverModalWindow(window);
    return true;
}

bool showHelpContents(const QString &helpFile, MissingHelp whenMissing)
{
    return showHelp(helpFile, kHelpContents, whenMissing);
}

} // namespace platform
