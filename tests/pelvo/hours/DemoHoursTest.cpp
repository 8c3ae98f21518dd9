// The opening-hours form in this process against the demo server: WEST's group
// edited and saved, then read again after the server was restarted; a report naming a
// file with a path is refused.
#include <gtest/gtest.h>

#include "demo/DemoPatronPagesFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AGridListCtrl.h"
#include "forms/ATimeEditEx.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/hours/OpenHours.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "platform/win/Controls.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

class DemoHoursTest : public DemoPatronPagesFixture {
  protected:
    void SetUp() override {
        DemoPatronPagesFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterOpenHours();
    }
    OpenHours& Page() {
        frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 4);
        auto* view = frame_->LoanPages().ViewAs<OpenHours>("OpenHours");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    void Choose(OpenHours& form, const char* key) {
        form.SubLibCombo()->SelectKey(key);
        form.Send(win::msg::Command, win::MakeWParam(OpenHours::kSubLib, win::notify::ComboSelChange), 0);
    }
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }
    void Restart() {
        OpenHours* form = frame_->LoanPages().ViewAs<OpenHours>("OpenHours");
        ASSERT_NE(form, nullptr);
        form->ResetTable();
        const std::uint16_t port = server_->Port();  // the client's settings name it
        CloseAllSockets();
        server_.reset();
        services_.reset();
        database_.reset();
        std::string whyNot;
        database_ = std::make_unique<DemoDatabase>();
        ASSERT_TRUE(database_->Open(DatabasePath(), "demo", whyNot)) << whyNot;
        services_ = std::make_unique<DemoServices>(*database_, kToday);
        DemoServerOptions options;
        options.fileFolder = FileFolderOf(DatabasePath());
        options.port = port;
        ASSERT_NO_FATAL_FAILURE(StartServer(options, kVersion));
    }
};

TEST_F(DemoHoursTest, WestsGroupEditedSavedAndReadAgainAfterARestart) {
    GetCirculationContext()->libraryCode = "DEMO";
    OpenHours& form = Page();
    ASSERT_EQ(form.LoadedLibrary(), "DEMO") << Said();
    ASSERT_GE(form.CurrentGroup(), 0) << Said();
    EXPECT_EQ(form.Table().Groups()[static_cast<std::size_t>(form.CurrentGroup())].groupCode, "MAIN");
    EXPECT_EQ(form.Grid()->GetItemText(0, 2), "December");
    Choose(form, "WEST");
    ASSERT_EQ(form.Table().Groups()[static_cast<std::size_t>(form.CurrentGroup())].groupCode, "WEST") << Said();
    EXPECT_EQ(form.StatusCombo(0)->SelectedCode(), "C");  // WEST is closed on Mondays
    form.StatusCombo(0)->SelectCode("O");
    form.Send(win::msg::Command, win::MakeWParam(kWeekRows[0].status, win::notify::ComboSelChange), 0);
    form.TimeEdit(kWeekRows[0].open)->SetText("1200");
    form.TimeEdit(kWeekRows[0].close)->SetText("1600");
    form.Send(win::msg::Command, win::MakeWParam(OpenHours::kOk, win::notify::Clicked), 0);
    EXPECT_TRUE(form.Unchanged()) << Said();
    EXPECT_EQ(Stored("SELECT group_code || '/' || sublibrary || '/' || staff FROM hours_report", {}), "WEST/WEST/DEMO");

    EXPECT_EQ(form.SelectedSubLibrary(), "WEST");
    EXPECT_EQ(form.LoadedLibrary(), "DEMO");
    ASSERT_NO_FATAL_FAILURE(Restart());
    std::string kept;
    ReadProgramGuiSysSetting("OpenHours", "DEMO", "", kept, 6, 1, 0);
    EXPECT_EQ(kept, "WEST");
    OpenHours& again = Page();
    ASSERT_EQ(again.LoadedLibrary(), "DEMO") << Said();
    // The sub-library chosen last is offered first.
    ASSERT_EQ(again.Table().Groups()[static_cast<std::size_t>(again.CurrentGroup())].groupCode, "WEST") << Said();
    EXPECT_EQ(again.StatusCombo(0)->SelectedCode(), "O");
    EXPECT_EQ(again.TimeEdit(kWeekRows[0].open)->GetText(), "1200");
    EXPECT_EQ(again.TimeEdit(kWeekRows[0].close)->GetText(), "1600");
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Said();
}

TEST_F(DemoHoursTest, AReportNamingAnotherFileOrAPathIsRefused) {
    C0481Request& request = C0481Request::Instance();
    requests::RequestResult out;
    request.Get(out, "DEMO");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.TableFile(), "tab17-DEMO.xml");
    for (const char* name : {"../tab17-DEMO.xml", "sub/tab17-DEMO.xml", "services-menu.xml"}) {
        request.Put(out, "DEMO", name, "MAIN", "MAIN");
        EXPECT_NE(out.status, 0) << name;
    }
    request.Put(out, "DEMO", "tab17-DEMO.xml", "MAIN", "MAIN");
    EXPECT_EQ(out.status, 0);
    request.Permission(out, "DEMO", "MAIN", "MAIN");
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(request.MayUpdate());
}

}  // namespace
}  // namespace vorla::demo::test
