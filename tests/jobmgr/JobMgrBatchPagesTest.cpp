// The job manager's batch log and batch queue pages headless in the circulation
// client's administration tree, against the stand-in server and its file service.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "JobMgrPageFixture.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AWebBrowser2.h"
#include "forms/VorlaComboBox.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskPanes.h"
#include "services/jobmgr/JobMgrViews.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "requests/JobManagerServices.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "services/dialog/AServiceDlg.h"
#include "services/jobmgr/JobMBatchLog.h"
#include "forms/VorlaEdit.h"
#include "services/jobmgr/JobMBatchQueue.h"
#include "services/jobmgr/JobMFileList.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServiceFixture.h"

namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;
using namespace vorla::jobmgr;
using vorla::pelvo::PelvoMainFrame;
using vorla::requests::C1202Record;
using vorla::requests::C1203Record;
using vorla::requests::C1206Record;
using vorla::requests::C1207Record;
using vorla::requests::C1209Record;
using vorla::requests::C1210Record;

// A batch-log line: one column of text, then the entry key (process id, library,
// output file name).
std::string LogLine(long pid, const std::string& library, const std::string& output) {
    char key[24];
    std::snprintf(key, sizeof key, "%09ld", pid);
    const std::string text = "Job " + std::to_string(pid);
    char head[16];
    std::snprintf(head, sizeof head, "001L%04d100", static_cast<int>(13 + text.size()));
    std::string padded = output;
    padded.resize(100, ' ');
    std::string lib = library;
    lib.resize(5, ' ');
    return std::string(head) + "L01C01" + text + key + lib + padded;
}

std::string QueueEntry(const std::string& name, const std::string& job, int number, long date, int hour) {
    std::string a = name, b = job;
    a.resize(30, ' ');
    b.resize(100, ' ');
    char tail[32];
    std::snprintf(tail, sizeof tail, "%05d%08ld%02d", number, date, hour);
    return a + b + tail;
}

constexpr char kDefinition[] = R"(<?xml version="1.0"?>
<service>
<title>Overdue letters</title>
<proc>p_overdue</proc>
<control>
<edit>
<label>Days</label>
<argname>P1</argname>
</edit>
</control>
<control>
<edit>
<label>Limit</label>
<argname>P2</argname>
</edit>
</control>
</service>
)";

class JobMgrBatchPagesTest : public JobMgrPageFixture {
  protected:
    void SetUp() override {
        JobMgrPageFixture::SetUp();
        ServeCodeLists({{"BATCH-LOG-SORT-TYPE", {{"1", "Newest first", "DATE-D"}, {"2", "Oldest first", "DATE-A"}}},
                        {"BATCH-LOG-STATUS", {{"1", "Ended", "OK"}, {"2", "Failed", "ER"}}},
                        {"BATCH-LOG-JOB-TYPE", {{"1", "Printouts", "PRINT"}}}});
        Reply<vorla::requests::C1201Record>("GET-LIST-G", [](vorla::requests::C1201Record& r) { r.more = "N"; });
        LogLines(3);
        Reply<C1209Record>("", [](C1209Record& r) { r.logText = "<html><body>log</body></html>"; });
    }

    // The server's batch log: `total` jobs 101, 102 ... with output files out<n>.txt,
    // served by the page asked for.
    void LogLines(long total, long position = 1, long status = 0) {
        server_->SetReplyMaker("C1202", "GET", [total, position, status](const std::string& request) {
            C1202Record asked;
            asked.SetImage(request);
            asked.Unpack();
            const long first = std::max(1L, asked.firstPosition);
            const long wanted = asked.itemCount > 0 ? asked.itemCount : 20;
            std::vector<std::string> entries{"001L0017100L01C01Title"};
            long n = 0;
            for (long i = first; i <= total && n < wanted; ++i, ++n)
                entries.push_back(LogLine(100 + i, "LIB01", "/srv/log/out" + std::to_string(100 + i) + ".txt"));
            C1202Record r;
            r.Clear();
            r.itemCount = n;
            r.page = vorla::test::Entries(entries);
            r.total = total;
            r.currentPosition = position;
            r.firstPosition = first;
            r.header.returnStatus = status;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }

    JobMBatchLog& BatchLog() {
        EXPECT_TRUE(StartFrame());
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 4);
        auto* view = frame_->AdminPages().ViewAs<JobMBatchLog>("JobMBatchLog");
        if (view == nullptr)
            throw std::runtime_error("the page's view was not made");
        return *view;
    }
    JobMBatchLogExpand& Expand() {
        auto* view = frame_->AdminPages().ViewAs<JobMBatchLogExpand>("JobMBatchLogExpand");
        if (view == nullptr)
            throw std::runtime_error("the page's view was not made");
        return *view;
    }
    JobMBatchQueue& Queue() {
        EXPECT_TRUE(StartFrame());
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 5);
        auto* view = frame_->AdminPages().ViewAs<JobMBatchQueue>("JobMBatchQueue");
        if (view == nullptr)
            throw std::runtime_error("the page's view was not made");
        return *view;
    }
    // Selects a line as the user's click does.
    static void Select(JobMBatchLog& view, int line) {
        view.List().SetCurSel(line);
        view.OnListSelChange();
    }
    void QueueEntries(const std::vector<std::string>& entries) {
        Reply<C1203Record>("", [entries](C1203Record& r) {
            r.entryCount = static_cast<long>(entries.size());
            r.entries.clear();
            for (const auto& e : entries) r.entries += e;
        });
    }
};

// --- Batch log -------------------------------------------------------------------------------

// In a pane narrower than the form was designed for, the form scrolls and keeps its
// designed layout: the buttons that follow the right edge stay clear of the dates.
TEST_F(JobMgrBatchPagesTest, ANarrowPaneLeavesTheButtonsClearOfTheDates) {
    JobMBatchLog& log = BatchLog();
    frame_->Move({0, 0, 900, 650});
    frame_->RecalcLayout();
    vorla::win::PumpWaitingMessages();
    const auto overlap = [](const vorla::win::Rect& a, const vorla::win::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (int date : {JobMBatchLog::kFrom, JobMBatchLog::kTo})
        for (int button : {JobMBatchLog::kRefresh, JobMBatchLog::kServiceForm, JobMBatchLog::kViewPrintouts})
            EXPECT_FALSE(overlap(log.Child(date)->WindowRect(), log.Child(button)->WindowRect()))
                << "button " << button << " over date " << date << " in a pane " << log.ClientRect().Width()
                << " wide";
}

TEST_F(JobMgrBatchPagesTest, TheLogListsTheFilterAndLoadsOnlyTheLastOfQuickSelections) {
    files_.ServeFile("/srv/log/out103.txt", "first line\r\nsecond\nthird");
    JobMBatchLog& log = BatchLog();
    JobMBatchLogExpand& expand = Expand();
    EXPECT_EQ(log.ExpandView(), &expand);
    EXPECT_EQ(expand.BatchLogView(), &log);
    ASSERT_FALSE(Sent("C1202", "GET").empty());
    auto asked = Unpacked<C1202Record>(Sent("C1202", "GET").front());
    EXPECT_EQ(asked->logLibrary, "LIB01");
    EXPECT_EQ(asked->sortOrder, "DATE-D");
    EXPECT_EQ(asked->printId, "");
    EXPECT_EQ(asked->firstPosition, 0);
    EXPECT_GT(asked->dateTo, asked->dateFrom);
    EXPECT_EQ(log.List().LineCount(), 3);

    // The drawn lines are fetched; three quick changes load only the last, 300 ms later.
    log.List().OnFetchLines(0, false);
    ASSERT_FALSE(log.List().IsEmptyLine(2));
    const std::size_t before = Sent("C1209").size();
    for (int line : {0, 1, 2}) {
        Select(log, line);
        win::AdvanceClock(100);
    }
    EXPECT_EQ(Sent("C1209").size(), before);
    EXPECT_TRUE(log.Child(JobMBatchLog::kServiceForm)->IsEnabled());
    win::AdvanceClock(300);
    ASSERT_EQ(Sent("C1209").size(), before + 1);
    EXPECT_EQ(Unpacked<C1209Record>(Sent("C1209").back())->logEntry, "000000103");
    EXPECT_EQ(expand.Key().processId, "000000103");
    EXPECT_EQ(expand.Key().outputFile, "/srv/log/out103.txt");
    // The output file, rewritten as UTF-8 with CR LF line ends and one more line end.
    const std::string output = expand.OutputFile();
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(ReadAll(output), "\xEF\xBB\xBF" "first line\r\nsecond\r\nthird\r\n\r\n");
    EXPECT_FALSE(fs::exists(output + ".sav"));
    EXPECT_EQ(fs::status(output).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_NE(expand.OutputBrowser().CurrentSource().find(fs::path(output).filename().string()), std::string::npos);
    EXPECT_NE(expand.OutputBrowser().PlainText().find("second"), std::string::npos);
    EXPECT_NE(expand.LogBrowser().PlainText().find("log"), std::string::npos);

    // The next entry has no output on the server: the placeholder page, the old copy gone.
    Select(log, 1);
    win::AdvanceClock(300);
    EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(expand.OutputFile().empty());
    ASSERT_FALSE(expand.PlaceholderPath().empty());
    EXPECT_NE(expand.OutputBrowser().CurrentSource().find("BatchLog.htm"), std::string::npos);
}

TEST_F(JobMgrBatchPagesTest, APlaceholderLineDisablesBothButtonsAndLeavesTheLowerView) {
    LogLines(60);
    JobMBatchLog& log = BatchLog();
    ASSERT_EQ(log.List().LineCount(), 60);
    log.List().OnFetchLines(0, false);
    Select(log, 0);
    win::AdvanceClock(300);
    const std::string shown = Expand().Key().processId;
    ASSERT_EQ(shown, "000000101");
    ASSERT_TRUE(log.List().IsEmptyLine(59));
    const std::size_t before = Sent("C1209").size();
    Select(log, 59);
    EXPECT_FALSE(log.Child(JobMBatchLog::kServiceForm)->IsEnabled());
    EXPECT_FALSE(log.Child(JobMBatchLog::kViewPrintouts)->IsEnabled());
    EXPECT_TRUE(log.Key().processId.empty());
    win::AdvanceClock(1000);
    EXPECT_EQ(Sent("C1209").size(), before);
    EXPECT_EQ(Expand().Key().processId, shown);
}

TEST_F(JobMgrBatchPagesTest, WrongDatesEmptyTheListAndClearTheLowerView) {
    JobMBatchLog& log = BatchLog();
    ASSERT_EQ(log.List().LineCount(), 3);
    auto* from = dynamic_cast<ADateEdit*>(log.Child(JobMBatchLog::kFrom));
    auto* to = dynamic_cast<ADateEdit*>(log.Child(JobMBatchLog::kTo));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    from->SetDateField(20261210);
    to->SetDateField(20261201);
    const std::size_t before = Sent("C1202").size();
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(log, JobMBatchLog::kRefresh);
    EXPECT_EQ(BoxesWith("end date is earlier"), 1);
    EXPECT_EQ(Sent("C1202").size(), before);
    EXPECT_EQ(log.List().LineCount(), 0);
    EXPECT_FALSE(log.Child(JobMBatchLog::kPrintId)->IsEnabled());
    EXPECT_FALSE(Expand().IsFormEnabled());
}

struct TargetCase {
    const char* targets;
    const char* stored;
    int expectedEntries;
    int selected;
    int choose;
    const char* sent;
};

class JobMgrBatchTargetsTest : public JobMgrBatchPagesTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(JobMgrBatchTargetsTest, PrintIdAllAndAnEmptyTargetsListMeanAllTargets) {
    const TargetCase& c = GetParam();
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n[General]\nTargets=" +
                                    c.targets + "\n");
    WriteProgramGuiSysSetting(JobMBatchLog::kSection, "PrintID", c.stored);
    JobMBatchLog& log = BatchLog();
    auto* combo = dynamic_cast<VorlaComboBox*>(log.Child(JobMBatchLog::kPrintId));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->EntryCount(), c.expectedEntries);
    EXPECT_EQ(combo->GetCurSel(), c.selected);
    if (c.choose >= 0) {
        combo->SetCurSel(c.choose);
        Click(log, JobMBatchLog::kRefresh);
    }
    EXPECT_EQ(Unpacked<C1202Record>(Sent("C1202", "GET").back())->printId, c.sent);
}

INSTANTIATE_TEST_SUITE_P(Targets, JobMgrBatchTargetsTest,
                         ::testing::Values(
                             // "All" is no code: the first entry; the one empty name sends blank too.
                             TargetCase{"", "All", 2, 0, 1, ""},
                             // A stored code selects its target.
                             TargetCase{"Desk,Office", "2", 3, 2, -1, "Office"},
                             TargetCase{"Desk,Office", "", 3, 0, 1, "Desk"},
                             // A name longer than its slot is left out, never cut.
                             TargetCase{"Desk,ReadingRoomWest", "", 2, 0, 1, "Desk"}));

TEST_F(JobMgrBatchPagesTest, TheFilterIsSavedWhenTheViewGoes) {
    WriteProgramGuiSysSetting(JobMBatchLog::kSection, "SortType", "   ");
    JobMBatchLog& log = BatchLog();
    EXPECT_EQ(log.SortType(), "DATE-D");
    auto* sort = dynamic_cast<AExpand_Combo*>(log.Child(JobMBatchLog::kSort));
    ASSERT_NE(sort, nullptr);
    sort->SelectCode("DATE-A");
    ASSERT_EQ(sort->SelectedCode(), "DATE-A");
    log.SendCommand(JobMBatchLog::kSort, win::notify::ComboSelChange, sort);
    EXPECT_EQ(Unpacked<C1202Record>(Sent("C1202", "GET").back())->sortOrder, "DATE-A");
    frame_.reset();
    std::string stored;
    ReadProgramGuiSysSetting(JobMBatchLog::kSection, "SortType", "", stored, 11, 1, 0);
    EXPECT_EQ(stored, "DATE-A");
    ReadProgramGuiSysSetting(JobMBatchLog::kSection, "PrintID", "", stored, 11, 1, 0);
    EXPECT_EQ(stored, "0");
}

TEST_F(JobMgrBatchPagesTest, ServiceFormOpensTheServiceWithTheJobsValues) {
    RegisterServiceDialog();
    Reply<C1210Record>("", [](C1210Record& r) {
        r.parameterText = "p_overdue,14,3";
        r.serviceName = "cir-50";
    });
    Reply<vorla::requests::C0171Record>("", [](vorla::requests::C0171Record& r) {
        r.definitionPath = "/srv/services/cir-50.xml";
        r.helpPath = "/srv/services/cir-50.htm";
    });
    files_.ServeFile("/srv/services/cir-50.xml", kDefinition);
    files_.ServeFile("/srv/services/cir-50.htm", "<html><body>Overdue letters</body></html>\n");
    JobMBatchLog& log = BatchLog();
    log.List().OnFetchLines(0, false);
    Select(log, 0);
    Click(log, JobMBatchLog::kServiceForm);
    EXPECT_EQ(Unpacked<C1210Record>(Sent("C1210").back())->logEntry, 101);
    auto* dialog = dynamic_cast<AServiceDlg*>(frame_->GetServiceDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->CollectValues());
    std::vector<std::string> values, parameters;
    dialog->BuildLists(values, parameters);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[0], "14");
    EXPECT_EQ(values[1], "3");
    dialog->SendCommand(win::cmd::Cancel, 0, dialog->Item(win::cmd::Cancel));
}

TEST_F(JobMgrBatchPagesTest, AProcedureNameThatIsNoPlainNameNeverBecomesAPath) {
    RegisterServiceDialog();
    const fs::path sentinel = root_ / "pelvo" / "files" / "x.xml";
    for (const char* name : {"../x", "a/b", "..", "p\nq"}) {
        SCOPED_TRACE(name);
        Reply<C1210Record>("", [name](C1210Record& r) {
            r.parameterText = "p,1";
            r.serviceName = name;
        });
        if (!frame_)
            BatchLog();
        JobMBatchLog& log = *frame_->AdminPages().ViewAs<JobMBatchLog>("JobMBatchLog");
        log.List().OnFetchLines(0, false);
        Select(log, 0);
        const std::size_t before = Sent("C0171").size();
        script_->AnswerMessageBox(win::cmd::Ok);
        Click(log, JobMBatchLog::kServiceForm);
        EXPECT_EQ(Sent("C0171").size(), before);
        EXPECT_EQ(frame_->GetServiceDialog(), nullptr);
    }
    EXPECT_EQ(BoxesWith("cannot be used as a file name"), 4);
    EXPECT_FALSE(fs::exists(sentinel));
}

TEST_F(JobMgrBatchPagesTest, ViewPrintoutsRestrictsThePrintFilePage) {
    JobMBatchLog& log = BatchLog();
    log.List().OnFetchLines(0, false);
    Select(log, 1);
    Click(log, JobMBatchLog::kViewPrintouts);
    auto* files = frame_->AdminPages().ViewAs<JobMFileList>("JobMFileList");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->ProcessFilter(), 102);
    EXPECT_EQ(Unpacked<vorla::requests::C1201Record>(Sent("C1201", "GET-LIST-G").back())->printId, 102);
}

TEST_F(JobMgrBatchPagesTest, ALibraryCodeFromTheLogThatIsNoPlainCodeNeverReachesTheFilePage) {
    server_->SetReplyMaker("C1202", "GET", [](const std::string&) {
        C1202Record r;
        r.Clear();
        r.itemCount = 1;
        r.page = vorla::test::Entries({"001L0017100L01C01Title", LogLine(7, "../x", "/srv/log/out.txt")});
        r.total = 1;
        r.currentPosition = 1;
        r.firstPosition = 1;
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    });
    JobMBatchLog& log = BatchLog();
    log.List().OnFetchLines(0, false);
    Select(log, 0);
    ASSERT_EQ(log.Key().library, "../x");
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(log, JobMBatchLog::kViewPrintouts);
    EXPECT_EQ(BoxesWith("cannot be used as a file name"), 1);
    auto* files = frame_->AdminPages().ViewAs<JobMFileList>("JobMFileList");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->ProcessFilter(), 0);
    EXPECT_EQ(files->Library(), "LIB01");
}

TEST_F(JobMgrBatchPagesTest, AFailedListEmptiesTheListAndTheLowerView) {
    JobMBatchLog& log = BatchLog();
    ASSERT_EQ(log.List().LineCount(), 3);
    server_->SetReplyMaker("C1202", "GET", [](const std::string&) {
        vorla::test::ReturnFields refused;
        refused.status = 14;
        refused.errorText = "refused";
        return vorla::test::ScriptedReply::WithReturn(refused);
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(log, JobMBatchLog::kRefresh);
    EXPECT_EQ(log.List().LineCount(), 0);
    EXPECT_FALSE(log.Child(JobMBatchLog::kServiceForm)->IsEnabled());
    EXPECT_FALSE(Expand().IsFormEnabled());
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// The log's pages come with 91 (more follow) or 92 (the last) as well as 0: each is a
// page, listed without an error.
TEST_F(JobMgrBatchPagesTest, TheLogListsPagesAnsweredWithStatus91Or92) {
    JobMBatchLog& log = BatchLog();
    for (long status : {91L, 92L, 0L}) {
        SCOPED_TRACE(status);
        LogLines(5, 1, status);
        Click(log, JobMBatchLog::kRefresh);
        EXPECT_EQ(log.List().LineCount(), 5);
        EXPECT_TRUE(script_->MessageBoxes().empty());
    }
}

TEST_F(JobMgrBatchPagesTest, AFailedLogTextClearsBothBrowsers) {
    JobMBatchLog& log = BatchLog();
    log.List().OnFetchLines(0, false);
    Status("C1209", "", 14);
    script_->AnswerMessageBox(win::cmd::Ok);
    Select(log, 0);
    win::AdvanceClock(300);
    EXPECT_FALSE(Expand().IsFormEnabled());
    EXPECT_TRUE(Expand().OutputFile().empty());
}

TEST(MarkFileUtf8, RewritesLinesWithCrLfAndABom) {
    vorla::test::TempDir dir;
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a\nb\nc\n", "\xEF\xBB\xBF" "a\r\nb\r\nc\r\n\r\n"},
        {"a\r\nb\r\nc", "\xEF\xBB\xBF" "a\r\nb\r\nc\r\n\r\n"},
        {"", "\xEF\xBB\xBF" "\r\n"},
        {"\xC3\xA9t\xC3\xA9\n", "\xEF\xBB\xBF" "\xC3\xA9t\xC3\xA9\r\n\r\n"},
    };
    for (const Case& c : cases) {
        const fs::path p = dir.path() / "out.txt";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << c.in;
        ASSERT_TRUE(MarkFileUtf8(p.string()));
        EXPECT_EQ(ReadAll(p), c.out);
        EXPECT_FALSE(fs::exists(p.string() + ".sav"));
    }
    // A ".sav" placed by someone else is never written through; the file stays as it was.
    const fs::path p = dir.path() / "kept.txt";
    std::ofstream(p, std::ios::binary) << "x\n";
    std::ofstream(p.string() + ".sav", std::ios::binary) << "theirs";
    EXPECT_FALSE(MarkFileUtf8(p.string()));
    EXPECT_EQ(ReadAll(p), "x\n");
    EXPECT_EQ(ReadAll(p.string() + ".sav"), "theirs");
    EXPECT_FALSE(MarkFileUtf8((dir.path() / "missing.txt").string()));
}

TEST(ParseBatchLogEntryKey, CutsTheThreeFields) {
    BatchLogEntryKey key;
    const std::string text = "000004711LIB01/srv/out.txt   ";
    ParseBatchLogEntryKey(key, &text);
    EXPECT_EQ(key.processId, "000004711");
    EXPECT_EQ(key.library, "LIB01");
    EXPECT_EQ(key.outputFile, "/srv/out.txt");
    const std::string shortText = "0001";
    ParseBatchLogEntryKey(key, &shortText);
    EXPECT_EQ(key.processId, "0001");
    EXPECT_TRUE(key.library.empty());
    ParseBatchLogEntryKey(key, nullptr);
    EXPECT_TRUE(key.processId.empty());
}

// --- Batch queue -----------------------------------------------------------------------------

TEST_F(JobMgrBatchPagesTest, AnEmptyQueueShowsNothingToDelete) {
    QueueEntries({});
    Reply<C1206Record>("", [](C1206Record& r) { r.running = "Y"; });
    JobMBatchQueue& queue = Queue();
    EXPECT_EQ(queue.Library(), "LIB01");
    EXPECT_EQ(queue.List().LineCount(), 0);
    EXPECT_FALSE(queue.Child(JobMBatchQueue::kDelete)->IsEnabled());
    EXPECT_FALSE(queue.Child(JobMBatchQueue::kChangeRunTime)->IsEnabled());
    EXPECT_TRUE(queue.Running());
    EXPECT_EQ(queue.Child(JobMBatchQueue::kState)->Text(), "The batch queue is running.");
}

TEST_F(JobMgrBatchPagesTest, DeletingTheLastLineSelectsTheNewLast) {
    QueueEntries({QueueEntry("p_one", "First job", 1, 20261218, 9), QueueEntry("p_two", "Second job", 2, 20261218, 10),
                  QueueEntry("p_three", "Third job", 3, 20261219, 22)});
    Reply<C1206Record>("", [](C1206Record& r) { r.running = "N"; });
    Reply<C1207Record>("DEL", [](C1207Record&) {});
    JobMBatchQueue& queue = Queue();
    ASSERT_EQ(queue.List().LineCount(), 3);
    EXPECT_EQ(queue.List().GetCurSel(), 2);
    EXPECT_EQ(queue.Selected().number, 3);
    EXPECT_EQ(queue.Child(JobMBatchQueue::kState)->Text(), "The batch queue is not running.");
    QueueEntries({QueueEntry("p_one", "First job", 1, 20261218, 9), QueueEntry("p_two", "Second job", 2, 20261218, 10)});
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(queue, JobMBatchQueue::kDelete);
    auto sent = Unpacked<C1207Record>(Sent("C1207", "DEL").back());
    EXPECT_EQ(sent->entryNumber, 3);
    EXPECT_EQ(sent->date, 0);
    ASSERT_EQ(queue.List().LineCount(), 2);
    EXPECT_EQ(queue.List().GetCurSel(), 1);
    EXPECT_EQ(queue.Selected().number, 2);
    // A refusal leaves the list as it was.
    Status("C1207", "DEL", 14);
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok);
    Click(queue, JobMBatchQueue::kDelete);
    EXPECT_EQ(queue.List().LineCount(), 2);
}

TEST_F(JobMgrBatchPagesTest, ChangeRunTimeReloadsEvenWhenCancelledAndFocusesTheNamedField) {
    QueueEntries({QueueEntry("p_one", "First job", 7, 20261218, 9)});
    Reply<C1206Record>("", [](C1206Record& r) { r.running = "Y"; });
    JobMBatchQueue& queue = Queue();
    ASSERT_EQ(queue.List().LineCount(), 1);
    std::size_t before = Sent("C1203").size();
    std::string shownEntry, shownHour;
    script_->OnDialog([&](win::Dialog& d) {
        shownEntry = d.ItemText(JobMgrChangeTime::kEntry);
        shownHour = d.ItemText(JobMgrChangeTime::kHour);
        // The hour edit takes digits only.
        auto* hour = dynamic_cast<VorlaEdit*>(d.Item(JobMgrChangeTime::kHour));
        EXPECT_TRUE(hour != nullptr && hour->EditMode() == 2);
        d.EndDialog(win::cmd::Cancel);
    });
    Click(queue, JobMBatchQueue::kChangeRunTime);
    EXPECT_EQ(shownEntry, "00007");
    EXPECT_EQ(shownHour, "09");
    EXPECT_EQ(Sent("C1203").size(), before + 1);

    // Status 20 naming the hour keeps the dialog open with the focus there; then a good answer.
    for (int field : {2, 1}) {
        SCOPED_TRACE(field);
        vorla::test::ReturnFields refused;
        refused.status = 20;
        refused.errorNumber = field;
        refused.errorText = "Not a valid run time";
        server_->SetReply("C1207", "TIME", vorla::test::ScriptedReply::WithReturn(refused));
        bool open = false;
        int focused = 0;
        std::string status;
        script_->OnDialog([&](win::Dialog& d) {
            d.Item(JobMgrChangeTime::kHour)->SetText("5");
            d.SendCommand(win::cmd::Ok, win::notify::Clicked, d.Item(win::cmd::Ok));
            open = d.IsWindow() && d.IsVisible();
            status = d.ItemText(JobMgrChangeTime::kStatus);
            win::Window* focus = win::Window::Focus();
            if (focus != nullptr && (focus == d.Item(JobMgrChangeTime::kHour) ||
                                     focus->IsChildOf(*d.Item(JobMgrChangeTime::kHour))))
                focused = 2;
            else if (focus != nullptr && (focus == d.Item(JobMgrChangeTime::kDate) ||
                                          focus->IsChildOf(*d.Item(JobMgrChangeTime::kDate))))
                focused = 1;
            d.EndDialog(win::cmd::Cancel);
        });
        Click(queue, JobMBatchQueue::kChangeRunTime);
        EXPECT_TRUE(open);
        EXPECT_EQ(status, "Not a valid run time");
        EXPECT_EQ(focused, field);
        auto sent = Unpacked<C1207Record>(Sent("C1207", "TIME").back());
        EXPECT_EQ(sent->entryNumber, 7);
        EXPECT_EQ(sent->hour, 5);
        EXPECT_EQ(sent->date, 20261218);
    }
    Reply<C1207Record>("TIME", [](C1207Record&) {});
    int result = 0;
    script_->OnDialog([&](win::Dialog& d) { d.SendCommand(win::cmd::Ok, win::notify::Clicked, d.Item(win::cmd::Ok)); });
    before = Sent("C1203").size();
    Click(queue, JobMBatchQueue::kChangeRunTime);
    (void)result;
    EXPECT_EQ(Sent("C1203").size(), before + 1);
}

TEST_F(JobMgrBatchPagesTest, AStateFailureAfterAGoodQueueStillFillsTheList) {
    QueueEntries({QueueEntry("p_one", "First job", 1, 20261218, 9)});
    Status("C1206", "", 14);
    script_->AnswerMessageBox(win::cmd::Ok);
    JobMBatchQueue& queue = Queue();
    EXPECT_EQ(queue.List().LineCount(), 1);
    EXPECT_FALSE(queue.Running());
    EXPECT_GE(script_->MessageBoxes().size(), 1u);
    // A failed queue: the state is asked again without a message, the list empties.
    Status("C1203", "", 14);
    const std::size_t boxes = script_->MessageBoxes().size();
    const std::size_t states = Sent("C1206").size();
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(queue, JobMBatchQueue::kRefresh);
    EXPECT_EQ(queue.List().LineCount(), 0);
    EXPECT_EQ(Sent("C1206").size(), states + 1);
    EXPECT_EQ(script_->MessageBoxes().size(), boxes + 1);
}

// However the frame is sized, the sort choice stays below the dates and their pickers.
TEST_F(JobMgrBatchPagesTest, TheSortChoiceNeverCoversTheDates) {
    JobMBatchLog& log = BatchLog();
    for (int height : {1000, 640, 420, 300, 900}) {
        SCOPED_TRACE(height);
        frame_->Move({0, 0, 1000, height});
        log.Move({0, 0, height, height / 4});  // a pane shorter than the form's layout
        win::Window* sort = log.Child(JobMBatchLog::kSort);
        win::Window* sortLabel = log.Child(JobMBatchLog::kSortLabel);
        win::Window* to = log.Child(JobMBatchLog::kTo);
        ASSERT_TRUE(sort != nullptr && sortLabel != nullptr && to != nullptr);
        EXPECT_GE(sort->WindowRect().top, to->WindowRect().bottom);
        EXPECT_GE(sortLabel->WindowRect().top, to->WindowRect().bottom);
    }
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(JobMgrBatchPagesTest, Snapshots) {
    const char* folder = std::getenv("VORLA_JOBMGR_SNAPSHOTS");
    auto shoot = [&](win::Window& w, const std::string& name) {
        const auto out = folder != nullptr ? fs::path(folder) / name : dir_.path() / name;
        EXPECT_TRUE(SaveWindowImage(w, out.string())) << name;
    };
    files_.ServeFile("/srv/log/out101.txt", "Letters printed: 12\n");
    QueueEntries({QueueEntry("p_one", "Overdue letters", 1, 20261218, 9),
                  QueueEntry("p_two", "Shelf list", 2, 20261219, 22)});
    Reply<C1206Record>("", [](C1206Record& r) { r.running = "Y"; });
    JobMBatchLog& log = BatchLog();
    for (bool rtl : {false, true}) {
        const std::string side = rtl ? "_rtl" : "_ltr";
        if (rtl) {
            for (const char* program : {"vorlacom", "pelvo"}) {
                const auto tab = root_ / program / "tab";
                fs::copy(tab / "eng", tab / "ara", fs::copy_options::recursive | fs::copy_options::skip_existing);
            }
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 4);
        log.List().OnFetchLines(0, false);
        Select(log, 0);
        win::AdvanceClock(300);
        shoot(*frame_, "batchlog" + side + ".png");
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 5);
        auto* queue = frame_->AdminPages().ViewAs<JobMBatchQueue>("JobMBatchQueue");
        ASSERT_NE(queue, nullptr);
        shoot(*frame_, "batchqueue" + side + ".png");
        script_->OnDialog([&](win::Dialog& d) {
            shoot(d, "changetime" + side + ".png");
            d.EndDialog(win::cmd::Cancel);
        });
        Click(*queue, JobMBatchQueue::kChangeRunTime);
    }
}

}  // namespace
