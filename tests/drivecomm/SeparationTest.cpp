/*
 * Loads different models through two objects and opens the link of one, checking that the other
 * object and the test's own globals do not change with it.
 */
#include "DriveCommDeliverable.h"
#include "DriveCommFixture.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"

namespace {

// Two deliverables that link the library each keep their own tables and link object.
TEST_F(DriveCommTest, eachDeliverableKeepsItsOwnTablesAndLink)
{
    DriveCommAClass a;
    DriveCommBClass b;
    a.loadDriver(
        QStringLiteral(SHIPPED_DRIVERS), 1, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    // Both loads use address 1, so with shared tables this one would overwrite the first and the
    // texts would match.
    b.loadDriver(
        QStringLiteral(SHIPPED_DRIVERS), 1, QStringLiteral("DQV-04"), QStringLiteral("1.20"));
    EXPECT_EQ(a.function(1, 100), "Acceleration time");
    EXPECT_NE(b.function(1, 100), a.function(1, 100));
    EXPECT_FALSE(guParameter[1].blnExists[100]) << "the test's own copy stays untouched";

    a.openLink();
    EXPECT_TRUE(a.holdsLink());
    EXPECT_FALSE(b.holdsLink());
    EXPECT_FALSE(gobjPellor);
    a.closeLink();
    EXPECT_FALSE(a.holdsLink());
}

} // namespace
