// Submitting a service through C0172 to the stand-in server: the image field by field
// (empty definitions, gaps in the argument numbers, shared numbers and radio groups,
// the run-time option text, the hour), the server's pointer to a faulty field, a value
// the request refuses unsent, and an accepted run added to the services history.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/AExpand_Combo.h"
#include "core/TextTable.h"
#include "forms/BubbleMsg.h"
#include "forms/FontTable.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "requests/BatchServices.h"
#include "requests/SessionServices.h"
#include "services/dialog/AServiceDlg.h"
#include "shell/ServicesHistory.h"
#include "platform/xml/XmlDocument.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

namespace {

namespace fs = std::filesystem;
using vorla::requests::C0172Record;

// Builds one edit control for argument number arg: Edit(3, "c") gives the label "Field 3", the
// argname "P3" and the default "c". An empty value leaves the default line out altogether, so
// Edit(3) stands for a field the definition does not fill.
std::string Edit(int arg, const std::string& value = {}) {
    return "<control>\n<edit>\n<label>Field " + std::to_string(arg) + "</label>\n<argname>P" + std::to_string(arg) +
           "</argname>\n" + (value.empty() ? std::string() : "<default>" + value + "</default>\n") +
           "</edit>\n</control>\n";
}

// Wraps the controls in a service whose title and procedure are fixed; the tests look for "Overdue
// letters" and "p_overdue" in the window title, the request and the history. The text is pasted in
// unescaped, so it must be well-formed XML, and service-level elements such as allow_online can be
// passed in front of the controls.
std::string Definition(const std::string& controls) {
    return "<?xml version=\"1.0\"?>\n<service>\n<title>Overdue letters</title>\n<proc>p_overdue</proc>\n" + controls +
           "</service>\n";
}

// The default D is the second item, so a submission that simply took the first one would send T
// and be noticed.
const char* const kRadioGroup = R"(<control>
<radio>
<label>Order</label>
<argname>P2</argname>
<default>D</default>
<source>explicit</source>
<ritem>
<value>T</value>
<display>By title</display>
</ritem>
<ritem>
<value>D</value>
<display>By due date</display>
</ritem>
</radio>
</control>
)";

class ServiceSubmitTest : public vorla::test::StandInServiceFixture {
  protected:
    // The tables are copied into place before the text table session over them starts, and the
    // code list answer is registered before a test can open a dialog.
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        textTables_.emplace();
        // The run-time options' code lists.
        Answer<vorla::requests::C0104Record>("TEXT", [](const vorla::requests::C0104Record& asked,
                                                        vorla::requests::C0104Record& r) {
            // Any other table name leaves the rows empty, so the dialog gets an empty list instead
            // of an error.
            std::vector<vorla::test::CodeRow> rows;
            // Code 12 is there for the refusal of a two-digit run-time code in
            // RunTimeOptionsGoWithTheRun.
            if (asked.tableName == "RUN-TIME-OPTIONS") rows = {{"0", "Now", "0"}, {"1", "Tonight", "1"}, {"12", "Later", "12"}};
            if (asked.tableName == "PATRON-LANGUAGE") rows = {{"1", "English", "ENG"}, {"2", "French", "FRE"}};
            if (asked.tableName == "PASS-LIBRARY") rows = {{"1", "Main library", "LIB01"}, {"2", "Branch", "LIB02"}};
            vorla::test::FillCodeList(r, rows);
        });
        ASSERT_TRUE(frame_.Create("generic", "Frame", vorla::win::style::Popup, vorla::win::Rect{0, 0, 200, 200},
                                  nullptr, 0));
    }
    // Undoes SetUp backwards. The dialog may be absent, or its window already closed by OK or
    // Escape, so both are tested before Destroy. The dialog was given a pointer to frame_ and
    // therefore goes before it.
    void TearDown() override {
        if (dialog_ && dialog_->IsWindow()) dialog_->Destroy();
        dialog_.reset();
        if (frame_.IsWindow()) frame_.Destroy();
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    // Writes the definition as service.xml in the temporary directory and opens a modeless dialog
    // on it. That path is the local copy; "overdue.xml" and "overdue.html" are the names expected
    // in the request and the history. The returned reference holds until dialog_ is reset or Open
    // is called again.
    AServiceDlg& Open(const std::string& controls) {
        const std::string path = (dir.path() / "service.xml").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the dialog reads it.
        std::ofstream(path, std::ios::binary) << Definition(controls);
        dialog_ = std::make_unique<AServiceDlg>(&frame_, "LIB01", "ADM50", path, "", "overdue.xml", "overdue.html", 0);
        EXPECT_TRUE(dialog_->CreateModeless());
        EXPECT_FALSE(dialog_->IsEnded());
        return *dialog_;
    }
    // Collects the values and submits them without the closing that OK adds, so one dialog can
    // submit several times. A failed collection is recorded as a test failure but does not stop
    // the submission; the result is that of SubmitService alone.
    bool Submit() {
        EXPECT_TRUE(dialog_->CollectValues());
        return dialog_->SubmitService();
    }
    // Leaves the reply as it was constructed, which the dialog takes as success. Called after
    // FieldError, it replaces the refusing answer.
    void Accept() {
        Answer<C0172Record>("", [](const C0172Record&, C0172Record&) {});
    }
    // Makes the server refuse with a field error until another answer is set; several submissions
    // can meet the same refusal. The number is an argument number, or one above 100 for a run-time
    // field: 102 for the hour, 103 for the print id.
    void FieldError(int number, const std::string& text) {
        // Number and text are captured by value because the handler runs during a later
        // submission, when this call's arguments are gone.
        Answer<C0172Record>("", [number, text](const C0172Record&, C0172Record& r) {
            r.header.returnStatus = vorla::requests::kStatusFieldError;
            r.header.errorNumber = number;
            r.header.errorText = text;
        });
    }
    // The C0172 calls among the server's requests (the code lists come first).
    std::vector<std::size_t> Submissions() const {
        // Collects positions in the server's whole request list, not a count of C0172 calls,
        // because Sent looks a request up by that position.
        std::vector<std::size_t> found;
        const auto all = server.Requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].request.compare(0, 5, "C0172") == 0) found.push_back(i);
        return found;
    }
    // Null when nothing was submitted, so a caller that has not already established a submission
    // must test the result.
    std::unique_ptr<C0172Record> LastSubmission() const {
        const auto found = Submissions();
        return found.empty() ? nullptr : Sent<C0172Record>(found.back());
    }
    // Returns the first used parameters, after checking that those behind them are empty. With
    // used = 3 the positions from index 3 onwards must be "". The value of used must not exceed
    // the number of parameters, as the copy does not check it.
    std::vector<std::string> SentParameters(std::size_t used) {
        auto sent = LastSubmission();
        if (!sent) {
            ADD_FAILURE() << "nothing submitted";
            return {};
        }
        for (std::size_t i = used; i < sent->parameters.size(); ++i) EXPECT_EQ(sent->parameters[i], "") << i;
        return std::vector<std::string>(sent->parameters.begin(), sent->parameters.begin() + static_cast<long>(used));
    }

    // Optional, so that the session starts in SetUp after the tables are copied and ends in
    // TearDown before the base class cleans up, instead of sharing the fixture's own lifetime.
    std::optional<vorla::test::TextTablesSession> textTables_;
    vorla::win::Window frame_;  // the main frame's stand-in: holds the history
    std::unique_ptr<AServiceDlg> dialog_;
};

}  // namespace

TEST_F(ServiceSubmitTest, NoArgumentsSendFiftyEmptyParameters) {
    Accept();
    Open("");
    ASSERT_TRUE(Submit());
    ASSERT_EQ(Submissions().size(), 1u);
    auto sent = LastSubmission();
    EXPECT_EQ(sent->header.libraryCode, "LIB01");
    EXPECT_EQ(sent->procedure, "p_overdue");
    EXPECT_EQ(sent->definitionPath, "overdue.xml");
    EXPECT_EQ(sent->onlineFlag, "N");
    EXPECT_EQ(sent->runTimeOption, 0);
    EXPECT_EQ(sent->hour, 0);             // no hour given
    EXPECT_EQ(sent->runOptions, ",,");    // no target, language or administrative library
    // With 0 used positions this checks that the whole parameter list is empty; the returned
    // vector is of no interest.
    SentParameters(0);
}

TEST_F(ServiceSubmitTest, ParametersFollowTheArgumentNumbers) {
    // The report_lng case below takes its expected value from the same call, so an empty code
    // could match an empty parameter there. Requiring three characters first rules that out.
    ASSERT_EQ(GetLanguageList()->GetCurrentCode().size(), 3u);
    struct Case {
        const char* name;
        std::string controls;
        std::vector<std::string> expected;
    };
    // In "gap", P1 and P3 leave position 2 empty. In "shared", the second P1 takes position 2 and
    // pushes P2 to position 3, giving a, b, c. In "radio", the two items fill one position between
    // them, with the default D.
    const Case cases[] = {
        {"gap", Edit(1, "a") + Edit(3, "c"), {"a", "", "c"}},
        {"shared", Edit(1, "a") + Edit(1, "b") + Edit(2, "c"), {"a", "b", "c"}},
        {"radio", Edit(1, "a") + kRadioGroup + Edit(3, "c"), {"a", "D", "c"}},
        // A fixed value goes unchanged to its place; of two value lines the last counts.
        {"hidden",
         Edit(1, "a") + "<control>\n<hidden>\n<argname>P2</argname>\n<value>X</value>\n"
                        "<value>Y</value>\n</hidden>\n</control>\n",
         {"a", "Y"}},
        // The interface-language list sends the three-letter code of the language in use.
        {"report_lng",
         "<control>\n<report_lng>\n<label>Language</label>\n<argname>P1</argname>\n"
         "</report_lng>\n</control>\n",
         {GetLanguageList()->GetCurrentCode()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Accept();
        Open(c.controls);
        ASSERT_TRUE(Submit());
        EXPECT_EQ(SentParameters(c.expected.size()), c.expected);
        // Each case uses the same service.xml, a file that disappears when a dialog closes, so the
        // old dialog has to be gone before Open writes the next definition.
        dialog_->Destroy();
        dialog_.reset();
    }
}

TEST_F(ServiceSubmitTest, FieldErrorPointsAtTheControlAndKeepsTheDialog) {
    // Number 2 is the middle of three fields, so focus left on the first or last control cannot
    // pass for the right one.
    FieldError(2, "Not a number");
    AServiceDlg& dialog = Open("<ignore_print_id>Y</ignore_print_id>\n" + Edit(1, "a") + Edit(2, "b") + Edit(3, "c"));
    EXPECT_EQ(dialog.PrintIdCombo(), nullptr);
    EXPECT_FALSE(Submit());
    // Points into the dialog's own entries and is valid only as long as the dialog keeps them.
    const ServiceControlEntry* second = nullptr;
    for (const ServiceControlEntry& e : dialog.Definition().entries)
        if (e.argNumber == 2) second = &e;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(vorla::win::Window::Focus(), second->window);
    ASSERT_NE(dialog.Bubble(), nullptr);
    EXPECT_TRUE(dialog.Bubble()->IsVisible());
    EXPECT_EQ(dialog.Bubble()->BubbleText(), u"Not a number");
    EXPECT_EQ(second->window->Text(), "b");  // the values went back
    // OK hides the bubble first.
    dialog.HideBubble();
    EXPECT_FALSE(dialog.Bubble()->IsVisible());

    // A run-time field the definition leaves out: only the beep.
    FieldError(103, "Unknown printer");
    // The bubble was hidden just before, so finding it still hidden shows that error 103 did not
    // bring it up again.
    EXPECT_FALSE(Submit());
    EXPECT_FALSE(dialog.Bubble()->IsVisible());
    EXPECT_TRUE(fs::exists(dir.path() / "service.xml"));  // still open
}

TEST_F(ServiceSubmitTest, FieldErrorScrollsATallDialog) {
    std::string controls;
    // Eighty fields make the dialog taller than its window. Number 80 also lies beyond the fifty
    // positions a request carries, yet the error must still find its control.
    for (int i = 1; i <= 80; ++i) controls += Edit(i, "v");
    FieldError(80, "Too late");
    AServiceDlg& dialog = Open(controls);
    EXPECT_FALSE(Submit());
    vorla::win::Window* last = vorla::win::Window::Focus();
    ASSERT_NE(last, nullptr);
    EXPECT_GT(dialog.VPos(), 0);
    // A scroll position above 0 is not enough by itself: the lower edge of the focused field must
    // also lie inside the client area.
    EXPECT_LE(last->WindowRect().bottom, dialog.ClientRect().Height());
    EXPECT_TRUE(dialog.Bubble()->IsVisible());
    // Scrolling, or moving the window, takes the bubble away.
    dialog.Send(vorla::win::msg::VScroll, vorla::win::MakeWParam(vorla::win::sb::LineUp, 0));
    EXPECT_FALSE(dialog.Bubble()->IsVisible());
    // The refusing answer is still in force, so submitting again brings the bubble back and the
    // move below starts from a visible one.
    EXPECT_FALSE(Submit());
    ASSERT_TRUE(dialog.Bubble()->IsVisible());
    vorla::win::Rect r = dialog.WindowRect();
    // Shifts the window 10 to the right at an unchanged size, so it is the move and not a resize
    // that hides the bubble.
    r.Offset(10, 0);
    dialog.Move(r);
    EXPECT_FALSE(dialog.Bubble()->IsVisible());
}

TEST_F(ServiceSubmitTest, ALongValueIsRefusedUnsentAtItsControl) {
    // The server would accept this run, so a failed Submit can only come from the dialog's side;
    // the empty submission list below confirms it.
    Accept();
    AServiceDlg& dialog = Open(Edit(1, "a") + Edit(2));
    const ServiceControlEntry* second = nullptr;
    for (const ServiceControlEntry& e : dialog.Definition().entries)
        if (e.argNumber == 2) second = &e;
    ASSERT_NE(second, nullptr);
    static_cast<VorlaEdit*>(second->window)->SetTextAnsi(std::string(1001, 'x'));
    vorla::win::Window* field = second->window;
    EXPECT_FALSE(Submit());
    EXPECT_TRUE(Submissions().empty());
    EXPECT_EQ(vorla::win::Window::Focus(), field);
    EXPECT_TRUE(dialog.Bubble()->IsVisible());
    EXPECT_EQ(field->Text(), std::string(1001, 'x'));  // nothing cut
}

TEST_F(ServiceSubmitTest, AnAcceptedRunIsAddedToTheHistory) {
    Accept();
    Open(Edit(1, "a") + Edit(2, "b"));
    ASSERT_TRUE(Submit());
    // Created after the submission, so that it loads the file with the new entry in it.
    ServicesHistory history("LIB01", false);
    ASSERT_TRUE(history.IsLoaded());
    std::ifstream in(history.Path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<proc>p_overdue</proc>"), std::string::npos);
    EXPECT_NE(text.find("<xml_filename>overdue.xml</xml_filename>"), std::string::npos);
    EXPECT_NE(text.find("<html_filename>overdue.html</html_filename>"), std::string::npos);
    // The values share one param element, joined by commas in position order.
    EXPECT_NE(text.find("<param>a,b</param>"), std::string::npos);

    // With AddToHistory cleared nothing more is added; the flag follows the box at once.
    Accept();
    auto* box = static_cast<vorla::win::Button*>(dialog_->Item(kServiceAddToHistory));
    // The flag starts at 1, so a run is recorded unless the user clears the box.
    EXPECT_EQ(dialog_->AddToHistoryFlag(), 1);
    box->SetCheck(0);
    dialog_->SendCommand(kServiceAddToHistory, 1135, box);  // the check box's change notification
    EXPECT_EQ(dialog_->AddToHistoryFlag(), 0);
    ASSERT_TRUE(Submit());
    std::ifstream again(history.Path(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // Compares the whole file, so a changed or reordered entry would show up as well as an added
    // one.
    EXPECT_EQ(after, text);
}

TEST_F(ServiceSubmitTest, BeyondFiftyPositionsTheRequestStopsAndTheHistoryKeepsEveryValue) {
    Accept();
    std::string controls;
    std::vector<std::string> values;
    // Two values more than the request holds: v51 and v52 must be missing from the parameters but
    // present in the history.
    for (int arg = 1; arg <= 52; ++arg) {
        values.push_back("v" + std::to_string(arg));
        controls += Edit(arg, values.back());
    }
    Open(controls);
    ASSERT_TRUE(Submit());
    auto sent = LastSubmission();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->parameters.size(), 50u);
    EXPECT_EQ(std::vector<std::string>(sent->parameters.begin(), sent->parameters.end()),
              std::vector<std::string>(values.begin(), values.begin() + 50));
    ServicesHistory history("LIB01", false);
    ASSERT_TRUE(history.IsLoaded());
    std::ifstream in(history.Path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string joined;
    // Puts a comma before each value but the first, when joined is still empty: v1, then v1,v2,
    // and so on up to v52.
    for (const std::string& v : values) joined += (joined.empty() ? "" : ",") + v;
    EXPECT_NE(text.find("<param>" + joined + "</param>"), std::string::npos);
}

TEST_F(ServiceSubmitTest, OkSubmitsAndClosesOnlyWhenAccepted) {
    FieldError(1, "Wrong");
    AServiceDlg& dialog = Open(Edit(1, "a"));
    dialog.SendCommand(vorla::win::cmd::Ok, 0, dialog.Item(vorla::win::cmd::Ok));
    EXPECT_TRUE(fs::exists(dir.path() / "service.xml"));  // still open
    EXPECT_TRUE(dialog.Bubble()->IsVisible());
    Accept();
    // Only the window closes here. The object still belongs to dialog_, which is why Bubble can be
    // asked afterwards.
    dialog.SendCommand(vorla::win::cmd::Ok, 0, dialog.Item(vorla::win::cmd::Ok));
    EXPECT_FALSE(dialog.Bubble()->IsVisible());
    EXPECT_FALSE(fs::exists(dir.path() / "service.xml"));  // closed: its files are gone
    // The refused attempt reached the server too, so both presses of OK count.
    EXPECT_EQ(Submissions().size(), 2u);
}

TEST_F(ServiceSubmitTest, RunTimeOptionsGoWithTheRun) {
    // The installation's known targets, not the ones the workstation's daemon serves.
    WriteCommonSetting("General", "Targets", "Desk 1, Desk 2,MuchTooLongTarget");
    WriteCommonSetting("PrintDaemon", "Targets", "Back");
    AServiceDlg& dialog = Open(Edit(1, "a"));
    auto* printId = static_cast<VorlaComboBox*>(dialog.PrintIdCombo());
    ASSERT_NE(printId, nullptr);
    ASSERT_EQ(printId->GetCount(), 3);  // the empty entry and two targets; the long name is left out
    // The blank after the comma in the setting is trimmed: " Desk 2" is listed as "Desk 2".
    EXPECT_EQ(printId->GetLBText(2), "Desk 2");
    ASSERT_NE(dialog.LanguageCombo(), nullptr);
    EXPECT_EQ(static_cast<AExpand_Combo*>(dialog.LibraryCombo())->SelectedCode(), "LIB01");

    // The fields from runTime to language are set in the dialog; option, hourSent and text are
    // what the request must carry. The target is an index into the print id list, where 0 is the
    // empty entry.
    struct Case {
        const char* name;
        const char* runTime;
        const char* hour;
        int target;
        const char* language;
        long option;
        long hourSent;
        const char* text;
    };
    // The option text is target, language and administrative library: entry 1 with FRE gives "Desk
    // 1,FRE,". The third place stays empty although the library combo shows LIB01. An empty hour
    // is sent as 0, and an hour is sent even with run time 0, as the 7 in the last case shows.
    const Case cases[] = {
        {"defaults", "0", "", 0, "", 0, 0, ",,"},
        {"tonight at 22", "1", "22", 1, "FRE", 1, 22, "Desk 1,FRE,"},
        {"target only", "0", "7", 2, "", 0, 7, "Desk 2,,"},
    };
    // The cases share one open dialog, so each sets all four controls; otherwise the last case
    // would still carry FRE from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Accept();
        static_cast<AExpand_Combo*>(dialog.RunTimeCombo())->SelectCode(c.runTime);
        static_cast<VorlaEdit*>(dialog.AtEdit())->SetTextAnsi(c.hour);
        printId->SetCurSel(c.target);
        static_cast<AExpand_Combo*>(dialog.LanguageCombo())->SelectCode(c.language);
        ASSERT_TRUE(Submit());
        auto sent = LastSubmission();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->runTimeOption, c.option);
        EXPECT_EQ(sent->hour, c.hourSent);
        EXPECT_EQ(sent->runOptions, c.text);
    }

    // A run-time code of two digits is refused unsent, pointed at on its combo.
    const std::size_t before = Submissions().size();
    static_cast<AExpand_Combo*>(dialog.RunTimeCombo())->SelectCode("12");
    EXPECT_FALSE(Submit());
    EXPECT_EQ(Submissions().size(), before);
    EXPECT_EQ(vorla::win::Window::Focus(), dialog.RunTimeCombo());
    EXPECT_TRUE(dialog.Bubble()->IsVisible());

    // The server's 102 points at the hour.
    static_cast<AExpand_Combo*>(dialog.RunTimeCombo())->SelectCode("0");
    FieldError(102, "No such hour");
    EXPECT_FALSE(Submit());
    EXPECT_EQ(vorla::win::Window::Focus(), dialog.AtEdit());
}

TEST_F(ServiceSubmitTest, EscapeOverTheBubbleOnlyHidesIt) {
    FieldError(1, "Wrong");
    AServiceDlg& dialog = Open(Edit(1, "a"));
    EXPECT_FALSE(Submit());
    ASSERT_TRUE(dialog.Bubble()->IsVisible());
    // The first press is used up by the bubble. With no bubble left, the second one closes the
    // dialog and service.xml goes with it.
    vorla::win::testing::PressKey(vorla::win::vk::Escape);
    EXPECT_FALSE(dialog.Bubble()->IsVisible());
    EXPECT_TRUE(fs::exists(dir.path() / "service.xml"));  // still open
    vorla::win::testing::PressKey(vorla::win::vk::Escape);
    EXPECT_FALSE(fs::exists(dir.path() / "service.xml"));  // now closed
}

TEST_F(ServiceSubmitTest, OnLineRunsNowWithoutRunTimeOrHour) {
    Accept();
    // The definition has to allow on-line runs for this test, which needs the box to be visible.
    AServiceDlg& dialog = Open("<allow_online>Y</allow_online>\n" + Edit(1, "a"));
    auto* box = static_cast<vorla::win::Button*>(dialog.Item(kServiceOnLine));
    ASSERT_TRUE(box->IsVisible());
    box->SetCheck(1);
    dialog.SendCommand(kServiceOnLine, 1135, box);  // the check box's change notification
    EXPECT_FALSE(dialog.RunTimeCombo()->IsEnabled());
    EXPECT_FALSE(dialog.AtEdit()->IsEnabled());
    ASSERT_TRUE(Submit());
    EXPECT_EQ(LastSubmission()->onlineFlag, "Y");
    // Clearing the box must give the run-time combo back, so the disabling is not final.
    box->SetCheck(0);
    dialog.SendCommand(kServiceOnLine, 1135, box);  // the check box's change notification
    EXPECT_TRUE(dialog.RunTimeCombo()->IsEnabled());
}

TEST_F(ServiceSubmitTest, ChoosingALibraryRetitlesTheDialogAndMovesTheLists) {
    AServiceDlg& dialog = Open(Edit(1, "a"));
    EXPECT_EQ(dialog.Text(), "Overdue letters - LIB01");
    auto* library = static_cast<AExpand_Combo*>(dialog.LibraryCombo());
    library->SelectCode("LIB02");
    // The selection is made from code, so the test sends the combo's change notification itself;
    // the dialog reacts to that by changing its title and the library its lists are read for.
    dialog.SendCommand(kServiceLibraryCombo, vorla::win::notify::ComboSelChange, library);
    EXPECT_EQ(dialog.Text(), "Overdue letters - LIB02");
    EXPECT_EQ(static_cast<AExpand_Combo*>(dialog.RunTimeCombo())->Source().LibraryCode(), "LIB02");
}

namespace {

// A parent that counts the service dialog's close message.
class ClosingParent : public vorla::win::Window {
  public:
    int closed = 0;

  protected:
    // Chains to the base class map, so messages other than the closing one are still handled as in
    // a plain window.
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{&vorla::win::Window::ClassMessageMap(),
                                                {vorla::win::MapMessage(kServiceDialogClosed, &ClosingParent::OnClosed)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnClosed(vorla::win::WParam, vorla::win::LParam) {
        ++closed;
        return 0;
    }
};

}  // namespace

TEST_F(ServiceSubmitTest, AnAcceptedRunAddsOneEntryClosesAndTellsTheParent) {
    Accept();
    // Declared before the dialog that points to it, so it is also destroyed after it. Open is not
    // used here because it gives the dialog frame_ as its parent.
    ClosingParent parent;
    ASSERT_TRUE(parent.Create("generic", "Parent", vorla::win::style::Popup, vorla::win::Rect{0, 0, 100, 100}, nullptr, 0));
    const std::string path = (dir.path() / "service.xml").string();
    std::ofstream(path, std::ios::binary) << Definition(Edit(1, "first") + kRadioGroup + Edit(3));
    AServiceDlg dialog(&parent, "LIB01", "", path, "", "overdue.xml", "", 0);
    ASSERT_TRUE(dialog.CreateModeless());
    dialog.SendCommand(vorla::win::cmd::Ok, 0, dialog.Item(vorla::win::cmd::Ok));
    // Exactly one message: a second would mean the closing was reported twice.
    EXPECT_EQ(parent.closed, 1);
    EXPECT_FALSE(fs::exists(path));

    ServicesHistory history("LIB01", false);
    auto document = vorla::platform::xml::XmlDocument::Load(history.Path());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->RootName(), "ServicesHistory");
    EXPECT_EQ(document->ElementTexts("service").size(), 1u);
    EXPECT_EQ(document->ElementTexts("proc"), (std::vector<std::string>{"p_overdue"}));
    EXPECT_EQ(document->ElementTexts("title"), (std::vector<std::string>{"Overdue letters - LIB01"}));
    EXPECT_EQ(document->ElementTexts("xml_filename"), (std::vector<std::string>{"overdue.xml"}));
    // An empty help name still writes the element, hence one empty text and not an empty list.
    EXPECT_EQ(document->ElementTexts("html_filename"), (std::vector<std::string>{""}));
    // P3 has no default, so its empty value leaves the comma after D at the end.
    EXPECT_EQ(document->ElementTexts("param"), (std::vector<std::string>{"first,D,"}));
    // Date and time come from the clock, so only their presence is checked.
    EXPECT_EQ(document->ElementTexts("date").size(), 1u);
    EXPECT_EQ(document->ElementTexts("time").size(), 1u);
    if (dialog.IsWindow()) dialog.Destroy();
    parent.Destroy();
}

TEST_F(ServiceSubmitTest, AFieldErrorWithoutItsControlOnlyBeeps) {
    // The definition ignores the print id: the server's 103 has no control to point at.
    FieldError(103, "Unknown printer");
    AServiceDlg& dialog = Open("<ignore_print_id>Y</ignore_print_id>\n" + Edit(1, "a"));
    ASSERT_EQ(dialog.PrintIdCombo(), nullptr);
    EXPECT_FALSE(Submit());
    // The bubble object exists although it was never shown, so it can be asked without a null
    // check.
    EXPECT_FALSE(dialog.Bubble()->IsVisible());
    EXPECT_TRUE(fs::exists(dir.path() / "service.xml"));  // still open
}
