/*
 * Checks that two shared libraries and the test program hold separate copies of one global, by
 * writing three different values and by looking up symbols.
 */
#include "DeliverableA.h"
#include "DeliverableB.h"
#include "SharedRecord.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Separation, eachDeliverableKeepsItsOwnCopyOfAStaticLibrarysGlobals)
{
    DeliverableAClass a;
    DeliverableBClass b;
    a.setRecord(7);
    b.setRecord(9);
    gSharedRecord = 11;
    EXPECT_EQ(a.record(), 7);
    EXPECT_EQ(b.record(), 9);
    EXPECT_EQ(gSharedRecord, 11);
}

TEST(Separation, aDeliverableExportsItsClassAndNothingOfTheStaticLibrary)
{
    // RTLD_NOLOAD yields a handle only if the library is already loaded.
    void *library = dlopen("libSeparationA.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(dlsym(library, "_ZN17DeliverableAClass9setRecordEi"), nullptr);
    EXPECT_EQ(dlsym(library, "gSharedRecord"), nullptr)
        << "the library must not export its copy of the global";
    dlclose(library);
}

} // namespace
