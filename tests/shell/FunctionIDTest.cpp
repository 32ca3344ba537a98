/*
 * Checks the lookup from a function key to a screen class name, first with the table in the
 * resources and then with a bundle folder whose table is absent or malformed.
 */
#include "shell/NUV_FunctionID.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

TEST(FunctionID, GivesTheScreenClassOfAKnownKeyAndNothingForAnotherKey) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto table = NUV_FunctionID::getInstance();
    EXPECT_EQ(table, NUV_FunctionID::getInstance());
    EXPECT_EQ(table->ViewControllerNameWithFunctionID("UQ_WebView"), "UQ_NetWebViewController");
    EXPECT_EQ(table->ViewControllerNameWithFunctionID("UQ_HQ_GZNHG"), "UQ_MarketNationalDebtViewController");
    EXPECT_FALSE(table->ViewControllerNameWithFunctionID("NUV_NoSuchFunction"));
    // An empty key is answered like an unknown one, with no value.
    EXPECT_FALSE(table->ViewControllerNameWithFunctionID(""));
}

TEST(FunctionID, AMissingOrBrokenTableGivesNoClassNames) {
    testsupport::TempFolder resources;
    platform::Bundle::setMainBundlePath(resources.path());
    EXPECT_TRUE(NUV_FunctionID::getInstance()->dic.empty());
    EXPECT_FALSE(NUV_FunctionID::getInstance()->ViewControllerNameWithFunctionID("UQ_WebView"));

    // The plist breaks off with its dict still open, so parsing fails and must leave dic empty.
    ASSERT_TRUE(platform::files::writeAtomically(resources.path() + "/NUV_FunctionID.plist", "<plist><dict>").ok());
    auto table = NUV_FunctionID::getInstance();
    // The table was first asked for while the folder was empty, so the new file is read
    // explicitly.
    table->readFile();
    EXPECT_TRUE(table->dic.empty());
}
