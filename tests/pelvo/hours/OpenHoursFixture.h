/*
 * Prepares the server, the file service and the frame for tests of the hours page, and offers
 * helpers to open the page and count requests. SetUp of the base comes first, then StartHours,
 * which scripts the replies before it starts the frame, then Page. Between StartHours and Page a
 * test can replace a reply or the served file, and the load that Page brings about then meets the
 * changed answer.
 */
#pragma once
// The circulation frame headless with the opening-hours page: the stand-in server answers
// C0481 GET, PERMISSION and PUT and the code lists of the form, and its file service
// serves the table file and takes the uploads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/hours/OpenHours.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "tools/wire/StandInFiles.h"

class OpenHoursFixture : public PelvoFrameFixture {
  protected:
    // The GET reply names this file and the file service serves it under the same name, so the two
    // must agree for a load to work.
    static constexpr const char* kFile = "tab17-lib01.xml";

    // The frame with the hours page's answers, the file serving `table`.
    void StartHours(const std::string& table) {
        unsetenv("OffLine");
        vorla::pelvo::RegisterPelvoProgram();
        vorla::pelvo::RegisterOpenHours();
        server_->SetRawHandler(files_.Handler());
        ServeCodeLists();
        Reply<vorla::pelvo::C0481Record>("GET", [](vorla::pelvo::C0481Record& r) { r.tableFile = kFile; });
        Permissions("Y", "Y");
        Reply<vorla::pelvo::C0481Record>("PUT", [](vorla::pelvo::C0481Record&) {});
        files_.ServeFile(kFile, table);
        ASSERT_TRUE(StartFrame());
        vorla::pelvo::GetCirculationContext()->libraryCode = "LIB01";
    }
    void TearDown() override {
        // The environment outlives a test, so a test that went offline and stopped early must not
        // leave the next one offline.
        unsetenv("OffLine");
        PelvoFrameFixture::TearDown();
    }

    void Permissions(const char* view, const char* update) {
        // The lambda keeps the two pointers and not the text, so callers must pass strings that
        // outlive the replies, such as literals.
        Reply<vorla::pelvo::C0481Record>("PERMISSION", [view, update](vorla::pelvo::C0481Record& r) {
            r.viewPermission = view;
            r.updatePermission = update;
        });
    }
    void ServeCodeLists() {
        server_->SetReplyMaker("C0104", "TEXT", [](const std::string& request) {
            vorla::requests::C0104Record r;
            // The request's image is unpacked into the record that also becomes the reply, so the
            // table name picks the rows. A table not named below gets an empty list. Pack must run
            // before Image, or the reply would lack the rows.
            r.SetImage(request);
            r.Unpack();
            using Rows = std::vector<vorla::test::CodeRow>;
            Rows rows;
            if (r.tableName == "SUB-LIBRARY-OH")
                rows = {{"SUB01", "Main desk", "SUB01"}, {"SUB02", "Branches", "SUB02"}};
            else if (r.tableName == "WEEKDAY")
                rows = {{"01", "Monday", "01"}, {"02", "Tuesday", "02"},  {"03", "Wednesday", "03"},
                        {"04", "Thursday", "04"}, {"05", "Friday", "05"}, {"06", "Saturday", "06"},
                        {"00", "Sunday", "00"}};
            else if (r.tableName == "MONTH")
                rows = {{"01", "January", "01"}, {"02", "February", "02"}, {"03", "March", "03"},
                        {"04", "April", "04"},   {"12", "December", "12"}};
            else if (r.tableName == "LIBRARY-OPEN")
                rows = {{"O", "Open", "O"}, {"C", "Closed", "C"}};
            vorla::test::FillCodeList(r, rows);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }

    // The hours page, refreshed once (showing it refreshes it unless it is shown already).
    vorla::pelvo::OpenHours& Page() {
        // Showing the page may or may not refresh it. A new GET or a new message box tells that it
        // did; the box counts too because an offline load can fail without a GET. A second refresh
        // would repeat the failure and its box.
        const int gets = Sent("C0481", "GET");
        const std::size_t boxes = script_->MessageBoxes().size();
        frame_->ShowMainTab(vorla::pelvo::PelvoMainFrame::kLoanTab, 4);
        auto* view = frame_->LoanPages().ViewAs<vorla::pelvo::OpenHours>("OpenHours");
        EXPECT_NE(view, nullptr);
        if (Sent("C0481", "GET") == gets && script_->MessageBoxes().size() == boxes)
            view->RefreshForm();
        return *view;
    }
    int Sent(const std::string& code, const std::string& sub) const {
        int n = 0;
        // Counts from the start of the server's log, so a test that acts several times compares
        // with an earlier count.
        for (const auto& r : server_->Requests()) n += r.serviceCode == code && r.subFunction == sub ? 1 : 0;
        return n;
    }

    vorla::wire::StandInFiles files_;
};
