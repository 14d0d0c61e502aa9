// The running program's version resource. The Windows build links this test
// with a resource of its own (tests/os/test-version.rc, numbers chosen so
// that a swapped half or word shows); elsewhere there is no resource at all.
#include "os/VersionResource.h"

#include <gtest/gtest.h>

TEST(VersionResource, RunningProgramCarriesTheFileVersionOfItsResource)
{
    const std::optional<vx::os::FileVersion> v = vx::os::runningProgramVersion();
#ifdef VERIXAN_TEST_VERSION_RESOURCE
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->major, 1u);
    EXPECT_EQ(v->minor, 2u);
    EXPECT_EQ(v->release, 300u);
    EXPECT_EQ(v->build, 40000u);
#else
    EXPECT_FALSE(v.has_value());
#endif
}
