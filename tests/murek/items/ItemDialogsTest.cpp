// The item forms' small dialogs: the location and statistic texts by their parts as
// tables (bad texts read within bounds), the dialogs' own rules through the modal
// runner, the invoice line cut, and every dialog drawn in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/items/ItemDialogs.h"
#include "murek/items/ItemViews.h"
#include "murek/requests/ItemsListRequests.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"

namespace {

using namespace vorla::murek;
using vorla::test::ScriptedReply;
namespace win = vorla::win;
namespace t = vorla::win::testing;

TEST(LocationPartsTest, ATextIsReadByItsCodes) {
    const struct {
        const char* text;
        LocationParts parts;
    } cases[] = {
        {"$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc", {"REF", "QA76.9", "B3", "v.2", "lcc"}},
        {"QA76.9 B3", {}},
        {"", {}},
        {"before$$hQA$$xDROPPED$$iB3", {"", "QA", "B3", "", ""}},
        {"$$hFIRST$$jSECOND", {"", "SECOND", "", "", ""}},
        {"$$kREF   $$h", {"REF", "", "", "", ""}},
        {"$$", {}},
        {"$$h$$", {}},
        {"$$hABCDEFGHIJKLMNOPQRSTUVWXYZ$$2ABCDEFGH", {"", "ABCDEFGHIJKLMNOPQRST", "", "", "ABCDE"}},
    };
    for (const auto& c : cases) {
        const LocationParts p = ParseLocation(c.text);
        EXPECT_EQ(p.prefix, c.parts.prefix) << c.text;
        EXPECT_EQ(p.callNumber, c.parts.callNumber) << c.text;
        EXPECT_EQ(p.itemPart, c.parts.itemPart) << c.text;
        EXPECT_EQ(p.suffix, c.parts.suffix) << c.text;
        EXPECT_EQ(p.source, c.parts.source) << c.text;
    }
}

TEST(LocationPartsTest, TheCallNumberCodeFollowsTheType) {
    const LocationParts parts = ParseLocation("$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc");
    const struct {
        const char* type;
        const char* text;
    } cases[] = {{"4", "$$kREF$$jQA76.9$$iB3$$mv.2$$2lcc"},
                 {"5", "$$kREF$$lQA76.9$$iB3$$mv.2$$2lcc"},
                 {"0", "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc"},
                 {"", "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc"}};
    for (const auto& c : cases) EXPECT_EQ(BuildLocation(parts, c.type), c.text) << c.type;
    EXPECT_EQ(BuildLocation({}, "4"), "");
    EXPECT_EQ(BuildLocation(ParseLocation("$$hQA$$xDROPPED$$iB3"), "0"), "$$hQA$$iB3");
}

TEST(StatisticPartsTest, FourPartsAroundTheDelimiter) {
    const struct {
        const char* text;
        char delimiter;
        std::array<std::string, 4> parts;
    } cases[] = {
        {"AB--C-XYZ", '-', {"AB", "", "C", "XYZ"}},
        {"---", '-', {"", "", "", ""}},
        {"AB", '-', {"AB", "", "", ""}},
        {"AB-C", '-', {"AB", "C", "", ""}},
        {"A-B-C-X-Y", '-', {"A", "B", "C", "X-Y"}},
        {"ABCDE-FG-HI-JKLMN", '-', {"AB", "F", "H", "JKL"}},
        {"AB1C1D1XYZ", '1', {"AB", "C", "D", "XYZ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseStatistic(c.text, c.delimiter), c.parts) << c.text;
    EXPECT_EQ(BuildStatistic({"AB", "", "C", "XYZ"}, '-'), "AB--C-XYZ");
    EXPECT_EQ(BuildStatistic({"", "", "", ""}, '-'), "---");
    EXPECT_EQ(BuildStatistic({"ABCD", "EF", "GH", "IJKLM"}, '-'), "AB-E-G-IJK");
}

TEST(InvoiceLineTest, KeyAndNoteAreCutAtTheirFields) {
    const std::string key40 = std::string(38, 'K') + "  ";
    const struct {
        std::string text;
        std::string key, note;
    } cases[] = {
        {"INV-1 ", "INV-1", ""},
        {"", "", ""},
        {key40 + "note", std::string(38, 'K'), "note"},
        {std::string(40, 'K') + std::string(250, 'N'), std::string(40, 'K'), std::string(200, 'N')},
    };
    for (const auto& c : cases) {
        std::string key, note;
        SplitInvoiceLine(c.text, key, note);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(note, c.note);
    }
}

class ItemDialogsTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        RegisterMurekProgram();
        RegisterItemViews();
    }
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
};

TEST_F(ItemDialogsTest, TheLocationFormGivesBackItsParts) {
    std::string location = "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(Form852Dialog::kCallNumber)->Text(), "QA76.9");
        EXPECT_TRUE(d.Item(Form852Dialog::kOk)->IsEnabled());
        d.Item(Form852Dialog::kCallNumber)->SetText("");
        EXPECT_FALSE(d.Item(Form852Dialog::kOk)->IsEnabled());
        d.Item(Form852Dialog::kCallNumber)->SetText("QA76.9");
        d.SendCommand(Form852Dialog::kOk, 0, d.Item(Form852Dialog::kOk));
    });
    EXPECT_EQ(Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "4", location).DoModal(), win::cmd::Ok);
    EXPECT_EQ(location, "$$kREF$$jQA76.9$$iB3$$mv.2$$2lcc");
    // Cancel leaves the text alone.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    std::string kept = "$$hQA";
    Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "0", kept).DoModal();
    EXPECT_EQ(kept, "$$hQA");
}

TEST_F(ItemDialogsTest, TheStatisticFormJoinsItsPartsWithTheDelimiter) {
    WriteCommon("vorlacom.ini", "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
                                "[ExpandField]\nItemStatisticDelimiter=-\n");
    std::string statistic = "AB-Q-C-XYZ";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(ItemStatisticFormDialog::kPart2)->Text(), "Q");
        d.Item(ItemStatisticFormDialog::kPart2)->SetText("");
        d.SendCommand(ItemStatisticFormDialog::kOk, 0, d.Item(ItemStatisticFormDialog::kOk));
    });
    EXPECT_EQ(ItemStatisticFormDialog(frame_.get(), "LIB01", statistic).DoModal(), win::cmd::Ok);
    EXPECT_EQ(statistic, "AB--C-XYZ");
    // Ok waits for a part.
    std::string empty;
    script_->OnDialog([](win::Dialog& d) {
        for (int id : {ItemStatisticFormDialog::kPart1, ItemStatisticFormDialog::kPart2,
                       ItemStatisticFormDialog::kPart3, ItemStatisticFormDialog::kPart4})
            EXPECT_EQ(d.Item(id)->Text(), "");
        EXPECT_FALSE(d.Item(ItemStatisticFormDialog::kOk)->IsEnabled());
        d.EndDialog(win::cmd::Cancel);
    });
    ItemStatisticFormDialog(frame_.get(), "LIB01", empty).DoModal();
    EXPECT_EQ(empty, "");
}

TEST_F(ItemDialogsTest, TheFilterDialogWithoutTextsEndsAtOnce) {
    EXPECT_EQ(YearSubLibFilterDialog(frame_.get(), "LIB01", nullptr, nullptr).DoModal(), win::cmd::Cancel);
    std::string year = "2005", subLibraries = "MAIN ";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(YearSubLibFilterDialog::kYear)->Text(), "2005");
        d.Item(YearSubLibFilterDialog::kYear)->SetText("2006");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    EXPECT_EQ(YearSubLibFilterDialog(frame_.get(), "LIB01", &subLibraries, &year).DoModal(), win::cmd::Ok);
    EXPECT_EQ(year, "2006");
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ItemDialogsTest, TheInvoicesOfAnOrderArePagedAndTheChosenOneIsCut) {
    const std::string key(40, 'K');
    const std::string note(210, 'N');
    auto line = [](const std::string& text) {
        char length[8];
        std::snprintf(length, sizeof length, "%04d", 5 + 13);
        return std::string("001L") + length + "100L01C01" + "shown" + text;
    };
    server_->QueueReply("C0159", "", ScriptedReply::FromRecord([&] {
                            C0159Record r;
                            r.Clear();
                            r.more = "Y";
                            r.entries = vorla::test::Entries({line(""), line("INV-1")});
                            r.entryCount = 2;
                            r.Pack();
                            return r.Image();
                        }()));
    server_->QueueReply("C0159", "", ScriptedReply::FromRecord([&] {
                            C0159Record r;
                            r.Clear();
                            r.more = "N";
                            r.entries = vorla::test::Entries({line(""), line(key + note)});
                            r.entryCount = 2;
                            r.Pack();
                            return r.Image();
                        }()));
    std::string invoiceKey, invoiceNote;
    script_->OnDialog([](win::Dialog& d) {
        auto* list = dynamic_cast<AListBox*>(d.Item(OrderInvoiceListDialog::kList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LineCount(), 2);
        list->SetCurSel(1);
        d.SendCommand(OrderInvoiceListDialog::kSelect, 0, d.Item(OrderInvoiceListDialog::kSelect));
    });
    EXPECT_EQ(RunOrderInvoiceListDialog(frame_.get(), "LIB01", 12, 0, "ORD-12", invoiceKey, invoiceNote),
              win::cmd::Ok);
    EXPECT_EQ(invoiceKey, key);
    EXPECT_EQ(invoiceNote, std::string(200, 'N'));
    // A failed first page shows its error and no dialog.
    Status("C0159", "", 10);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunOrderInvoiceListDialog(frame_.get(), "LIB01", 12, 0, "ORD-12", invoiceKey, invoiceNote), 2);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ItemDialogsTest, TheDialogsInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    Reply<C0159Record>("", [](C0159Record& r) {
        r.more = "N";
        r.entries = vorla::test::Entries({"001L0013100L01C01", "001L0023100L01C01INV-1     "});
        r.entryCount = 2;
    });
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl")
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        auto snap = [&](const char* name) {
            script_->OnDialog([&, name](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(
                    d, (out / (std::string("murek-") + name + "-" + direction + ".png")).string()));
                d.EndDialog(win::cmd::Cancel);
            });
        };
        std::string location = "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc", statistic = "AB1C1D1XYZ";
        std::string year = "2005", subLibraries, key, note;
        snap("form852");
        Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "0", location).DoModal();
        snap("itemstatistic");
        ItemStatisticFormDialog(frame_.get(), "LIB01", statistic).DoModal();
        snap("yearsublibfilter");
        YearSubLibFilterDialog(frame_.get(), "LIB01", &subLibraries, &year).DoModal();
        snap("completedvol");
        CompletedVolDialog(frame_.get(), "LIB01", 12).DoModal();
        snap("orderinvoicelist");
        RunOrderInvoiceListDialog(frame_.get(), "LIB01", 12, 0, "ORD-12", key, note);
    }
}

}  // namespace
