// The service dialog's code pickers and server-filled code lists against the stand-in
// server: each picker opens its pick list with its own arguments (kind, library, vendor
// type, starting text, placement in both reading directions), the borrower's library
// look-up and its fallbacks, one code-list request per expand combo, a combo steering
// its affected field, and the lists following a new library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/CheckLists.h"
#include "forms/FontTable.h"
#include "forms/TransLogWindow.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Message.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/SessionServices.h"
#include "services/dialog/AServiceDlg.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

namespace {

namespace fs = std::filesystem;
using vorla::requests::C0104Record;
using vorla::requests::C0151Record;
using vorla::requests::C0861Record;

// Gives the bare control element, which still needs Row() around it; two of them inside one Row()
// share a row. Without a label the kind serves as one: Picker("staff_code", 7) is labelled
// staff_code and has the argument P7.
std::string Picker(const std::string& kind, int arg, const std::string& label = {}) {
    return "<" + kind + ">\n<label>" + (label.empty() ? kind : label) + "</label>\n<argname>P" + std::to_string(arg) +
           "</argname>\n</" + kind + ">\n";
}
std::string Row(const std::string& elements) { return "<control>\n" + elements + "</control>\n"; }
std::string Definition(const std::string& controls) {
    return "<?xml version=\"1.0\"?>\n<service>\n<title>Pickers</title>\n<proc>p_pickers</proc>\n" + controls +
           "</service>\n";
}
// Unlike Picker(), this wraps itself in Row(), so its result goes straight into Definition(). The
// affected_field element is left out when no field is named. The kind selects the element, so the
// same helper also makes drop-downs and check lists.
std::string ExpandCombo(int arg, const std::string& source, const std::string& affected = {},
                        const std::string& kind = "expand_combo") {
    return Row("<" + kind + ">\n<label>List " + std::to_string(arg) + "</label>\n<argname>P" + std::to_string(arg) +
               "</argname>\n<source>" + source + "</source>\n" +
               (affected.empty() ? std::string() : "<affected_field>" + affected + "</affected_field>\n") + "</" +
               kind + ">\n");
}

class ServicePickerTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        textTables_.emplace();
        // Every code list: two rows whose codes name the table and the filter asked for.
        Answer<C0104Record>("TEXT", [](const C0104Record& asked, C0104Record& r) {
            std::vector<vorla::test::CodeRow> rows;
            // The library list needs real library codes, because a test later selects LIB02 in the
            // library combo.
            if (asked.tableName == "PASS-LIBRARY") {
                rows = {{"1", "Main library", "LIB01"}, {"2", "Branch", "LIB02"}};
            } else {
                // The filter wins over the table name in the display text, and the code carries
                // the length of the table name. ORDER-TYPE without a filter gives "One ORDER-TYPE"
                // with code A10; filtered by B it gives "One B", still with A10.
                const std::string tag = asked.qualifier.empty() ? asked.tableName : asked.qualifier;
                rows = {{"1", "One " + tag, "A" + std::to_string(asked.tableName.size())}, {"2", "Two", "B"}};
            }
            vorla::test::FillCodeList(r, rows);
        });
        // The request is copied into asked_ before its code is overwritten, so asked_ keeps the
        // starting text the dialog passed in. The code written back counts the recorded requests,
        // this one included: the third pick gives PICKED3. With any answer other than 1 the code
        // is left as it came.
        SetServicePickRunner([this](vorla::win::Window* parent, ServicePickRequest& request) {
            EXPECT_EQ(parent, dialog_.get());
            asked_.push_back(request);
            if (answer_ != 1) return answer_;
            request.code = "PICKED" + std::to_string(asked_.size());
            return 1;
        });
        ASSERT_TRUE(frame_.Create("generic", "Frame", vorla::win::style::Popup, vorla::win::Rect{0, 0, 200, 200},
                                  nullptr, 0));
    }
    // The runner goes first because it captures this fixture. The dialog is taken down before the
    // frame that is its parent, and the text tables stay until both windows are gone. A test may
    // have destroyed the dialog itself or stopped before opening one, hence the checks.
    void TearDown() override {
        SetServicePickRunner({});
        if (dialog_ && dialog_->IsWindow()) dialog_->Destroy();
        dialog_.reset();
        if (frame_.IsWindow()) frame_.Destroy();
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    // Returns null both when the window can't be created and when the dialog ended itself while
    // opening. The fixture keeps the ownership, so the pointer holds until the next Open(). The
    // new dialog is built before the old object is released, so a test that opens twice calls
    // Destroy() on the first one. The definition is written under the same name each time.
    AServiceDlg* Open(const std::string& controls) {
        const std::string path = (dir.path() / "service.xml").string();
        std::ofstream(path, std::ios::binary) << Definition(controls);
        dialog_ = std::make_unique<AServiceDlg>(&frame_, "LIB01", "", path, "", "pickers.xml", "", 0);
        if (!dialog_->CreateModeless() || dialog_->IsEnded()) return nullptr;
        return dialog_.get();
    }
    // The picker edits in row order.
    std::vector<AExpDlgEdit*> Pickers() const {
        std::vector<AExpDlgEdit*> found;
        // Pickers that share a row follow each other in the result: with two vendor pickers in the
        // first row and a supplier picker in the second, the supplier has index 2.
        for (const ServiceControlRow& row : dialog_->Definition().rows)
            for (vorla::win::Window* w : row.controls)
                if (auto* edit = dynamic_cast<AExpDlgEdit*>(w)) found.push_back(edit);
        return found;
    }
    static std::string Text(AExpDlgEdit* edit) {
        std::string text;
        edit->GetText(text);
        return text;
    }
    // A failed assertion here returns from this helper only; the calling test carries on.
    static void Press(AExpDlgEdit* edit) {
        ASSERT_NE(edit->Button(), nullptr);
        auto* button = dynamic_cast<vorla::win::Button*>(edit->Button());
        ASSERT_NE(button, nullptr);
        button->Click();
    }
    // What the server received since the mark.
    void Mark() { mark_ = server.Requests().size(); }
    // A request starts with its five-character service code, which is what the comparison reads.
    // The index given to Sent() counts from the first request of the test, not from the mark.
    // Until Mark() is called the mark is 0, so the requests made while the definition was read are
    // included.
    std::vector<std::string> CodeListTables() const {
        std::vector<std::string> tables;
        const auto all = server.Requests();
        for (std::size_t i = mark_; i < all.size(); ++i)
            if (all[i].request.compare(0, 5, "C0104") == 0) tables.push_back(Sent<C0104Record>(i)->tableName);
        return tables;
    }
    // Gives one copy of the service code for each matching request, so the size of the result is
    // the number of calls. The code passed in has to be five characters long to match.
    std::vector<std::string> Codes(const std::string& service) const {
        std::vector<std::string> codes;
        const auto all = server.Requests();
        for (std::size_t i = mark_; i < all.size(); ++i)
            if (all[i].request.compare(0, 5, service) == 0) codes.push_back(service);
        return codes;
    }

    std::optional<vorla::test::TextTablesSession> textTables_;
    vorla::test::FrameServicesRecorder frameServices_;  // the code lists reload through the frame
    vorla::win::Window frame_;
    // Replaced by each Open(); the pick runner looks it up at the time of the press, so it
    // compares against the dialog then open.
    std::unique_ptr<AServiceDlg> dialog_;
    std::vector<ServicePickRequest> asked_;
    // What the pick runner returns: 1 means a code was chosen, and another value leaves the edit
    // as it was.
    int answer_ = 1;
    std::size_t mark_ = 0;
};

}  // namespace

TEST_F(ServicePickerTest, EachKindOpensItsListAndFillsItsOwnEdit) {
    Answer<C0151Record>("", [](const C0151Record&, C0151Record& r) { r.value = "N"; });
    // Two vendor pickers in one row, then one of every other kind.
    ASSERT_NE(Open(Row(Picker("vendor_code", 1) + Picker("vendor_code", 2)) + Row(Picker("supplier_code", 3)) +
                   Row(Picker("budget_code", 4)) + Row(Picker("borrower_code", 5)) +
                   Row(Picker("shelf_report_no", 6)) + Row(Picker("staff_code", 7)) +
                   Row(Picker("partner_code", 8))),
              nullptr);
    const auto pickers = Pickers();
    ASSERT_EQ(pickers.size(), 8u);
    // The button ids run on within a kind and each kind has its own starting id: the two vendor
    // pickers get 736 and 737, the supplier picker 746. Vendors and suppliers also differ in the
    // vendor type, 2 against 3, and the other kinds send 0.
    const struct {
        int kind;
        int vendorType;
        int firstButton;
    } expected[] = {{2, 2, 736}, {2, 2, 737}, {4, 3, 746}, {1, 0, 731}, {3, 0, 741}, {5, 0, 751}, {6, 0, 756}, {7, 0, 761}};
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pickers[i]->Kind(), expected[i].kind);
        EXPECT_EQ(pickers[i]->Button()->Id(), expected[i].firstButton);
        Press(pickers[i]);
        // One press must make exactly one request; the lines below index asked_ with i and rely on
        // it.
        ASSERT_EQ(asked_.size(), i + 1);
        EXPECT_EQ(asked_[i].pickerKind, expected[i].kind);
        EXPECT_EQ(asked_[i].vendorType, expected[i].vendorType);
        EXPECT_EQ(asked_[i].library, "LIB01");
        // Each button fills its own edit, and only that one.
        EXPECT_EQ(Text(pickers[i]), "PICKED" + std::to_string(i + 1));
        // The presses go in row order, so the next edit must still be empty. The first pass
        // matters most: the next edit is then the second vendor picker, which a handler going by
        // kind instead of button id would fill too.
        if (i + 1 < pickers.size()) {
            EXPECT_EQ(Text(pickers[i + 1]), "");
        }
    }
    // Nothing chosen: the edit keeps its text.
    answer_ = 2;
    Press(pickers[0]);
    // This was the ninth request, so a pick taken over by mistake would show as PICKED9.
    EXPECT_EQ(Text(pickers[0]), "PICKED1");
    // The partner handler takes any picker whose button has the id.
    dialog_->PickPartnerCode(pickers[2]->Button()->Id());
    // Picker 2 is the supplier, so the request carries its kind 4 and not the partner's 7: the
    // kind comes from the edit found by the button id, not from the handler called.
    EXPECT_EQ(asked_.back().pickerKind, 4);
    // An id no button has does nothing.
    const std::size_t before = asked_.size();
    // The vendor buttons here are 736 and 737 and the next kind starts at 741, so 740 lies between
    // them without a button.
    dialog_->PickVendorCode(740);
    EXPECT_EQ(asked_.size(), before);
}

TEST_F(ServicePickerTest, StartingTextsAndPlacement) {
    ASSERT_NE(Open(Row(Picker("budget_code", 1)) + Row(Picker("shelf_report_no", 2)) + Row(Picker("vendor_code", 3))),
              nullptr);
    const auto pickers = Pickers();
    ASSERT_EQ(pickers.size(), 3u);
    // Sixty characters exceed both limits, so each cut shows: 50 remain for the budget and 20 for
    // the shelf report. The vendor edit holds the same text, which proves that its request starts
    // empty despite it.
    const std::string sixty(60, 'x');
    for (AExpDlgEdit* edit : pickers) edit->SetTextAnsi(sixty);
    for (AExpDlgEdit* edit : pickers) Press(edit);
    ASSERT_EQ(asked_.size(), 3u);
    EXPECT_EQ(asked_[0].code, std::string(50, 'x'));  // budget: the first 50
    EXPECT_EQ(asked_[1].code, std::string(20, 'x'));  // shelf report: the first 20
    EXPECT_EQ(asked_[2].code, "");                    // the others start empty
    // Left to right the list opens at the button's right edge and top.
    vorla::win::Window& button = *pickers[2]->Button();
    // The request holds screen coordinates, so the corners of the button's client area are
    // converted before comparing.
    const vorla::win::Rect client = button.ClientRect();
    const vorla::win::Point topLeft = button.ClientToScreen({client.left, client.top});
    const vorla::win::Point bottomRight = button.ClientToScreen({client.right, client.bottom});
    EXPECT_EQ(asked_[2].x, bottomRight.x);
    EXPECT_EQ(asked_[2].y, topLeft.y);
    // Right to left, at its left edge.
    ASSERT_EQ(textTables_->languages->SelectLanguage(1), 1);
    // The dialog stays open across the language change, so the placement has to follow the reading
    // direction at the time of the press, not the one the dialog was opened with.
    Press(pickers[2]);
    EXPECT_EQ(asked_.back().x, button.ClientToScreen({client.left, client.top}).x);
    EXPECT_EQ(asked_.back().y, button.ClientToScreen({client.left, client.top}).y);
    textTables_->languages->SelectLanguage(0);
}

TEST_F(ServicePickerTest, TheBorrowersLibrary) {
    // The loan service is asked only when the variable is Y, and its library counts only when it
    // returns status 0. In the other cases the dialog's own library, LIB01, is used. loanCalls
    // tells a skipped look-up from a refused one, since both end with LIB01.
    const struct {
        const char* name;
        const char* variable;
        int loanStatus;
        const char* expected;
        std::size_t loanCalls;
    } cases[] = {
        {"interlibrary loan library", "Y", 0, "ILL01", 1},
        {"not lending", "N", 0, "LIB01", 0},
        {"look-up refused", "Y", 1, "LIB01", 1},
        {"empty variable", "", 0, "LIB01", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vorla::requests::RunExitCleanups();  // the variable's cache starts empty
        // The runner numbers its codes by the size of this list, so clearing it makes each case
        // end with PICKED1.
        asked_.clear();
        const std::string variable = c.variable;
        Answer<C0151Record>("", [variable](const C0151Record& a, C0151Record& r) {
            EXPECT_EQ(a.variableName, "TAB100-DOC-TYPE-NORREL");
            r.value = variable;
        });
        const int status = c.loanStatus;
        Answer<C0861Record>("", [status](const C0861Record&, C0861Record& r) {
            // The library is filled in even when the status reports a refusal. The refused case
            // therefore fails if the dialog takes the name without looking at the status.
            r.header.returnStatus = status;
            r.administrativeLibrary = "ILL01";
        });
        ASSERT_NE(Open(Row(Picker("borrower_code", 1))), nullptr);
        // Set after opening, so that only the requests caused by the press are counted.
        Mark();
        Press(Pickers()[0]);
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(asked_[0].library, c.expected);
        EXPECT_EQ(Codes("C0861").size(), c.loanCalls);
        EXPECT_EQ(Text(Pickers()[0]), "PICKED1");
        dialog_->Destroy();
    }
}

TEST_F(ServicePickerTest, ExpandCombosAskOnceEachAndSteerTheirAffectedField) {
    // The affected field P02 stands for the second list, whose argument is P2. BASE is used by
    // both a drop-down and a check list, so that the two can be compared when the library changes.
    ASSERT_NE(Open(ExpandCombo(1, "ORDER-STATUS", "P02") + ExpandCombo(2, "ORDER-TYPE") +
                   ExpandCombo(3, "BASE", "", "expand_drop_down") + ExpandCombo(4, "BASE", "", "expand_checkbox") +
                   ExpandCombo(5, "SUB-LIBRARY-BOR-AUT", "", "expand_checkbox")),
              nullptr);
    // One code-list request per list, made while the definition was read, then the
    // run-time options' own.
    const auto tables = CodeListTables();
    ASSERT_GE(tables.size(), 5u);
    // Only the first five are compared, because the run-time options add requests of their own
    // behind them. BASE appears twice: two lists on one table do not share a request.
    EXPECT_EQ(std::vector<std::string>(tables.begin(), tables.begin() + 5),
              (std::vector<std::string>{"ORDER-STATUS", "ORDER-TYPE", "BASE", "BASE", "SUB-LIBRARY-BOR-AUT"}));
    const auto& rows = dialog_->Definition().rows;
    auto* steering = dynamic_cast<AExpand_Combo*>(rows[0].controls[0]);
    auto* affected = dynamic_cast<AExpand_Combo*>(rows[1].controls[0]);
    auto* baseCombo = dynamic_cast<AExpand_Combo*>(rows[2].controls[0]);
    auto* baseList = dynamic_cast<AExp_ListCtrl*>(rows[3].controls[0]);
    auto* authList = dynamic_cast<AExp_ListCtrl*>(rows[4].controls[0]);
    ASSERT_TRUE(steering && affected && baseCombo && baseList && authList);
    EXPECT_EQ(steering->Id(), 8002);  // the first combo with an affected field

    // Choosing in the steering combo reloads the affected one with the code as filter.
    Mark();
    steering->SetCurSel(2);  // entry 0 is "All"; the second row has code B
    // The command hands the selection change to the dialog, which looks up the affected combo and
    // reloads it. The comparison below covers the whole list of tables since the mark, so a reload
    // of any other list would fail it.
    dialog_->SendCommand(8002, vorla::win::notify::ComboSelChange, steering);
    ASSERT_EQ(CodeListTables(), (std::vector<std::string>{"ORDER-TYPE"}));
    // This reads the first request after the mark, so the reload has to be the first thing sent.
    EXPECT_EQ(Sent<C0104Record>(mark_)->qualifier, "B");

    // A new library: the BASE check list is filtered by it, the BASE combo is not, and
    // the authorised sub-libraries list also names the procedure.
    Mark();
    auto* library = dynamic_cast<AExpand_Combo*>(dialog_->LibraryCombo());
    ASSERT_NE(library, nullptr);
    library->SelectCode("LIB02");
    dialog_->SendCommand(kServiceLibraryCombo, vorla::win::notify::ComboSelChange, library);
    EXPECT_EQ(dialog_->Text(), "Pickers - LIB02");
    // Filter and library code are separate: both BASE lists learn the new library, but only the
    // check list turns it into a filter. The p_pickers further down is the proc element that
    // Definition() writes.
    EXPECT_EQ(baseList->Source().Filter(), "LIB02");
    EXPECT_EQ(baseList->Source().LibraryCode(), "LIB02");
    EXPECT_EQ(baseCombo->Source().Filter(), "");
    EXPECT_EQ(baseCombo->Source().LibraryCode(), "LIB02");
    EXPECT_EQ(authList->Source().Filter(), "LIB02,p_pickers");
}

TEST_F(ServicePickerTest, ASixthPickerOfAKindFailsTheDefinition) {
    std::string five;
    // The suppliers take the arguments P11 to P15, clear of the vendors' P1 to P5. Ten pickers in
    // two kinds still open, which shows that the limit of five counts per kind and not for the
    // whole dialog.
    for (int i = 1; i <= 5; ++i) five += Row(Picker("vendor_code", i)) + Row(Picker("supplier_code", 10 + i));
    ASSERT_NE(Open(five), nullptr);
    EXPECT_EQ(Pickers().size(), 10u);
    dialog_->Destroy();
    vorla::win::ScopedModalScript script;
    // The answer has to be queued before Open(), because the message box comes up while the
    // definition is being read.
    script->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(Open(five + Row(Picker("vendor_code", 6))), nullptr);
}

TEST_F(ServicePickerTest, TallDefinitionWithPickersSnapshots) {
    // Every picker, the server's lists and enough edits to need the scroll bar; the rows
    // scroll under the button column in both reading directions.
    std::string controls = Row(Picker("budget_code", 1, "Budget")) + Row(Picker("vendor_code", 2, "Vendor")) +
                           Row(Picker("supplier_code", 3, "Supplier")) + Row(Picker("borrower_code", 4, "Borrower")) +
                           Row(Picker("shelf_report_no", 5, "Shelf report")) + Row(Picker("staff_code", 6, "Staff")) +
                           Row(Picker("partner_code", 7, "Partner")) + ExpandCombo(8, "ORDER-STATUS") +
                           ExpandCombo(9, "BASE", "", "expand_checkbox") +
                           Row("<expand_edit>\n<label>Material</label>\n<argname>P10</argname>\n<source>MATERIAL</source>\n"
                               "</expand_edit>\n");
    // Thirty edits follow the seven pickers and three server lists, which makes 40 rows with the
    // arguments P1 to P40.
    for (int i = 11; i <= 40; ++i)
        controls += Row("<edit>\n<label>Field " + std::to_string(i) + "</label>\n<argname>P" + std::to_string(i) +
                        "</argname>\n</edit>\n");
    const auto tab = dir.path() / "root" / "vorlacom" / "tab";
    // The second language gets a copy of the English tables; files already there are kept.
    fs::copy(tab / "eng", tab / "ara", fs::copy_options::recursive | fs::copy_options::skip_existing);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The language is chosen before the dialog is opened, so each pass builds its window in
        // that reading direction.
        textTables_->languages->SelectLanguage(language);
        ASSERT_NE(Open(controls), nullptr);
        EXPECT_GT(dialog_->VMax(), 0);
        Pickers()[1]->SetTextAnsi("V0042");
        // Scrolled before the picture is taken, so the image and the checks below both see rows
        // that have moved.
        dialog_->Send(vorla::win::msg::VScroll, vorla::win::MakeWParam(vorla::win::sb::LineDown, 0));
        const char* folder = std::getenv("VORLA_SERVICES_SNAPSHOTS");
        const std::string name = language == 0 ? "service_pickers_ltr.png" : "service_pickers_rtl.png";
        // The pictures go to the folder named by the environment variable, or else to the test's
        // temporary directory.
        const auto out = folder != nullptr ? fs::path(folder) / name : dir.path() / name;
        EXPECT_TRUE(vorla::win::SaveWindowImage(*dialog_, out.string()));
        // After the scroll every button still stands beside its edit.
        for (const auto& row : dialog_->Definition().rows)
            for (auto* w : row.controls)
                if (auto* e = dynamic_cast<AExpandEdit*>(w)) {
                    ASSERT_NE(e->ListButton(), nullptr);
                    // The edit and its button are separate windows, so a scroll that moved just
                    // one of them would show here as different tops.
                    EXPECT_EQ(e->ListButton()->WindowRect().top, e->WindowRect().top);
                    EXPECT_TRUE(e->ListButton()->IsVisible());
                }
        dialog_->Destroy();
    }
    textTables_->languages->SelectLanguage(0);
}

TEST_F(ServicePickerTest, DateAndTimeControlsCollectAndRestore) {
    // Both rows use the same element; time_style Y is what turns the second into a time edit.
    ASSERT_NE(Open(Row("<date_time>\n<label>From</label>\n<argname>P1</argname>\n<value>20250102</value>\n</date_time>\n") +
                   Row("<date_time>\n<label>At</label>\n<argname>P2</argname>\n<value>0930</value>\n"
                       "<time_style>Y</time_style>\n</date_time>\n")),
              nullptr);
    const auto& rows = dialog_->Definition().rows;
    EXPECT_NE(dynamic_cast<ADateEdit*>(rows[0].controls[0]), nullptr);
    EXPECT_NE(dynamic_cast<ATimeEdit*>(rows[1].controls[0]), nullptr);
    std::vector<std::string> values, parameters;
    ASSERT_TRUE(dialog_->CollectValues());
    dialog_->BuildLists(values, parameters);
    EXPECT_EQ(values, (std::vector<std::string>{"20250102", "0930"}));
    // The string is split at the commas and handed out by position: 20251231 goes to P1 and 2215
    // to P2.
    dialog_->ApplyParameterString("20251231,2215");
    ASSERT_TRUE(dialog_->CollectValues());
    // The same vectors are passed again, so BuildLists() has to replace their contents; appending
    // would leave four values instead of two.
    dialog_->BuildLists(values, parameters);
    EXPECT_EQ(values, (std::vector<std::string>{"20251231", "2215"}));
}
