// The holdings items page against the demo server: the list and the item form,
// Update in both modes, New from holdef.dmp (whole, short, missing), Duplicate,
// Cancel, Delete, the location kinds and the sort type kept at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalog/records/items/HoldingsItemForms.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "search/ServerListRoad.h"
#include "tests/catalog/items/ItemsFrameFixture.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

class HoldingsFormsTest : public ItemsFrameFixture {
  protected:
    bool Open() {
        if (!StartFrame() || frame_->ShowAdmItems("DEMOA", 1001, 0) != 0)
            return false;
        Pages()->ShowPage(CatalogItemTreePages::kHolItems);
        list_ = dynamic_cast<HolItemsList*>(Pages()->View("HolItemsList"));
        form_ = dynamic_cast<HolItemExpand*>(Pages()->View("HolItemExpand"));
        return list_ != nullptr && form_ != nullptr;
    }
    std::string Text(int id) { return form_->Child(id) != nullptr ? form_->Child(id)->Text() : "<none>"; }
    void Set(int id, const std::string& text) { form_->Child(id)->SetText(text); }
    void Click(ABaseFormView& form, int id) {
        win::LResult ignored = 0;
        form.Send(win::msg::Command, static_cast<win::WParam>(id), 0);
        (void)ignored;
    }
    C0216Record& Record() { return C0216Request::Instance().GetRecord(); }
    fs::path Defaults() { return HolItemExpand::DefaultsPath(); }

    HolItemsList* list_ = nullptr;
    HolItemExpand* form_ = nullptr;
};

TEST_F(HoldingsFormsTest, TheItemsOfARecordAreListedAndShown) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(list_->List().GetCount(), 2);
    EXPECT_EQ(list_->CurrentSequence(), 1) << list_->List().GetCurSel() << " ["
                                           << search::LineKeyText(list_->List(), 0) << "] " << Boxes();
    EXPECT_EQ(form_->RecordMode(), 1);
    EXPECT_EQ(Text(HolItemExpand::kBarcode), "H1001-1");
    EXPECT_EQ(Text(HolItemExpand::kLocation), "QA 76.9 Q5");
    EXPECT_EQ(frame_->Items().ItemSequence(), 1);
    EXPECT_EQ(Boxes(), "");

    // Update in mode 1 replaces the item; the list comes back at it.
    Set(HolItemExpand::kOpacNote, "Ask at the desk");
    form_->OnUpdate();
    EXPECT_EQ(Boxes(), "");
    form_->ShowItem(1);
    EXPECT_EQ(Text(HolItemExpand::kOpacNote), "Ask at the desk");

    // A text cut at its field's width never ends inside a character.
    Set(HolItemExpand::kOpacNote, std::string(199, 'a') + "\xC3\xA9" + "b");
    form_->CollectForm();
    EXPECT_EQ(Record().opacNote, std::string(199, 'a'));

    // A barcode of another item: status 20, the form keeps the edits and the list stays.
    Set(HolItemExpand::kBarcode, "H1001-2");
    form_->OnUpdate();
    EXPECT_EQ(list_->List().GetCount(), 2);
    form_->ShowItem(1);
    EXPECT_EQ(Text(HolItemExpand::kBarcode), "H1001-1");

    const char* snapshots = std::getenv("VORLA_CATALOG_SNAPSHOTS");
    const fs::path out = snapshots != nullptr ? fs::path(snapshots) : dir_.path();
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        Pages()->ShowPage(CatalogItemTreePages::kHolItems);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("catalog-holdings-page") +
                                                          (direction == 'R' ? "-rtl.png" : "-ltr.png")))
                                                             .string()));
    }
}

TEST_F(HoldingsFormsTest, NewItemsFromTheSavedDefaults) {
    ASSERT_TRUE(Open());
    // Missing: the INIT values.
    fs::remove(Defaults());
    list_->OnNew();
    EXPECT_EQ(form_->RecordMode(), 2);
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_EQ(Text(HolItemExpand::kSubLibrary), "MAIN");
    EXPECT_EQ(Text(HolItemExpand::kCollection), "");
    // Cancel of the new item returns to the item selected in the list.
    form_->OnCancel();
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_EQ(Text(HolItemExpand::kBarcode), "H1001-1");

    // Saved from the shown item: the whole image, the password masked.
    script_->AnswerMessageBox(win::cmd::Yes);
    Set(HolItemExpand::kCollection, "DEF");
    form_->SaveDefaults();
    ASSERT_EQ(fs::file_size(Defaults()), 3423u);
    std::ifstream in(Defaults(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(38, 10), "**********");
    EXPECT_EQ(bytes.substr(2305, 5), "DEF  ");
    ASSERT_EQ(form_->LoadDefaults(), 1);
    EXPECT_EQ(Text(HolItemExpand::kCollection), "DEF");
    EXPECT_EQ(Text(HolItemExpand::kBarcode), "");  // never the saved item's barcode
    EXPECT_EQ(Text(HolItemExpand::kSubLibrary), "MAIN");  // the INIT's sub-library
    EXPECT_EQ(Record().itemSequence, 1);  // the saved item's body...
    Set(HolItemExpand::kBarcode, "H1001-NEW");
    form_->OnUpdate();  // ...but NEW gives the next sequence
    EXPECT_EQ(Boxes(), "Keep these values as the defaults?\n");
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_EQ(list_->List().GetCount(), 3);
    EXPECT_EQ(frame_->Items().ItemSequence(), 3);
    EXPECT_EQ(Text(HolItemExpand::kBarcode), "H1001-NEW");

    // A short file is deleted and the INIT values stay.
    std::ofstream(Defaults(), std::ios::binary) << "C0216     short";
    ASSERT_EQ(form_->LoadDefaults(), 1);
    EXPECT_FALSE(fs::exists(Defaults()));
    EXPECT_EQ(Text(HolItemExpand::kCollection), "");
    form_->OnCancel();
}

TEST_F(HoldingsFormsTest, DuplicateAndDelete) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(form_->Duplicate(2), 1);
    EXPECT_EQ(Record().itemSequence, 0);
    EXPECT_EQ(Text(HolItemExpand::kBarcode), "");
    EXPECT_EQ(Text(HolItemExpand::kCollection), "REF");  // kept
    EXPECT_EQ(Text(HolItemExpand::kLocation), "");       // DupCallNo "N"
    EXPECT_EQ(Text(HolItemExpand::kLocationType), "");
    EXPECT_EQ(Text(HolItemExpand::kDescription), "Reference copy");
    form_->OnCancel();
    EXPECT_EQ(form_->RecordMode(), 1);

    // Delete asks; No keeps the item, Yes deletes it.
    list_->List().SetCurSel(1);
    list_->OnSelectionChanged();
    EXPECT_EQ(frame_->Items().ItemSequence(), 2);
    script_->AnswerMessageBox(win::cmd::No);
    list_->OnDelete();
    EXPECT_EQ(list_->List().GetCount(), 2);
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    EXPECT_EQ(list_->List().GetCount(), 1);
}

// A list the server cannot give again keeps none of the items of before: Duplicate and
// Delete would take an item the new sort does not show.
TEST_F(HoldingsFormsTest, AFailedReloadLeavesNoItemToActOn) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(list_->List().GetCount(), 2);
    ASSERT_NE(list_->CurrentSequence(), 0);
    server_->Stop();
    list_->OnSortTypeChanged();
    EXPECT_EQ(list_->List().GetCount(), 0);
    EXPECT_EQ(list_->CurrentSequence(), 0);
    for (int id : {HolItemsList::kDuplicate, HolItemsList::kDelete})
        EXPECT_FALSE(list_->Child(id)->IsEnabled()) << id;
}

// The item form opens on its saved screen: here the record's text.
TEST_F(HoldingsFormsTest, TheItemFormOpensOnItsSavedScreen) {
    WriteProgramSetting("FirstTab", "HolItemExpand", "2");
    ASSERT_TRUE(Open());
    ASSERT_NE(form_->ScreenTabs(), nullptr);
    EXPECT_EQ(form_->ScreenTabs()->GetCurSel(), 1);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(HoldingsFormsTest, WithoutARecordTheFormsAreEmpty) {
    ASSERT_TRUE(StartFrame());
    Pages()->ShowPage(CatalogItemTreePages::kHolItems);
    auto* list = dynamic_cast<HolItemsList*>(Pages()->View("HolItemsList"));
    auto* form = dynamic_cast<HolItemExpand*>(Pages()->View("HolItemExpand"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(list->IsFormEnabled());
    EXPECT_FALSE(form->IsFormEnabled());
    EXPECT_EQ(form->LoadDefaults(), 0);
    EXPECT_EQ(form->Duplicate(1), 0);
}

class HoldingsKindFourTest : public HoldingsFormsTest {
  protected:
    void SetUp() override {
        HoldingsFormsTest::SetUp();
        std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::app)
            << "[ExpandField]\nItemLocation1Field=4\nItemLocation2Field=2\n[ItemForm]\nDupCallNo=Y\n";
    }
};

TEST_F(HoldingsKindFourTest, KindFourLeavesTheLocationAloneAndTheSortTypeIsKept) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(form_->LocationKind(1), '4');
    EXPECT_EQ(form_->LocationKind(2), '2');
    EXPECT_EQ(Text(HolItemExpand::kLocation), "");  // neither shown...
    Set(HolItemExpand::kLocation, "typed");
    form_->CollectForm();
    EXPECT_EQ(Record().location, "QA 76.9 Q5");  // ...nor read
    ASSERT_EQ(form_->Duplicate(1), 1);
    EXPECT_EQ(Record().location, "QA 76.9 Q5");  // DupCallNo "Y"
    form_->OnCancel();
    frame_.reset();
    std::string sort;
    ReadProgramGuiSysSetting("HolItemList", "ItemSortType", "", sort, 21, 1, 0);
    EXPECT_EQ(sort, "ITEM");
}

}  // namespace
}  // namespace vorla::catalog::test
