// The frame's services as forms and controls reach them: nothing without a frame, the
// frame's answers while one is registered, and the previous frame back afterwards.
#include <gtest/gtest.h>

#include "forms/FrameServices.h"
#include "support/FrameServicesRecorder.h"

TEST(FrameServices, WithoutFrameCallersGetTheDefaults) {
    ASSERT_EQ(GetFrameServices(), nullptr);
    EXPECT_EQ(FrameCurrentLibrary(), "");
    EXPECT_EQ(FrameExpandTextLength(), 100);
}

TEST(FrameServices, RecorderAnswersWhileRegisteredAndRestoresThePrevious) {
    {
        vorla::test::FrameServicesRecorder outer;
        outer.currentLibrary = "VOR50";
        {
            vorla::test::FrameServicesRecorder inner;
            inner.expandTextLength = 250;
            EXPECT_EQ(GetFrameServices(), &inner);
            EXPECT_EQ(FrameExpandTextLength(), 250);
            GetFrameServices()->ShowModeText("New");
            EXPECT_EQ(inner.modeTexts, std::vector<std::string>{"New"});
        }
        EXPECT_EQ(GetFrameServices(), &outer);
        EXPECT_EQ(FrameCurrentLibrary(), "VOR50");
    }
    EXPECT_EQ(GetFrameServices(), nullptr);
}
