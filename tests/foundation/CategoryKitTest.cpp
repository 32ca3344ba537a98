/*
 * Tests the small helpers for scaled resource names, pixel-sized fonts, app folders and values
 * attached to objects. Much of what they read is process-wide state, such as the main bundle path,
 * the interface idiom and the app home, so a test sets that state before the first call that
 * depends on it. The resource and file tests work on real files, and the attached-value test
 * follows object lifetimes through shared and weak pointers.
 */
#include "foundation/NSBundle+UQ_Extend.h"
#include "foundation/NSFileManager+UQ_Extend.h"
#include "foundation/NSObject+AssociatedObject.h"
#include "foundation/NSString+UQ_Extend.h"
#include "foundation/UIFont+UQ_Extend.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Object.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScaledNames, SuffixesAndEmptyTexts) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The scale goes before the last extension only, so "a/b.c.png" keeps its inner dot. A path
    // ending in a slash, a scale of 1 and an empty name come back unchanged, and a fractional
    // scale keeps its decimals.
    const Case cases[] = {
        {UQ_Extend::uq_stringByAppendingPathScale("icon.png", 2), "icon@2x.png"},
        {UQ_Extend::uq_stringByAppendingPathScale("icon", 2), "icon@2x"},
        {UQ_Extend::uq_stringByAppendingPathScale("images/", 2), "images/"},
        {UQ_Extend::uq_stringByAppendingPathScale("icon.png", 1), "icon.png"},
        {UQ_Extend::uq_stringByAppendingPathScale("a/b.c.png", 1.5), "a/b.c@1.5x.png"},
        {UQ_Extend::uq_stringByAppendingNameScale("icon", 3), "icon@3x"},
        {UQ_Extend::uq_stringByAppendingNameScale("", 3), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_FALSE(UQ_Extend::isNotEmpty("   \n"));
    EXPECT_FALSE(UQ_Extend::isNotEmpty(""));
    EXPECT_TRUE(UQ_Extend::isNotEmpty(" a"));
}

TEST(ScaledResources, ASecondScaleScreenLooksForTwoThenThreeThenOne) {
    testsupport::TempFolder folder;
    // Has to come before Bundle::main(), so that the lookups below search the temporary folder.
    platform::Bundle::setMainBundlePath(folder.path());
    const auto bundle = platform::Bundle::main();
    EXPECT_EQ(UQ_Extend::preferredScales(), (std::vector<double>{2, 3, 1}));
    auto put = [&](const std::string& name) {
        // ASSERT_TRUE returns from this lambda only. The test itself runs on after a failed write,
        // and the lookup that follows then reports its own failure.
        ASSERT_TRUE(platform::files::writeAtomically(folder.path() + "/" + name, "x").ok());
    };
    EXPECT_EQ(UQ_Extend::uq_pathForScaledResource(*bundle, "arrow", "png"), std::nullopt);
    // The files arrive from lowest to highest preference: plain, then 3x, then 2x. Each new file
    // must displace the previous answer, which proves the search order and not just that some file
    // is found.
    put("arrow.png");
    EXPECT_EQ(UQ_Extend::uq_pathForScaledResource(*bundle, "arrow", "png"), folder.path() + "/arrow.png");
    put("arrow@3x.png");
    EXPECT_EQ(UQ_Extend::uq_pathForScaledResource(*bundle, "arrow", "png"), folder.path() + "/arrow@3x.png");
    put("arrow@2x.png");
    EXPECT_EQ(UQ_Extend::uq_pathForScaledResource(*bundle, "arrow", "png"), folder.path() + "/arrow@2x.png");
    // With an empty type, the extension is taken from the name itself and the scale still lands in
    // front of it.
    EXPECT_EQ(UQ_Extend::uq_pathForScaledResource(*bundle, "arrow.png", ""), folder.path() + "/arrow@2x.png");
    EXPECT_EQ(UQ_Extend::uq_pathForScaledResource(*bundle, "", "png"), std::nullopt);
}

TEST(PixelFonts, ThePixelFactorOfAPhoneAndOfATablet) {
    EXPECT_DOUBLE_EQ(UQ_Extend::pointsByPixel(30), 16);
    EXPECT_DOUBLE_EQ(UQ_Extend::fontByPixel(30).pointSize(), 16);
    EXPECT_EQ(UQ_Extend::fontByName("No Such Font", 30), std::nullopt);
    // The factor is fixed at first use in a launch; a tablet is another launch.
    testsupport::TempAppHome tablet;
    // Must precede the first size request of the new launch, or the phone's factor would already
    // be fixed and 30 pixels would still give 16 points.
    platform::Device::setUserInterfaceIdiom(platform::UserInterfaceIdiom::Pad);
    EXPECT_DOUBLE_EQ(UQ_Extend::pointsByPixel(30), 15);
    EXPECT_DOUBLE_EQ(UQ_Extend::boldFontByPixel(30).pointSize(), 15);
}

TEST(FileHelpers, InTheAppHome) {
    const std::string documents = UQ_Extend::uq_documentDir();
    EXPECT_EQ(documents, platform::AppHome::documents());
    EXPECT_EQ(UQ_Extend::uq_documentsURL(), "file://" + documents + "/");
    EXPECT_EQ(UQ_Extend::uq_cachesDir(), platform::AppHome::caches());
    EXPECT_EQ(UQ_Extend::uq_libraryDir(), platform::AppHome::library());
    EXPECT_GT(UQ_Extend::uq_availableDiskSpace(), 0);

    const std::string folder = documents + "/a/b";
    // A missing file reports -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(UQ_Extend::uq_filesize(folder + "/f.txt"), -1);
    // Removing something that does not exist counts as success.
    EXPECT_TRUE(UQ_Extend::uq_remove(folder + "/f.txt"));
    // No earlier step here creates "a", so the call has to supply the parent folder as well as
    // "b".
    EXPECT_TRUE(UQ_Extend::uq_makedir(folder));
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/f.txt", "12345").ok());
    EXPECT_TRUE(UQ_Extend::uq_exist(folder + "/f.txt"));
    EXPECT_EQ(UQ_Extend::uq_filesize(folder + "/f.txt"), 5);
    EXPECT_TRUE(UQ_Extend::uq_rename(folder + "/f.txt", folder + "/g.txt"));
    // The first rename has moved f.txt away, so there is no source left to rename.
    EXPECT_FALSE(UQ_Extend::uq_rename(folder + "/f.txt", folder + "/h.txt"));
    // Removes a folder that still has contents; g.txt two levels down must go with it.
    EXPECT_TRUE(UQ_Extend::uq_remove(documents + "/a"));
    EXPECT_FALSE(UQ_Extend::uq_exist(folder + "/g.txt"));
}

TEST(AttachedValues, AnAssignedObjectReadsAsNothingOnceItIsGone) {
    // The keys are told apart by address, not by content. All three hold 0, yet they are distinct
    // objects and so name distinct slots.
    static const char kRetained = 0, kAssigned = 0, kCopied = 0;
    auto holder = platform::Object::create();
    auto other = platform::Object::create();
    AssociatedObject::uq_setAssociatedValue(*holder, platform::Value(other), &kRetained);
    {
        // This shared pointer is the only lasting owner of the object. If the holder kept a strong
        // reference, the lookup after the block would still find a value.
        auto passing = platform::Object::create();
        AssociatedObject::uq_setAssignValue(*holder, platform::Value(passing), &kAssigned);
        EXPECT_EQ(AssociatedObject::uq_getAssociatedValueForKey(*holder, &kAssigned)->object(), passing);
    }
    EXPECT_EQ(AssociatedObject::uq_getAssociatedValueForKey(*holder, &kAssigned), std::nullopt);
    platform::Value text("abc");
    AssociatedObject::uq_setCopyValue(*holder, text, &kCopied);
    // Replaces only the local variable; the holder must go on answering with the "abc" it was
    // given.
    text = platform::Value("changed");
    EXPECT_EQ(AssociatedObject::uq_getAssociatedValueForKey(*holder, &kCopied), platform::Value("abc"));

    std::weak_ptr<platform::Object> retained = other;
    // From here on the holder's retained value is the only thing keeping the object alive, so the
    // weak pointer shows exactly when the holder lets go.
    other.reset();
    EXPECT_FALSE(retained.expired()) << "a retained value lives as long as its holder";
    AssociatedObject::uq_removeAssociatedObjects(*holder);
    EXPECT_TRUE(retained.expired());
    EXPECT_EQ(AssociatedObject::uq_getAssociatedValueForKey(*holder, &kCopied), std::nullopt);
}
