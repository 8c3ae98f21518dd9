/*
 * Checks the list of functions run at exit, once through a singleton that registers its own
 * destruction on first use and once through 150 plain functions. The list is shared by both tests,
 * so each empties it with RunExitCleanups before it counts anything.
 */
#include <gtest/gtest.h>

#include "requests/ExitCleanupList.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {
namespace {

int g_destroyed = 0;

class CountedRequest : public ServiceRequest, public Singleton<CountedRequest> {
  public:
    ~CountedRequest() override { ++g_destroyed; }
};

TEST(SingletonTest, FirstUseCreatesAndRegistersOnceAndCleanupDestroys) {
    RunExitCleanups();
    g_destroyed = 0;
    EXPECT_FALSE(CountedRequest::Exists());
    CountedRequest& first = CountedRequest::Instance();
    EXPECT_EQ(ExitCleanupCount(), 1u);
    EXPECT_EQ(&CountedRequest::Instance(), &first);
    EXPECT_EQ(ExitCleanupCount(), 1u);

    RunExitCleanups();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(CountedRequest::Exists());
    EXPECT_EQ(ExitCleanupCount(), 0u);
}

std::vector<int> g_order;
// The number is a template argument because a cleanup is registered as a bare function pointer:
// Note<7> pushes 7 and needs no argument to say which one ran.
template <int N>
void Note() {
    g_order.push_back(N);
}

template <int... N>
void RegisterAll(std::integer_sequence<int, N...>) {
    (RegisterExitCleanup(&Note<N>), ...);
}

TEST(SingletonTest, CleanupsRunInOrderWithNoLimitOfAHundred) {
    RunExitCleanups();
    g_order.clear();
    RegisterAll(std::make_integer_sequence<int, 150>());
    EXPECT_EQ(ExitCleanupCount(), 150u);
    RunExitCleanups();
    ASSERT_EQ(g_order.size(), 150u);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(g_order[static_cast<std::size_t>(i)], i);
    RunExitCleanups();  // a second run calls nothing again
    EXPECT_EQ(g_order.size(), 150u);
}

}  // namespace
}  // namespace vorla::requests
