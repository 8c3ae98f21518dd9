// Each client program started again and again under the window manager, as a librarian
// starts it on a desktop: every start shows its frame, taken by the window manager once
// and never withdrawn on the way, and the frame takes the keyboard. The times from the
// program's start to its frame on the screen, and its memory at the desk, are printed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "realinput/RealInputSession.h"

namespace {

struct Program {
    const char* program;
    const char* title;  // how its frame's title starts
};

const Program kPrograms[] = {
    {"pelvo", "Circulation"},     {"catalog", "Cataloguing"},          {"murek", "Acquisitions"},
    {"norrel", "Interlibrary Loan"}, {"vorlaadm", "Administration"},
};

constexpr int kStarts = 20;

// The resident memory of a process in KiB (0 when unknown).
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

long Median(std::vector<long> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class StartupRealInputTest : public vorla::test::RealInputSession,
                             public ::testing::WithParamInterface<Program> {
  protected:
    StartupRealInputTest() : RealInputSession(GetParam().program, GetParam().title) {}
};

TEST_P(StartupRealInputTest, EveryStartShowsTheFrameManagedOnce) {
    if (!UnderWindowManager())
        GTEST_SKIP() << "the starts are watched under the stage's window manager";
    std::vector<long> viewable, resident;
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start) + " of " + std::to_string(kStarts));
        ASSERT_NO_FATAL_FAILURE(StartClient());
        viewable.push_back(frameViewableAfter_.count());
        resident.push_back(ResidentKiB(client_));
        StopClient();
    }
    std::printf("[ starts   ] %s: frame viewable after %ld ms (median of %zu; %ld to %ld), %.1f MiB at the desk\n",
                GetParam().program, Median(viewable), viewable.size(),
                *std::min_element(viewable.begin(), viewable.end()),
                *std::max_element(viewable.begin(), viewable.end()), Median(resident) / 1024.0);
    RecordProperty("frame_viewable_median_ms", std::to_string(Median(viewable)));
    RecordProperty("resident_median_kib", std::to_string(Median(resident)));
}

INSTANTIATE_TEST_SUITE_P(Programs, StartupRealInputTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.program); });

}  // namespace
