#include "../config/AdminFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;

class FindDialogTest : public AdminFixture {};

// The table editor asks its search text through the administration client's find dialog.
TEST_F(FindDialogTest, OpensClearedAndKeepsFindNextOnceTyped) {
    struct Case {
        const char* name;
        const char* typed;
        int backspaces;
        bool checkCase;
        bool checkWhole;
        bool ok;  // pressed FindNext (else Cancel)
        int result;
        const char* text;
        int matchCase;
        int wholeString;
    };
    // The finders search tables in memory: a long text is looked for as typed, not cut.
    const std::string longText = std::string(150, 'a') + std::string(150, 'b') + "c";
    const Case cases[] = {
        {"typed, both options", "loan", 0, true, true, true, 1, "loan", 1, 1},
        {"longer than 255 characters, whole", longText.c_str(), 0, false, false, true, 1, longText.c_str(), 0, 0},
        {"typed then deleted: FindNext stays", "x", 1, false, true, true, 1, "", 0, 1},
        {"case only", "y", 0, true, false, true, 1, "y", 1, 0},
        {"cancelled", "rules", 0, true, false, false, 0, "previous", 1, 1},
    };
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rtl ? " rtl" : ""));
            std::string text = "previous";
            int matchCase = 1;
            int wholeString = 1;
            script_->OnDialog([&](win::Dialog& d) {
                auto* caseBox = dynamic_cast<win::Button*>(d.Item(6077));
                auto* wholeBox = dynamic_cast<win::Button*>(d.Item(6075));
                ASSERT_NE(caseBox, nullptr);
                ASSERT_NE(wholeBox, nullptr);
                // Both options start cleared, whatever the caller held, and FindNext waits for a text.
                EXPECT_EQ(caseBox->GetCheck(), 0);
                EXPECT_EQ(wholeBox->GetCheck(), 0);
                EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
                // The program's icon, the label's text and the unlabelled frame around the options.
                EXPECT_NE(win::WindowIconFile(d), "");
                ASSERT_NE(d.Item(6208), nullptr);
                EXPECT_EQ(d.ItemText(6208), "Find what:");
                ASSERT_NE(d.Item(6078), nullptr);
                const win::Rect frame = d.Item(6078)->WindowRect();
                for (win::Window* box : {static_cast<win::Window*>(caseBox), static_cast<win::Window*>(wholeBox)}) {
                    const win::Rect r = box->WindowRect();
                    EXPECT_TRUE(r.left > frame.left && r.right < frame.right && r.top > frame.top && r.bottom < frame.bottom);
                }
                // The edit ends where the frame does; the buttons keep their width.
                EXPECT_EQ(d.Item(6074)->WindowRect().right, frame.right);
                EXPECT_EQ(d.Item(win::cmd::Ok)->WindowRect().Width(), win::DialogUnitsToPixelsX(50));
                EXPECT_EQ(d.ClientRect().Width(), win::DialogUnitsToPixelsX(272));
                d.Item(6074)->SetFocus();
                t::TypeText(c.typed);
                for (int i = 0; i < c.backspaces; ++i)
                    t::PressKey(win::vk::Back);
                EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
                // Clicked on the box and its words (the check box takes clicks there only).
                const auto clickBox = [](win::Button& box) { t::ClickAt(box, win::Point{8, box.ClientRect().Height() / 2}); };
                if (c.checkCase)
                    clickBox(*caseBox);
                if (c.checkWhole)
                    clickBox(*wholeBox);
                if (&c == &cases[0]) {
                    EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "find-rtl.png" : "find.png")).string()));
                }
                t::Click(*d.Item(c.ok ? win::cmd::Ok : win::cmd::Cancel));
            });
            EXPECT_EQ(AskFindText(text, matchCase, wholeString), c.result);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(matchCase, c.matchCase);
            EXPECT_EQ(wholeString, c.wholeString);
        }
    }
}

}  // namespace
}  // namespace vorla::admin::test
