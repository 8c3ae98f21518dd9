// The road from the services menu to the service dialog, in the test client's frame
// against the stand-in server: the menu entry asks C0171 for the service's files, both
// are downloaded, the dialog opens through the frame's seam with one code-list request
// per expand combo, and closing it hands it back to the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "platform/win/Message.h"
#include "requests/SessionServices.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "shell/MenuResources.h"
#include "shell/ServicesHistory.h"

namespace {

using vorla::requests::C0104Record;
using vorla::requests::C0171Record;

const char* const kMenu =
    "<?xml version=\"1.0\"?>\n<sub_main>pelvo</sub_main>\n"
    "<item>\n<display>Overdue letters</display>\n<file>cir-50</file>\n</item>\n</sub>\n";

const char* const kDefinition = R"(<?xml version="1.0"?>
<service>
<title>Overdue letters</title>
<proc>p_overdue</proc>
<control>
<expand_combo>
<label>Status</label>
<argname>P1</argname>
<source>ITEM-STATUS</source>
</expand_combo>
</control>
<control>
<expand_drop_down>
<label>Type</label>
<argname>P2</argname>
<source>LOAN-TYPE</source>
</expand_drop_down>
</control>
<control>
<edit>
<label>Days</label>
<argname>P3</argname>
</edit>
</control>
</service>
)";

class ServiceMenuTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        RegisterServiceDialog();
        RegisterServicesHistoryDialog();
    }
    // The code-list tables the server was asked for, in order.
    std::vector<std::string> CodeListTables() const {
        std::vector<std::string> tables;
        for (const auto& r : server_->Requests()) {
            if (r.serviceCode != "C0104") continue;
            C0104Record record;
            record.SetImage(r.request);
            record.Unpack();
            tables.push_back(record.tableName);
        }
        return tables;
    }
};

}  // namespace

TEST_F(ServiceMenuTest, TheMenuEntryFetchesTheFilesAndOpensTheDialog) {
    ReplyMenuFile(kMenu);
    ASSERT_TRUE(StartFrame());
    ASSERT_FALSE(frame_->ServiceGroups().empty());
    const int command = frame_->ServiceGroups()[0].entries[0].commandId;

    // The service's own C0171 names its two files on the server.
    Reply<C0171Record>("", [](C0171Record& r) {
        r.definitionPath = "/srv/services/cir-50.xml";
        r.helpPath = "/srv/services/cir-50.htm";
    });
    files_.ServeFile("/srv/services/cir-50.xml", kDefinition);
    files_.ServeFile("/srv/services/cir-50.htm", "<html><body>Overdue letters</body></html>\n");
    const std::size_t before = server_->Requests().size();
    frame_->SendCommand(command, 0, nullptr);

    auto* dialog = dynamic_cast<AServiceDlg*>(frame_->GetServiceDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text(), "Overdue letters - LIB01");
    EXPECT_TRUE(dialog->Item(vorla::win::cmd::Help)->IsEnabled());  // the help page came
    const auto requests = server_->Requests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests[before].serviceCode, "C0171");
    // One code-list request per expand combo, while the definition was read, then the
    // run-time options' lists.
    const auto tables = CodeListTables();
    ASSERT_GE(tables.size(), 2u);
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "ITEM-STATUS"), 1);
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "LOAN-TYPE"), 1);
    EXPECT_EQ(tables[0], "ITEM-STATUS");
    EXPECT_EQ(tables[1], "LOAN-TYPE");

    // Cancel closes it: the frame lets it go and the downloaded files are gone.
    const std::string definition = frame_->ServicesDirectory("LIB01") + "/cir-50.xml";
    EXPECT_TRUE(std::filesystem::exists(definition));
    dialog->SendCommand(vorla::win::cmd::Cancel, 0, dialog->Item(vorla::win::cmd::Cancel));
    EXPECT_EQ(frame_->GetServiceDialog(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(definition));
}

TEST_F(ServiceMenuTest, TheServicesHistoryCommandOpensTheHistoryDialog) {
    ASSERT_TRUE(StartFrame());
    {
        ServicesHistory history("LIB01", true);
        ASSERT_TRUE(history.IsLoaded());
        ASSERT_EQ(history.Add("p_overdue", "Overdue letters - LIB01", "cir-50.xml", "", "20260105", "1200", {"a"}), 1);
        ASSERT_EQ(history.Add("p_other", "Other - LIB01", "cir-51.xml", "", "20260106", "0900", {"b"}), 1);
    }
    std::vector<std::string> shown;
    script_->OnDialog([&](vorla::win::Dialog& dialog) {
        auto* history = dynamic_cast<SrvHistoryDlg*>(&dialog);
        ASSERT_NE(history, nullptr);
        for (const SrvHistoryLine& line : history->Lines()) shown.push_back(line.definitionName);
        dialog.EndDialog(vorla::win::cmd::Cancel);
    });
    SetCustomizeServices(nullptr);  // the shell's own: the command opens the registered dialog
    frame_->SendCommand(shellcmd::ServicesHistory, 0, nullptr);
    // Every entry of the library, newest first.
    EXPECT_EQ(shown, (std::vector<std::string>{"cir-51.xml", "cir-50.xml"}));
}
