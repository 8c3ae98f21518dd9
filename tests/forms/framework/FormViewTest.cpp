// The form view base on the sample form: built from its template, screens switched by
// Alt keys and clicks, button links, positions, mirroring, [FirstTab], enabling, reloads,
// help, mode and alternative texts, and the form-hosting dialog's keys.
#include <filesystem>
#include <fstream>

#include "FormViewFixture.h"
#include "forms/ABaseView.h"
#include "forms/ATabDialog.h"
#include "forms/AWebBrowser2.h"
#include "platform/win/Template.h"
#include "forms/BubbleMsg.h"
#include "platform/win/DrawContext.h"
#include "commands/AccelTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "commands/HelpTopics.h"

using vorla::win::Dialog;
using vorla::win::Rect;
using vorla::win::Window;
namespace msg = vorla::win::msg;
namespace vk = vorla::win::vk;
namespace testing_ = vorla::win::testing;

namespace {

class FormViewTest : public FormViewFixture {};

std::vector<int> RegisteredIds(ABaseFormView& form) {
    std::vector<int> ids;
    for (int i = 0; i < form.Controls().Count(); ++i) {
        ids.push_back(form.Controls().EntryAt(i).id);
    }
    return ids;
}

TEST_F(FormViewTest, EveryRegisteredControlIsInItsTemplate) {
    SampleForm form;
    SampleListForm list;
    for (ABaseFormView* f : {static_cast<ABaseFormView*>(&form), static_cast<ABaseFormView*>(&list)}) {
        const vorla::win::DialogTemplate* t = f->GetTemplate();
        ASSERT_NE(t, nullptr) << f->Name();
        EXPECT_TRUE(vorla::win::MissingControlIds(*t, RegisteredIds(*f)).empty()) << f->Name();
    }
}

TEST_F(FormViewTest, OpensOnItsFirstScreenWithNumberedTitlesAndTexts) {
    SampleForm& form = Open();
    EXPECT_EQ(form.ScreenTabs()->ShownTitle(0), "1. Record");
    EXPECT_EQ(form.ScreenTabs()->ShownTitle(1), "2. Notes");
    EXPECT_EQ(CurrentScreen(), 0);
    EXPECT_TRUE(Shown(SampleForm::kTitle));
    EXPECT_FALSE(Shown(SampleForm::kNotes));
    // The browser on the other screen is collapsed, not hidden.
    EXPECT_TRUE(Shown(SampleForm::kDisplay));
    EXPECT_EQ(form.Child(SampleForm::kDisplay)->WindowRect(), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(form.Child(vorla::win::cmd::Ok)->Text(), "Update");
    EXPECT_EQ(form.Child(SampleForm::kTitleLabel)->Text(), "Title:");
    // The base cleared the mode pane once.
    EXPECT_EQ(frameServices_.modeTexts, std::vector<std::string>{""});
    // Alt+1 and Alt+2 are the form's own keys; the hosted Cancel button stays hidden.
    EXPECT_NE(form.Accelerators().FindByCommand(kFormScreenCommandFirst), nullptr);
    EXPECT_NE(form.Accelerators().FindByCommand(kFormScreenCommandFirst + 1), nullptr);
    EXPECT_FALSE(Shown(vorla::win::cmd::Cancel));
}

TEST_F(FormViewTest, AltKeysAndClicksSwitchScreensAndADisabledTabRefuses) {
    SampleForm& form = Open();
    form.Child(SampleForm::kTitle)->SetFocus();
    testing_::PressKey('2', vorla::win::mod::Alt);
    EXPECT_EQ(CurrentScreen(), 1);
    EXPECT_TRUE(Shown(SampleForm::kNotes));
    EXPECT_FALSE(Shown(SampleForm::kTitle));
    Rect display = form.Child(SampleForm::kDisplay)->WindowRect();
    EXPECT_GT(display.Width(), 0);

    AScreenTabCtrl& tabs = *form.ScreenTabs();
    Rect first = tabs.GetItemRect(0);
    testing_::ClickAt(tabs, {first.left + first.Width() / 2, first.top + first.Height() / 2});
    EXPECT_EQ(CurrentScreen(), 0);
    EXPECT_TRUE(Shown(SampleForm::kTitle));
    EXPECT_EQ(form.Child(SampleForm::kDisplay)->WindowRect(), (Rect{0, 0, 0, 0}));

    tabs.SetTabParam(1, 0);
    Rect second = tabs.GetItemRect(1);
    testing_::ClickAt(tabs, {second.left + second.Width() / 2, second.top + second.Height() / 2});
    EXPECT_EQ(CurrentScreen(), 0);
    form.Child(SampleForm::kTitle)->SetFocus();
    testing_::PressKey('2', vorla::win::mod::Alt);
    EXPECT_EQ(CurrentScreen(), 0);
    EXPECT_FALSE(Shown(SampleForm::kNotes));
}

TEST_F(FormViewTest, AChangeOnAScreenEnablesOnlyItsLinks) {
    SampleForm& form = Open();
    auto enabled = [&](int id) { return form.Child(id)->IsEnabled(); };
    form.ArmButtonLinks();
    form.RefreshButtonLinks();
    EXPECT_FALSE(enabled(vorla::win::cmd::Ok));
    EXPECT_FALSE(enabled(SampleForm::kSave));
    EXPECT_FALSE(enabled(vorla::win::cmd::Cancel));
    EXPECT_TRUE(form.ButtonLinksArmed());
    // The notes sit on screen 1: its Save and Cancel come on, Update stays off.
    form.Send(msg::ValueChanged, SampleForm::kNotes);
    EXPECT_TRUE(enabled(SampleForm::kSave));
    EXPECT_TRUE(enabled(vorla::win::cmd::Cancel));
    EXPECT_FALSE(enabled(vorla::win::cmd::Ok));
    EXPECT_EQ(form.AnyButtonLinkEnabled(), 1);
    // A control without a screen record enables every link.
    form.RefreshButtonLinks();
    form.Send(msg::ValueChanged, 4711);
    EXPECT_TRUE(enabled(vorla::win::cmd::Ok));
    EXPECT_TRUE(enabled(SampleForm::kSave));
    // Disarmed, changes enable nothing.
    form.SetButtonLinksEnabled(0);
    form.Send(msg::ValueChanged, SampleForm::kTitle);
    EXPECT_FALSE(enabled(vorla::win::cmd::Ok));
    EXPECT_EQ(form.AnyButtonLinkEnabled(), 0);
    // The first link of screen 1 gives Cancel the Save button's state.
    form.Child(SampleForm::kSave)->Enable(true);
    EXPECT_EQ(form.SyncButtonLink(1), 0);
    EXPECT_TRUE(enabled(vorla::win::cmd::Cancel));
    EXPECT_EQ(form.SyncButtonLink(5), 2);
}

TEST_F(FormViewTest, GoPositionSelectsTheScreenFocusesScrollsAndShowsTheText) {
    // Too low for the notes: the form has to scroll down to them.
    SampleForm& form = Open({0, 0, 620, 90});
    form.GoPosition(SampleForm::kNotesPosition, "Notes are too long");
    EXPECT_EQ(CurrentScreen(), 1);
    Window& notes = *form.Child(SampleForm::kNotes);
    EXPECT_TRUE(notes.HasFocus());
    EXPECT_GT(form.ScrollPosition().y, 0);
    Rect r = notes.WindowRect();
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, form.ClientRect().bottom);
    ASSERT_NE(form.Bubble(), nullptr);
    EXPECT_TRUE(form.Bubble()->IsVisible());
    // Sized from the text's extent: the whole text fits.
    auto dc = form.Bubble()->GetClientContext();
    dc->SelectFont(form.WindowFont());
    EXPECT_GE(form.Bubble()->Width(), dc->MeasureText("Notes are too long").cx);

    // A screen switch hides the bubble; 9999 passes quietly, an unknown position reports.
    form.ScreenTabs()->SelectTab(0);
    EXPECT_FALSE(form.Bubble()->IsVisible());
    form.GoPosition(kNoPosition, "x");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    form.GoPosition(77, "x");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Position 77 is not known in SampleForm");
    EXPECT_EQ(CurrentScreen(), 0);
}

TEST_F(FormViewTest, AControlVisibleUpAndDownIsNotScrolledSideways) {
    // Narrow but tall enough: the notes are in view vertically, off to the right.
    SampleForm& form = Open({0, 0, 120, 420});
    form.GoPosition(SampleForm::kNotesPosition, "x");
    EXPECT_TRUE(form.Child(SampleForm::kNotes)->HasFocus());
    EXPECT_EQ(form.ScrollPosition(), (vorla::win::Point{0, 0}));
}

TEST_F(FormViewTest, OneScreenGivesNoAltKeys) {
    SampleForm& form = Open();
    AScreenTabCtrl& tabs = *form.ScreenTabs();
    tabs.SetScreenCount(1);
    tabs.InsertTitle(0, "Record");
    tabs.SelectTab(0);
    EXPECT_EQ(tabs.ShownTitle(0), "Record");
    EXPECT_EQ(form.Accelerators().FindByCommand(kFormScreenCommandFirst), nullptr);
    EXPECT_EQ(form.Accelerators().FindByCommand(kFormScreenCommandFirst + 1), nullptr);
    // An accelerator command 35001 is then no screen key.
    form.SendCommand(kFormScreenCommandFirst + 1, 1, nullptr);
    EXPECT_EQ(CurrentScreen(), 0);
    EXPECT_FALSE(Shown(SampleForm::kNotes));
    // Three screens again: Alt+1 to Alt+3.
    tabs.SetScreenCount(3);
    for (int i = 0; i < 3; ++i) tabs.InsertTitle(i, "Screen");
    EXPECT_NE(form.Accelerators().FindByCommand(kFormScreenCommandFirst + 2), nullptr);
}

TEST_F(FormViewTest, AScreenTitleIsCutAtAWholeCharacter) {
    SampleForm& form = Open();
    AScreenTabCtrl& tabs = *form.ScreenTabs();
    std::string accented;
    for (int i = 0; i < 150; ++i) accented += "\xc3\xa9";  // 300 bytes of two-byte letters
    struct Case {
        int screens;
        std::string title;
        std::string shown;
    } cases[] = {
        {1, accented, accented.substr(0, 254)},
        {2, std::string(300, 'a'), "1. " + std::string(252, 'a')},
        {2, "Notes", "1. Notes"},
    };
    for (const Case& c : cases) {
        tabs.SetScreenCount(c.screens);
        tabs.InsertTitle(0, c.title);
        EXPECT_EQ(tabs.ShownTitle(0), c.shown) << c.screens;
        EXPECT_EQ(tabs.GetItemText(0), c.shown) << c.screens;
    }
    EXPECT_EQ(AssignControlsToScreen(&tabs, nullptr, 0, {SampleForm::kNotes, -1}), 0);
}

// Positions registered in the constructor, before the form has a window: the bubble is
// made when a position is first gone to.
TEST_F(FormViewTest, PositionsRegisteredBeforeTheWindowStillShowTheBubble) {
    struct EarlyPositions : SampleForm {
        EarlyPositions() { SetControlPosition(SampleForm::kAuthor, 77); }
        // Only the base's update: no position is set once the window exists.
        void OnInitialUpdate() override { ABaseFormView::OnInitialUpdate(); }
    };
    auto early = std::make_unique<EarlyPositions>();
    ASSERT_TRUE(early->CreateView(frame_, 1, {0, 0, 620, 420}));
    early->GoPosition(77, "Author unknown");
    ASSERT_NE(early->Bubble(), nullptr);
    EXPECT_TRUE(early->Bubble()->IsVisible());
    EXPECT_TRUE(early->Child(SampleForm::kAuthor)->HasFocus());
}

TEST_F(FormViewTest, TheWheelScrollsTheFormAndHidesTheBubble) {
    SampleForm& form = Open({0, 0, 620, 120});
    form.GoPosition(SampleForm::kAuthorPosition, "Unknown author");
    ASSERT_TRUE(form.Bubble()->IsVisible());
    // Three lines a notch.
    testing_::Wheel(form, {600, 60}, -1);
    EXPECT_EQ(form.ScrollPosition().y, 3 * vorla::win::FormWindow::kLineStep);
    EXPECT_FALSE(form.Bubble()->IsVisible());
    testing_::Wheel(form, {600, 60}, 2);
    EXPECT_EQ(form.ScrollPosition().y, 0);
}

TEST_F(FormViewTest, GoPositionEndsWhereTheFormCannotScroll) {
    // The form is larger than its template: it cannot scroll at all, yet the author is
    // put below its lower edge.
    SampleForm& form = Open();
    Window& author = *form.Child(SampleForm::kAuthor);
    Rect r = author.WindowRect();
    author.Move({r.left, 430, r.right, 460});
    form.GoPosition(SampleForm::kAuthorPosition, "Unknown author");
    EXPECT_TRUE(author.HasFocus());
    EXPECT_EQ(form.ScrollPosition(), (vorla::win::Point{0, 0}));
    // A control taller than a small form ends the loops too.
    SampleForm small;
    ASSERT_TRUE(small.CreateView(frame_, 2, {0, 0, 300, 30}));
    small.GoPosition(SampleForm::kNotesPosition, "x");
    EXPECT_TRUE(small.Child(SampleForm::kNotes)->HasFocus());
}

TEST_F(FormViewTest, ArabicMirrorsEachControlOnceAndBrowsersFollow) {
    SampleForm& form = Open();
    int width = form.ClientRect().Width();
    form.ScreenTabs()->SelectTab(1);
    Rect displayBefore = form.Child(SampleForm::kDisplay)->WindowRect();
    form.ScreenTabs()->SelectTab(0);
    std::map<int, Rect> before;
    for (int id : RegisteredIds(form)) {
        before[id] = form.Child(id)->WindowRect();
    }
    UseRightToLeft();
    EXPECT_EQ(form.Send(msg::LanguageChanged), 1);
    EXPECT_EQ(form.LanguageDirection(), 'R');
    for (int id : RegisteredIds(form)) {
        if (id == SampleForm::kDisplay) {
            continue;  // collapsed on this screen
        }
        Rect now = form.Child(id)->WindowRect();
        EXPECT_EQ(now.left, width - before[id].right) << id;
        EXPECT_EQ(now.Width(), before[id].Width()) << id;
        EXPECT_EQ(now.top, before[id].top) << id;
    }
    EXPECT_NE(form.Child(SampleForm::kTitleLabel)->ExStyle() & vorla::win::style::ExRtlReading, 0u);
    // The same language again changes nothing.
    Rect title = form.Child(SampleForm::kTitle)->WindowRect();
    EXPECT_EQ(form.Send(msg::LanguageChanged), 1);
    EXPECT_EQ(form.Child(SampleForm::kTitle)->WindowRect(), title);
    // The collapsed browser comes back on the mirrored side, its tabs around it.
    form.ScreenTabs()->SelectTab(1);
    Rect display = form.Child(SampleForm::kDisplay)->WindowRect();
    EXPECT_EQ(display.left, width - displayBefore.right);
    EXPECT_EQ(display.Width(), displayBefore.Width());
    EXPECT_EQ(form.Display().TabStrip()->WindowRect().left, display.left - 7);
    // Qt's own mirroring stays off: the form keeps its scroll position and geometry.
    EXPECT_EQ(form.ScrollPosition(), (vorla::win::Point{0, 0}));
    EXPECT_EQ(form.ClientRect().Width(), width);
}

TEST_F(FormViewTest, AnInvisibleFormCatchesUpWhenShown) {
    SampleForm& form = Open();
    Rect title = form.Child(SampleForm::kTitle)->WindowRect();
    int width = form.ClientRect().Width();
    form.Show(false);
    UseRightToLeft();
    EXPECT_EQ(form.Send(msg::LanguageChanged), 0);
    EXPECT_EQ(form.LanguageDirection(), 'L');
    EXPECT_EQ(form.Child(SampleForm::kTitle)->WindowRect(), title);
    form.Show(true);
    vorla::win::PumpWaitingMessages();
    EXPECT_EQ(form.LanguageDirection(), 'R');
    EXPECT_EQ(form.Child(SampleForm::kTitle)->WindowRect().left, width - title.right);
}

// A form shown after the language turned is mirrored before it is drawn: nothing waits in
// the queue for its layout, so a click aimed where a control shows finds it there and not
// another control that the mirroring moves in later. Its texts and contents follow once
// the queue runs, the layout as it is.
TEST_F(FormViewTest, AFormShownAfterTheLanguageTurnedIsMirroredBeforeItIsDrawn) {
    SampleForm& form = Open();
    const int width = form.ClientRect().Width();
    const Rect title = form.Child(SampleForm::kTitle)->WindowRect();
    form.Show(false);
    UseRightToLeft();
    ASSERT_EQ(form.Send(msg::LanguageChanged), 0);
    form.Show(true);
    EXPECT_EQ(form.LanguageDirection(), 'R');
    const Rect now = form.Child(SampleForm::kTitle)->WindowRect();
    EXPECT_EQ(now.left, width - title.right);
    vorla::win::PumpWaitingMessages();
    EXPECT_EQ(form.LanguageDirection(), 'R');
    EXPECT_EQ(form.Child(SampleForm::kTitle)->WindowRect(), now);
    EXPECT_NE(form.Child(SampleForm::kTitleLabel)->ExStyle() & vorla::win::style::ExRtlReading, 0u);
}

TEST_F(FormViewTest, MirroringIsAllOrNothing) {
    SampleForm& form = Open();
    Rect author = form.Child(SampleForm::kAuthor)->WindowRect();
    form.Child(SampleForm::kTitle)->Destroy();  // an entry without a live control
    UseRightToLeft();
    EXPECT_EQ(form.Send(msg::LanguageChanged), 0);
    EXPECT_EQ(form.LanguageDirection(), 'L');
    EXPECT_EQ(form.Child(SampleForm::kAuthor)->WindowRect(), author);
}

TEST_F(FormViewTest, FirstScreenComesFromTheSettings) {
    struct Case {
        const char* stored;
        int first;
    };
    for (const Case& c : {Case{"3", 2}, Case{"0", 0}, Case{nullptr, 0}, Case{"-1", -1}, Case{"x", 0}}) {
        StoreFirstTabOf("SampleForm", c.stored);
        SampleForm form;
        ASSERT_TRUE(form.CreateView(frame_, 3, {0, 0, 600, 400}));
        EXPECT_EQ(form.FirstScreen(), c.first) << (c.stored != nullptr ? c.stored : "none");
        // A screen that is no tab selects the first one.
        EXPECT_EQ(form.ScreenTabs()->GetCurSel(), 0);
    }
}

TEST_F(FormViewTest, AControlDisabledBeforeStaysDisabledAfter) {
    SampleForm& form = Open();
    form.Child(SampleForm::kAuthor)->Enable(false);
    form.SetFormEnabled(0);
    EXPECT_FALSE(form.Child(SampleForm::kTitle)->IsEnabled());
    EXPECT_FALSE(form.ScreenTabs()->IsEnabled());
    form.SetFormEnabled(1);
    EXPECT_TRUE(form.Child(SampleForm::kTitle)->IsEnabled());
    EXPECT_FALSE(form.Child(SampleForm::kAuthor)->IsEnabled());
    EXPECT_TRUE(form.ScreenTabs()->IsEnabled());
    EXPECT_EQ(form.IsFormEnabled(), 1);
}

TEST_F(FormViewTest, ReloadRefreshesAFormOfItsOwn) {
    SampleForm& form = Open();
    EXPECT_EQ(form.Send(msg::LibraryChanged), 1);
    EXPECT_EQ(form.refreshes, 1);
    form.Show(false);
    form.Send(msg::LibraryChanged);
    EXPECT_EQ(form.refreshes, 1);
}

TEST_F(FormViewTest, ModeTextsGoToTheFramesStatusPane) {
    SampleForm& form = Open();
    frameServices_.modeTexts.clear();
    form.ShowModeText(2);
    form.ShowModeText(2, "Copy of record");
    form.ShowModeText(3, "ignored");
    form.ShowModeText(1, "ignored");
    EXPECT_EQ(frameServices_.modeTexts, (std::vector<std::string>{"New", "Copy of record", "Duplicate", ""}));
    form.SetHostedMode(1);
    form.ShowModeText(2);
    EXPECT_EQ(frameServices_.modeTexts.size(), 4u);
    // A hosted form has no navigation.
    form.SendToNavigationView("key", "record", 1);
    EXPECT_TRUE(frameServices_.navigation.empty());
    form.SetHostedMode(0);
    form.SendToNavigationView("key", "record", 1);
    ASSERT_EQ(frameServices_.navigation.size(), 1u);
    EXPECT_EQ(frameServices_.navigation[0].record, "record");
}

TEST_F(FormViewTest, AlternativeTextsAndTheirReports) {
    SampleForm& form = Open();
    Window& update = *form.Child(vorla::win::cmd::Ok);
    form.ShowAltText2(vorla::win::cmd::Ok);
    EXPECT_EQ(update.Text(), "Add");
    form.ShowAltText1(vorla::win::cmd::Ok);
    EXPECT_EQ(update.Text(), "Update");
    form.SetControlAltText(vorla::win::cmd::Ok, 3);
    form.SetControlAltText(vorla::win::cmd::Ok, 7);
    form.SetControlAltText(4711, 1);
    form.SetUpdateTexts(vorla::win::cmd::Ok);
    form.SetControlAltText(vorla::win::cmd::Ok, 2);
    std::vector<std::string> texts;
    for (const auto& b : script_->MessageBoxes()) {
        texts.push_back(b.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Alternative text 3 of control 1 is empty in SampleForm",
                                               "Control 1 in SampleForm has no alternative text 7",
                                               "Control 4711 has no alternative texts in SampleForm",
                                               "Alternative text 2 of control 1 is empty in SampleForm"}));
    EXPECT_EQ(update.Text(), "Update");
}

TEST_F(FormViewTest, AClickTellsTheFrameWhichFormIsActive) {
    SampleForm& form = Open();
    testing_::Click(*form.Child(SampleForm::kTitle));
    ASSERT_FALSE(frameServices_.mouseFocus.empty());
    EXPECT_EQ(frameServices_.mouseFocus.back(), &form);
    // The tree page set hears the pane height.
    form.SetTreePageSet(reinterpret_cast<TreePageSet*>(&frameServices_));
    form.Send(msg::PaneHeight, 240);
    ASSERT_EQ(frameServices_.paneHeights.size(), 1u);
    EXPECT_EQ(frameServices_.paneHeights[0].height, 240);
}

TEST_F(FormViewTest, ABrowserComesBackToItsAnchoredPlaceAfterAResize) {
    SampleForm& form = Open({0, 0, 500, 360});
    form.ScreenTabs()->SelectTab(1);
    Rect small = form.Child(SampleForm::kDisplay)->WindowRect();
    form.ScreenTabs()->SelectTab(0);
    form.Move({0, 0, 620, 420});
    form.ScreenTabs()->SelectTab(1);
    Rect large = form.Child(SampleForm::kDisplay)->WindowRect();
    EXPECT_EQ(large.Width(), small.Width() + 120);
    EXPECT_EQ(large.Height(), small.Height() + 60);
    EXPECT_EQ(large.left, small.left);
}

TEST_F(FormViewTest, AFormMadeWithAnEmptySizeAnchorsItsControlsAgainstItsTemplate) {
    // A pane lays its form out empty and sizes it later, first large and then to what is
    // left: a control anchored to the bottom right keeps its designed place moved by what
    // the form has beyond the template (anchored against the first size, a growing list
    // shrank to nothing).
    SampleForm& form = Open({0, 0, 0, 300});
    const Rect designed = form.Child(vorla::win::cmd::Ok)->WindowRect();
    const vorla::win::Size range = form.ScrollRange();
    ASSERT_GT(range.cx, 0);
    ASSERT_GT(range.cy, 0);
    form.Move({0, 0, range.cx + 300, range.cy + 300});
    form.Move({0, 0, range.cx + 20, range.cy + 10});
    const Rect client = form.ClientRect();
    const Rect now = form.Child(vorla::win::cmd::Ok)->WindowRect();
    EXPECT_EQ(now.top, designed.top + client.Height() - range.cy);
    EXPECT_EQ(now.left, designed.left + client.Width() - range.cx);
    EXPECT_EQ(now.Height(), designed.Height());
}

TEST_F(FormViewTest, AFormNarrowerOrLowerThanItsTemplateKeepsItsDesignedLayout) {
    // A pane narrower or lower than the form's design (a wide column of main tabs beside
    // it) scrolls the form as designed: the controls that follow the right or bottom
    // edge stay where the template puts them instead of landing on the others.
    SampleForm& form = Open({0, 0, 0, 300});
    const vorla::win::Size range = form.ScrollRange();
    ASSERT_GT(range.cx, 200);
    ASSERT_GT(range.cy, 100);
    const Rect photo = form.Child(SampleForm::kPhoto)->WindowRect();
    const Rect ok = form.Child(vorla::win::cmd::Ok)->WindowRect();
    const Rect title = form.Child(SampleForm::kTitle)->WindowRect();
    form.Move({0, 0, range.cx + 200, range.cy + 100});
    form.Move({0, 0, range.cx - 150, range.cy - 80});
    const Rect photoNow = form.Child(SampleForm::kPhoto)->WindowRect();
    EXPECT_EQ(photoNow.left, photo.left);
    EXPECT_FALSE(photoNow.left < title.right && title.left < photoNow.right) << "the picture over the title";
    EXPECT_EQ(form.Child(vorla::win::cmd::Ok)->WindowRect().top, ok.top);
    // Wider again than the design, the controls follow the edges once more.
    form.Move({0, 0, range.cx + 30, range.cy});
    EXPECT_EQ(form.Child(SampleForm::kPhoto)->WindowRect().left,
              photo.left + form.ClientRect().Width() - range.cx);
}

TEST_F(FormViewTest, ARightToLeftFormNarrowerThanItsDesignMirrorsAcrossItsDesignedWidth) {
    // Mirrored across the pane alone, the controls at the far end of a form that scrolls
    // went past its left edge, where no scrolling reaches them.
    SampleForm& form = Open({0, 0, 0, 300});
    const vorla::win::Size range = form.ScrollRange();
    form.Move({0, 0, range.cx - 150, range.cy - 80});
    ASSERT_EQ(form.ScrollPosition(), (vorla::win::Point{0, 0}));
    std::map<int, Rect> before;
    for (int id : RegisteredIds(form)) before[id] = form.Child(id)->WindowRect();
    // Right to left the form reads from its right edge, so that is where it stands
    // scrolled; the controls' rectangles are where they show, so less the scroll.
    const auto expectMirrored = [&](const char* when) {
        const int shift = range.cx - form.ClientRect().Width();
        EXPECT_EQ(form.ScrollPosition(), (vorla::win::Point{shift, 0})) << when;
        for (int id : RegisteredIds(form)) {
            if (id == SampleForm::kDisplay) continue;  // collapsed on this screen
            const Rect now = form.Child(id)->WindowRect();
            EXPECT_EQ(now.left + shift, range.cx - before[id].right) << when << " " << id;
            EXPECT_GE(now.left + shift, 0) << when << " " << id;
            EXPECT_LE(now.right + shift, range.cx) << when << " " << id;
            EXPECT_EQ(now.Width(), before[id].Width()) << when << " " << id;
        }
    };
    // Scrolled when the language changes: read where the controls stand unscrolled.
    form.ScrollToPosition({40, 0});
    UseRightToLeft();
    ASSERT_EQ(form.Send(msg::LanguageChanged), 1);
    expectMirrored("mirrored");
    // The far end is reached by scrolling, as left to right.
    form.ScrollToPosition({0, 0});
    EXPECT_EQ(form.Child(SampleForm::kTitle)->WindowRect().left, range.cx - before[SampleForm::kTitle].right);
    // Resized, still narrower than the design: laid out as designed.
    form.Move({0, 0, range.cx - 100, range.cy - 80});
    expectMirrored("resized");
    form.Move({0, 0, range.cx - 150, range.cy - 40});
    expectMirrored("lower");
    // Another screen opens at the reading start too.
    form.ScrollToPosition({0, 0});
    form.ScreenTabs()->SelectTab(1);
    form.ScreenTabs()->SelectTab(0);
    expectMirrored("screen shown again");
}

// Right to left a strip of tabs stands from the right, as the window reads: the screen tabs
// and a tabbed browser's tabs alike, and left to right again when the language turns back.
TEST_F(FormViewTest, TabStripsStandInTheReadingDirection) {
    SampleForm& form = Open();
    form.Display().SetHtmlText("##LABEL First##one##LABEL Second##two");
    ASSERT_EQ(form.Display().TabStrip()->GetItemCount(), 2);
    const auto expectOrder = [&](bool rtl, const char* when) {
        for (vorla::win::TabStrip* strip :
             {static_cast<vorla::win::TabStrip*>(form.ScreenTabs()),
              static_cast<vorla::win::TabStrip*>(form.Display().TabStrip())}) {
            ASSERT_EQ(strip->GetItemCount(), 2) << when;
            const Rect first = strip->GetItemRect(0);
            const Rect second = strip->GetItemRect(1);
            const int width = strip->ClientRect().Width();
            if (rtl) {
                EXPECT_GT(first.left, second.left) << when << " " << strip->Id();
                EXPECT_GT(first.right, width - 10) << when << " " << strip->Id();
            } else {
                EXPECT_LT(first.left, second.left) << when << " " << strip->Id();
                EXPECT_LT(first.left, 10) << when << " " << strip->Id();
            }
            EXPECT_EQ((strip->ExStyle() & vorla::win::style::ExRtlReading) != 0, rtl) << when << " " << strip->Id();
        }
    };
    expectOrder(false, "left to right");
    UseRightToLeft();
    ASSERT_EQ(form.Send(msg::LanguageChanged), 1);
    expectOrder(true, "right to left");
    // A click on the tab that stands at the left picks the second screen.
    const Rect second = form.ScreenTabs()->GetItemRect(1);
    testing_::ClickAt(*form.ScreenTabs(), {second.left + second.Width() / 2, second.top + second.Height() / 2});
    EXPECT_EQ(CurrentScreen(), 1);
    languages_->SelectLanguage(0);
    ASSERT_EQ(form.Send(msg::LanguageChanged), 1);
    expectOrder(false, "left to right again");
}

TEST_F(FormViewTest, F1ShowsTheHelpTopicOrTheFormProperties) {
    std::vector<std::string> shown;
    HelpHooks hooks;
    hooks.showMessage = [&](std::string_view key, std::string_view arg) {
        shown.push_back(std::string(key) + ":" + std::string(arg));
    };
    SetHelpHooks(hooks);
    SampleForm& form = Open();
    form.Child(SampleForm::kTitle)->SetFocus();
    testing_::PressKey(vk::F1);
    EXPECT_EQ(shown, std::vector<std::string>{"HelpTopicError:SampleForm"});

    std::filesystem::create_directories(profile_ / "pelvo" / "tab");
    std::ofstream(profile_ / "pelvo" / "tab" / "GuiSys.ini") << "[Main]\nF1Help=N\n";
    script_->OnDialog([](Dialog& d) { d.EndDialog(vorla::win::cmd::Cancel); });
    form.Child(SampleForm::kTitle)->SetFocus();
    testing_::PressKey(vk::F1);
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(shown.size(), 1u);
    SetHelpHooks({});
}

TEST_F(FormViewTest, APlainViewShowsItsNameWhenHelpIsOff) {
    std::filesystem::create_directories(profile_ / "pelvo" / "tab");
    std::ofstream(profile_ / "pelvo" / "tab" / "GuiSys.ini") << "[Main]\nF1Help=N\n";
    ABaseView named("RecordEditor");
    ASSERT_TRUE(named.CreateView(frame_, 5, {0, 0, 200, 100}));
    vorla::win::HelpInfo info;
    EXPECT_EQ(named.Send(msg::Help, 0, reinterpret_cast<vorla::win::LParam>(&info)), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "RecordEditor");
    // The name is 8-bit text of at most 43 characters: a Windows-1252 byte shows as its
    // character.
    ABaseView accented(std::string("Fiche\xE9") + std::string(120, 'x'));
    ASSERT_TRUE(accented.CreateView(frame_, 7, {0, 0, 200, 100}));
    accented.Send(msg::Help, 0, reinterpret_cast<vorla::win::LParam>(&info));
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_EQ(script_->MessageBoxes()[1].text, "Fiche\xC3\xA9" + std::string(37, 'x'));
    // Without a name the request goes on to the parent, which has no help.
    ABaseView unnamed;
    ASSERT_TRUE(unnamed.CreateView(frame_, 6, {0, 0, 200, 100}));
    unnamed.Send(msg::Help, 0, reinterpret_cast<vorla::win::LParam>(&info));
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
}

// --- In the form-hosting dialog ---------------------------------------------------------

class HostedFormTest : public FormViewFixture {
protected:
    void SetUp() override {
        FormViewFixture::SetUp();
        vorla::win::SetMainWindow(&frame_);
    }
    void TearDown() override {
        vorla::win::SetMainWindow(nullptr);
        FormViewFixture::TearDown();
    }
    static bool FocusIn(const Window& form) {
        return Window::Focus() != nullptr && Window::Focus()->IsChildOf(form);
    }
};

TEST_F(HostedFormTest, CtrlKeysMoveBetweenThePanesAndReloadsGoToTheUpperOne) {
    SampleFormDialog d(&frame_);
    script_->OnDialog([](Dialog& dlg) {
        auto& h = static_cast<SampleFormDialog&>(dlg);
        EXPECT_EQ(h.form.HostedMode(), 1);
        EXPECT_EQ(h.form.IsInSplitterDialog(), &h);
        EXPECT_TRUE(h.form.Child(vorla::win::cmd::Cancel)->IsVisible());
        h.list.Child(202)->SetFocus();
        testing_::PressKey(vk::Tab, vorla::win::mod::Control);
        EXPECT_TRUE(FocusIn(h.form));
        testing_::PressKey('1', vorla::win::mod::Control);
        EXPECT_TRUE(FocusIn(h.list));
        testing_::PressKey('2', vorla::win::mod::Control);
        EXPECT_TRUE(FocusIn(h.form));
        testing_::PressKey('3', vorla::win::mod::Control);
        EXPECT_TRUE(FocusIn(h.form));
        // The lower pane does not reload; the upper one would.
        EXPECT_EQ(h.form.Send(msg::LibraryChanged), 1);
        EXPECT_EQ(h.form.refreshes, 0);
        // The hosted form's Cancel closes the dialog, unless the form refuses.
        h.form.canClose = 0;
        vorla::win::Button& cancel = static_cast<vorla::win::Button&>(*h.form.Child(vorla::win::cmd::Cancel));
        cancel.Click();
        vorla::win::PumpWaitingMessages();
        EXPECT_FALSE(dlg.IsEnded());
        h.form.canClose = 1;
        cancel.Click();
        vorla::win::PumpWaitingMessages();
        EXPECT_TRUE(dlg.IsEnded());
    });
    EXPECT_EQ(d.DoModal(), vorla::win::cmd::Cancel);
}

TEST_F(HostedFormTest, ClickingALowerControlMovesTheHighlight) {
    SampleFormDialog d(&frame_);
    script_->OnDialog([](Dialog& dlg) {
        auto& h = static_cast<SampleFormDialog&>(dlg);
        ADlgSplitter& splitter = h.DialogSplitter();
        EXPECT_FALSE(splitter.HighlightActive());
        testing_::Click(*h.form.Child(SampleForm::kTitle));
        EXPECT_TRUE(splitter.HighlightActive());
        vorla::win::SplitterPanePos pos;
        ASSERT_EQ(splitter.GetActivePane(&pos), &h.form);
        EXPECT_EQ(pos.row, 1);
        // The frame heard of the click as well.
        dlg.EndDialog(1);
    });
    d.DoModal();
    EXPECT_FALSE(frameServices_.mouseFocus.empty());
}

TEST_F(HostedFormTest, WithOneViewCtrlTabGoesOnToTheForm) {
    SampleFormDialog d(&frame_, false);
    script_->OnDialog([](Dialog& dlg) {
        auto& h = static_cast<SampleFormDialog&>(dlg);
        EXPECT_EQ(h.DialogSplitter().RowHeight(1), 0);
        h.form.Child(SampleForm::kTitle)->SetFocus();
        testing_::PressKey(vk::Tab, vorla::win::mod::Control);
        EXPECT_TRUE(FocusIn(h.form));
        EXPECT_EQ(h.SwitchPaneFocus(), 0);
        dlg.EndDialog(1);
    });
    d.DoModal();
}

}  // namespace

namespace {

// A form with a control of the window class "Custom", which a custom control object takes
// over as it would a dialog's.
class CustomForm : public ABaseFormView {
public:
    static constexpr int kTemplate = 9750;
    CustomForm() : ABaseFormView("CustomForm", kTemplate) {
        AddControl(301, std::make_unique<CustomControl>(nullptr, 301), BDLG_GENERAL);
    }
};

TEST_F(FormViewTest, CustomControlLinesOfATemplateAreTakenOver) {
    RegisterCustomWindowClass();
    vorla::win::Templates().AddSource("custom form", "dialog 9750 CustomForm 0 0 120 60 child\n"
                                                     "  control \"Custom\" 301 \"\" 10 10 80 20 tabstop\nend\n");
    CustomForm form;
    ASSERT_TRUE(form.CreateView(frame_, 9, {0, 0, 200, 100}));
    Window* custom = form.GetControl(301, BDLG_GENERAL);
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->IsWindow());
    EXPECT_EQ(custom->Parent(), &form);
}

TEST_F(FormViewTest, APlainViewActivatesItselfInAMultiViewSplitter) {
    Window splitter;
    ASSERT_TRUE(splitter.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, {0, 0, 300, 200},
                                &frame_, 10));
    frameServices_.multiViewSplitters.push_back(&splitter);
    ABaseView view("RecordEditor");
    ASSERT_TRUE(view.CreateView(splitter, 11, {0, 0, 300, 200}));
    testing_::Click(view);
    ASSERT_EQ(frameServices_.activatedViews.size(), 1u);
    EXPECT_EQ(frameServices_.activatedViews[0], &view);
}

TEST_F(FormViewTest, BrowserHistoryGoesBackAndForward) {
    AWebBrowser2 pane;
    ASSERT_TRUE(pane.Create(&frame_, 12, {0, 0, 300, 200}));
    EXPECT_EQ(pane.GetReadyState(), 0);
    pane.ShowText("<title>One</title><p>one</p>");
    std::string first = pane.GetLocationURL();
    EXPECT_EQ(pane.GetLocationName(), "One");
    // The first file goes with the next text, so history is tried on files of our own.
    std::filesystem::path a = dir_.path() / "a.html";
    std::filesystem::path b = dir_.path() / "b.html";
    std::ofstream(a) << "<p>page a</p>";
    std::ofstream(b) << "<p>page b</p>";
    ASSERT_TRUE(pane.NavigateAnsi(a.string()));
    ASSERT_TRUE(pane.NavigateAnsi(b.string()));
    EXPECT_TRUE(pane.GoBack());
    EXPECT_EQ(pane.PlainText(), "page a");
    EXPECT_TRUE(pane.GoForward());
    EXPECT_EQ(pane.PlainText(), "page b");
    EXPECT_FALSE(pane.GoForward());
    EXPECT_FALSE(pane.Navigate("http://example.org/"));  // nothing from outside
    EXPECT_EQ(pane.GetLocationName(), "b.html");
}

}  // namespace

namespace {

// A tabbed browser as the last place to type in, after a label: its strip takes the focus
// in the focus walks of forms and tabbed dialogs when the pane asks for it.
constexpr const char* kBrowserTemplates =
    "dialog 9760 BrowserForm 0 0 200 120 child\n"
    "  static 131 \"Record\" 4 4 60 10\n"
    "  html 130 \"\" 4 16 190 100\n"
    "end\n"
    "dialog 9761 BrowserTabDialog 0 0 220 150 caption \"Tabs\"\n"
    "  tabstrip 800 \"\" 4 4 212 16\n"
    "  static 131 \"Record\" 8 24 60 10\n"
    "  html 130 \"\" 8 36 200 100\n"
    "end\n";

void RegisterBrowserTemplates() {
    if (vorla::win::Templates().Find(9760) == nullptr) {
        vorla::win::Templates().AddSource("browser forms", kBrowserTemplates);
    }
}

class BrowserForm : public ABaseFormView {
public:
    BrowserForm() : ABaseFormView("BrowserForm", (RegisterBrowserTemplates(), 9760)) {
        AddStatic(131);
        AddTabBrowser(130);
    }
    ATabBrowser& Pane() { return static_cast<ATabBrowser&>(*GetControl(130, BDLG_TAB_BROWSER)); }
};

class BrowserTabDialog : public ATabDialog {
public:
    BrowserTabDialog() : ATabDialog(nullptr, "BrowserTabDialog", (RegisterBrowserTemplates(), 9761)) {
        CreateTabControl(800, 1);
        AddStatic(131);
        AddTabBrowser(130);
    }
    ATabBrowser& Pane() { return static_cast<ATabBrowser&>(*GetControl(130, BDLG_TAB_BROWSER)); }
};

TEST_F(FormViewTest, AFormsFocusWalkGivesTheFocusToAShownTabStripThatAsksForIt) {
    BrowserForm form;
    ASSERT_TRUE(form.CreateView(frame_, 13, {0, 0, 320, 220}));
    ABrowseTabCtrl& strip = *form.Pane().TabStrip();
    // No tabs yet: the strip is passed over.
    form.Pane().SetTabFocus(1);
    form.FocusFirstControl();
    EXPECT_FALSE(strip.HasFocus());
    form.Pane().SetHtmlText("##LABEL A##a##LABEL B##b");
    form.Pane().SetTabFocus(0);
    form.FocusFirstControl();
    EXPECT_FALSE(strip.HasFocus());
    form.Pane().SetTabFocus(1);
    form.FocusFirstControl();
    EXPECT_TRUE(strip.HasFocus());
}

TEST_F(FormViewTest, ATabDialogsFocusWalkKnowsTabbedBrowsersToo) {
    BrowserTabDialog d;
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<BrowserTabDialog&>(dlg);
        t.Pane().SetHtmlText("##LABEL A##a##LABEL B##b");
        t.Pane().SetTabFocus(1);
        t.ArrangeTabs(0);
        EXPECT_TRUE(t.Pane().TabStrip()->HasFocus());
        dlg.EndDialog(1);
    });
    d.DoModal();
}

}  // namespace
