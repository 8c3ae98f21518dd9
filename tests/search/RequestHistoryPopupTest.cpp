// The request history pop-up: newest first under its header, a chosen text handed back
// with message 1350 and 1, Escape reporting 0, and a place below the button.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageMap.h"
#include "search/RequestHistoryPopup.h"

namespace {

// Plays the window that opens the pop-up. Its message map routes kRequestHistoryClosed to
// OnClosed, which appends the message's first value to closes, so a test can check both how an
// opening ended and how many reports it made.
class Owner : public vorla::win::Window {
  public:
    std::vector<int> closes;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        // Built once, on the first call, and chained to Window's own map so that messages not
        // listed here still find their base handlers.
        static const vorla::win::MessageMap map{
            &Window::ClassMessageMap(), {vorla::win::MapMessage(kRequestHistoryClosed, &Owner::OnClosed)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnClosed(vorla::win::WParam how, vorla::win::LParam) {
        closes.push_back(static_cast<int>(how));
        return 0;
    }
};

class RequestHistoryPopupTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(owner_.Create("generic", "Owner", vorla::win::style::Popup | vorla::win::style::Visible,
                                  {0, 0, 400, 300}, nullptr, 0));
        // Added oldest first, so the pop-up has to list them in reverse: the "WTI" text, added
        // last, is expected at index 0.
        for (const char* t : {"WRD = rose", "WAU = eco", "WTI = name of the rose"}) history_.Add(t);
    }
    void TearDown() override {
        owner_.Destroy();
        FormsFixture::TearDown();
    }
    Owner owner_;
    RequestHistory history_;
};

TEST_F(RequestHistoryPopupTest, NewestFirstAndTheChosenTextComesBack) {
    std::string target = "old";
    const vorla::win::Rect button{100, 50, 114, 64};
    // The last argument limits the text written to target. With 10, "WTI = name of the rose" comes
    // back as its first ten characters, "WTI = name", while the list itself still holds the full
    // text.
    RequestHistoryPopup popup(&owner_, button, history_, target, 10);
    ASSERT_TRUE(popup.Open());
    ASSERT_EQ(popup.List().GetCount(), 3);
    EXPECT_EQ(popup.Texts().front(), "WTI = name of the rose");
    EXPECT_EQ(popup.WindowRect().top, button.bottom);
    EXPECT_EQ(popup.WindowRect().left, button.left);
    popup.List().SetCurSel(0);
    popup.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
    vorla::win::PumpWaitingMessages();
    EXPECT_EQ(owner_.closes, std::vector<int>{1});
    EXPECT_EQ(target, "WTI = name");  // held to the target's limit

    std::string other = "kept";
    // This button ends exactly at the bottom of the work area, so there is no room below it and
    // the pop-up has to be placed some other way to stay on the screen.
    RequestHistoryPopup second(&owner_, {100, vorla::win::WorkAreaRect().bottom - 5, 114,
                                         vorla::win::WorkAreaRect().bottom}, history_, other, 450);
    ASSERT_TRUE(second.Open());
    EXPECT_LE(second.WindowRect().bottom, vorla::win::WorkAreaRect().bottom);
    second.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    second.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);  // one report per opening
    vorla::win::PumpWaitingMessages();
    // The 1 is left from the first pop-up, since both report to the same owner. The two Cancel
    // commands add a single 0; a second report would make this {1, 0, 0}.
    EXPECT_EQ(owner_.closes, (std::vector<int>{1, 0}));
    EXPECT_EQ(other, "kept");
}

}  // namespace
