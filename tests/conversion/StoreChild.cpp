// Stores an open project under another name as the conversions do, for the test that stops
// a store part-way:
//   store_child <base folder> <drivers folder> <open project> <new name> [<largest file>]
// With a largest file (bytes), no file it writes may grow beyond it, as on a full disk. It
// says "storing" on its standard output as the store begins; exit 0 when the project was
// stored, 1 when it was not.
#include "StoreRun.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// No one is there to answer a box.
class FirstButton : public platform::MessageBoxHook
{
public:
    int answer(const platform::MessageBoxRequest &) override { return platform::MessageAnswer::Ok; }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5 && arguments.size() != 6)
        return 2;
    FirstButton boxes;
    platform::installMessageBoxHook(&boxes);
    MyTarvenhold = foldersUnder(arguments[1]);
    MyTarvenhold.strDrivers = arguments[2];
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    gintLanguage = 1000;

    StoreRunHost host;
    loadOpenProject(host, arguments[3]);
    if (arguments.size() == 6) {
        const rlim_t largest = arguments[5].toULongLong();
        const rlimit limit{largest, largest};
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond it fails instead
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    std::fputs("storing\n", stdout);
    std::fflush(stdout);
    const ProjectStoreOutcome outcome = storeOpenProjectAs(host, arguments[4]);
    return outcome.result == ProjectStoreOutcome::Result::Stored ? 0 : 1;
}
