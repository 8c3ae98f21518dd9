// Renders the code-list dialog with an open drop-down in both reading directions, so
// that their look can be checked by eye: the images go to VORLA_FORMS_SNAPSHOTS when it
// is set, else to the test's temporary folder.
#include <cstdlib>

#include "ExpandFixture.h"
#include "forms/AExpandEdit.h"
#include "forms/CheckListEdit.h"
#include "forms/ExpandList.h"

namespace {

// The four digits hold 13 plus the length of the shown text and leave the code out: Stacks with
// STK gives 0019.
std::string Entry(const std::string& shown, const std::string& code) {
    char head[32];
    std::snprintf(head, sizeof head, "001L%04d100L01C01", static_cast<int>(13 + shown.size()));
    return head + shown + code;
}

class ExpandSnapshotTest : public ExpandFixture {
  protected:
    void Shoot(const std::string& suffix) {
        // Stored before Open(), so that the table is there whenever the dialog first asks for it.
        // The heading comes first and has no code.
        tables_["LOCATION"] = {{Entry("Heading", ""), Entry("Stacks", "STK"), Entry("Reading room", "D 1"),
                                Entry("Closed stacks", "CLS"), Entry("Children's library", "CHI")},
                               "S"};
        Open();
        auto* e = dynamic_cast<AExpandEdit*>(dlg_->Child(kExpandEdit));
        ASSERT_NE(e, nullptr);
        e->SetTextAnsi("D 1");
        dlg_->Show(true);
        const char* env = std::getenv("VORLA_FORMS_SNAPSHOTS");
        const std::filesystem::path out = env != nullptr ? std::filesystem::path(env) : dir.path();
        EXPECT_TRUE(SaveWindowImage(*dlg_, (out / ("ExpandDialog" + suffix + ".png")).string()));
        // Must succeed before the next step, which dereferences the drop-down.
        ASSERT_TRUE(e->ListButton()->OpenList());
        EXPECT_TRUE(SaveWindowImage(*e->ListButton()->DropDown(),
                                    (out / ("ExpandDropDown" + suffix + ".png")).string()));
        auto* c = dynamic_cast<AExpandCheckListEdit*>(dlg_->Child(kMaterialEdit));
        ASSERT_NE(c, nullptr);
        // BOOK and MAP are codes of the MATERIAL list in the fixture, XY is not, so the popup is
        // opened over known and unknown codes together.
        c->SetTextAnsi("BOOK MAP XY");
        // Cancels the first drop-down and lets pending messages run before the second popup opens,
        // so the two do not overlap in time.
        e->ListButton()->DropDown()->Send(msg::Command, MakeWParam(cmd::Cancel, 0), 0);
        PumpWaitingMessages();
        ASSERT_TRUE(c->DropButton()->OpenPopup());
        EXPECT_TRUE(SaveWindowImage(*c->DropButton()->Popup(),
                                    (out / ("CheckListPopup" + suffix + ".png")).string()));
    }
};

TEST_F(ExpandSnapshotTest, LeftToRight) {
    Shoot("");
}

TEST_F(ExpandSnapshotTest, RightToLeft) {
    // Selected before Shoot() creates the dialog, so that its windows are built in the
    // right-to-left language.
    languages_->SelectLanguage(1);
    Shoot("_rtl");
}

}  // namespace
