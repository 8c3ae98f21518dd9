// The action log of an order against the stand-in: the date reset offered only for
// entries with a date, a new entry shown though the filter hid its type, and the keys a
// new entry takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "murek/orders/OrderLog.h"
#include "murek/requests/OrderIndexLogRequests.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

std::string Key(long doc, long seq, long entry, long date) {
    char text[128];
    std::snprintf(text, sizeof text, "O%09ld%05ld%015ld%08ld%-20s%-15s%015d", doc, seq, entry, date, "", "", 0);
    return text;
}

std::string Line(const std::string& key) {
    char length[8];
    std::snprintf(length, sizeof length, "%04d", 5 + 13);
    return std::string("001L") + length + "100L01C01" + "entry" + key;
}

class OrderLogTest : public AcquisitionsFrameFixture {
  protected:
    void Entries(const std::vector<std::string>& keys) {
        Reply<C0525Record>("", [&](C0525Record& r) {
            std::vector<std::string> lines{Line("")};
            for (const std::string& k : keys) lines.push_back(Line(k));
            r.page = vorla::test::Entries(lines);
            r.firstPosition = 1;
            r.count = static_cast<long>(keys.size());
            r.total = static_cast<long>(keys.size());
            r.selectedPosition = keys.empty() ? 0 : 1;
        });
    }
    void Show() {
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        OrderReply(12, "M", "Kinsella, The river atlas");
        TitleOrder(12, 1);
        frame_->OpenOrder(12, 1);
        frame_->ShowMainTab(0, 7);
        list_ = frame_->OrderPages().ViewAs<OrderLog>("OrderLog");
        form_ = frame_->OrderPages().ViewAs<OrderLogExpand>("OrderLogExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    std::vector<std::unique_ptr<C0525Record>> Lists() const {
        std::vector<std::unique_ptr<C0525Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0525") {
                auto r = std::make_unique<C0525Record>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }

    OrderLog* list_ = nullptr;
    OrderLogExpand* form_ = nullptr;
};

TEST(LogEntryTest, ShortLinesGiveEmptyKeys) {
    const LogEntry full = ParseLogEntry(Key(12, 1, 7, 20260110));
    EXPECT_EQ(full.letter, "O");
    EXPECT_EQ(full.documentNumber, 12);
    EXPECT_EQ(full.entryKey, "000000000000007");
    EXPECT_EQ(full.actionDate, 20260110);
    for (const std::string& line : {std::string(), std::string("O000000012"), Key(12, 1, 7, 0).substr(0, 29)}) {
        const LogEntry e = ParseLogEntry(line);
        EXPECT_EQ(e.documentNumber, 0) << line;
        EXPECT_EQ(e.entryKey, "") << line;
    }
}

TEST_F(OrderLogTest, OnlyAnEntryWithADateCanHaveItReset) {
    Entries({Key(12, 1, 1, 20260110), Key(12, 1, 2, 0)});
    Show();
    ASSERT_EQ(list_->List().LineCount(), 2);
    EXPECT_TRUE(list_->IsEnabledControl(OrderLog::kDeleteDate));
    list_->List().SetCurSel(1);
    list_->TakeSelection();
    EXPECT_FALSE(list_->IsEnabledControl(OrderLog::kDeleteDate));
    EXPECT_EQ(SentLast<C0526Record>("C0526")->header.subFunction, "GET");
}

// A filter the server refuses leaves no entries of before: they would be paged and have
// their dates reset as if the new filter had listed them.
TEST_F(OrderLogTest, AFailedFilterLeavesNoEntryToActOn) {
    Entries({Key(12, 1, 1, 20260110), Key(12, 1, 2, 20260111)});
    Show();
    ASSERT_EQ(list_->List().LineCount(), 2);
    ASSERT_TRUE(list_->IsEnabledControl(OrderLog::kDeleteDate));
    Status("C0525", "", 14);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnFilter();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(list_->Entry().entryKey, "");
    EXPECT_FALSE(list_->IsEnabledControl(OrderLog::kDeleteDate));
    const int resets = CountSent("C0526");
    list_->OnDeleteDate();
    EXPECT_EQ(CountSent("C0526"), resets);
}

TEST_F(OrderLogTest, ANewEntryIsShownThoughTheFilterHidItsType) {
    ASSERT_TRUE(StartFrame());
    WriteProgramGuiSysSetting("General", "MurekFilterLogger", "OR ");
    Entries({Key(12, 1, 1, 20260110)});
    Show();
    EXPECT_EQ(Lists().back()->filter, "OR");
    list_->OnAdd();
    ASSERT_EQ(form_->Mode(), 2);
    EXPECT_FALSE(list_->IsFormEnabled());
    Reply<C0526Record>("CREATE", [](C0526Record& r) { r.entryKey = "000000000000009"; });
    form_->OnModify();
    auto created = std::make_unique<C0526Record>();
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0526" && request.subFunction == "CREATE") {
            created->SetImage(request.request);
            created->Unpack();
        }
    EXPECT_EQ(created->header.subFunction, "CREATE");
    EXPECT_EQ(created->documentNumber, 12);
    EXPECT_EQ(created->sequence, 1);
    const auto lists = Lists();
    const auto& last = lists.back();
    EXPECT_EQ(last->filter, "");
    EXPECT_EQ(last->entryKey, "000000000000009");
    std::string saved = "?";
    ReadProgramGuiSysSetting("General", "MurekFilterLogger", "?", saved, 101, 0, 0);
    EXPECT_EQ(saved, "");
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(OrderLogTest, AnEntryAddedToAnEmptyLogTakesTheOrdersKeys) {
    Entries({});
    Show();
    EXPECT_EQ(list_->List().LineCount(), 0);
    list_->OnAdd();
    ASSERT_EQ(form_->Mode(), 2);
    form_->OnModify();
    const auto created = SentLast<C0526Record>("C0526");
    EXPECT_EQ(created->documentNumber, 12);
    EXPECT_EQ(created->sequence, 1);
    EXPECT_EQ(created->logKind, "O");
}

TEST_F(OrderLogTest, TheLogInBothDirections) {
    Entries({Key(12, 1, 1, 20260110), Key(12, 1, 2, 0)});
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        Show();
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            Show();
        }
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-orderlog-") + direction + ".png")).string()));
    }
}

}  // namespace
