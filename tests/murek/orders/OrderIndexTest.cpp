// The order index list in the order choice dialog, run without a parent window (as
// the cataloguing client runs it), through the real router against the stand-in: the search block, paging in portions,
// a server that keeps announcing more, the choice handed back and Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/OrderIndex.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "forms/AListBox.h"
#include "platform/win/Dialog.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

std::string Line(const std::string& shown, const std::string& key) {
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
    return std::string("001L") + length + "100L01C01" + shown + key;
}

std::string IndexKey(long doc, long seq, const std::string& text) {
    char head[16];
    std::snprintf(head, sizeof head, "%09ld%05ld", doc, seq);
    std::string t = text;
    t.resize(30, ' ');
    return head + t;
}

class OrderIndexTest : public AcquisitionsFrameFixture {
  protected:
    // The frame logs in; the dialog itself is run without it.
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
    // The index: orders ORD-001 ... ORD-`count`, `portion` lines a reply; `stuck` repeats
    // "more" without lines once the first portion is sent.
    void Index(int count, bool stuck = false) {
        server_->SetReplyMaker("C0509", "", [=, this](const std::string& request) {
            C0509Record asked;
            asked.SetImage(request);
            asked.Unpack();
            asked_.push_back(asked.action + "|" + asked.startText + "|" + asked.continueKey);
            int from = 0;
            if (asked.action == "DIRECT")
                from = stuck ? count : std::atoi(asked.continueKey.c_str());
            const int to = std::min(count, from + 20);
            std::vector<std::string> lines{Line("Orders", "")};
            for (int i = from; i < to; ++i) {
                char number[16];
                std::snprintf(number, sizeof number, "ORD-%03d", i + 1);
                lines.push_back(Line(number, IndexKey(100 + i, 1, number)));
            }
            C0509Record r;
            r.Clear();
            r.header.returnStatus = 0;
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.nextKey = stuck || to < count ? std::to_string(to) : "";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        Reply<C0504Record>("ORDER", [](C0504Record& r) { r.displayText = "<p>order</p>"; });
    }
    int Starts() const {
        int n = 0;
        for (const std::string& a : asked_) n += a.rfind("START", 0) == 0 ? 1 : 0;
        return n;
    }
    int Directs() const { return static_cast<int>(asked_.size()) - Starts(); }

    std::vector<std::string> asked_;
};

TEST(OrderSearchBlockTest, TheBytesOfACallerGiveTheTypedBlock) {
    std::string bytes(45, ' ');
    bytes.replace(0, 1, "N");
    bytes.replace(2, 2, "ON");
    bytes.replace(8, 7, "ORD-001");
    bytes.replace(44, 1, "Y");
    const auto block = OrderSearchBlockFromBytes(bytes);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->code, "N");
    EXPECT_EQ(block->indexCode, "ON");
    EXPECT_EQ(block->startText, "ORD-001");
    EXPECT_EQ(block->exact, "Y");
    EXPECT_FALSE(OrderSearchBlockFromBytes(bytes.substr(0, 44)).has_value()) << "too short";
    EXPECT_FALSE(OrderSearchBlockFromBytes("").has_value());
}

TEST(OrderSearchBlockTest, ShortIndexLinesGiveZeroKeys) {
    const struct {
        std::string line;
        long doc, seq;
        std::string text;
    } cases[] = {
        {"", 0, 0, ""},
        {"00000012", 12, 0, ""},
        {"00000001200003", 12, 3, ""},
        {"00000001200003ORD-7", 12, 3, "ORD-7"},
        {"ABCDEFGHI00003ORD-7", 0, 3, "ORD-7"},
    };
    for (const auto& c : cases) {
        const OrderIndexKey key = ParseOrderIndexKey(c.line);
        EXPECT_EQ(key.documentNumber, c.doc) << c.line;
        EXPECT_EQ(key.orderSequence, c.seq) << c.line;
        EXPECT_EQ(key.text, c.text) << c.line;
    }
}

TEST_F(OrderIndexTest, TheChosenOrderComesBackWithItsText) {
    Index(3);
    script_->OnDialog([](win::Dialog& d) {
        IndexList* list = dynamic_cast<OrderIndexDialog&>(d).List();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->List().LineCount(), 3);
        list->List().SetCurSel(1);
        list->OnSelect();
        list->OnOK();
    });
    long doc = -1, seq = -1;
    std::string text;
    EXPECT_EQ(ChooseOrderFromIndex(nullptr, "LIB01", doc, seq, &text, nullptr), 1);
    EXPECT_EQ(doc, 101);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(text, "ORD-002");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(OrderIndexTest, CancelLeavesTheOutputsAsTheyWere) {
    Index(3);
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    long doc = 7, seq = 8;
    std::string text = "kept";
    EXPECT_EQ(ChooseOrderFromIndex(nullptr, "LIB01", doc, seq, &text, nullptr), win::cmd::Cancel);
    EXPECT_EQ(doc, 7);
    EXPECT_EQ(seq, 8);
    EXPECT_EQ(text, "kept");
}

TEST_F(OrderIndexTest, OnlyABlockWithCodeNStartsTheSearchThere) {
    for (const char* code : {"N", "X"}) {
        asked_.clear();
        Index(3);
        const OrderSearchBlock block{code, "ON", "ORD-002", "Y"};
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
        long doc = 0, seq = 0;
        ChooseOrderFromIndex(nullptr, "LIB01", doc, seq, nullptr, &block);
        ASSERT_EQ(Starts(), 1) << code;
        const bool applied = asked_.front().find("ORD-002") != std::string::npos;
        EXPECT_EQ(applied, std::string(code) == "N") << asked_.front();
    }
}

TEST_F(OrderIndexTest, ASearchWithoutHitsLeavesOkDisabled) {
    Index(0);
    bool okEnabled = true;
    script_->OnDialog([&](win::Dialog& d) {
        IndexList* list = dynamic_cast<OrderIndexDialog&>(d).List();
        okEnabled = list->IsEnabledControl(win::cmd::Ok);
        EXPECT_EQ(list->List().LineCount(), 0);
        list->OnOK();  // does nothing
        d.EndDialog(win::cmd::Cancel);
    });
    long doc = 0, seq = 0;
    EXPECT_EQ(ChooseOrderFromIndex(nullptr, "LIB01", doc, seq, nullptr, nullptr), win::cmd::Cancel);
    EXPECT_FALSE(okEnabled);
}

TEST_F(OrderIndexTest, MovingPastTheLastLineAppendsTheNextPortion) {
    Index(45);
    script_->OnDialog([&](win::Dialog& d) {
        IndexList* list = dynamic_cast<OrderIndexDialog&>(d).List();
        const int before = list->List().LineCount();
        ASSERT_GE(before, 20);
        ASSERT_LT(before, 45) << "the list is too tall to page";
        const int directs = Directs();
        list->List().SetCurSel(before - 1);
        list->NextPage();
        EXPECT_EQ(Directs(), directs + 1);
        EXPECT_EQ(list->List().LineCount(), std::min(45, before + 20));
        EXPECT_EQ(list->List().GetCurSel(), before) << "the caret moved on with the user";
        d.EndDialog(win::cmd::Cancel);
    });
    long doc = 0, seq = 0;
    ChooseOrderFromIndex(nullptr, "LIB01", doc, seq, nullptr, nullptr);
}

TEST_F(OrderIndexTest, AServerThatRepeatsMoreWithoutLinesIsNotAskedForEver) {
    Index(3, true);
    script_->OnDialog([&](win::Dialog& d) {
        IndexList* list = dynamic_cast<OrderIndexDialog&>(d).List();
        EXPECT_EQ(list->List().LineCount(), 3);
        EXPECT_FALSE(list->HasNext());
        list->NextPage();
        d.EndDialog(win::cmd::Cancel);
    });
    long doc = 0, seq = 0;
    ChooseOrderFromIndex(nullptr, "LIB01", doc, seq, nullptr, nullptr);
    EXPECT_EQ(Directs(), 1);
}

TEST_F(OrderIndexTest, ExactStaysBesideTheStartTextInAWidePane) {
    Index(3);
    frame_->ShowMainTab(3, 1);
    auto* list = frame_->IndexPages().ViewAs<IndexList>("IndexList");
    ASSERT_NE(list, nullptr);
    const vorla::win::Size range = list->ScrollRange();
    // As designed, then wider: the start text grows and "Exact" keeps its gap beside it.
    int gap = 0;
    for (int width : {range.cx, range.cx + 300}) {
        list->Move({0, 0, width, range.cy + 50});
        const auto text = list->Child(IndexList::kStartText)->WindowRect();
        const auto exact = list->Child(IndexList::kExact)->WindowRect();
        EXPECT_GE(exact.left, text.right) << "width " << width;
        if (width == range.cx)
            gap = exact.left - text.right;
        else
            EXPECT_EQ(exact.left - text.right, gap);
    }
}

TEST_F(OrderIndexTest, TheChoiceDialogInBothDirections) {
    Index(12);
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-orderindex-") + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        long doc = 0, seq = 0;
        ChooseOrderFromIndex(frame_.get(), "LIB01", doc, seq, nullptr, nullptr);
        // The same list on the index tab, the display of its selection below.
        frame_->ShowMainTab(3, 1);
        auto* list = frame_->IndexPages().ViewAs<IndexList>("IndexList");
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->List().LineCount(), 0);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-indexpage-") + direction + ".png")).string()));
    }
}

}  // namespace
