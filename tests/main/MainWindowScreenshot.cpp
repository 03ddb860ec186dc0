// main_screenshot <program> <picture.png>
// main_screenshot <program> --headless
//
// Starts the installed program on the X display it is given (xvfb-run), with settings of
// its own, waits for its main window, saves a picture of the screen and checks that the
// window was drawn: many colours, and a menu and tool bar across the top. Headless, it
// checks that the program starts, publishes its folders and keeps running.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

int distinctColours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

bool drawn(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRect whole = image.rect();
    const QRect top(0, 0, image.width(), qMin(80, image.height()));
    return distinctColours(image, whole) > 40 && distinctColours(image, top) > 20;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: main_screenshot <program> <picture.png>\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString picture = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir home;
    const QString config = home.path() + QStringLiteral("/config/Tarvenhold");
    const QString runtime = home.path() + QStringLiteral("/runtime");
    QDir().mkpath(config);
    QDir().mkpath(runtime);
    QFile::setPermissions(
        runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile ini(config + QStringLiteral("/Tarvenhold v5.60.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return 2;
    ini.write("[MyConf]\nstrShowWarningAtStartup=No\nstrSerialPortTestAtStartup=No\nstrSound=No\n");
    ini.close();

    const bool headless = picture == u"--headless";
    QProcess tarvenhold;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
        headless ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    tarvenhold.setProcessEnvironment(environment);
    tarvenhold.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tarvenhold.start(program, {});
    if (!tarvenhold.waitForStarted(10000)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }

    if (headless) {
        // The program publishes its folders once it has started; a slow machine (or a
        // sanitized build) takes longer than a quick one, so the check waits for it.
        const QString expected = QFileInfo(program).absolutePath();
        const auto published = [&] {
            const QSettings settings(ini.fileName(), QSettings::IniFormat);
            return settings.value(QStringLiteral("MyTarvenhold/strBin")).toString();
        };
        QElapsedTimer waited;
        waited.start();
        QThread::msleep(3000);
        while (waited.elapsed() < 30000 && tarvenhold.state() == QProcess::Running
            && published() != expected)
            QThread::msleep(250);
        const bool running = tarvenhold.state() == QProcess::Running;
        tarvenhold.terminate();
        if (!tarvenhold.waitForFinished(5000))
            tarvenhold.kill();
        const QString base = published();
        if (!running || base != expected) {
            std::fprintf(
                stderr, "running: %d, base folder published: %s\n", running, qPrintable(base));
            return 1;
        }
        std::printf("the program started in %s\n", qPrintable(base));
        return 0;
    }

    QImage screen;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && tarvenhold.state() == QProcess::Running) {
        QThread::msleep(500);
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (drawn(screen))
            break;
    }
    // Let the window finish painting, then keep what it shows.
    QThread::msleep(1000);
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(picture);
    const bool running = tarvenhold.state() == QProcess::Running;
    tarvenhold.terminate();
    if (!tarvenhold.waitForFinished(5000))
        tarvenhold.kill();

    if (!running) {
        std::fprintf(stderr, "the program ended on its own\n");
        return 1;
    }
    if (!drawn(screen)) {
        std::fprintf(stderr, "the screen stayed blank: %s\n", qPrintable(picture));
        return 1;
    }
    std::printf("main window drawn: %s\n", qPrintable(picture));
    return 0;
}
