#pragma once
// The job manager's pages headless in the circulation client's administration tree:
// the frame with the job manager's views registered, the stand-in server's file
// service, the code lists the pages' combos ask for, and what the page tests share
// to click, count message boxes and read back what was sent.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PelvoFrameFixture.h"
#include "pelvo/desk/DeskPanes.h"
#include "services/jobmgr/JobMgrViews.h"
#include "platform/win/TestInput.h"
#include "requests/SessionServices.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServiceFixture.h"

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class JobMgrPageFixture : public PelvoFrameFixture {
  protected:
    // Code list rows: number, text, code.
    using CodeRows = std::vector<std::array<std::string, 3>>;

    void SetUp() override {
        PelvoFrameFixture::SetUp();
        vorla::jobmgr::RegisterJobMgrViews();
        server_->SetRawHandler(files_.Handler());
        Reply<vorla::requests::C0180Record>("", [](vorla::requests::C0180Record&) {});
    }
    void TearDown() override {
        frame_.reset();
        for (const char* name : {"JobMFileList", "JobMFTP", "JobMPrintDaemon", "JobMBatchLog", "JobMBatchLogExpand",
                                 "JobMBatchQueue"})
            RegisterDeskView(name, {});
        PelvoFrameFixture::TearDown();
    }

    // The code lists of the pages' combos: the two libraries, and `lists` by table name.
    void ServeCodeLists(std::map<std::string, CodeRows> lists) {
        lists["PASS-LIBRARY"] = {{"1", "Main Library", "LIB01"}, {"2", "Branch Library", "BIB02"}};
        server_->SetReplyMaker("C0104", "TEXT", [lists = std::move(lists)](const std::string& request) {
            vorla::requests::C0104Record asked;
            asked.SetImage(request);
            asked.Unpack();
            const auto found = lists.find(asked.tableName);
            const CodeRows rows = found != lists.end() ? found->second : CodeRows{};
            vorla::requests::C0104Record r;
            r.Clear();
            std::string out;
            char digits[8];
            for (const auto& row : rows)
                for (const auto& t : row) {
                    std::snprintf(digits, sizeof digits, "%04zu", t.size());
                    out += digits;
                    out += t;
                }
            r.entryCount = static_cast<long>(rows.size());
            r.entryData = out;
            r.tableKind = "S";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }

    // Clicks a button of a view as a user does.
    static void Click(vorla::win::Window& view, int id) {
        vorla::win::Window* button = view.Child(id);
        ASSERT_NE(button, nullptr);
        vorla::win::testing::Click(*button);
    }
    int BoxesWith(const std::string& part) {
        int n = 0;
        for (const auto& b : script_->MessageBoxes()) n += b.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<vorla::test::ReceivedRequest> Sent(const std::string& code, const std::string& sub = "") {
        std::vector<vorla::test::ReceivedRequest> out;
        for (const auto& r : server_->Requests())
            if (r.serviceCode == code && (sub.empty() || r.subFunction == sub))
                out.push_back(r);
        return out;
    }
    template <class R>
    static std::unique_ptr<R> Unpacked(const vorla::test::ReceivedRequest& request) {
        auto r = std::make_unique<R>();
        r->SetImage(request.request);
        r->Unpack();
        return r;
    }

    vorla::wire::StandInFiles files_;
};
