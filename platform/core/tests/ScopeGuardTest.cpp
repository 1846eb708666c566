#include "core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zorva::core;

namespace {

TEST(ScopeGuardTest, RunsOnReturnAndOnExceptionButNotWhenDismissed)
{
    int runs = 0;
    {
        ScopeGuard guard([&] { ++runs; });
    }
    EXPECT_EQ(runs, 1) << "normal exit";

    EXPECT_THROW(
        {
            ScopeGuard guard([&] { ++runs; });
            throw std::runtime_error("failure");
        },
        std::runtime_error);
    EXPECT_EQ(runs, 2) << "exit by exception";

    {
        ScopeGuard guard([&] { ++runs; });
        guard.dismiss();
    }
    EXPECT_EQ(runs, 2) << "dismissed";
}

}  // namespace
