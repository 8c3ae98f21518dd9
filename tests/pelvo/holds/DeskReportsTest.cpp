// The desk's reports and the reading-room reroute in the frame, headless, through the real
// router to the stand-in server, with the wall clock fixed: the station report's start
// and its settings, the reading-room reports' OK rules, failures that keep a dialog open,
// and the reroute that tries every item and tells of every failure.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "PelvoFrameFixture.h"
#include "core/ClientSettings.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/UserReadRoom.h"
#include "pelvo/holds/DeskReports.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

constexpr long kToday = 20260314;
constexpr long kNow = 1542;

class DeskReportsTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        clock_ = std::make_unique<vorla::ScopedWallClock>(
            vorla::ScopedWallClock::LocalTime(kToday, 15 * 3600 + 42 * 60 + 10));
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        hooks_.printFile = [this](const std::string&, const std::string& file) { outputs_.push_back("print:" + file); };
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params:" + std::string(name)); };
        SetDeskOutputHooks(&hooks_);
        for (const char* code : {"C0709", "C0456", "C0458"})
            server_->SetReply(code, "", ScriptedReply::FromRecord(Printout(code)));
    }
    void TearDown() override {
        SetDeskOutputHooks(nullptr);
        clock_.reset();
        PelvoFrameFixture::TearDown();
    }
    void Start() {
        ASSERT_TRUE(StartFrame());
        GetCirculationContext()->libraryCode = "LIB01";
    }
    static std::string Printout(const std::string& code) {
        if (code == "C0709") {
            C0709Record r;
            r.Clear();
            r.printout.file = "station.xml";
            r.Pack();
            return r.Image();
        }
        if (code == "C0456") {
            C0456Record r;
            r.Clear();
            r.printout.file = "rr.xml";
            r.Pack();
            return r.Image();
        }
        C0458Record r;
        r.Clear();
        r.printout.file = "shelf.xml";
        r.Pack();
        return r.Image();
    }
    bool Printed(const std::string& what) const {
        return std::find(outputs_.begin(), outputs_.end(), what) != outputs_.end();
    }
    static long DateIn(win::Dialog& d, int id) { return dynamic_cast<ADateEdit&>(*d.Child(id)).GetDateNumber(); }
    static long TimeIn(win::Dialog& d, int id) {
        int value = -1;
        dynamic_cast<ATimeEdit&>(*d.Child(id)).GetTimeNumber(value);
        return value;
    }
    static bool On(win::Dialog& d, int id) { return dynamic_cast<win::Button&>(*d.Child(id)).GetCheck() == 1; }
    static void Click(win::Dialog& d, int id) { d.SendCommand(id, 0, d.Item(id)); }
    // As a user's click on a radio button or check box.
    static void Press(win::Dialog& d, int id) { dynamic_cast<win::Button&>(*d.Child(id)).Click(); }
    static bool Enabled(win::Dialog& d, int id) { return d.Item(id)->IsEnabled(); }

    std::unique_ptr<vorla::ScopedWallClock> clock_;
    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
};

struct StartCase {
    const char* ini;
    long fromDate, fromHour;
    bool byId, bySubLibrary;
};

TEST_F(DeskReportsTest, TheStationReportOffersItsStoredStartOrTheDefault) {
    Start();
    const StartCase cases[] = {
        {"", 19700101, 0, true, true},
        {"[StationReport]\nFromDate=2024010\nFromHour=930\n", 19700101, 0, true, true},
        {"[StationReport]\nFromDate=20241340\nFromHour=2460\n", 19700101, 0, true, true},
        {"[StationReport]\nFromDate=20240229\nFromHour=0930\n", 20240229, 930, true, true},
        {"[StationReport]\nByIdIp=IP\nBySubLibraryTarget=T\n", 19700101, 0, false, false},
        {"[StationReport]\nByIdIp=I\nBySubLibraryTarget=SS\n", 19700101, 0, true, true},
    };
    for (const StartCase& c : cases) {
        WriteProgram("pelvo.ini", c.ini);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(DateIn(d, StationReport::kFromDate), c.fromDate) << c.ini;
            EXPECT_EQ(TimeIn(d, StationReport::kFromHour), c.fromHour) << c.ini;
            EXPECT_EQ(DateIn(d, StationReport::kToDate), kToday) << c.ini;
            EXPECT_EQ(TimeIn(d, StationReport::kToHour), kNow) << c.ini;
            EXPECT_EQ(On(d, StationReport::kById), c.byId) << c.ini;
            EXPECT_EQ(On(d, StationReport::kByIp), !c.byId) << c.ini;
            EXPECT_EQ(On(d, StationReport::kBySubLibrary), c.bySubLibrary) << c.ini;
            EXPECT_EQ(On(d, StationReport::kByTarget), !c.bySubLibrary) << c.ini;
            d.EndDialog(cmd::Cancel);
        });
        EXPECT_EQ(RunStationReport(frame_.get()), cmd::Cancel);
    }
    EXPECT_EQ(CountSent("C0709"), 0);
}

TEST_F(DeskReportsTest, AnsweringYesMakesTheNextReportStartWhereThisOneEnded) {
    Start();
    WriteProgram("pelvo.ini", "[StationReport]\nFromDate=20260301\nFromHour=0800\n");
    // No: the stored start stays; by IP and target this time.
    script_->OnDialog([&](win::Dialog& d) {
        Press(d, StationReport::kByIp);
        Press(d, StationReport::kByTarget);
        script_->AnswerMessageBox(cmd::No);
        Click(d, cmd::Ok);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(RunStationReport(frame_.get()), cmd::Ok);
    auto sent = SentLast<C0709Record>("C0709");
    EXPECT_EQ(sent->header.subFunction, "IP");
    EXPECT_EQ(sent->target, "Y");
    EXPECT_EQ(sent->fromDate, 20260301);
    EXPECT_EQ(sent->fromHour, 800);
    EXPECT_EQ(sent->toDate, kToday);
    EXPECT_EQ(sent->toHour, kNow);
    EXPECT_TRUE(Printed("params:StationReport"));
    EXPECT_TRUE(Printed("print:station.xml"));
    std::string stored;
    ReadProgramSetting("StationReport", "FromDate", "", stored, 16, 1, 0);
    EXPECT_EQ(stored, "20260301");

    // Yes: this report's end is the next one's start; the radio choices are not kept.
    script_->OnDialog([&](win::Dialog& d) {
        script_->AnswerMessageBox(cmd::Yes);
        Click(d, cmd::Ok);
    });
    RunStationReport(frame_.get());
    sent = SentLast<C0709Record>("C0709");
    EXPECT_EQ(sent->header.subFunction, "ID");
    EXPECT_EQ(sent->target, "N");
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(DateIn(d, StationReport::kFromDate), kToday);
        EXPECT_EQ(TimeIn(d, StationReport::kFromHour), kNow);
        d.EndDialog(cmd::Cancel);
    });
    RunStationReport(frame_.get());
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(DeskReportsTest, AFailedReportKeepsItsDialogOpen) {
    Start();
    struct Case {
        const char* code;
        int (*run)(win::Window*);
        std::vector<std::pair<int, std::string>> fields;
    };
    const Case cases[] = {
        {"C0709", &RunStationReport, {}},
        {"C0456", &RunRRReport, {{RRReport::kPrimarySort, "CALL"}}},
        {"C0458", &RunRRShelfReport, {{RRShelfReport::kPrimarySort, "CALL"}, {RRShelfReport::kDays, "5"}}},
    };
    for (const Case& c : cases) {
        Status(c.code, "", 12);
        script_->OnDialog([&](win::Dialog& d) {
            for (const auto& [id, text] : c.fields) d.Item(id)->SetText(text);
            script_->AnswerMessageBox(cmd::Ok);
            Click(d, cmd::Ok);
            EXPECT_FALSE(d.IsEnded()) << c.code;
            EXPECT_EQ(CountSent(c.code), 1) << c.code;
            d.EndDialog(cmd::Cancel);
        });
        EXPECT_EQ(c.run(frame_.get()), cmd::Cancel) << c.code;
    }
    EXPECT_EQ(outputs_.size(), 3u);  // the printout parameters only
}

TEST_F(DeskReportsTest, TheReadingRoomReportsOkWaitsForTheirFields) {
    Start();
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Reading Room Report");
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        Click(d, cmd::Ok);  // disabled: nothing goes
        EXPECT_EQ(CountSent("C0456"), 0);
        d.Item(RRReport::kSubLibrary)->SetText("RR1");
        d.Item(RRReport::kSecondarySort)->SetText("TITLE");
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        d.Item(RRReport::kPrimarySort)->SetText("CALL");
        EXPECT_TRUE(Enabled(d, cmd::Ok));
        Click(d, cmd::Ok);
    });
    EXPECT_EQ(RunRRReport(frame_.get()), cmd::Ok);
    const auto rr = SentLast<C0456Record>("C0456");
    EXPECT_EQ(rr->subLibrary, "RR1");
    EXPECT_EQ(rr->primarySort, "CALL");
    EXPECT_EQ(rr->secondarySort, "TITLE");
    EXPECT_TRUE(Printed("params:RRReport"));
    EXPECT_TRUE(Printed("print:rr.xml"));

    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        d.Item(RRShelfReport::kPrimarySort)->SetText("CALL");
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        d.Item(RRShelfReport::kDays)->SetText("14");
        EXPECT_TRUE(Enabled(d, cmd::Ok));
        d.Item(RRShelfReport::kPrimarySort)->SetText("");
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        d.Item(RRShelfReport::kPrimarySort)->SetText("CALL");
        d.Item(RRShelfReport::kSubLibrary)->SetText("RR1");
        Press(d, RRShelfReport::kUpdateDatabase);
        Click(d, cmd::Ok);
    });
    EXPECT_EQ(RunRRShelfReport(frame_.get()), cmd::Ok);
    const auto shelf = SentLast<C0458Record>("C0458");
    EXPECT_EQ(shelf->subLibrary, "RR1");
    EXPECT_EQ(shelf->daysNotPicked, 14);
    EXPECT_EQ(shelf->primarySort, "CALL");
    EXPECT_EQ(shelf->updateDatabase, "Y");
    EXPECT_TRUE(Printed("params:RRShelfReport"));
    EXPECT_TRUE(Printed("print:shelf.xml"));
}

TEST_F(DeskReportsTest, TheRerouteTriesEveryItemAndTellsOfEveryFailure) {
    Start();
    GetCirculationContext()->patronId = "P1";
    WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary1", "RR2");
    const std::vector<std::string> keys{"000000005000010", "000000006000010", "000000007000010"};
    struct Case {
        const char* what;
        std::vector<int> statuses;  // of the three calls
        std::size_t boxes;
    };
    const Case cases[] = {
        {"the first fails", {12, 0, 0}, 1},
        {"all succeed", {0, 0, 0}, 0},
        {"two fail", {0, 12, 14}, 1},
    };
    for (const Case& c : cases) {
        for (int status : c.statuses) {
            vorla::test::ReturnFields fields;
            fields.status = status;
            fields.errorText = status != 0 ? "not in the reading room " + std::to_string(status) : "";
            server_->QueueReply("C0451", "REROUTE", ScriptedReply::WithReturn(fields));
        }
        const std::size_t boxes = script_->MessageBoxes().size();
        const int sent = CountSent("C0451");
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Item(SubLibsRrDlg::kSubLibrary)->Text(), "RR2") << c.what;
            EXPECT_TRUE(Enabled(d, cmd::Ok));
            if (c.boxes > 0)
                script_->AnswerMessageBox(cmd::Ok);
            Click(d, cmd::Ok);
        });
        EXPECT_EQ(RunSubLibsRrDlg(frame_.get(), keys), cmd::Ok) << c.what;
        EXPECT_EQ(CountSent("C0451"), sent + 3) << c.what;
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + c.boxes) << c.what;
        if (c.boxes > 0) {
            const std::string& text = script_->MessageBoxes().back().text;
            const std::size_t failed = std::count_if(c.statuses.begin(), c.statuses.end(), [](int s) { return s != 0; });
            EXPECT_NE(text.find(std::to_string(failed) + " of the items"), std::string::npos) << text;
            const int first = *std::find_if(c.statuses.begin(), c.statuses.end(), [](int s) { return s != 0; });
            EXPECT_NE(text.find("not in the reading room " + std::to_string(first)), std::string::npos) << text;
        }
    }
    const auto last = SentLast<C0451Record>("C0451");
    EXPECT_EQ(last->header.subFunction, "REROUTE");
    EXPECT_EQ(last->itemKey, keys[2]);
    EXPECT_EQ(last->subLibrary, "RR2");
    EXPECT_EQ(last->patronId, "P1");

    // OK writes the sub-library typed as the next default.
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(SubLibsRrDlg::kSubLibrary)->SetText("");
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        d.Item(SubLibsRrDlg::kSubLibrary)->SetText("RR3");
        Click(d, cmd::Ok);
    });
    RunSubLibsRrDlg(frame_.get(), {keys[0]});
    std::string stored;
    ReadProgramGuiSysSetting("General", "RRDefaultSubLibrary1", "", stored, 8, 1, 0);
    EXPECT_EQ(stored, "RR3");
}

// The patron's reading-room page: Reroute with a selection opens the dialog with the
// selected items' keys, and the list is read again after OK.
TEST_F(DeskReportsTest, TheReadingRoomPagesRerouteOpensTheDialogAndReloads) {
    WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary", "RR1");
    WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary1", "RR2");
    Reply<C0451Record>("LIST", [](C0451Record& r) {
        TaggedStringList header;
        std::vector<std::string> lines{BuildColumnHeader(header, "CIR_FAST_PELVO", 'L')};
        for (int i = 0; i < 2; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "%09d%06d", 5 + i, 10);
            TaggedStringList values;
            const std::string barcode = "BC-" + std::to_string(i + 1);
            values.Add('L', barcode);
            values.SetKey(key + vorla::test::Padded(barcode, 30));
            lines.push_back(BuildColumnLine(values, "CIR_FAST_PELVO", 'L'));
        }
        r.lineCount = static_cast<long>(lines.size());
        r.lines = vorla::test::Entries(lines);
    });
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronId = "P1";
        r.displayText = "Ada";
    });
    Start();
    frame_->ShowMainTab(2, 0);
    frame_->GetUserBar()->Edit()->SetText("P1");
    frame_->OnPatronEntered();
    frame_->ShowMainTab(2, 8);
    auto* page = frame_->UserPages().ViewAs<UserReadRoom>("UserReadRoom");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->List().LineCount(), 2);
    EXPECT_TRUE(page->Child(UserReadRoom::kReroute)->IsEnabled());
    page->List().SetSel(1, true);
    page->UpdateButtons();
    const int lists = [&] {
        int n = 0;
        for (const auto& r : server_->Requests()) n += r.serviceCode == "C0451" && r.subFunction == "LIST";
        return n;
    }();
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(dynamic_cast<ABaseDialog&>(d).Name(), "SubLibsRrDlg");
        Click(d, cmd::Ok);
    });
    page->SendCommand(UserReadRoom::kReroute, win::notify::Clicked, page->Child(UserReadRoom::kReroute));
    int reroutes = 0, listsAfter = 0;
    std::vector<std::string> moved;
    for (const auto& r : server_->Requests()) {
        if (r.serviceCode != "C0451")
            continue;
        if (r.subFunction == "REROUTE") {
            ++reroutes;
            C0451Record record;
            record.SetImage(r.request);
            record.Unpack();
            moved.push_back(record.itemKey);
        }
        listsAfter += r.subFunction == "LIST";
    }
    EXPECT_EQ(reroutes, 2);
    EXPECT_EQ(moved, (std::vector<std::string>{"000000005000010", "000000006000010"}));
    EXPECT_EQ(listsAfter, lists + 1);
    page->List().SetSel(-1, false);
    page->UpdateButtons();
    EXPECT_FALSE(page->Child(UserReadRoom::kReroute)->IsEnabled());
}

TEST_F(DeskReportsTest, TheFramesReportCommandsOpenTheirDialogs) {
    Start();
    std::vector<std::string> opened;
    for (int i = 0; i < 3; ++i)
        script_->OnDialog([&](win::Dialog& d) {
            opened.push_back(d.Text());
            d.EndDialog(cmd::Cancel);
        });
    for (int id : {pelvocmd::StationReport, pelvocmd::RrReport, pelvocmd::RrShelfReport})
        frame_->Send(win::msg::Command, win::MakeWParam(id, 0), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"Station Report", "Reading Room Report", "Reading Room Shelf Report"}));
}

TEST_F(DeskReportsTest, SnapshotsInBothDirections) {
    Start();
    const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary1", "RR2");
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            for (const char* program : {"vorlacom", "pelvo"}) {
                const auto tab = root_ / program / "tab";
                std::filesystem::copy(tab / "eng", tab / "ara",
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::skip_existing);
            }
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        auto shoot = [&](const std::string& name) {
            return [&out, name, direction](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(d, (out / (name + "-" + direction + ".png")).string()));
                d.EndDialog(cmd::Cancel);
            };
        };
        script_->OnDialog(shoot("StationReport"));
        RunStationReport(frame_.get());
        script_->OnDialog(shoot("RRReport"));
        RunRRReport(frame_.get());
        script_->OnDialog(shoot("RRShelfReport"));
        RunRRShelfReport(frame_.get());
        script_->OnDialog(shoot("SubLibsRrDlg"));
        RunSubLibsRrDlg(frame_.get(), {"000000005000010"});
    }
}

}  // namespace
