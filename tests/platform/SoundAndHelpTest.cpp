#include "platform/Help.h"
#include "platform/Sound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(Sound, aMissingFilePlaysNothingAndSaysSo)
{
    EXPECT_FALSE(platform::playWaveFile("/nonexistent/Alert.wav", true));
    EXPECT_FALSE(platform::playWaveFile("/nonexistent/Alert.wav", false));
}

TEST(Help, aMissingHelpFileOpensNothing)
{
    EXPECT_FALSE(platform::showHelp(TestEnvironment::instance().root() + "/Help/Qundrae.HLP", 1));
    EXPECT_FALSE(platform::showHelp(QString(), 1));
}

} // namespace
