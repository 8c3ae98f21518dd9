// The shared road of the server lists against the stand-in server: the first page asked
// for as (0, 0), the statuses that deliver it, and the failures that show their error.
#include <gtest/gtest.h>

#include "core/RequestResult.h"
#include "forms/ABaseFormView.h"
#include "forms/AListBox.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/DocumentServices.h"
#include "search/ServerListRoad.h"
#include "support/StandInServiceFixture.h"

namespace {

using vorla::requests::C0154Record;
using vorla::requests::C0154Request;
namespace cmd = vorla::win::cmd;

// Loads the first page of a document list through LoadFirstPage and checks what the caller gets
// back, what was asked of the server and whether an error box appeared. The answer reads status_
// when the request arrives and notes the asked position and count in pages_, so a test sets the
// status first and looks at pages_ afterwards.
class ServerListRoadTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        Answer<C0154Record>("", [this](const C0154Record& asked, C0154Record& r) {
            pages_.emplace_back(asked.firstPosition, asked.count);
            r.header.returnStatus = status_;
            r.header.errorText = "list closed";
            r.total = 7;
            r.count = 0;
            r.page = vorla::test::Entries({"001L0017100L01C01Title"});
        });
        ASSERT_TRUE(request_.SetDocumentList("LIB01", {1, 2, 3, 4, 5, 6, 7}));
    }

    long status_ = 0;
    std::vector<std::pair<long, long>> pages_;
    C0154Request request_;
    ABaseFormView form_;
    vorla::win::ScopedModalScript script_;
};

TEST_F(ServerListRoadTest, TheFirstPageIsDeliveredWithStatuses0_91And92) {
    const struct Case {
        long status;
        bool showError;
        int returned;  // what the form's caller sees
        std::size_t boxes;
    } cases[] = {{0, true, 0, 0},     {91, true, 0, 0},   {92, true, 0, 0},  {14, true, 14, 1},
                 {90, true, 90, 1},   {93, true, 93, 1},  {14, false, 14, 0}, {91, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        status_ = c.status;
        // Emptied for each case, so the size of 1 below proves one request per load.
        pages_.clear();
        const std::size_t boxes = script_->MessageBoxes().size();
        // An answer is queued just where a box is expected, so none is left over for a later case.
        if (c.boxes > 0)
            script_->AnswerMessageBox(cmd::Ok);
        EXPECT_EQ(vorla::search::LoadFirstPage(form_, request_, true, c.showError), c.returned);
        ASSERT_EQ(pages_.size(), 1u);
        EXPECT_EQ(pages_[0], (std::pair<long, long>{0, 0}));
        // The script's list of boxes grows over the cases, so the difference is compared.
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.boxes);
        // The server sends a total of 7 even with a failure. A refused load must report 0, also
        // after a case that had left 7.
        EXPECT_EQ(request_.Total(), c.returned == 0 ? 7 : 0);
    }
}

TEST_F(ServerListRoadTest, AKeyThatDoesNotFitSendsNothing) {
    // With the third argument false the call fails before a request goes out.
    EXPECT_NE(vorla::search::LoadFirstPage(form_, request_, false, false), 0);
    EXPECT_TRUE(pages_.empty());
}

}  // namespace
