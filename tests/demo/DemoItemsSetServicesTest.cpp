// The cataloguing client's items set sent back to the demo server (C0917 PUT-XML):
// the client asks as soon as the upload's bytes are out, so the server takes the file
// in only once the file service has all of it, never what lay there before it came.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "DemoFixture.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "requests/ItemRecordService.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
using catalog::C0917Request;

class DemoItemsSetServicesTest : public DemoFixture {
  protected:
    // The set's document with item 1001/10 described so.
    static std::string SetDocument(const std::string& description) {
        return "<?xml version=\"1.0\"?>\n<items-set><record><z30><z30-doc-number>000001001</z30-doc-number>"
               "<z30-item-sequence>000010</z30-item-sequence><z30-description>" +
               description + "</z30-description></z30></record></items-set>\n";
    }
    void Place(const std::string& path, const std::string& text) {
        const fs::path file = fs::path(FileFolderOf(DatabasePath())) / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Description() {
        requests::RequestResult result;
        requests::C0138Request::Instance().Get(result, "DEMO", 1001, 10);
        EXPECT_EQ(result.status, 0) << result.errorText;
        return requests::C0138Request::Instance().GetRecord().description;
    }
};

TEST_F(DemoItemsSetServicesTest, ASetSentWhileItsUploadStillArrivesIsTakenInOnceItIsAllThere) {
    C0917Request& set = C0917Request::Instance();
    set.SetLibrary("DEMO");
    set.GetPath(out);
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string path = set.GetRecord().serverFile;
    ASSERT_FALSE(path.empty());
    // An earlier upload lies there; the file service has taken the new one and its bytes
    // are on their way when the client asks.
    Place(path, SetDocument("An earlier description"));
    UploadBegun(path);
    requests::RequestResult put;
    auto sent = std::async(std::launch::async, [&] { set.PutXml(put, path); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (UploadWaiters(path) == 0 && sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < until) {
    }
    Place(path, SetDocument("Signed by the author"));
    UploadEnded(path);
    sent.get();
    ASSERT_EQ(put.status, 0) << put.errorText;
    EXPECT_EQ(Description(), "Signed by the author");
}

}  // namespace
}  // namespace vorla::demo::test
