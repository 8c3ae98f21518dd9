// The partner administration page headless against the stand-in server: the
// partner list over the partner's seven screens, with a small partner store
// behind C0865 and C0866.
#include "norrel/partners/PartnerAdmin.h"

#include <gtest/gtest.h>

#include <map>

#include "PartnerFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "platform/win/Controls.h"
#include "requests/PickListServices.h"
#include "requests/SessionServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using requests::C0865Record;
using vorla::test::Entries;

// Cuts as well as fills, so the code takes exactly 20 characters and the name 50 in the text
// behind a list line.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
// Applied to fields of incoming requests before they are compared with sub-function names or used
// as map keys, where a trailing blank would make "P01 " differ from "P01".
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The partners the stand-in holds: code to record fields the tests look at.
struct StoredPartner {
    // The name is held here for the list and again in the record for the detail form, so code that
    // changes one has to change the other. Access and unit flag are laid over the record when it
    // is served.
    std::string name, unitFlag = "N", access = "Y", status = "AC";
    std::unique_ptr<C0866Record> record;
};

class PartnerAdminTest : public PartnerFixture {
  protected:
    // The code lists, the 25 partners and both handlers are in place before a test opens the
    // forms, since opening them already sends requests.
    void SetUp() override {
        PartnerFixture::SetUp();
        // This reply is built from the raw request: the image is unpacked to read the table name,
        // the same record is filled with rows, and it must be packed again before its image is
        // returned.
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            const std::string list = Trim(r.tableName);
            // These rows answer for every table not named below. The field round trip puts B2 into
            // combos, so that code has to stay among them.
            std::vector<vorla::test::CodeRow> rows = {{"1", "First", "A1"}, {"2", "Second", "B2"}};
            if (list == "NORREL-PARTNER-SEARCH")
                rows = {{"1", "Code", "1"}, {"2", "Name", "2"}, {"3", "Keywords", "3"}, {"4", "One", "4"}};
            else if (list == "NORREL-PARTNER-STATUS")
                rows = {{"1", "Active", "AC"}, {"2", "Inactive", "IN"}};
            else if (list == "CHECK-LOCAL-OWN")
                rows = {{"1", "No", "N"}, {"2", "Yes", "Y"}};
            else if (list.find("SUBLIB") != std::string::npos)
                rows = {{"1", "Main", "MAIN"}, {"2", "North", "NORTH"}, {"3", "South", "SOUTH"}};
            vorla::test::FillCodeList(r, rows);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        // The number is zero-padded so that the map's text order is also the number order: P02
        // comes before P10. With ten lines to a page, 25 partners make pages of 10, 10 and 5.
        for (int i = 1; i <= 25; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "P%02d", i);
            Store(code, std::string("Partner ") + code);
        }
        Answer<C0865Record>("", [this](const C0865Record& asked, C0865Record& r) { ListPartners(asked, r); });
        Answer<C0866Record>("", [this](const C0866Record& asked, C0866Record& r) { Serve(asked, r); });
    }
    // The linked list is released ahead of the detail form it points to, and both ahead of the
    // base fixture that owns their frame.
    void TearDown() override {
        list_.reset();
        detail_.reset();
        PartnerFixture::TearDown();
    }

    // For an existing code the record is replaced by a fresh one, while status, access and unit
    // flag keep their values. The reference stays valid when more partners are added, as map
    // elements do not move.
    StoredPartner& Store(const std::string& code, const std::string& name) {
        StoredPartner& p = partners_[code];
        p.name = name;
        p.record = requests::MakeRecord<C0866Record>();
        p.record->name = name;
        p.record->status = p.status;
        return p;
    }
    // The status and unit filters of the request are not applied here; tests that care about them
    // look at the request that was sent.
    void ListPartners(const C0865Record& asked, C0865Record& r) {
        const std::string sub = Trim(asked.header.subFunction);
        const std::string start = Trim(asked.startText);
        std::vector<std::string> items{wire::ComposeListLine({{30, "Code"}, {70, "Name"}}, "HEAD")};
        bool more = false;
        for (const auto& [code, p] : partners_) {
            // SINGLE takes the exact code, CONT-CODE starts after the given one, and the rest
            // start at it. With start P10, CONT-CODE begins with P11 and a plain list with P10; an
            // empty start skips nobody.
            if (sub == "SINGLE" ? code != start : (sub == "CONT-CODE" ? code <= start : code < start))
                continue;
            // The heading counts as an item, so 11 items mean ten partners. The test runs when a
            // further match turns up, so "Y" is reported only if there really is an eleventh;
            // exactly ten matches give "N".
            if (items.size() == 11) {
                more = true;
                break;
            }
            items.push_back(wire::ComposeListLine({{30, code}, {70, p.name}}, Padded(code, 20) + Padded(p.name, 50)));
        }
        r.more = more ? "Y" : "N";
        r.entryCount = static_cast<long>(items.size());
        r.entries = Entries(items);
    }
    // CHECK-S and NEW-P come before the check for a missing partner because neither needs a stored
    // one. The remaining sub-functions get status 4 for an unknown code.
    void Serve(const C0866Record& asked, C0866Record& r) {
        const std::string sub = Trim(asked.header.subFunction);
        const std::string code = Trim(asked.partnerCode);
        // Supplies the starting values of a new partner without touching the store. The letter
        // format 3 is what the form later shows as "03".
        if (sub == "CHECK-S") {
            r.staffLevel = staffLevel_;
            r.status = "AC";
            r.letterFormat = 3;
            return;
        }
        auto it = partners_.find(code);
        if (sub == "NEW-P") {
            // Refused before Store is called, so no partner with an empty code can get into the
            // map.
            if (code.empty()) {
                r.header.returnStatus = 20;
                r.header.errorNumber = 0;
                r.header.errorText = "A code is needed";
                return;
            }
            // Store makes a fresh record and the request's body is then copied into it. A code
            // that exists already is overwritten, not refused.
            StoredPartner& p = Store(code, Trim(asked.name));
            p.record->TakeBody(asked);
            return;
        }
        if (it == partners_.end()) {
            r.header.returnStatus = 4;
            r.header.errorText = "No such partner";
            return;
        }
        if (sub == "GET-P") {
            // The stored body is copied first so that the values set after it win. This lets a
            // test change access or staffLevel_ without touching the record.
            r.TakeBody(*it->second.record);
            r.partnerCode = code;
            r.staffLevel = staffLevel_;
            r.partnerAccess = it->second.access;
            r.unitFlag = it->second.unitFlag;
        } else if (sub == "REPLACE-P") {
            // The record serves the next GET-P and the separate name the next list, so both are
            // updated; otherwise the refetched line would still show the old name.
            it->second.record->TakeBody(asked);
            it->second.name = Trim(asked.name);
        } else if (sub == "DELETE-P") {
            partners_.erase(it);
        }
    }

    // May be called again in one test: assigning list_ first destroys the old list while the
    // detail form linked to it still exists. The link is made before RefreshForm, which selects
    // the first line and fills the detail form.
    void OpenPair() {
        list_ = std::make_unique<AdminPartners>();
        detail_ = std::make_unique<AdminPartnersExpand>();
        ASSERT_TRUE(list_->CreateView(frame_, 1, {0, 0, 720, 200}));
        ASSERT_TRUE(detail_->CreateView(frame_, 2, {0, 200, 720, 420}));
        list_->LinkDetail(detail_.get());
        list_->Send(win::msg::LanguageChanged);
        detail_->Send(win::msg::LanguageChanged);
        list_->RefreshForm();
    }
    AListBox& List() { return list_->List(); }
    // Setting the selection is followed by a direct call of the handler, which is what brings the
    // line's partner into the detail form.
    void Select(int line) {
        List().SetCurSel(line);
        list_->OnSelection();
    }
    void Click(ABaseFormView& form, int id) {
        form.Send(win::msg::Command, static_cast<win::WParam>(id), 0);
    }
    // Imitates typing with two messages after the text is set: the edit notification, with the id
    // in the low word and the code in the high word, and then ValueChanged with the id alone.
    void Type(int id, const std::string& text) {
        detail_->Child(id)->SetText(text);
        detail_->Send(win::msg::Command, win::MakeWParam(id, win::notify::EditChange), 0);
        detail_->Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
    }
    std::string Shown(int id) { return detail_->Child(id)->Text(); }
    bool Enabled(win::Window& form, int id) { return form.Child(id)->IsEnabled(); }

    std::map<std::string, StoredPartner> partners_;
    // Read when a request is answered, so a test has to set it before it opens the forms or
    // selects a partner.
    std::string staffLevel_ = "A";
    std::unique_ptr<AdminPartners> list_;
    std::unique_ptr<AdminPartnersExpand> detail_;
};

// --- The rules as tables ---------------------------------------------------------------------------

TEST(PartnerRules, LocateTypes) {
    struct Case {
        const char* type;
        LocateRule rule;
    };
    const Case cases[] = {
        {"UNIT", {true, true, true, true}},      {"VORLA", {true, true, true, true}},
        {"EXTERNAL", {false, true, false, false}}, {"UNITLESS", {true, true, false, true}},
        {"ITEMLESS", {true, true, false, true}},   {"NONE", {false, false, false, false}},
        {"", {true, true, true, true}},          {"unit", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const LocateRule r = LocateRuleFor(c.type);
        EXPECT_EQ(r.serverWritable, c.rule.serverWritable) << c.type;
        EXPECT_EQ(r.baseWritable, c.rule.baseWritable) << c.type;
        EXPECT_EQ(r.libraryWritable, c.rule.libraryWritable) << c.type;
        EXPECT_EQ(r.catalogueEnabled, c.rule.catalogueEnabled) << c.type;
    }
}

// Access U makes a difference for level G alone: G may edit such a partner but not duplicate it,
// while A may do both. Level R and an empty level may duplicate with access Y but not edit.
TEST(PartnerRules, StaffLevelAndAccess) {
    struct Case {
        const char *level, *access;
        bool duplicable, editable;
    };
    const Case cases[] = {
        {"G", "Y", true, true},  {"G", "U", false, true}, {"G", "N", false, false}, {"A", "Y", true, true},
        {"A", "U", true, true},  {"A", "N", false, false}, {"R", "Y", true, false}, {"", "Y", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartnerDuplicable(c.level, c.access), c.duplicable) << c.level << c.access;
        EXPECT_EQ(PartnerEditable(c.level, c.access), c.editable) << c.level << c.access;
    }
}

TEST(PartnerRules, SubLibrarySlots) {
    std::array<std::string, C0866Record::kSubLibraries> codes;
    std::string many;
    // Produces S0 to S100, one code more than there are slots, so the last slot, index 99, ends up
    // with S99.
    for (int i = 0; i < 101; ++i) many += "S" + std::to_string(i) + " ";
    StoreSubLibraries(codes, many);
    EXPECT_EQ(codes[0], "S0");
    EXPECT_EQ(codes[99], "S99");  // the 101st has no slot
    // The second store goes over a full array on purpose: slot 2 held "S2" and must come back
    // empty. LONGCODE is cut to its first five characters.
    StoreSubLibraries(codes, "LONGCODE  B ");
    EXPECT_EQ(codes[0], "LONGC");
    EXPECT_EQ(codes[1], "B");
    EXPECT_EQ(codes[2], "");
    EXPECT_EQ(SubLibraryText(codes), "LONGC B");
}

// --- The screens both ways ---------------------------------------------------------------------------

TEST_F(PartnerAdminTest, EveryFieldGoesToItsControlAndBack) {
    OpenPair();
    Select(0);
    ASSERT_EQ(detail_->Mode(), AdminPartnersExpand::kShowing);
    // A reference to the form's own record, so the values written below are the ones RecordToForm
    // puts on screen.
    C0866Record& r = detail_->Record();
    int n = 0;
    for (const PartnerField& f : PartnerFields()) {
        // The running number makes text and number values differ from field to field, so two
        // fields swapped between controls would be noticed. Checks alternate instead: odd fields
        // get "Y", even ones "N".
        ++n;
        switch (f.kind) {
        case PartnerFieldKind::kDate: f.number(r) = 20260100 + n; break;
        case PartnerFieldKind::kNumber: f.number(r) = n; break;
        case PartnerFieldKind::kLetterFormat: f.number(r) = 7; break;
        case PartnerFieldKind::kCheck: f.text(r) = n % 2 ? "Y" : "N"; break;
        case PartnerFieldKind::kCombo:
        // IN, Y and B2 are codes from the rows that SetUp supplies, so a combo has an entry to
        // select for them.
        case PartnerFieldKind::kStatusCombo:
            f.text(r) = f.control == AdminPartnersExpand::kCatalogueType ? ""
                        : f.kind == PartnerFieldKind::kStatusCombo   ? "IN"
                        : f.length == 1                              ? "Y"
                                                                     : "B2";
            break;
        case PartnerFieldKind::kSubLibraries:
            f.codes(r).fill("");
            f.codes(r)[0] = "NORTH";
            f.codes(r)[1] = "GONE";  // not offered by the list: kept
            break;
        case PartnerFieldKind::kText:
            f.text(r) = "T" + std::to_string(n);
            break;
        }
    }
    // Set after the loop so that it replaces anything the table wrote there. UNIT leaves all the
    // locate fields writable and the catalogue type enabled.
    r.locateType = "UNIT";
    r.code3 = "XXX";
    detail_->RecordToForm();
    EXPECT_EQ(Shown(6705), "07");  // the letter format as two digits
    const auto before = requests::MakeRecord<C0866Record>();
    before->TakeBody(r);
    // Cleared after the copy was taken, so a field that FormToRecord passes over shows up as a
    // difference instead of matching through its old value.
    r.Clear();
    detail_->FormToRecord();
    for (const PartnerField& f : PartnerFields()) {
        if (f.kind == PartnerFieldKind::kDate)
            continue;  // shown, never read back
        // A field has accessors only for the kinds of value it holds, so each one is tested before
        // it is called.
        if (f.text) {
            EXPECT_EQ(f.text(r), f.text(*before)) << f.control;
        }
        if (f.number) {
            EXPECT_EQ(f.number(r), f.number(*before)) << f.control;
        }
        if (f.codes) {
            EXPECT_EQ(f.codes(r)[0], "NORTH") << f.control;
            EXPECT_EQ(f.codes(r)[1], "GONE") << f.control;
        }
    }
    EXPECT_EQ(r.code3, "LOW");
    EXPECT_EQ(r.secondCode3, "LOW");
}

// UNIT is typed first so that server and library are writable and hold text. EXTERNAL then empties
// them and greys the catalogue type; going back to UNIT enables it again but does not bring the
// old text back.
TEST_F(PartnerAdminTest, ExternalOverUnitEmptiesTheLocateFields) {
    OpenPair();
    Select(0);
    Type(AdminPartnersExpand::kLocateType, "UNIT");
    Type(AdminPartnersExpand::kLocateServer, "z.example.org");
    Type(AdminPartnersExpand::kLocateLibrary, "LIB02");
    Type(AdminPartnersExpand::kLocateType, "EXTERNAL");
    EXPECT_EQ(Shown(AdminPartnersExpand::kLocateServer), "");
    EXPECT_EQ(Shown(AdminPartnersExpand::kLocateLibrary), "");
    EXPECT_FALSE(Enabled(*detail_, AdminPartnersExpand::kCatalogueType));
    Type(AdminPartnersExpand::kLocateType, "UNIT");
    EXPECT_TRUE(Enabled(*detail_, AdminPartnersExpand::kCatalogueType));
    EXPECT_EQ(Shown(AdminPartnersExpand::kLocateServer), "");
}

TEST_F(PartnerAdminTest, TheHundredAndFirstSubLibraryIsRefused) {
    OpenPair();
    Select(0);
    auto& pickup = dynamic_cast<AExp_ListCtrl&>(*detail_->Child(AdminPartnersExpand::kPickup));
    // 99 codes the list does not offer (kept on its extra line) and MAIN.
    std::string hundred = "MAIN ";
    // MAIN and X0 to X98 make exactly 100 codes, the full number of slots, so one more tick is one
    // too many.
    for (int i = 0; i < 99; ++i) hundred += "X" + std::to_string(i) + " ";
    pickup.LoadFromText(hundred);
    const std::string before = pickup.GetCheckedCodes();
    script_->AnswerMessageBox(win::cmd::Ok);
    pickup.SetCheck(1, true);  // NORTH, the 101st
    // The handler is called directly after the tick. It has to show the message and also undo the
    // tick, hence the comparison with the codes read before it.
    detail_->OnCheckListChanged(AdminPartnersExpand::kPickup, 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(pickup.GetCheckedCodes(), before);
}

// --- The list and the detail form ---------------------------------------------------------------------

TEST_F(PartnerAdminTest, TheListShowsItsFirstPartnerAndContinuesByCode) {
    OpenPair();
    ASSERT_EQ(List().LineCount(), 10);
    EXPECT_EQ(list_->Key().code, "P01");
    EXPECT_EQ(detail_->Key().code, "P01");
    EXPECT_EQ(Shown(AdminPartnersExpand::kCode), "P01");
    EXPECT_EQ(Shown(AdminPartnersExpand::kName), "Partner P01");
    // The first page ended at P10, so the continuation must send that code and receive P11 to P20,
    // appended to the ten lines already there.
    list_->OnMoreLines();
    EXPECT_EQ(List().LineCount(), 20);
    const auto continued = SentOf<C0865Record>("C0865");
    ASSERT_FALSE(continued.empty());
    EXPECT_EQ(Trim(continued.back()->header.subFunction), "CONT-CODE");
    EXPECT_EQ(Trim(continued.back()->startText), "P10");
    // A second refresh without a change of library or staff user asks nothing.
    const auto asked = server.Requests().size();
    list_->RefreshForm();
    EXPECT_EQ(server.Requests().size(), asked);
    Snapshot(*list_, "AdminPartners");
    Snapshot(*detail_, "AdminPartnersExpand");
}

TEST_F(PartnerAdminTest, WithoutAUnitBothFormsAreEmptyAndDisabled) {
    desk_.unit.clear();
    OpenPair();
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    // Requests for other services are allowed here; what must not go out without a unit is the
    // partner list.
    EXPECT_TRUE(server.Requests().empty() || SentOf<C0865Record>("C0865").empty());
    desk_.unit = "ILL-UNIT";
    list_->RefreshForm();
    EXPECT_EQ(List().LineCount(), 10);
}

TEST_F(PartnerAdminTest, AccessDecidesEditingAndDuplicating) {
    struct Case {
        const char *level, *access;
        bool updatable, duplicable;
    };
    const Case cases[] = {{"A", "Y", true, true}, {"A", "N", false, false}, {"G", "U", true, false},
                          {"G", "N", false, false}, {"R", "Y", false, true}};
    for (const Case& c : cases) {
        staffLevel_ = c.level;
        // Changed in the store before the forms open, because access reaches the detail form with
        // the GET-P that Select(1), the line of P02, brings about.
        partners_["P02"].access = c.access;
        OpenPair();
        Select(1);
        // Update is grey for every level until something has been typed, so the check after Type
        // shows the effect of access and not just the starting state.
        EXPECT_FALSE(Enabled(*detail_, AdminPartnersExpand::kUpdate)) << c.level << c.access;
        Type(AdminPartnersExpand::kName, "Changed");
        EXPECT_EQ(Enabled(*detail_, AdminPartnersExpand::kUpdate), c.updatable) << c.level << c.access;
        EXPECT_EQ(Enabled(*list_, AdminPartners::kDuplicate), c.duplicable) << c.level << c.access;
    }
}

TEST_F(PartnerAdminTest, AChangedPartnerIsSavedAndItsLineFetchedAgain) {
    OpenPair();
    Select(2);
    Type(AdminPartnersExpand::kName, "Renamed partner");
    Click(*detail_, AdminPartnersExpand::kUpdate);
    EXPECT_EQ(partners_["P03"].name, "Renamed partner");
    const auto single = SentOf<C0865Record>("C0865", "SINGLE");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(Trim(single[0]->startText), "P03");
    EXPECT_EQ(List().GetCurSel(), 2);
    EXPECT_EQ(list_->Key().name, "Renamed partner");
    EXPECT_EQ(detail_->Mode(), AdminPartnersExpand::kShowing);
}

TEST_F(PartnerAdminTest, ANewPartnerIsFirstInItsListAndShownForUpdate) {
    staffLevel_ = "G";
    OpenPair();
    // Starts as true so that the check below fails if the dialog never opens. The state is copied
    // inside the callback because the dialog exists only while the click is being handled.
    bool unitEnabled = true;
    script_->OnDialog([&](win::Dialog& d) {
        unitEnabled = d.Child(AddAdminPartner::kUnit)->IsEnabled();
        Press(d, win::cmd::Ok);
    });
    Click(*list_, AdminPartners::kNew);
    EXPECT_FALSE(unitEnabled);  // level G: no unit partner
    ASSERT_EQ(detail_->Mode(), AdminPartnersExpand::kNew);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_EQ(detail_->Record().unitFlag, "N");
    EXPECT_EQ(detail_->Record().ownerLibrary, "");
    EXPECT_EQ(Shown(6705), "03");  // the server's starting values
    Type(AdminPartnersExpand::kCode, "NEWLIB");
    Type(AdminPartnersExpand::kName, "New library");
    Click(*detail_, AdminPartnersExpand::kUpdate);
    ASSERT_EQ(partners_.count("NEWLIB"), 1u);
    EXPECT_EQ(list_->IsFormEnabled(), 1);
    EXPECT_EQ(list_->Key().code, "NEWLIB");
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_EQ(detail_->Mode(), AdminPartnersExpand::kShowing);
    EXPECT_EQ(Shown(AdminPartnersExpand::kName), "New library");
}

TEST_F(PartnerAdminTest, ASavedNewPartnerIsListedByGoWithTheFiltersOnScreen) {
    OpenPair();
    dynamic_cast<AExp_ListCtrl&>(*list_->Child(AdminPartners::kStatus)).LoadFromText("AC");
    // Both filters are set on screen without pressing Go, so the values found later in the request
    // and in the settings can only have been read during the save.
    list_->SetOn(AdminPartners::kOnlyUnits, true);
    script_->OnDialog([&](win::Dialog& d) { Press(d, win::cmd::Ok); });
    Click(*list_, AdminPartners::kNew);
    Type(AdminPartnersExpand::kCode, "NEWLIB");
    Type(AdminPartnersExpand::kName, "New library");
    Click(*detail_, AdminPartnersExpand::kUpdate);
    ASSERT_EQ(partners_.count("NEWLIB"), 1u);
    // The list after the save is the one Go gives: the boxes read, saved and sent.
    const auto lists = SentOf<C0865Record>("C0865");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(Trim(lists.back()->status), "AC");
    EXPECT_EQ(lists.back()->unitFlag, "Y");
    std::string saved;
    ReadCommonGuiSysSetting("PartnersFilter", "Status", "", saved, 300, 0, 0);
    EXPECT_EQ(saved, "AC");
    ReadCommonGuiSysSetting("PartnersFilter", "Unit", "", saved, 3, 0, 0);
    EXPECT_EQ(saved, "Y");
    EXPECT_EQ(list_->Key().code, "NEWLIB");
}

TEST_F(PartnerAdminTest, ARefusedCodeKeepsTheNewPartnersInput) {
    OpenPair();
    script_->OnDialog([&](win::Dialog& d) { Press(d, win::cmd::Ok); });
    Click(*list_, AdminPartners::kNew);
    Type(AdminPartnersExpand::kName, "No code yet");
    Click(*detail_, AdminPartnersExpand::kUpdate);
    EXPECT_EQ(detail_->Mode(), AdminPartnersExpand::kNew);
    EXPECT_EQ(Shown(AdminPartnersExpand::kName), "No code yet");
    EXPECT_EQ(list_->IsFormEnabled(), 0);
}

TEST_F(PartnerAdminTest, CancelInDuplicateReturnsToThePartnerBySingle) {
    OpenPair();
    Select(3);
    Click(*list_, AdminPartners::kDuplicate);
    ASSERT_EQ(detail_->Mode(), AdminPartnersExpand::kDuplicate);
    EXPECT_EQ(Shown(AdminPartnersExpand::kCode), "");
    EXPECT_EQ(Shown(AdminPartnersExpand::kName), "");
    Click(*detail_, AdminPartnersExpand::kCancel);
    EXPECT_EQ(SentOf<C0865Record>("C0865", "SINGLE").size(), 1u);
    EXPECT_EQ(detail_->Mode(), AdminPartnersExpand::kShowing);
    EXPECT_EQ(detail_->Key().code, "P04");
    EXPECT_EQ(list_->IsFormEnabled(), 1);
}

TEST_F(PartnerAdminTest, DeleteAsksAndOnlyYesDeletes) {
    OpenPair();
    // Both ways of declining are tried, and after each no DELETE-P may have been sent in the test
    // so far.
    for (int answer : {int(win::cmd::No), int(win::cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        Click(*list_, AdminPartners::kDelete);
        EXPECT_TRUE(SentOf<C0866Record>("C0866", "DELETE-P").empty());
    }
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(*list_, AdminPartners::kDelete);
    EXPECT_EQ(SentOf<C0866Record>("C0866", "DELETE-P").size(), 1u);
    EXPECT_EQ(partners_.count("P01"), 0u);
    // With P01 gone the list has to select a partner that still exists, here the next one.
    EXPECT_EQ(list_->Key().code, "P02");
}

TEST_F(PartnerAdminTest, GoSavesTheFiltersAndRefusesATooLongChoice) {
    OpenPair();
    auto& status = dynamic_cast<AExp_ListCtrl&>(*list_->Child(AdminPartners::kStatus));
    status.LoadFromText("AC");
    list_->SetOn(AdminPartners::kOnlyUnits, true);
    Click(*list_, AdminPartners::kGo);
    std::string saved;
    ReadCommonGuiSysSetting("PartnersFilter", "Status", "", saved, 300, 0, 0);
    EXPECT_EQ(saved, "AC");
    ReadCommonGuiSysSetting("PartnersFilter", "Unit", "", saved, 3, 0, 0);
    EXPECT_EQ(saved, "Y");
    const auto lists = SentOf<C0865Record>("C0865");
    EXPECT_EQ(Trim(lists.back()->status), "AC");
    EXPECT_EQ(lists.back()->unitFlag, "Y");

    std::string many;
    // S0 to S9 take 3 characters each with their blank and S10 to S69 take 4: 30 + 240 = 270, well
    // over the limit of 200.
    for (int i = 0; i < 70; ++i) many += "S" + std::to_string(i) + " ";
    status.LoadFromText(many);  // more than 200 characters
    // Counted after the successful Go, so any request sent by the refused one would raise the
    // number. StatusFilter must also still return the AC accepted earlier.
    const auto asked = server.Requests().size();
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(*list_, AdminPartners::kGo);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("200"), std::string::npos);
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_EQ(list_->StatusFilter(), "AC");
}

// Keywords and the single partner take no status or unit filter: those boxes and Clear
// are greyed for them and offered again, with Go, for the other kinds.
TEST_F(PartnerAdminTest, TheSearchKindDecidesWhetherTheFiltersAreOffered) {
    OpenPair();
    // The pointer form of the cast gives null for another control type, which the assertion below
    // turns into an ordinary test failure.
    auto* kind = dynamic_cast<AExpand_Combo*>(list_->Child(AdminPartners::kSearchKind));
    ASSERT_NE(kind, nullptr);
    struct Case {
        const char* code;
        bool filters;
    };
    // The order alternates between kinds without and with filters, so each step has to switch the
    // boxes over and none passes on the state left by the step before.
    for (const Case& c : {Case{"3", false}, Case{"1", true}, Case{"4", false}, Case{"2", true}}) {
        SCOPED_TRACE(c.code);
        kind->SelectCode(c.code);
        ASSERT_EQ(kind->SelectedCode(), c.code);
        // Selecting by code is followed by the combo's change notification, sent by hand with the
        // control id in the low word.
        list_->Send(win::msg::Command, win::MakeWParam(AdminPartners::kSearchKind, win::notify::ComboSelChange), 0);
        EXPECT_EQ(Enabled(*list_, AdminPartners::kStatus), c.filters);
        EXPECT_EQ(Enabled(*list_, AdminPartners::kOnlyUnits), c.filters);
        EXPECT_EQ(Enabled(*list_, AdminPartners::kClear), c.filters);
        if (c.filters)
            EXPECT_TRUE(Enabled(*list_, AdminPartners::kGo));
    }
}

// Clear empties the start text and both filters and lists again from the top; a start
// past every partner gives an empty list with Duplicate and Delete greyed and the
// detail form cleared.
TEST_F(PartnerAdminTest, ClearListsEveryPartnerAgainAndAnEmptyListOffersNothing) {
    OpenPair();
    // ZZZ sorts after P25, so ListPartners skips every partner and returns the heading alone,
    // which the form counts as 0 lines.
    list_->Child(AdminPartners::kStart)->SetText("ZZZ");
    Click(*list_, AdminPartners::kGo);
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_FALSE(Enabled(*list_, AdminPartners::kDuplicate));
    EXPECT_FALSE(Enabled(*list_, AdminPartners::kDelete));
    EXPECT_EQ(detail_->Mode(), AdminPartnersExpand::kEmpty);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    EXPECT_EQ(Shown(AdminPartnersExpand::kCode), "");

    // Both filters are filled again first, so that Clear has something to empty besides the start
    // text.
    dynamic_cast<AExp_ListCtrl&>(*list_->Child(AdminPartners::kStatus)).LoadFromText("AC");
    list_->SetOn(AdminPartners::kOnlyUnits, true);
    Click(*list_, AdminPartners::kClear);
    EXPECT_EQ(list_->Child(AdminPartners::kStart)->Text(), "");
    EXPECT_FALSE(list_->IsOn(AdminPartners::kOnlyUnits));
    const auto lists = SentOf<C0865Record>("C0865");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(Trim(lists.back()->startText), "");
    EXPECT_EQ(Trim(lists.back()->status), "");
    // An unticked box is sent as "N", not as an empty flag.
    EXPECT_EQ(lists.back()->unitFlag, "N");
    EXPECT_EQ(List().LineCount(), 10);
    EXPECT_EQ(list_->Key().code, "P01");
    EXPECT_TRUE(Enabled(*list_, AdminPartners::kDelete));
}

TEST_F(PartnerAdminTest, TheScreensInBothDirections) {
    // Left to right has to come first because nothing in the loop switches the direction back.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        OpenPair();
        Select(0);
        detail_->Send(win::msg::LanguageChanged);
        for (int screen : {1, 2, 4}) {
            detail_->ScreenTabs()->SelectTab(screen);
            Snapshot(*detail_, "AdminPartnersExpand-" + std::to_string(screen));
        }
        Snapshot(*list_, "AdminPartners");
        // Releasing both forms, list first, makes the next round build them anew under the changed
        // direction.
        list_.reset();
        detail_.reset();
    }
}

}  // namespace
}  // namespace vorla::norrel::test
