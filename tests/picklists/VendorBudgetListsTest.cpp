// The vendor, budget, partner and staff lists through their runners against the stand-in
// server: the wire text of each page, paging in both orders, the caller's buffers, the
// settings, and the images in both reading directions.
#include <cstdio>

#include "PatronListServer.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/WindowPlacement.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/KeyWordsListDlg.h"
#include "picklists/PartnerStaffListDlg.h"
#include "picklists/VendorListDlg.h"
#include "picklists/VendorOrderUnitDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "requests/PickListServices.h"
#include "requests/SessionServices.h"
#include "requests/StaffUserServices.h"
#include "requests/VendorServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0113Record;
using vorla::requests::C0114Record;
using vorla::requests::C0115Record;
using vorla::requests::C0116Record;
using vorla::requests::C0147Record;
using vorla::requests::C0166Record;
using vorla::requests::C0539Record;
using vorla::requests::C0603Record;
using vorla::requests::C0865Record;

struct SentCall {
    std::string sub, start;
};

// Lines of `width`-character codes, paged `pageSize` at a time from the first code not
// below the start (or, continuing, after it; `repeat`: the continuation repeats it).
struct CodedList {
    std::vector<std::string> codes;
    std::size_t width = 20;
    std::size_t pageSize = 5;
    bool repeat = false;
    std::vector<std::string> Page(const std::string& start, bool continuing, bool& more) const {
        std::size_t from = 0;
        std::string key = start;
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (from < codes.size() && codes[from] < key) ++from;
        if (continuing && !repeat && from < codes.size() && codes[from] == key)
            ++from;
        std::vector<std::string> items{Line("HEADER")};
        const std::size_t end = std::min(codes.size(), from + pageSize);
        for (std::size_t i = from; i < end; ++i) {
            items.push_back(
                Line(Padded(codes[i], width) + "Name of " + codes[i], {{40, codes[i]}, {60, "Name"}}));
        }
        more = end < codes.size();
        return items;
    }
};

class ListsTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        for (int i = 1; i <= 12; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "V%02d", i);
            vendors_.codes.push_back(code);
        }
        Answer<C0113Record>("", [this](const C0113Record& asked, C0113Record& r) {
            sent_.push_back({asked.header.subFunction, asked.startText});
            filters_.push_back(asked.subLibrary + "|" + asked.currency + "|" + asked.status);
            if (fail_ != 0) {
                r.header.returnStatus = fail_;
                r.header.errorText = "failed";
                return;
            }
            const bool cont = asked.header.subFunction.rfind("CONT-", 0) == 0;
            bool more = false;
            const auto items = vendors_.Page(asked.startText, cont, more);
            r.more = more ? "Y" : "N";
            r.orderUnitFlag = orderUnit_;
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
        Answer<C0114Record>("", [this](const C0114Record& asked, C0114Record&) {
            sent_.push_back({asked.header.subFunction, asked.vendorCode});
        });
    }
    static AListBox& ListOf(Dialog& d, int id) { return *dynamic_cast<AListBox*>(d.Item(id)); }
    static void More(Dialog& d, int id) {
        d.SendCommand(id, kListWantsMoreAfter, d.Item(id));
        PumpWaitingMessages();
    }
    static void Click(Dialog& d, int id) {
        d.SendCommand(id, 0, d.Item(id));
        PumpWaitingMessages();
    }

    CodedList vendors_;
    std::vector<SentCall> sent_;
    std::vector<std::string> filters_;
    std::string orderUnit_ = "N";
    int fail_ = 0;
};

TEST_F(ListsTest, VendorTypesAsATable) {
    struct Case {
        int type;
        const char* letter;
        const char* text;
        const char* help;
        const char* helpAdmin;
    } cases[] = {{1, " ", "VendorTypeMUREK", "VendorListAdmin", "VendorListAdmin"},
                 {2, "A", "VendorTypeMUREK", "VendorList", "VendorListAdmin"},
                 {3, "I", "VendorTypeNORREL", "SupplierList", "SupplierListAdmin"},
                 {4, "B", "VendorTypeBinder", "BinderListAdmin", "BinderListAdmin"},
                 {7, " ", "VendorTypeMUREK", "VendorListAdmin", "VendorListAdmin"}};
    for (const Case& c : cases) {
        const VendorTypeInfo& info = VendorType(c.type);
        EXPECT_STREQ(info.letter, c.letter) << c.type;
        EXPECT_STREQ(info.typeTextKey, c.text) << c.type;
        EXPECT_STREQ(info.helpPick, c.help) << c.type;
        EXPECT_STREQ(info.helpAdmin, c.helpAdmin) << c.type;
        sent_.clear();
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(d.Text(), c.type == 3 ? "Suppliers" : c.type == 4 ? "Binders" : "Vendors");  // Title1
            // Pick mode hides the administration buttons.
            EXPECT_FALSE(d.Item(kVendorListDelete)->IsVisible());
            EXPECT_FALSE(d.Item(kVendorListNew)->IsVisible());
            t::PressKey(vk::Escape);
        });
        EXPECT_EQ(RunVendorListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, c.type, ""), 2);
        ASSERT_FALSE(sent_.empty());
        // The wire drops trailing blanks: a blank letter leaves "CODE".
        EXPECT_EQ(sent_[0].sub, *c.letter == ' ' ? std::string("CODE") : std::string("CODE     ") + c.letter)
            << c.type;
    }
}

TEST_F(ListsTest, VendorPagingInBothOrdersAndThePick) {
    for (bool byName : {false, true}) {
        sent_.clear();
        WriteCommonGuiSysSetting("VendorList", "VendorListSortOption", byName ? "n" : "C");
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(ListOf(d, kVendorList).LineCount(), 5);
            More(d, kVendorList);
            More(d, kVendorList);
            EXPECT_EQ(ListOf(d, kVendorList).LineCount(), 12);
            More(d, kVendorList);  // the last page: nothing asked
            ListOf(d, kVendorList).SetCurSel(6);
            Click(d, cmd::Ok);
        });
        std::string code, name;
        EXPECT_EQ(RunVendorListDlg(nullptr, "LIB01", 0, 0, &code, &name, 2, ""), 1);
        EXPECT_EQ(code, "V07");
        EXPECT_EQ(name, "Name of V07");
        // Construction, opening, two continuations.
        ASSERT_EQ(sent_.size(), 4u);
        EXPECT_EQ(sent_[2].sub, byName ? "CONT-NAMEA" : "CONT-CODEA");
        EXPECT_EQ(sent_[2].start, "V05");
        EXPECT_EQ(sent_[3].start, "V10");
    }
}

TEST_F(ListsTest, VendorSettingsAndFilter) {
    std::filesystem::create_directories(dir.path());
    WriteCommonSetting("VendorList", "SaveVendorListStartPoint", "y");
    WriteCommonSetting("VendorListFilter", "ShowVendorListFilter", "y");
    WriteCommonGuiSysSetting("VendorListFilter", "SubLibrary", "SUB01");
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        // "y" does not apply the saved filter in administration mode.
        EXPECT_FALSE(d.Item(kVendorListFilter)->IsVisible());
        EXPECT_EQ(d.Text(), "Vendors");  // Title2
        d.SetItemText(kVendorListStart, "V03");
        d.SendCommand(kVendorListStart, notify::ValueTaken, d.Item(kVendorListStart));
        // Both radios unchecked writes the code order.
        dynamic_cast<Button*>(d.Item(kVendorListByCode))->SetCheck(0);
        d.SendCommand(kVendorListStart, notify::ValueTaken, d.Item(kVendorListStart));
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 2, ""), 2);
    std::string value;
    ReadCommonGuiSysSetting("VendorList", "VendorListStartPoint", "", value, 64, 0, 0);
    EXPECT_EQ(value, "V03");
    ReadCommonGuiSysSetting("VendorList", "VendorListSortOption", "", value, 64, 0, 0);
    EXPECT_EQ(value, "C");
    EXPECT_EQ(filters_.front(), "||");
    // Pick mode applies the saved filter; Clear empties it.
    filters_.clear();
    script->OnDialog([&](Dialog& d) {
        EXPECT_TRUE(d.Item(kVendorListFilter)->IsVisible());
        EXPECT_EQ(d.Text(), "Vendors: SUB01 ");
        Click(d, kVendorListFilter);
        EXPECT_EQ(d.Text(), "Vendors");
        t::PressKey(vk::Escape);
    });
    script->OnDialog([&](Dialog& d) { Click(d, kVendorFilterClear); });
    EXPECT_EQ(RunVendorListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 2, ""), 2);
    EXPECT_EQ(filters_.front(), "SUB01||");
    EXPECT_EQ(filters_.back(), "||");
    ReadCommonGuiSysSetting("VendorListFilter", "SubLibrary", "x", value, 64, 0, 0);
    EXPECT_EQ(value, "");
}

TEST_F(ListsTest, VendorEmptyListAndDeleteOnlyOnYes) {
    vendors_.codes = {};
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        EXPECT_FALSE(d.Item(kVendorListDuplicate)->IsEnabled());
        EXPECT_FALSE(d.Item(kVendorListDelete)->IsEnabled());
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 3, ""), 2);
    vendors_.codes = {"V01", "V02"};
    sent_.clear();
    script->OnDialog([&](Dialog& d) {
        Click(d, kVendorListDelete);  // No
        Click(d, kVendorListDelete);  // closed box
        Click(d, kVendorListDelete);  // Yes
        t::PressKey(vk::Escape);
    });
    script->AnswerMessageBox(cmd::No).AnswerMessageBox(cmd::Cancel).AnswerMessageBox(cmd::Yes);
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 3, ""), 2);
    int deletes = 0;
    for (const SentCall& s : sent_) {
        if (s.sub.rfind("DELETE-V", 0) == 0) {
            ++deletes;
            EXPECT_EQ(s.sub, "DELETE-V I");
            EXPECT_EQ(s.start, "V01");
        }
    }
    EXPECT_EQ(deletes, 1);
}

// The keyword search hands its code and name to the caller in pick mode and moves the
// list to it in administration mode.
TEST_F(ListsTest, VendorKeyWordsInBothModes) {
    Answer<C0147Record>("", [](const C0147Record&, C0147Record& r) {
        const std::vector<std::string> items{Line("HEADER"), Line(Padded("V09", 20) + "Found vendor")};
        r.entryCount = static_cast<long>(items.size());
        r.entries = Packed(items);
    });
    auto pickFound = [](Dialog& k) {
        k.Item(kKeyWordsEdit)->SetText("words");
        k.SendCommand(kKeyWordsSearch, 0, k.Item(kKeyWordsSearch));
        PumpWaitingMessages();
        k.SendCommand(cmd::Ok, 0, k.Item(cmd::Ok));
        PumpWaitingMessages();
    };
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) { Click(d, kVendorListKeyWords); });
    script->OnDialog(pickFound);
    std::string code, name;
    EXPECT_EQ(RunVendorListDlg(nullptr, "LIB01", 0, 0, &code, &name, 2, ""), 1);
    EXPECT_EQ(code, "V09");
    EXPECT_EQ(name, "Found vendor");
    sent_.clear();
    script->OnDialog([&](Dialog& d) {
        Click(d, kVendorListKeyWords);
        EXPECT_FALSE(d.IsEnded());
        std::string text;
        ListOf(d, kVendorList).GetLineText(text, ListOf(d, kVendorList).GetCurSel());
        EXPECT_EQ(ParseVendorListLine(text).code, "V09");
        EXPECT_EQ(d.ItemText(kVendorListStart), "");
        t::PressKey(vk::Escape);
    });
    script->OnDialog(pickFound);
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 2, ""), 2);
    EXPECT_EQ(sent_.back().sub, "CODE     A");
    EXPECT_EQ(sent_.back().start, "V09");
}

TEST_F(ListsTest, OrderUnitFlagOpensTheOrderUnitsForAcquisitionsVendorsOnly) {
    orderUnit_ = "Y";
    int unitLists = 0;
    Answer<C0166Record>("", [&](const C0166Record&, C0166Record& r) {
        ++unitLists;
        const std::vector<std::string> items{Line("HEADER"), Line("LIB01 own")};
        r.entryCount = 2;
        r.entries = Packed(items);
    });
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        ListOf(d, kVendorList).SetCurSel(2);
        Click(d, cmd::Ok);
        t::PressKey(vk::Escape);
    });
    script->OnDialog([&](Dialog& u) {
        EXPECT_NE(dynamic_cast<VendorOrderUnitDlg*>(&u), nullptr);
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 2, ""), 2);
    EXPECT_EQ(unitLists, 1);
    EXPECT_EQ(sent_.back().start, "V03");  // the list shows the vendor again
}

TEST_F(ListsTest, SubLibraryWaitsForItsRunner) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_FALSE(d.Item(kVendorListSubLibrary)->IsEnabled());
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 3, ""), 2);
    std::vector<std::string> calls;
    SetRecordSubLibraryRunner([&](Window*, const std::string& library, int kind, const std::string& code) {
        calls.push_back(library + "|" + std::to_string(kind) + "|" + code);
        return 1;
    });
    script->OnDialog([&](Dialog& d) {
        ListOf(d, kVendorList).SetCurSel(1);
        Click(d, kVendorListSubLibrary);
        EXPECT_EQ(d.ItemText(kVendorListStart), "V02");
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunVendorAdminListDlg(nullptr, "LIB01", 3, ""), 2);
    SetRecordSubLibraryRunner(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "LIB01|3|V02");
}

TEST_F(ListsTest, ViewShowsTheVendorInformation) {
    std::string askedUnit;
    Answer<C0539Record>("", [&](const C0539Record& asked, C0539Record& r) {
        askedUnit = asked.vendorCode + "|" + asked.subLibrary;
        r.informationPage = "<html><body>Vendor V01</body></html>";
    });
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        Click(d, kVendorListDuplicate);
        t::PressKey(vk::Escape);
    });
    script->OnDialog([&](Dialog& info) {
        Shoot(info, "VendorInfo");
        info.SendCommand(cmd::Ok, 0, info.Item(cmd::Ok));
    });
    EXPECT_EQ(RunVendorListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 2, "OU1"), 2);
    EXPECT_EQ(askedUnit, "V01|OU1");
    EXPECT_EQ(script->DialogsRun(), 2);
    RightToLeft();
    script->OnDialog([&](Dialog& d) {
        Click(d, kVendorListDuplicate);
        t::PressKey(vk::Escape);
    });
    script->OnDialog([&](Dialog& info) {
        Shoot(info, "VendorInfo_rtl");
        info.SendCommand(cmd::Ok, 0, info.Item(cmd::Ok));
    });
    EXPECT_EQ(RunVendorListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 2, "OU1"), 2);
}

// ---------------------------------------------------------------------------------------

class BudgetTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        for (int i = 1; i <= 8; ++i) budgets_.codes.push_back("B" + std::to_string(i));
        budgets_.width = 50;
        budgets_.repeat = true;
        Answer<C0116Record>("", [this](const C0116Record& asked, C0116Record& r) {
            sent_.push_back({asked.header.subFunction, asked.searchText});
            bool more = false;
            auto items = budgets_.Page(asked.searchText, true, more);
            r.more = more ? "Y" : "N";
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
    }
    CodedList budgets_;
};

TEST_F(BudgetTest, ContinuationWithoutTheRepeatedLineAndTheBuffers) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.Text(), "Budgets")
            << vorla::requests::C0116Request::Instance().GetAuthorized() << "|"
            << vorla::requests::C0116Request::Instance().GetYear() << "|";  // Title1
        // The caller's code is the start point.
        EXPECT_EQ(ListOf(d, kBudgetList).LineCount(), 5);
        More(d, kBudgetList);
        EXPECT_EQ(ListOf(d, kBudgetList).LineCount(), 6);
        ListOf(d, kBudgetList).SetCurSel(3);
        Click(d, cmd::Ok);
    });
    std::string code = "B3", sub = "x", two = "y";
    EXPECT_EQ(RunBudgetListDlg(nullptr, "LIB01", 0, 0, &code, &sub, &two), 1);
    EXPECT_EQ(code, "B6");
    ASSERT_GE(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].start, "B7");
}

TEST_F(BudgetTest, AServerThatStartsAfterTheBoundaryLineLosesNoLine) {
    budgets_.repeat = false;
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        AListBox& list = ListOf(d, kBudgetList);
        EXPECT_EQ(list.LineCount(), 5);  // B1 to B5
        More(d, kBudgetList);
        ASSERT_EQ(list.LineCount(), 8);  // B6, the page's first line, is kept
        EXPECT_EQ(list.LineAt(5).find("B6"), list.LineAt(4).find("B5"));
        Click(d, cmd::Cancel);
    });
    std::string code, sub, two;
    RunBudgetListDlg(nullptr, "LIB01", 0, 0, &code, &sub, &two);
    ASSERT_GE(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].start, "B5");
}

TEST_F(BudgetTest, FilterTitlesClearBalanceAndKeyWords) {
    WriteCommonGuiSysSetting("BudgetListFilter", "Authorized", "Y");
    std::vector<std::string> shown;
    SetTextDisplayRunner([&](Window*, const std::string& section, const std::string& html) {
        shown.push_back(section + "|" + html);
    });
    Answer<C0115Record>("", [](const C0115Record& asked, C0115Record& r) {
        r.balancePage = "<p>" + asked.keyType + " " + asked.budgetNumber + "</p>";
    });
    Answer<C0147Record>("", [](const C0147Record&, C0147Record& r) {
        const std::vector<std::string> items{Line("HEADER"), Line(Padded("B7", 50) + "SUBLBXX")};
        r.entryCount = 2;
        r.entries = Packed(items);
    });
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.Text(), "Budgets (filtered)");  // authorized "Y" alone filters
        Click(d, kBudgetListBalance);
        Click(d, kBudgetListFilter);
        EXPECT_EQ(d.Text(), "Budgets");
        Click(d, kBudgetListKeyWords);
    });
    script->OnDialog([&](Dialog& f) { Click(f, kBudgetFilterClear); });
    script->OnDialog([&](Dialog& k) {
        k.Item(kKeyWordsEdit)->SetText("words");
        k.SendCommand(kKeyWordsSearch, 0, k.Item(kKeyWordsSearch));
        PumpWaitingMessages();
        k.SendCommand(cmd::Ok, 0, k.Item(cmd::Ok));
    });
    std::string code, sub = "OLD", two = "ZZ";
    EXPECT_EQ(RunBudgetListDlg(nullptr, "LIB01", 0, 0, &code, &sub, &two), 1);
    SetTextDisplayRunner(nullptr);
    EXPECT_EQ(code, "B7");
    EXPECT_EQ(sub, "");  // not another budget's values
    EXPECT_EQ(two, "");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "BudgetBalance|<p>BUDGET-NUMBER B1</p>");
    std::string saved;
    ReadCommonGuiSysSetting("BudgetListFilter", "Authorized", "", saved, 8, 0, 0);
    EXPECT_EQ(saved, "N");
}

TEST_F(BudgetTest, BudgetsPerOrderUnitHideTheSubLibraryFilter) {
    // The set-up variable is kept per library: each case asks for a library of its own.
    for (const char* value : {"Y", "N"}) {
        const std::string library = std::string("BPO") + value;
        Answer<vorla::requests::C0151Record>(
            "", [value](const vorla::requests::C0151Record&, vorla::requests::C0151Record& r) {
                r.value = value;
            });
        WriteCommonGuiSysSetting("BudgetListFilter", "SubLibrary", "SUB01");
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            Click(d, kBudgetListFilter);
            t::PressKey(vk::Escape);
        });
        script->OnDialog([&](Dialog& f) {
            EXPECT_EQ(f.Item(kBudgetFilterSubLibrary)->IsVisible(), std::string(value) != "Y") << value;
            EXPECT_EQ(f.Item(kBudgetFilterSubLibraryLabel)->IsVisible(), std::string(value) != "Y") << value;
            EXPECT_EQ(f.ItemText(kBudgetFilterSubLibrary), std::string(value) == "Y" ? "" : "SUB01") << value;
            t::PressKey(vk::Escape);
        });
        EXPECT_EQ(RunBudgetListDlg(nullptr, library, 0, 0, nullptr, nullptr, nullptr), 2);
    }
}

// ---------------------------------------------------------------------------------------

class PartnerStaffTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        for (int i = 1; i <= 12; ++i)
            partners_.codes.push_back("P" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        Answer<C0865Record>("", [this](const C0865Record& asked, C0865Record& r) {
            sent_.push_back({asked.header.subFunction, asked.startText});
            bool more = false;
            const auto items =
                partners_.Page(asked.startText, asked.header.subFunction.rfind("CONT-", 0) == 0, more);
            r.more = more ? "Y" : "N";
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
        staff_.width = 10;
        staff_.repeat = true;
        staff_.pageSize = 4;
        for (const char* s : {"ANNA", "BEN", "CARL", "DORA", "EVA"}) staff_.codes.push_back(s);
        Answer<C0603Record>("", [this](const C0603Record& asked, C0603Record& r) {
            sent_.push_back({asked.header.subFunction, asked.startName});
            bool more = false;
            const auto items = staff_.Page(asked.startName, true, more);
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
    }
    CodedList partners_;
    CodedList staff_;
};

TEST_F(PartnerStaffTest, MultiSelectCodesAndTheBuffer) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_FALSE(d.Item(kPartnerListSingle)->IsVisible());
        AListBox& list = ListOf(d, kPartnerListMulti);
        list.SetSel(2, true);
        list.SetSel(3, true);
        Click(d, cmd::Ok);  // 3 codes do not fit 10 characters
        EXPECT_FALSE(d.IsEnded());
        list.SetSel(0, false);
        Click(d, cmd::Ok);
    });
    script->AnswerMessageBox(cmd::Ok);
    std::string codes = "kept";
    EXPECT_EQ(RunPartnerListDlg(nullptr, "LIB01", 0, 0, &codes, 10), 1);
    EXPECT_EQ(codes, "P03 P04 ");
}

TEST_F(PartnerStaffTest, SingleSelectThirdValueEmpty) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        ListOf(d, kPartnerListSingle).SetCurSel(1);
        d.SendCommand(kPartnerListSingle, notify::ListSelChange, d.Item(kPartnerListSingle));
        Click(d, cmd::Ok);
    });
    std::string code, name, third = "x";
    int result = 0;
    PartnerListDlg dlg(nullptr, "LIB01", &code, &name, &third, result, 0, false);
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(code, "P02");
    EXPECT_EQ(third, "");
}

TEST_F(PartnerStaffTest, OpensBesideTheCallingButtonForTheReadingDirection) {
    const Rect work = WorkAreaRect();
    Window owner;
    ASSERT_TRUE(owner.Create("generic", "", style::Popup | style::Visible, {0, 0, 60, 40}, nullptr, 0));
    Window button;
    ASSERT_TRUE(button.Create("button", "...", style::Child | style::Visible, {20, 10, 40, 30}, &owner, 6013));
    // The owner (and so the button) near the work area's left or right edge.
    struct Case {
        const char* what;
        bool rtl;
        bool nearRight;
    } cases[] = {
        {"left to right, room on the right", false, false},
        {"left to right, no room on the right", false, true},
        {"right to left, room on the left", true, true},
        {"right to left, no room on the left", true, false},
    };
    for (const auto& c : cases) {
        if (c.rtl)
            RightToLeft();
        const int x = c.nearRight ? work.right - 70 : work.left + 10;
        owner.Move({x, work.top + 20, x + 60, work.top + 60});
        const Rect anchor = ScreenRectOf(button);
        Rect at;
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            at = d.WindowRect();
            t::PressKey(vk::Escape);
        });
        std::string code, name, third;
        int result = 0;
        PartnerListDlg dlg(&owner, "LIB01", &code, &name, &third, result, 0, false);
        dlg.OpenBeside(&button);
        EXPECT_EQ(dlg.DoModal(), cmd::Cancel) << c.what;
        ASSERT_LT(at.Width() + 80, work.Width()) << c.what;
        // The edge that meets the button, or the work area's edge where there is no room.
        if (c.rtl) {
            EXPECT_EQ(c.nearRight ? at.right : at.left, c.nearRight ? anchor.left : work.left) << c.what;
        } else {
            EXPECT_EQ(c.nearRight ? at.right : at.left, c.nearRight ? work.right : anchor.right) << c.what;
        }
        EXPECT_EQ(at.top, std::min(anchor.top, work.bottom - at.Height())) << c.what;
        EXPECT_GE(at.top, work.top) << c.what;
    }
}

TEST_F(PartnerStaffTest, StaffContinuationEndsAndANewStartPagesAgain) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(ListOf(d, kStaffList).LineCount(), 4);
        More(d, kStaffList);  // DORA, EVA: one new line
        EXPECT_EQ(ListOf(d, kStaffList).LineCount(), 5);
        More(d, kStaffList);  // EVA alone: header and the repeated line end the paging
        const std::size_t asked = sent_.size();
        More(d, kStaffList);
        EXPECT_EQ(sent_.size(), asked);
        d.SetItemText(kStaffListStart, "CARL");
        d.SendCommand(kStaffListStart, notify::ValueTaken, d.Item(kStaffListStart));
        More(d, kStaffList);
        EXPECT_EQ(sent_.size(), asked + 2);
        ListOf(d, kStaffList).SetCurSel(1);
        Click(d, cmd::Ok);
    });
    std::string code, name;
    EXPECT_EQ(RunStaffListDlg(nullptr, "LIB01", 0, 0, &code, &name, 0), 1);
    EXPECT_EQ(code, "DORA");
    EXPECT_EQ(name, "Name of DORA");
}

TEST_F(PartnerStaffTest, MultiSelectWithNothingChosenWritesNoCodes) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        ListOf(d, kPartnerListMulti).SetSel(-1, false);
        Click(d, cmd::Ok);
    });
    std::string codes = "kept";
    EXPECT_EQ(RunPartnerListDlg(nullptr, "LIB01", 0, 0, &codes, 100), 1);
    EXPECT_EQ(codes, "");
}

TEST_F(PartnerStaffTest, StaffStartPointSavedOnlyWhenSwitchedOn) {
    for (const char* save : {"N", "y"}) {
        WriteCommonSetting("StaffList", "SaveStaffListStartPoint", save);
        WriteCommonGuiSysSetting("StaffList", "StaffListStartPoint", "");
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            d.SetItemText(kStaffListStart, "BEN");
            d.SendCommand(kStaffListStart, notify::ValueTaken, d.Item(kStaffListStart));
            t::PressKey(vk::Escape);
        });
        EXPECT_EQ(RunStaffListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 0), 2);
        std::string value;
        ReadCommonGuiSysSetting("StaffList", "StaffListStartPoint", "", value, 16, 0, 0);
        EXPECT_EQ(value, std::string(save) == "y" ? "BEN" : "") << save;
        ReadCommonGuiSysSetting("StaffList", "staffListSortOption", "", value, 16, 0, 0);
        EXPECT_EQ(value, "C");
    }
}

// ---------------------------------------------------------------------------------------

class ListSnapshots : public PartnerStaffTest {
  protected:
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        auto shoot = [&](const std::string& name) {
            return [this, name, suffix](Dialog& d) {
                Shoot(d, name + suffix);
                t::PressKey(vk::Escape);
            };
        };
        script->OnDialog(shoot("VendorList"));
        RunVendorListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 2, "");
        script->OnDialog(shoot("VendorListAdmin"));
        RunVendorAdminListDlg(nullptr, "LIB01", 3, "");
        script->OnDialog([&](Dialog& d) {
            Click(d, kVendorListFilter);
            t::PressKey(vk::Escape);
        });
        script->OnDialog(shoot("VendorListFilter"));
        RunVendorListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 2, "");
        script->OnDialog(shoot("BudgetList"));
        RunBudgetListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, nullptr);
        script->OnDialog([&](Dialog& d) {
            Click(d, kBudgetListFilter);
            t::PressKey(vk::Escape);
        });
        script->OnDialog(shoot("BudgetListFilter"));
        RunBudgetListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, nullptr);
        script->OnDialog(shoot("PartnerList"));
        std::string codes;
        RunPartnerListDlg(nullptr, "LIB01", 0, 0, &codes, 100);
        script->OnDialog(shoot("StaffList"));
        RunStaffListDlg(nullptr, "LIB01", 0, 0, nullptr, nullptr, 0);
    }
    void SetUp() override {
        PartnerStaffTest::SetUp();
        for (int i = 1; i <= 8; ++i) budgets_.codes.push_back("BUDGET-" + std::to_string(i));
        budgets_.width = 50;
        Answer<C0116Record>("", [this](const C0116Record& asked, C0116Record& r) {
            bool more = false;
            const auto items = budgets_.Page(asked.searchText, false, more);
            r.more = more ? "Y" : "N";
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
    }
    CodedList budgets_;
};

TEST_F(ListSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(ListSnapshots, RightToLeftSmoke) {
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
