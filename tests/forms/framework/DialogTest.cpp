// The dialog base: registration and lookup, texts and fonts from the tables, the
// resizer check, the size factor, resizing, the visual-properties command, mirroring
// for a right-to-left language, accelerators.
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/ABaseDialog.h"
#include "forms/ATabDialog.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "commands/AccelTable.h"

using vorla::win::Dialog;
using vorla::win::Rect;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

// The ids of the template's eleven controls. Tests that fill the resizer go through this list,
// since a single control left out makes the initialisation fail.
constexpr int kAllIds[] = {98, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 1, 2};

// Needs the control windows to exist, so it is called from beforeInit or from a dialog script, not
// on a dialog that was merely constructed.
void AnchorAll(TestDialog& d, int code) {
    for (int id : kAllIds) {
        d.Resizer().AddControl(d.Item(id), code, id);
    }
}

class DialogTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        RegisterTestTemplates();
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() {
        // Returns copies, so a list fetched earlier does not grow when another box is shown; call
        // it again after each step.
        std::vector<std::string> texts;
        for (const auto& b : script_->MessageBoxes()) texts.push_back(b.text);
        return texts;
    }
};

// A control that tells when it is destroyed.
struct Tracked : Window {
    // Holds a reference, so the flag has to outlive the control.
    explicit Tracked(bool& gone) : gone_(gone) {}
    ~Tracked() override { gone_ = true; }
    bool& gone_;
};

TEST_F(DialogTest, TextsFontsAndKeysComeFromTheTables) {
    // Keys are made of the dialog name, the kind of control and its template text. A control
    // without a text of its own under such a key can still get a global one, as the OK button does
    // below.
    AddWindowText("TestDialog.Title", "Patron Search");
    AddWindowText("TestDialog.Static.Name", "Patron name");
    AddWindowText("TestDialog.Check.Active", "Active only");
    AddWindowText("TestDialog.Group.Options", "Choices");
    // The font file is written before the FontTable is constructed, and the table is installed
    // before the dialog opens, so the controls find it when they are set up.
    WriteCommon("font.ini", "WindowControls       0000  FFFF  Tahoma                         N N N 13 ANSI_CHARSET\n");
    FontTable fonts(0);
    SetFontTable(&fonts);
    TestDialog d;
    // The callback runs inside DoModal, while the dialog's windows exist, so everything about them
    // is checked here. The value given to EndDialog is what DoModal returns.
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TestDialog&>(dlg);
        EXPECT_EQ(t.Text(), "Patron Search");
        EXPECT_EQ(t.ItemText(2001), "Patron name");
        EXPECT_EQ(t.ItemText(2003), "Active only");
        EXPECT_EQ(t.ItemText(2004), "Choices");
        EXPECT_EQ(t.ItemText(1), "OK");  // the global text
        EXPECT_EQ(t.Item(2001)->GetFont().face, "Tahoma");
        EXPECT_EQ(t.Item(2001)->GetFont().height, 13);
        EXPECT_NE(t.Item(98)->GetFont().face, "Tahoma");  // shades get nothing
        EXPECT_EQ(t.GetControl(98, BDLG_SHADE), t.Item(98));
        EXPECT_NE(t.Item(2004)->ExStyle() & style::ExTransparent, 0u);
        // An empty static adds its key but keeps its empty text.
        EXPECT_EQ(t.ItemText(2008), "");
        // Keys are listed whether or not a text was found: the radio buttons have none here and
        // still appear. The shade, the edit and the spin button add no key. The empty static gives
        // a key that ends in the dot.
        std::vector<std::string> expected = {"TestDialog.Static.Name",  "TestDialog.Check.Active",
                                             "TestDialog.Group.Options", "TestDialog.Radio.First",
                                             "TestDialog.Radio.Second", "TestDialog.Static.",
                                             "TestDialog.Btn.OK",       "TestDialog.Btn.Cancel"};
        EXPECT_EQ(t.Controls().TextKeys(), expected);
        ASSERT_EQ(t.SystemMenu().size(), 2u);
        EXPECT_EQ(t.SystemMenu()[1].id, 1104);
        EXPECT_EQ(t.SystemMenu()[1].text, "Visual Properties...");
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(DialogTest, LookupsReportWhatIsWrongAndGoOn) {
    TestDialog d;
    // Works on a dialog that was never opened. A kind of 0 accepts whatever kind the control was
    // registered as.
    Window* edit = d.GetControl(2002, 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(d.GetControl(2002, BDLG_BUTTON), edit);  // still returned
    EXPECT_EQ(d.GetControl(4711, BDLG_EDIT), nullptr);
    auto boxes = Boxes();
    // A wrong kind is reported but the control is still returned, while an unknown id is reported
    // and gives null. Callers that pass an unregistered id must therefore expect null.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Control 2002 of TestDialog is registered as BDLG_EDIT, not as BDLG_BUTTON");
    EXPECT_EQ(boxes[1], "Control 4711 is not registered in TestDialog");
    // Two entries with one id: the first is found.
    d.AddCheckBox(2002);
    EXPECT_EQ(d.GetControl(2002, 0), edit);

    // With diagnostics off nothing is shown.
    std::filesystem::create_directories(profile_ / "vorlacom" / "tab");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the next lookup.
    std::ofstream(profile_ / "vorlacom" / "tab" / "vorlacom.ini") << "[Main]\ndiagnostic=N\n";
    EXPECT_EQ(d.GetControl(4712, 0), nullptr);
    // Still the two boxes from before: the failed lookup returned null without a message.
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(DialogTest, TableTakesFiveHundredControlsAndDestroysRefusedOnes) {
    TestDialog d;  // 10 registered
    // Starts at the number the constructor registered, so the loop fills exactly the remaining
    // places. AddControl answers with the index of the new entry.
    for (int i = d.Controls().Count(); i < ControlTable::kMaxEntries; ++i) {
        ASSERT_EQ(d.AddControl(10000 + i, std::make_unique<Window>(), BDLG_GENERAL), i);
    }
    bool gone = false;
    // The table owns what it is handed, even when it is full: the refused control is destroyed, 0
    // is returned, the count stays at 500 and no box appears.
    EXPECT_EQ(d.AddControl(20000, std::make_unique<Tracked>(gone), BDLG_STATIC), 0);
    EXPECT_TRUE(gone);
    EXPECT_EQ(d.Controls().Count(), 500);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DialogTest, EveryRegisteredControlMustBeAnchored) {
    // Both cases fill the resizer in beforeInit, since the check is part of the dialog's
    // initialisation. An entirely empty resizer is not an error;
    // EmptyResizerKeepsTheTemplateLayout covers that.
    struct Case {
        const char* name;
        std::function<void(TestDialog&)> anchor;
        std::string box;
    } cases[] = {
        {"one missing",
         [](TestDialog& t) {
             // Ten of eleven controls are anchored, and the box names the one left out, 2003.
             for (int id : kAllIds) {
                 if (id != 2003) t.Resizer().AddControl(t.Item(id), 5, id);
             }
         },
         "Dialog: TestDialog\nMismatch in AddToResizer:\nControl ID = 2003"},
        {"more entries than controls",
         [](TestDialog& t) {
             // Eleven entries plus three repeats of id 1 make fourteen. No control is missing, so
             // the count is what gives the error away; the box shows the number of controls, 11,
             // not the number of entries.
             AnchorAll(t, 5);
             for (int i = 0; i < 3; ++i) t.Resizer().AddControl(t.Item(1), 5, 1);
         },
         "Dialog: TestDialog\nError in Number of Controls:\nNumber of Controls = 11"},
    };
    for (const auto& c : cases) {
        // A script of its own for each case lets the count of boxes start at zero again.
        vorla::win::ScopedModalScript script;
        TestDialog d;
        d.beforeInit = c.anchor;
        // A failed check ends the dialog before any script callback runs, and the caller sees the
        // same result as for a cancelled dialog.
        EXPECT_EQ(d.DoModal(), vorla::win::cmd::Cancel) << c.name;
        EXPECT_FALSE(d.initResult);
        ASSERT_EQ(script->MessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(script->MessageBoxes()[0].text, c.box);
        EXPECT_EQ(script->DialogsRun(), 0);
    }
}

TEST_F(DialogTest, ResizingMovesAnchoredControlsAndKeepsTheMinimumSize) {
    TestDialog d;
    d.beforeInit = [](TestDialog& t) {
        // The edit stretches sideways (7), OK and Cancel follow the bottom-right corner (10), and
        // the rest stay at the top left (5). Each control needs an entry or the initialisation
        // fails.
        for (int id : kAllIds) {
            t.Resizer().AddControl(t.Item(id), id == 2002 ? 7 : (id == 1 || id == 2) ? 10 : 5, id);
        }
    };
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TestDialog&>(dlg);
        // The places are recorded before the move, as the expected values are these plus the
        // growth of 60 x 30.
        Rect ok = t.Item(1)->WindowRect();
        Rect edit = t.Item(2002)->WindowRect();
        Rect name = t.Item(2001)->WindowRect();
        Rect r = t.WindowRect();
        t.Move({r.left, r.top, r.right + 60, r.bottom + 30});
        EXPECT_EQ(t.Item(1)->WindowRect(), (Rect{ok.left + 60, ok.top + 30, ok.right + 60, ok.bottom + 30}));
        EXPECT_EQ(t.Item(2002)->WindowRect(), (Rect{edit.left, edit.top, edit.right + 60, edit.bottom}));
        EXPECT_EQ(t.Item(2001)->WindowRect(), name);
        // The size the window had after its initialisation becomes the smallest the user can drag
        // it to.
        vorla::win::Size min = vorla::win::MinimumTrackSize(t);
        EXPECT_EQ(min.cx, r.Width());
        EXPECT_EQ(min.cy, r.Height());
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
}

TEST_F(DialogTest, ControlsAnchoredAfterTheInitialisationAlsoLimitTheSize) {
    TestDialog d;
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TestDialog&>(dlg);
        // Taken before the window grows, because this client size is what the minimum is compared
        // with at the end.
        Rect client = t.ClientRect();
        // While nothing is anchored there is no lower limit.
        EXPECT_EQ(vorla::win::MinimumTrackSize(t).cx, 0);
        AnchorAll(t, 5);
        Rect r = t.WindowRect();
        t.Move({r.left, r.top, r.right + 20, r.bottom + 10});
        vorla::win::Size min = vorla::win::MinimumTrackSize(t);
        // Anchored this late, the limit is the client size at the time of anchoring, not the outer
        // window size as with controls anchored in beforeInit.
        EXPECT_EQ(min.cx, client.Width());
        EXPECT_EQ(min.cy, client.Height());
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
}

TEST_F(DialogTest, EmptyResizerKeepsTheTemplateLayout) {
    TestDialog d;
    // No control is anchored, so the check for missing entries is skipped, no box appears, and
    // growing the window leaves OK where the template put it.
    script_->OnDialog([](Dialog& dlg) {
        Rect ok = dlg.Item(1)->WindowRect();
        Rect r = dlg.WindowRect();
        dlg.Move({r.left, r.top, r.right + 80, r.bottom + 40});
        EXPECT_EQ(dlg.Item(1)->WindowRect(), ok);
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DialogTest, SizeFactorWidensTheDialogAndItsControls) {
    // Zero, text without a number, infinities, nan and an absurdly large value all count as 1.0,
    // so a broken setting cannot make the dialog unusable.
    struct Case {
        const char* factor;
        double scale;
    } cases[] = {{"1.0", 1.0}, {"0", 1.0}, {"1.5", 1.5}, {"abc", 1.0},
                 // Garbled values leave the design alone.
                 {"nan", 1.0}, {"inf", 1.0}, {"-inf", 1.0}, {"1e30", 1.0}};
    for (const auto& c : cases) {
        // Removes the previous round's settings, so that each round sees only its own factor.
        std::filesystem::remove(root_ / "vorlacom" / "tab" / "vorlacom.ini");
        SetCommonSetting("ABaseDialog", "SizeFactor", c.factor);
        vorla::win::ScopedModalScript script;
        TestDialog d;
        Rect designed = vorla::win::DialogUnitsToPixels({0, 0, 200, 120});
        Rect edit = vorla::win::DialogUnitsToPixels({50, 7, 150, 19});
        script->OnDialog([&](Dialog& dlg) {
            // Only horizontal measures are scaled, and the result is truncated: with 1.5, a width
            // of 75 becomes 112, not 113. The height stays as designed.
            EXPECT_EQ(dlg.WindowRect().Width(), static_cast<int>(designed.Width() * c.scale)) << c.factor;
            EXPECT_EQ(dlg.WindowRect().Height(), designed.Height());
            Rect e = dlg.Item(2002)->WindowRect();
            // Left and right edges are scaled and truncated separately, so the expected values do
            // the same rather than scale the width.
            EXPECT_EQ(e.left, static_cast<int>(edit.left * c.scale)) << c.factor;
            EXPECT_EQ(e.right, static_cast<int>(edit.right * c.scale));
            EXPECT_EQ(e.top, edit.top);
            EXPECT_LE(dlg.Item(2)->WindowRect().right, dlg.ClientRect().right);
            dlg.EndDialog(1);
        });
        EXPECT_EQ(d.DoModal(), 1);
    }
}

TEST_F(DialogTest, SizeFactorKeepsAnchoredControlsInsideAndResizingGoesOnFromThere) {
    // Anchored controls are widened once, not moved by the dialog's own growth as well,
    // and later resizing starts from where the factor put them.
    struct Case {
        const char* factor;
        double scale;
    } cases[] = {{"1.5", 1.5}, {"0.8", 0.8}, {"2", 2.0}};
    for (const auto& c : cases) {
        std::filesystem::remove(root_ / "vorlacom" / "tab" / "vorlacom.ini");
        SetCommonSetting("ABaseDialog", "SizeFactor", c.factor);
        vorla::win::ScopedModalScript script;
        TestDialog d;
        // OK and Cancel follow the right edge here, so they would be shifted a second time if the
        // growth caused by the factor also went through the resizer.
        d.beforeInit = [](TestDialog& t) {
            for (int id : kAllIds) {
                t.Resizer().AddControl(t.Item(id), id == 2002 ? 7 : (id == 1 || id == 2) ? 10 : 5, id);
            }
        };
        Rect ok = vorla::win::DialogUnitsToPixels({90, 100, 140, 114});
        script->OnDialog([&](Dialog& dlg) {
            Rect o = dlg.Item(1)->WindowRect();
            // In dialog units with factor 1.5, the dialog grows from 200 to 300 and the left edge
            // of OK goes from 90 to 135. Adding the growth of 100 again would put it at 235 and
            // its right edge at 310, outside the dialog.
            EXPECT_EQ(o.left, static_cast<int>(ok.left * c.scale)) << c.factor;
            EXPECT_EQ(o.right, static_cast<int>(ok.right * c.scale)) << c.factor;
            EXPECT_EQ(o.top, ok.top) << c.factor;
            for (int id : kAllIds) {
                EXPECT_LE(dlg.Item(id)->WindowRect().right, dlg.ClientRect().right) << c.factor << " " << id;
            }
            Rect e = dlg.Item(2002)->WindowRect();
            Rect r = dlg.WindowRect();
            // The expected places start from the scaled rectangles, so the resizer's reference has
            // to be the layout after the factor, not the template's.
            dlg.Move({r.left, r.top, r.right + 60, r.bottom + 30});
            EXPECT_EQ(dlg.Item(1)->WindowRect(), (Rect{o.left + 60, o.top + 30, o.right + 60, o.bottom + 30}))
                << c.factor;
            EXPECT_EQ(dlg.Item(2002)->WindowRect(), (Rect{e.left, e.top, e.right + 60, e.bottom})) << c.factor;
            dlg.EndDialog(1);
        });
        EXPECT_EQ(d.DoModal(), 1);
        // The scaled layout also passes the check that each control is anchored.
        EXPECT_TRUE(d.initResult);
    }
}

TEST_F(DialogTest, SystemCommandsOpenTheVisualProperties) {
    struct Case {
        // 1104 to 1119 is the span tested from both ends: 1119 still opens the properties and 1120
        // no longer does.
        int command;
        bool opens;
    } cases[] = {{1104, true}, {1105, true}, {1119, true}, {1120, false}};
    for (const auto& c : cases) {
        vorla::win::ScopedModalScript script;
        TestDialog d;
        int inner = 0;
        script->OnDialog([&](Dialog& dlg) {
            // Send returns only after the command is handled, so the properties dialog has opened
            // and closed before the outer dialog ends.
            dlg.Send(vorla::win::msg::SysCommand, static_cast<vorla::win::WParam>(c.command), 0);
            dlg.EndDialog(1);
        });
        // Callbacks are used in the order they were added, so this second one answers the nested
        // dialog. It is added only when one is expected, or AllUsed below would fail.
        if (c.opens) {
            script->OnDialog([&](Dialog& props) {
                ++inner;
                EXPECT_EQ(props.TemplateId(), 1023);
                props.EndDialog(2);
            });
        }
        d.DoModal();
        EXPECT_EQ(inner, c.opens ? 1 : 0) << c.command;
        EXPECT_TRUE(script->AllUsed());
    }
}

TEST_F(DialogTest, RightToLeftLanguageMirrorsTheLayout) {
    // The language has to be switched before the dialog is opened, since mirroring is part of its
    // initialisation.
    UseRightToLeft();
    TestDialog d;
    d.beforeInit = [](TestDialog& t) { AnchorAll(t, 5); };
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TestDialog&>(dlg);
        int width = t.ClientRect().Width();
        Rect designed = vorla::win::DialogUnitsToPixels({50, 7, 150, 19});
        Rect edit = t.Item(2002)->WindowRect();
        // Mirroring turns the distance from the right edge into the distance from the left. In a
        // client 200 wide, a control from 90 to 140 would come to lie from 60 to 110, with its
        // width unchanged.
        EXPECT_EQ(edit.left, width - designed.right);
        EXPECT_EQ(edit.Width(), designed.Width());
        EXPECT_NE(t.ExStyle() & style::ExRtlReading, 0u);
        EXPECT_NE(t.Item(2001)->ExStyle() & style::ExRtlReading, 0u);
        EXPECT_NE(t.Item(2003)->ExStyle() & style::ExRight, 0u);
        EXPECT_EQ(t.Item(2002)->ExStyle() & style::ExRtlReading, 0u);  // edits keep theirs
        // The arrows change sides together with the edit they belong to. Both flags are checked
        // because the old alignment must be cleared, not just the new one added.
        EXPECT_NE(t.Item(2007)->Style() & style::SpinAlignLeft, 0u);
        EXPECT_EQ(t.Item(2007)->Style() & style::SpinAlignRight, 0u);
        // Anchors swapped: a control fixed at the left now follows the right edge.
        Rect r = t.WindowRect();
        t.Move({r.left, r.top, r.right + 50, r.bottom});
        // Code 5 was registered before mirroring and has become 6, so the edit moves by the full
        // 50 the window grew.
        EXPECT_EQ(t.Item(2002)->WindowRect().left, edit.left + 50);
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
    EXPECT_TRUE(d.initResult);
}

TEST_F(DialogTest, AdministrationClientDialogsAreNotMirrored) {
    UseRightToLeft();
    // The right-to-left language stays in force; the kind of program alone keeps the dialog as
    // designed.
    SetProgramKind(kProgramAdministration);
    TestDialog d;
    script_->OnDialog([](Dialog& dlg) {
        EXPECT_EQ(dlg.Item(2002)->WindowRect(), vorla::win::DialogUnitsToPixels({50, 7, 150, 19}));
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
}

TEST_F(DialogTest, MainFrameAcceleratorsWorkInDialogsOfTheInterlibraryLoanClientOnly) {
    // Records the ids that reach the main window, so the test can tell whether a key typed in the
    // dialog got through to it.
    struct Main : Window {
        std::vector<int> commands;
        bool OnCommand(int id, int, vorla::win::WindowHandle, vorla::win::LResult&) override {
            commands.push_back(id);
            return true;
        }
    } main;
    ASSERT_TRUE(main.Create("generic", "", style::Popup, {0, 0, 700, 500}, nullptr, 0));
    vorla::win::SetMainWindow(&main);
    AccelTable frameKeys;
    frameKeys.Add(32900, "CTRL+SHIFT+VK_F5", true);
    SetAccelTable(&frameKeys);
    for (int kind : {kProgramCirculation, kProgramInterlibraryLoan}) {
        SetProgramKind(kind);
        // Both rounds share the one main window, so the commands of the round before are dropped
        // first.
        main.commands.clear();
        vorla::win::ScopedModalScript script;
        TestDialog d;
        script->OnDialog([](Dialog& dlg) {
            // The key is pressed with the focus on a field of the dialog, not on the main window,
            // so the command arrives only if the dialog passes it on to the frame's table.
            dlg.Item(2002)->SetFocus();
            vorla::win::testing::PressKey(vorla::win::vk::F5, vorla::win::mod::Control | vorla::win::mod::Shift);
            dlg.EndDialog(1);
        });
        d.DoModal();
        EXPECT_EQ(main.commands.size(), kind == kProgramInterlibraryLoan ? 1u : 0u) << kind;
    }
    // The table and the main window are locals of this test, so the global pointers to them are
    // cleared before they go out of scope.
    SetAccelTable(nullptr);
    vorla::win::SetMainWindow(nullptr);
}

TEST_F(DialogTest, DialogsMadeByClassCannotBeOpenedButAreSafe) {
    ABaseDialog plain;
    ATabDialog tabs;
    // The cast gives both list elements one type, which the braces need. Without a name or
    // template such a dialog has no controls and no keys, and DoModal fails with -1 before any
    // window is made.
    for (ABaseDialog* d : {&plain, static_cast<ABaseDialog*>(&tabs)}) {
        EXPECT_EQ(d->Name(), "");
        EXPECT_EQ(d->Controls().Count(), 0);
        EXPECT_EQ(d->Accelerators().Count(), 0);
        EXPECT_EQ(d->DoModal(), -1);  // no template
        EXPECT_FALSE(d->IsWindow());
    }
    // No window was created, so there is no tab control to return; callers have to allow for null.
    EXPECT_EQ(tabs.TabControl(), nullptr);
    EXPECT_EQ(script_->DialogsRun(), 0);
}

// SUB-LIBRARY takes the library code even when a filter is given, ORDER-UNIT only when its filter
// is empty. Names are compared with case, so sub-library keeps X, and a list such as LOCATION
// keeps even an empty filter.
TEST(CodeListFilterTest, LibraryCodeReplacesTheFilterOfSomeLists) {
    struct Case {
        const char* list;
        const char* filter;
        const char* expected;
    } cases[] = {
        {"SUB-LIBRARY", "X", "L"}, {"ORDER-UNIT", "X", "X"}, {"ORDER-UNIT", "", "L"},
        {"sub-library", "X", "X"}, {"LOCATION", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeListFilter(c.list, c.filter, "L"), c.expected) << c.list << "/" << c.filter;
    }
}

}  // namespace
