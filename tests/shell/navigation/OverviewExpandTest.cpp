// The overview form's hand-over buttons: the record of the chosen entry is found by
// walking up the tree and pushed to the peer program listening for it.
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "core/ClientPush.h"
#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "shell/OverviewExpand.h"
#include "shell/OverviewTree.h"
#include "shell/SearchTree.h"

namespace ipc = ::vorla::platform::ipc;
using vorla::win::TreeItem;

namespace {

// One push as a peer got it. The kind is the one its listener was registered with, not part of the
// message, so a test can tell which peer was addressed.
struct Received {
    int kind;
    int code;
    std::string text;
};

// Peer programs of several kinds listening in this process.
class Peers {
  public:
    // The pump holds a pointer to this object, so it is taken out before listeners_ goes; a later
    // wait would otherwise call into destroyed listeners.
    ~Peers() { ipc::SetWaitPump(nullptr); }
    // Returns false when the listener does not get to listen. Its handler and the pump both
    // capture this, so a Peers object has to stay where it was built.
    bool Add(int kind) {
        auto created = ipc::RequestListener::Create(
            vorla::GetClientWindowClass(kind), [this, kind](int code, std::string* text) {
                // A push without text is stored as an empty one, so the two look alike here. All
                // kinds share one vector, which keeps the order of arrival.
                received.push_back({kind, code, text != nullptr ? *text : ""});
                return 0;
            });
        if (created.status != ipc::RequestListener::Status::Listening)
            return false;
        listeners_.push_back(std::move(created.listener));
        // Sender and listeners live in one process, so the listeners need a turn while a push
        // waits. The pump walks listeners_ when it is called, so setting it again for each peer
        // does no harm.
        ipc::SetWaitPump([this] {
            for (auto& l : listeners_) l->ServePending(0);
        });
        return true;
    }
    std::vector<Received> received;

  private:
    std::vector<std::unique_ptr<ipc::RequestListener>> listeners_;
};

class RecordingSearch : public SearchTreePages {
  public:
    void ShowDocumentInBase(const std::string& base, long number) override {
        shown.emplace_back(base, number);
    }
    std::vector<std::pair<std::string, long>> shown;
};

class OverviewExpandTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
        // The peers stand for the circulation client too, so this program is another one.
        SetProgramKind(kProgramAdministration);
        // A channel folder of this test's own, so that parallel tests never meet.
        std::filesystem::create_directories(dir_.path() / "channel");
        ipc::SetChannelDirectory((dir_.path() / "channel").string());
        vorla::SetClientStartWait({0, 0, 0});
        ASSERT_TRUE(tree_.CreateTree(*frame_, 2300, {0, 0, 200, 300}));
        ASSERT_TRUE(form_.CreateForm(*frame_, 2301, {200, 0, 800, 400}));
        form_.SetTree(&tree_);
        form_.SetSearchPages(&search_);
    }
    void TearDown() override {
        // The form holds a pointer to the tree, so it goes first, and both go before the base's
        // TearDown, as they were created in its frame.
        form_.Destroy();
        tree_.Destroy();
        vorla::SetClientStartWait({});
        ipc::SetChannelDirectory({});
        FrameFixture::TearDown();
    }
    // An entry with the block the tree builds: kind, base, number, sequence.
    TreeItem Add(const std::string& kind, const std::string& textA, TreeItem parent = 0) {
        const TreeItem item = tree_.InsertItem(kind, parent);
        // The zero fill ends both cells: kind from byte 0, at most 11 bytes, and text from byte
        // 11, at most 50. With "Z30" and the 20-character text used below, bytes 0 to 2 and 11 to
        // 30 are filled and the rest stays zero.
        std::string block(OverviewTreeCtrl::kBlockLength, '\0');
        std::memcpy(block.data(), kind.data(), std::min<size_t>(kind.size(), 11));
        std::memcpy(block.data() + 11, textA.data(), std::min<size_t>(textA.size(), 50));
        EXPECT_TRUE(tree_.SetItemBlock(item, kind, block.data(), block.size()));
        return item;
    }
    OverviewTreeCtrl tree_;
    OverviewExpand form_;
    RecordingSearch search_;
};

TEST_F(OverviewExpandTest, AnItemUnderAnAdministrativeRecordHandsItsSequenceToCirculation) {
    Peers peers;
    ASSERT_TRUE(peers.Add(kProgramInterlibraryLoan));
    ASSERT_TRUE(peers.Add(kProgramCirculation));
    const TreeItem adm = Add("ADM", "LIB50000001234");
    const TreeItem item = Add("Z30", "LIB50000001234000020", adm);
    ASSERT_TRUE(tree_.SelectItem(item));

    form_.Push(OverviewExpand::kPushPelvoId);
    ASSERT_EQ(peers.received.size(), 1u);
    EXPECT_EQ(peers.received[0].code, vorla::kPushPelvoAdmRecord);
    // Number and sequence go out with leading zeros, nine and six digits wide: 1234 becomes
    // 000001234 and 20 becomes 000020.
    EXPECT_EQ(peers.received[0].text, "LIB50,000001234,000020");

    // "PushNorrel" takes bibliographic records only: an administrative one sends nothing.
    form_.Push(OverviewExpand::kPushNorrelId);
    EXPECT_EQ(peers.received.size(), 1u);
    ASSERT_TRUE(tree_.SelectItem(adm));
    form_.Push(OverviewExpand::kPushNorrelId);
    EXPECT_EQ(peers.received.size(), 1u);
}

TEST_F(OverviewExpandTest, TheWalkUpFindsTheRecordOfTheWantedKind) {
    // BIB stands over HOL-LIB and ADM, ADM over Z30, and Z30 over Z403 and the broken ADM.
    const TreeItem bib = Add("BIB", "LIB01000000077");
    const TreeItem holLib = Add("HOL-LIB", "LIB60", bib);
    const TreeItem adm = Add("ADM", "LIB50000001234", bib);
    const TreeItem item = Add("Z30", "LIB50000001234000020", adm);
    const TreeItem object = Add("Z403", "LIB50000001234000003", item);
    const TreeItem bad = Add("ADM", "LIB50ABCDEFGHI", item);
    // The wanted kind does not fix the kind found. From the Z30 entry, ADM takes its sequence 20
    // along, while CAT gives the same record with sequence 0. HOL-LIB has no number of its own, so
    // 77 comes from the BIB above it. The Z403 entry answers a search for BIB itself, as OBJ with
    // sequence 3. The broken ADM is passed over, and the Z30 above it supplies 1234 and 20.
    const struct {
        TreeItem selected;
        const char* wanted;
        const char* kind;
        const char* base;
        long number;
        long sequence;
    } cases[] = {
        {item, "ADM", "ADM", "LIB50", 1234, 20}, {item, "CAT", "ADM", "LIB50", 1234, 0},
        {item, "BIB", "BIB", "LIB01", 77, 0},    {holLib, "CAT", "HOL", "LIB01", 77, 0},
        {holLib, "ADM", "BIB", "LIB01", 77, 0},  {object, "BIB", "OBJ", "LIB50", 1234, 3},
        {bad, "ADM", "ADM", "LIB50", 1234, 20},  // a number that is no number is no record
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(tree_.SelectItem(c.selected));
        OverviewExpand::FoundRecord found;
        ASSERT_TRUE(form_.FindRecord(c.wanted, found)) << c.wanted;
        EXPECT_EQ(found.kind, c.kind) << c.wanted;
        EXPECT_EQ(found.base, c.base) << c.wanted;
        EXPECT_EQ(found.number, c.number) << c.wanted;
        EXPECT_EQ(found.sequence, c.sequence) << c.wanted;
    }
}

TEST_F(OverviewExpandTest, NoRecordUpToTheRootShowsCantFindBase) {
    // A library without a number is no record, and this entry has no parent to go on to, so the
    // walk ends with nothing found.
    const TreeItem hol = Add("HOL", "LIB60");
    ASSERT_TRUE(tree_.SelectItem(hol));
    // The answer is queued first because the box opens inside Push.
    script_->AnswerMessageBox(1);
    const size_t before = script_->MessageBoxes().size();
    form_.Push(OverviewExpand::kPushSearchId);
    ASSERT_EQ(script_->MessageBoxes().size(), before + 1);
    EXPECT_NE(script_->MessageBoxes().back().text.find("cannot be found"), std::string::npos);
    EXPECT_TRUE(search_.shown.empty());

    const TreeItem bib = Add("BIB", "LIB01000000077");
    ASSERT_TRUE(tree_.SelectItem(bib));
    form_.Push(OverviewExpand::kPushSearchId);
    ASSERT_EQ(search_.shown.size(), 1u);
    EXPECT_EQ(search_.shown[0], std::make_pair(std::string("LIB01"), 77L));
}

TEST_F(OverviewExpandTest, TheTreesOwnRecordGoesInsteadOfTheFoundOne) {
    Peers peers;
    ASSERT_TRUE(peers.Add(kProgramCataloguing));
    // With a record key set, base and number come from the tree: 555 is sent in place of 77 and
    // 1234. The sequence still comes from the selected entry, so the Z403 entry gives 000003 and
    // the BIB entry 000000.
    tree_.SetRecordKey("LIB50", 555, 0);
    const TreeItem bib = Add("BIB", "LIB01000000077");
    const TreeItem object = Add("Z403", "LIB50000001234000003", bib);
    ASSERT_TRUE(tree_.SelectItem(bib));
    form_.Push(OverviewExpand::kPushItemsId);
    ASSERT_TRUE(tree_.SelectItem(object));
    form_.Push(OverviewExpand::kPushItemsId);
    form_.Push(OverviewExpand::kPushCatalogId);
    ASSERT_EQ(peers.received.size(), 3u);
    EXPECT_EQ(peers.received[0].code, vorla::kPushItemsRecord);
    EXPECT_EQ(peers.received[0].text, "LIB50,000000555,000000");
    EXPECT_EQ(peers.received[1].code, vorla::kPushItemsItemRecord);
    EXPECT_EQ(peers.received[1].text, "LIB50,000000555,000003");
    EXPECT_EQ(peers.received[2].code, vorla::kPushCatalogRecord);
}

TEST_F(OverviewExpandTest, ABibliographicRecordGoesByItsOwnRequests) {
    Peers peers;
    ASSERT_TRUE(peers.Add(kProgramCataloguing));
    ASSERT_TRUE(peers.Add(kProgramInterlibraryLoan));
    // No record key is set in this test, so the BIB's own base and number are sent. The Items
    // request then has two parts, without a sequence, and another code than in the test above.
    const TreeItem bib = Add("BIB", "LIB01000000077");
    ASSERT_TRUE(tree_.SelectItem(bib));
    form_.Push(OverviewExpand::kPushItemsId);
    form_.Push(OverviewExpand::kPushNorrelId);
    ASSERT_EQ(peers.received.size(), 2u);
    EXPECT_EQ(peers.received[0].code, vorla::kPushItemsAdmRecord);  // request 23
    EXPECT_EQ(peers.received[0].text, "LIB01,000000077");
    EXPECT_EQ(peers.received[1].code, vorla::kPushNorrelRecord);
}

TEST_F(OverviewExpandTest, AnEmptyTextDisablesTheForm) {
    form_.ShowText("<p>text</p>");
    EXPECT_TRUE(form_.IsEnabled());
    form_.ShowText("");
    EXPECT_FALSE(form_.IsEnabled());
}

}  // namespace
