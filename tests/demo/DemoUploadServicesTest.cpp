// The job manager's upload of a PC file to the server, through its own requests and the
// file transfer: a temporary file asked for, the file sent there and put under its name
// in the work folder, which then lists it; what is not an upload the server gave out,
// or a target outside the work folder, is refused and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "core/SessionValues.h"
#include "requests/JobManagerServices.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

using vorla::requests::C1201Request;
namespace fs = std::filesystem;

class DemoUploadServicesTest : public DemoFixture {
  protected:
    std::string Server() const { return "127.0.0.1:" + std::to_string(port); }
    // A PC file sent to the server path `remote`; the transfer's status.
    long Send(const std::string& text, const std::string& remote) {
        const fs::path local = dir.path() / "upload.txt";
        std::ofstream(local, std::ios::binary | std::ios::trunc) << text;
        requests::RequestResult result;
        TransferFileQuietly(result, Server(), local.string(), remote, false, false, kTransferUpload);
        return result.status;
    }
    std::vector<std::string> WorkFiles() {
        std::vector<std::string> files;
        C1201Request::Instance().ListAll(out, "DEMO", 0, "SCRATCH", "GET-LIST-D", files);
        EXPECT_EQ(out.status, 0) << out.errorText;
        return files;
    }
    static bool Lists(const std::vector<std::string>& files, const std::string& name) {
        for (const std::string& f : files)
            if (f.size() >= name.size() && f.compare(f.size() - name.size(), name.size(), name) == 0)
                return true;
        return false;
    }
    std::string Served(const std::string& path) {
        std::ifstream in(fs::path(FileFolderOf(DatabasePath())) / path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(DemoUploadServicesTest, AFileGoesUpIntoTheWorkFolderUnderItsName) {
    C1201Request& files = C1201Request::Instance();
    files.CheckDown(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    files.GetTmpDir(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string temporary = files.TemporaryPath();
    ASSERT_EQ(temporary.rfind("scratch/", 0), 0u) << temporary;
    ASSERT_EQ(Send("reader list\nsecond line\n", temporary), 0);
    files.PutFile(out, "DEMO", temporary, "scratch/readers.txt");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(Lists(WorkFiles(), "readers.txt"));
    EXPECT_EQ(Served("scratch/readers.txt"), "reader list\nsecond line\n");
    EXPECT_FALSE(fs::exists(fs::path(FileFolderOf(DatabasePath())) / temporary));
    // The temporary path served once.
    files.PutFile(out, "DEMO", temporary, "scratch/again.txt");
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoUploadServicesTest, WhatIsNoUploadOfTheUserOrLeavesTheWorkFolderIsRefused) {
    C1201Request& files = C1201Request::Instance();
    files.GetTmpDir(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string temporary = files.TemporaryPath();
    ASSERT_EQ(Send("text", temporary), 0);
    const struct {
        const char* name;
        std::string temporary;
        std::string target;
    } cases[] = {
        {"a path the server gave nobody", "scratch/patron-export.txt", "scratch/x.txt"},
        {"among the printouts", temporary, "print/x.txt"},
        {"two folders down", temporary, "scratch/a/x.txt"},
        {"out of the folder", temporary, "scratch/../x.txt"},
        {"no name", temporary, "scratch/"},
    };
    for (const auto& c : cases) {
        files.PutFile(out, "DEMO", c.temporary, c.target);
        EXPECT_EQ(out.status, kStatusFailed) << c.name;
    }
    // Another staff user cannot take this user's upload.
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    files.PutFile(out, "DEMO", temporary, "scratch/x.txt");
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_FALSE(Lists(WorkFiles(), "x.txt"));
    EXPECT_NE(Served("scratch/patron-export.txt"), "");
}

// What goes up through a temporary name and is put into place needs what a direct upload
// of the same file needs: the table package with its permission table is for STAFF-EDIT.
TEST_F(DemoUploadServicesTest, APutFileNeedsTheFunctionADirectUploadOfItsTargetNeeds) {
    C1201Request& files = C1201Request::Instance();
    const std::string package = Served("scratch/cat_tab.pck");
    ASSERT_FALSE(package.empty());
    struct Case {
        const char* user;
        const char* target;
        bool taken;
    } cases[] = {
        {"CLERK", "scratch/cat_tab.pck", false},
        {"CATALOG", "scratch/cat_tab.pck", false},
        {"CLERK", "scratch/clerk-notes.txt", true},
        {"DEMO", "scratch/cat_tab.pck", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.target);
        ASSERT_TRUE(SetStaffLogin(c.user, kPassword));
        files.GetTmpDir(out, "DEMO");
        ASSERT_EQ(out.status, 0) << out.errorText;
        const std::string temporary = files.TemporaryPath();
        ASSERT_EQ(Send(std::string("widened by ") + c.user + "\n", temporary), 0);
        files.PutFile(out, "DEMO", temporary, c.target);
        EXPECT_EQ(out.status == 0, c.taken) << out.errorText;
        if (!c.taken) {
            EXPECT_EQ(Served(c.target), std::string(c.target) == "scratch/cat_tab.pck" ? package : "");
        }
    }
    EXPECT_EQ(Served("scratch/cat_tab.pck"), "widened by DEMO\n");
}

// Temporary names are not to be guessed, and are their user's: another login can neither
// write over one nor have it put into place.
TEST_F(DemoUploadServicesTest, ATemporaryNameIsUnguessableAndItsUsersAlone) {
    C1201Request& files = C1201Request::Instance();
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        files.GetTmpDir(out, "DEMO");
        ASSERT_EQ(out.status, 0) << out.errorText;
        names.push_back(files.TemporaryPath());
        EXPECT_TRUE(std::regex_match(names.back(), std::regex("scratch/upload-[0-9a-f]{32}\\.tmp"))) << names.back();
    }
    ASSERT_EQ(Send("the librarian's list\n", names[0]), 0);
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    LogInOnConnection();
    EXPECT_EQ(Send("the clerk's list\n", names[0]), kTransferPathRefused);
    EXPECT_EQ(Send("the clerk's list\n", names[1]), kTransferPathRefused);
    ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
    files.PutFile(out, "DEMO", names[0], "scratch/readers.txt");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(Served("scratch/readers.txt"), "the librarian's list\n");
}

}  // namespace
}  // namespace vorla::demo::test
