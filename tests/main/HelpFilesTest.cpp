#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<int> anchorsOf(const QString &fileName)
{
    QFile file(QStringLiteral(TARVENHOLD_INSTALL_DIR "/Help/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    QSet<int> anchors;
    static const QRegularExpression anchor(QStringLiteral("id=\"ctx(\\d+)\""));
    for (const auto &match : anchor.globalMatch(html))
        anchors.insert(match.captured(1).toInt());
    return anchors;
}

TEST(HelpFiles, everyLanguageOpensAtTheSameContextsTheProgramAsksFor)
{
    const QSet<int> english = anchorsOf("Qundrae.html");
    EXPECT_EQ(anchorsOf("Qundrap.html"), english);
    EXPECT_EQ(anchorsOf("Qundras.html"), english);
    // Contexts the main window, its messages and the libraries built so far open.
    for (int context : {0, 1, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 37, 39, 40, 44,
             51, 52, 53, 54, 55, 56, 62, 63, 65, 66, 67, 68, 71, 72, 73, 75, 81, 82, 83, 84, 91, 92,
             101, 152, 153, 195, 202, 203, 204})
        EXPECT_TRUE(english.contains(context)) << "no help at context " << context;
}

} // namespace
