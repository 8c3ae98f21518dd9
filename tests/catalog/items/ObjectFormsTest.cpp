// The digital objects page against the demo server: the list and the object
// form, Update in both modes, the storage and address rules, a file uploaded
// through the file service and taken into the storage area, moved, replaced
// and removed again when the new object is cancelled or the form closes, New
// from objdef.dmp, Duplicate, Delete with its confirmations, and the "C"
// flags of thumbnail and index.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/items/ObjectForms.h"
#include "forms/AExpand_Combo.h"
#include "forms/AExpandEdit.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "shell/Splitters.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "search/ServerListRoad.h"
#include "shell/HtmlWindows.h"
#include "tests/catalog/items/ItemsFrameFixture.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;
using E = ObjectsListExpand;

class ObjectFormsTest : public ItemsFrameFixture {
  protected:
    bool Open() {
        if (!StartFrame() || frame_->ShowAdmItems("DEMOA", 1001, 0) != 0)
            return false;
        Pages()->ShowPage(CatalogItemTreePages::kObjects);
        list_ = dynamic_cast<ObjectsList*>(Pages()->View("ObjectsList"));
        form_ = dynamic_cast<ObjectsListExpand*>(Pages()->View("ObjectsListExpand"));
        return list_ != nullptr && form_ != nullptr;
    }
    std::string Text(int id) { return form_->Child(id) != nullptr ? form_->Child(id)->Text() : "<none>"; }
    // The user types: the text, the edit's change notice and the form's field-changed message.
    void Set(int id, const std::string& text) {
        form_->Child(id)->SetText(text);
        form_->Send(win::msg::Command, win::MakeWParam(static_cast<unsigned>(id), win::notify::EditChange), 0);
        form_->Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
    }
    void Type(int id, const std::string& text) { Set(id, text); }
    bool Enabled(int id) { return form_->Child(id) != nullptr && form_->Child(id)->IsEnabled(); }
    bool StorageListButton() {
        auto* edit = dynamic_cast<AExpandEdit*>(form_->Child(E::kStoragePath));
        return edit != nullptr && edit->ListButton() != nullptr && edit->ListButton()->IsEnabled();
    }
    C0221Record& Record() { return C0221Request::Instance().GetRecord(); }
    fs::path Storage() { return fs::path(vorla::demo::ServedFileFolder()) / "storage"; }
    fs::path LocalFile(const std::string& name, const std::string& content) {
        const fs::path path = dir_.path() / "local" / name;
        Write(path, content);
        return path;
    }
    // Chooses the local file for Browse; the upload dialog runs from its timer.
    void Browse(const fs::path& local) {
        script_->AnswerFileChooser(local.string()).OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
        form_->OnBrowseFile();
    }
    void Snapshots(const std::string& name, int screen) {
        const char* snapshots = std::getenv("VORLA_CATALOG_SNAPSHOTS");
        const fs::path out = snapshots != nullptr ? fs::path(snapshots) : dir_.path();
        // A frame tall enough for the whole object form under a short list.
        frame_->Move({0, 0, 1100, 900});
        frame_->RecalcLayout();
        for (char direction : {'L', 'R'}) {
            if (direction == 'R') {
                ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            }
            Pages()->ShowPage(CatalogItemTreePages::kObjects);
            Pages()->Splitter()->SetRowInfo(0, 150, 0);
            Pages()->Splitter()->RecalcLayout();
            form_->ScreenTabs()->SelectTab(screen);
            form_->ShowScreen(screen);
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / (name + (direction == 'R' ? "-rtl.png" : "-ltr.png"))).string()));
        }
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    }

    ObjectsList* list_ = nullptr;
    ObjectsListExpand* form_ = nullptr;
};

TEST_F(ObjectFormsTest, TheObjectsOfARecordAreListedShownAndReplaced) {
    ASSERT_TRUE(Open());
    // The form opens on its saved screen (the description); objects are edited on the storage one.
    form_->ScreenTabs()->SelectTab(1);
    ASSERT_EQ(list_->List().GetCount(), 2) << Boxes();
    const ObjectKey first{"DEMOA", 1001, 1, "N", "N"};
    EXPECT_EQ(list_->Key(), first);
    EXPECT_EQ(form_->RecordMode(), 1);
    EXPECT_EQ(Text(E::kTitle), "Cover");
    EXPECT_EQ(Text(E::kUrl), "https://example.org/demo/1001/cover.jpg");
    // The object page reads the key from the context.
    EXPECT_EQ(frame_->Items().BibLibrary(), "DEMOA");
    EXPECT_EQ(frame_->Items().BibNumber(), 1001);
    EXPECT_EQ(frame_->Items().LinkSequence(), 1);
    // An existing object: usage type and storage path fixed, the address editable.
    EXPECT_FALSE(Enabled(E::kUsageType));
    EXPECT_FALSE(Enabled(E::kStoragePath));
    EXPECT_TRUE(StorageListButton());
    EXPECT_FALSE(Enabled(E::kBrowseFile));
    EXPECT_TRUE(Enabled(E::kUrl));
    EXPECT_FALSE(list_->IsFormEnabled() == 0);
    EXPECT_EQ(Boxes(), "");

    // Update in mode 1 replaces; the list comes back at the object.
    Set(E::kTitle, "Front cover");
    Set(E::kNote1, "Scanned");
    form_->SetOn(E::kGuests, true);
    form_->Send(win::msg::ValueChanged, static_cast<win::WParam>(E::kGuests), 0);
    form_->OnUpdate();
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(form_->ShowObject(first), 1);
    EXPECT_EQ(Text(E::kTitle), "Front cover");
    EXPECT_EQ(Text(E::kNote1), "Scanned");
    EXPECT_TRUE(form_->IsOn(E::kGuests));
    EXPECT_TRUE(form_->IsOn(E::kShowInOpac));  // anything but "N"
    EXPECT_NE(C0223Request::Instance().InformationText().find("<h3>Front cover</h3>"), std::string::npos);

    // A text cut at its width never ends inside a character; flags as "Y" and "N".
    Set(E::kNote1, std::string(499, 'a') + "\xC3\xA9");
    form_->SetOn(E::kShowInOpac, false);
    form_->CollectForm();
    EXPECT_EQ(Record().shortNotes[0], std::string(499, 'a'));
    EXPECT_EQ(Record().showInOpac, "N");
    EXPECT_EQ(Record().guestAllowed, "Y");

    // An empty title: status 20, the focus goes to the title and the list stays.
    Set(E::kTitle, "");
    form_->OnUpdate();
    EXPECT_EQ(list_->List().GetCount(), 2);
    EXPECT_EQ(form_->RecordMode(), 1);

    ASSERT_NO_FATAL_FAILURE(Snapshots("catalog-objects-storage", 1));
    ASSERT_NO_FATAL_FAILURE(Snapshots("catalog-objects-technical", 2));
    ASSERT_NO_FATAL_FAILURE(Snapshots("catalog-objects-copyright", 3));
    ASSERT_NO_FATAL_FAILURE(Snapshots("catalog-objects-access", 4));
    ASSERT_NO_FATAL_FAILURE(Snapshots("catalog-objects-description", 0));
    ASSERT_NO_FATAL_FAILURE(Snapshots("catalog-objects-play", 5));
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ObjectFormsTest, AFileTakenInIsMovedReplacedAndRemovedWhenTheNewObjectIsCancelled) {
    ASSERT_TRUE(Open());
    fs::remove(E::DefaultsPath());
    list_->OnNew();
    ASSERT_EQ(form_->RecordMode(), 2) << Boxes();
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_EQ(form_->Key().library, "DEMOA");
    EXPECT_EQ(form_->Key().document, 1001);
    // Neither file nor address yet: both roads are open.
    EXPECT_TRUE(Enabled(E::kStoragePath));
    EXPECT_TRUE(Enabled(E::kBrowseFile));
    EXPECT_TRUE(Enabled(E::kUrl));
    EXPECT_TRUE(Enabled(E::kUsageType));
    // The description and play screens are not for a new object.
    EXPECT_EQ(form_->ScreenTabs()->TabParam(0), 0);
    EXPECT_EQ(form_->ScreenTabs()->TabParam(5), 0);

    Set(E::kStoragePath, "objects");
    Browse(LocalFile("scan.pdf", "%PDF-1.4 first"));
    ASSERT_TRUE(form_->UploadPending()) << Boxes() << script_->FileChoosers().size();
    EXPECT_EQ(Text(E::kFileName), "scan.pdf");
    EXPECT_EQ(dynamic_cast<AExpand_Combo*>(form_->Child(E::kExtension))->SelectedCode(), "pdf");
    EXPECT_EQ(Text(E::kFileSize), "14");
    EXPECT_EQ(Record().storedFile, "objects/scan.pdf");
    EXPECT_TRUE(fs::exists(Storage() / "objects" / "scan.pdf"));
    // A stored file: no address.
    EXPECT_FALSE(Enabled(E::kUrl));
    EXPECT_FALSE(Enabled(E::kBrowseUrl));
    EXPECT_FALSE(Enabled(E::kStoragePath));
    EXPECT_TRUE(StorageListButton());

    // Enter in the storage path moves the file; a refused move puts the old path back.
    Set(E::kStoragePath, "images");
    form_->OnStoragePathEntered();
    EXPECT_TRUE(fs::exists(Storage() / "images" / "scan.pdf"));
    EXPECT_FALSE(fs::exists(Storage() / "objects" / "scan.pdf"));
    Set(E::kStoragePath, "../outside");
    form_->OnStoragePathEntered();
    EXPECT_EQ(Text(E::kStoragePath), "images");
    EXPECT_TRUE(fs::exists(Storage() / "images" / "scan.pdf"));
    EXPECT_NE(Boxes().find("not a plain folder"), std::string::npos) << Boxes();

    // A second file replaces the first, which leaves the storage area.
    Browse(LocalFile("second.txt", "second file"));
    EXPECT_FALSE(fs::exists(Storage() / "images" / "scan.pdf"));
    EXPECT_TRUE(fs::exists(Storage() / "images" / "second.txt"));
    EXPECT_EQ(Text(E::kFileName), "second.txt");

    // Cancel removes the file nobody saved and hands the list back.
    form_->OnCancel();
    EXPECT_FALSE(form_->UploadPending());
    EXPECT_FALSE(fs::exists(Storage() / "images" / "second.txt"));
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_EQ(list_->List().GetCount(), 2);
    EXPECT_EQ(form_->RecordMode(), 1);
    EXPECT_EQ(Text(E::kTitle), "Cover");

    // Leaving the form removes it too; an address empties the storage path.
    list_->OnNew();
    Set(E::kStoragePath, "objects");
    Browse(LocalFile("third.png", "png"));
    ASSERT_TRUE(fs::exists(Storage() / "objects" / "third.png"));
    EXPECT_EQ(form_->CanClose(), 1);
    EXPECT_FALSE(fs::exists(Storage() / "objects" / "third.png"));
    form_->OnCancel();
    list_->OnNew();
    Set(E::kStoragePath, "objects");
    Type(E::kUrl, "https://example.org/a.pdf");
    EXPECT_EQ(Text(E::kStoragePath), "");
    EXPECT_FALSE(Enabled(E::kStoragePath));
    EXPECT_FALSE(Enabled(E::kBrowseFile));
    form_->OnCancel();
}

TEST_F(ObjectFormsTest, ANewObjectFromTheDefaultsIsSavedWithItsFile) {
    ASSERT_TRUE(Open());
    // The form opens on its saved screen (the description); objects are edited on the storage one.
    form_->ScreenTabs()->SelectTab(1);
    // Saved from the shown object: never its password, number, title, file or address.
    script_->AnswerMessageBox(win::cmd::Yes);
    Set(E::kNote2, "Digitised by the library");
    Set(E::kCourse, "HIST-101");
    form_->SaveDefaults();
    ASSERT_EQ(fs::file_size(E::DefaultsPath()), 14154u);
    {
        std::ifstream in(E::DefaultsPath(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.substr(38, 10), "**********");
        EXPECT_EQ(bytes.substr(2263, 9), "000000000");
        EXPECT_EQ(bytes.substr(2272, 6), "000000");
        EXPECT_EQ(bytes.substr(2284, 500), std::string(500, ' '));
        EXPECT_EQ(bytes.substr(3198, 2000), std::string(2000, ' '));
        EXPECT_EQ(bytes.substr(5723, 24), "Digitised by the library");
        EXPECT_EQ(bytes.substr(13893, 8), "HIST-101");
    }
    // The shown object keeps its own values.
    EXPECT_EQ(Record().title, "Cover");

    list_->OnNew();
    ASSERT_EQ(form_->RecordMode(), 2);
    EXPECT_EQ(Text(E::kNote2), "Digitised by the library");
    EXPECT_EQ(Text(E::kTitle), "");
    EXPECT_EQ(Text(E::kUrl), "");
    Set(E::kTitle, "Scanned pages");
    Set(E::kStoragePath, "objects");
    Browse(LocalFile("pages.pdf", "%PDF pages"));
    ASSERT_TRUE(form_->UploadPending()) << Boxes();
    form_->OnUpdate();
    EXPECT_EQ(Boxes(), "Keep these values as the defaults?\n");
    EXPECT_FALSE(form_->UploadPending());
    EXPECT_TRUE(list_->IsFormEnabled());
    ASSERT_EQ(list_->List().GetCount(), 3);
    EXPECT_EQ(list_->Key().sequence, 3);
    EXPECT_EQ(list_->Key().index, "Y");
    EXPECT_EQ(Text(E::kTitle), "Scanned pages");
    EXPECT_EQ(Record().storedFile, "objects/pages.pdf");
    EXPECT_TRUE(fs::exists(Storage() / "objects" / "pages.pdf"));
    // The saved object's file is never removed as a pending one.
    EXPECT_EQ(form_->CanClose(), 1);
    EXPECT_TRUE(fs::exists(Storage() / "objects" / "pages.pdf"));

    // A short defaults file is deleted and the new object starts blank.
    std::ofstream(E::DefaultsPath(), std::ios::binary) << "C0221     short";
    list_->OnNew();
    EXPECT_FALSE(fs::exists(E::DefaultsPath()));
    EXPECT_EQ(Text(E::kNote2), "");
    form_->OnCancel();
}

TEST_F(ObjectFormsTest, TheFullPathMayNotOutgrowItsField) {
    ASSERT_TRUE(Open());
    list_->OnNew();
    const std::string folder(100, 'f');
    Set(E::kStoragePath, folder);
    Browse(LocalFile(std::string(100, 'n'), "x"));
    ASSERT_TRUE(form_->UploadPending()) << Boxes();
    Set(E::kTitle, "Long names");
    form_->OnUpdate();
    // 100 + "/" + 100 characters: refused before anything is sent.
    EXPECT_NE(Boxes().find("longer than 200 characters"), std::string::npos) << Boxes();
    EXPECT_EQ(form_->RecordMode(), 2);
    EXPECT_FALSE(list_->IsFormEnabled());
    form_->OnCancel();
    EXPECT_FALSE(fs::exists(Storage() / folder / std::string(100, 'n')));
}

TEST_F(ObjectFormsTest, AChooserCancelledOrAFailedUploadLeavesNothingPending) {
    ASSERT_TRUE(Open());
    list_->OnNew();
    Set(E::kStoragePath, "objects");
    script_->AnswerFileChooser(std::nullopt);
    form_->OnBrowseFile();
    EXPECT_FALSE(form_->UploadPending());
    EXPECT_EQ(Boxes(), "");
    // A name the file service refuses: the upload fails (shown), nothing is taken in.
    Browse(LocalFile("bad\x01name.pdf", "x"));
    EXPECT_FALSE(form_->UploadPending());
    EXPECT_NE(Boxes(), "");
    EXPECT_EQ(Text(E::kFileName), "");
    EXPECT_EQ(Record().storedFile, "");
    EXPECT_TRUE(Enabled(E::kUrl));
    form_->OnCancel();
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(ObjectFormsTest, DuplicateDeleteAndTheDerivedFiles) {
    ASSERT_TRUE(Open());
    list_->OnDuplicate();
    ASSERT_EQ(form_->RecordMode(), 2);
    EXPECT_EQ(Record().objectSequence, 0);
    EXPECT_EQ(Record().fileSize, 0);
    EXPECT_EQ(Text(E::kTitle), "Cover");  // kept
    EXPECT_FALSE(list_->IsFormEnabled());
    form_->OnCancel();
    EXPECT_TRUE(list_->IsFormEnabled());

    // A new picture may get a thumbnail; "C" then asks before another is made.
    list_->OnNew();
    Set(E::kTitle, "Photo");
    Set(E::kStoragePath, "images");
    Browse(LocalFile("photo.png", "png data"));
    form_->OnUpdate();
    ASSERT_EQ(list_->List().GetCount(), 3) << Boxes();
    EXPECT_EQ(list_->Key().thumbnail, "Y");
    EXPECT_TRUE(list_->Child(ObjectsList::kThumbnail)->IsEnabled());
    EXPECT_FALSE(list_->Child(ObjectsList::kIndex)->IsEnabled());
    list_->OnThumbnail();
    EXPECT_EQ(list_->Key().thumbnail, "C");
    script_->AnswerMessageBox(win::cmd::No);
    list_->OnThumbnail();
    EXPECT_NE(Boxes().find("thumbnail already"), std::string::npos);

    // Deleting it asks for the object and for its thumbnail; No to the second keeps it.
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::No);
    list_->OnDelete();
    EXPECT_EQ(list_->List().GetCount(), 3);
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    EXPECT_EQ(list_->List().GetCount(), 2);
    EXPECT_FALSE(fs::exists(Storage() / "images" / "photo.png"));

    // An object without either is confirmed once.
    const std::size_t asked = script_->MessageBoxes().size();
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    EXPECT_EQ(list_->List().GetCount(), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), asked + 1);
}

// The laid-out client: a file uploaded as a new object of record 1001 is one of the
// record's objects in the editor's objects pane.
TEST_F(ObjectFormsTest, AnUploadedObjectShowsInTheEditorsObjectsPane) {
    RegisterRecordEditor();
    RegisterEditorPanes();
    ASSERT_TRUE(Open());
    list_->OnNew();
    Set(E::kTitle, "Uploaded scan");
    Set(E::kStoragePath, "objects");
    Browse(LocalFile("uploaded.pdf", "%PDF uploaded"));
    form_->OnUpdate();
    ASSERT_EQ(list_->List().GetCount(), 3) << Boxes();

    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    auto* expand = frame_->Workspace().ViewAs<RecordEditorExpand>("RecordEditorExpand");
    ASSERT_NE(expand, nullptr);
    expand->NotifyDocument('O', const_cast<CatalogDocument*>(expand->DocumentCopy()), 1);
    expand->RefreshTab(RecordEditorExpand::kObjectsTab);
    auto* objects = dynamic_cast<win::ComboBox*>(expand->Child(RecordEditorExpand::kObjects));
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->GetCount(), 3);
    EXPECT_EQ(objects->GetLBText(2), "Uploaded scan");
    EXPECT_EQ(Boxes(), "");
}

// The play screen: an object played directly opens its address in the outside
// browser (web addresses only) once; the same object shown again is not asked for
// again. Another object offers Play and shows the local play page.
TEST_F(ObjectFormsTest, ThePlayScreenAsksForAnAddressOncePerObject) {
    std::vector<std::string> launched;
    MediaLinkDlg::SetBrowserLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    int dialogs = 0;
    const auto close = [&](win::Dialog& d) {
        ++dialogs;
        d.EndDialog(2);
    };
    ASSERT_TRUE(Open());
    EXPECT_FALSE(form_->PlayPagePath().empty());
    EXPECT_TRUE(fs::exists(form_->PlayPagePath()));
    // Object 1: Play is offered, nothing opens by itself.
    form_->ScreenTabs()->SelectTab(5);
    EXPECT_TRUE(form_->Child(E::kPlay)->IsEnabled());
    EXPECT_FALSE(form_->Child(E::kUpdate)->IsVisible());
    EXPECT_EQ(dialogs, 0);
    script_->OnDialog(close);
    form_->Send(win::msg::Command, E::kPlay, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(form_->Played());
    // Object 2 is played directly, once.
    script_->OnDialog(close);
    list_->List().SetCurSel(1);
    list_->OnSelectionChanged();
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(form_->Child(E::kPlay)->IsEnabled());
    form_->ShowObject(list_->Key());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/demo/1001/cover.jpg",
                                                  "https://example.org/demo/1001/contents.pdf"}));
    form_->ScreenTabs()->SelectTab(1);
    EXPECT_TRUE(form_->Child(E::kUpdate)->IsVisible());
    EXPECT_EQ(Boxes(), "");
    MediaLinkDlg::SetBrowserLauncher(nullptr);
}

// The form opens on its saved screen; a new object from the defaults is made on the
// storage screen, and Cancel returns to the saved one.
TEST_F(ObjectFormsTest, TheFormOpensOnItsSavedScreen) {
    WriteProgramSetting("FirstTab", "ObjectsListExpand", "5");
    ASSERT_TRUE(Open());
    EXPECT_EQ(form_->CurrentScreen(), 4);
    list_->OnNew();
    ASSERT_EQ(form_->RecordMode(), 2);
    EXPECT_EQ(form_->CurrentScreen(), 1);
    form_->OnCancel();
    EXPECT_EQ(form_->CurrentScreen(), 4);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ObjectFormsTest, WithoutARecordTheFormsAreEmpty) {
    ASSERT_TRUE(StartFrame());
    Pages()->ShowPage(CatalogItemTreePages::kObjects);
    auto* list = dynamic_cast<ObjectsList*>(Pages()->View("ObjectsList"));
    auto* form = dynamic_cast<ObjectsListExpand*>(Pages()->View("ObjectsListExpand"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(list->IsFormEnabled());
    EXPECT_FALSE(form->IsFormEnabled());
    EXPECT_EQ(form->RecordMode(), 0);
    EXPECT_EQ(form->LoadObjectDefaults(ObjectKey{}), 0);
    EXPECT_EQ(form->Duplicate(ObjectKey{}), 0);
}

TEST(ObjectKeyTest, ListLinesOfAnyLength) {
    struct Case {
        const char* line;
        ObjectKey key;
    };
    const Case cases[] = {
        {"DEMOA000001001000002YC and the title", {"DEMOA", 1001, 2, "Y", "C"}},
        {"AB   000000007000010  ", {"AB", 7, 10, "", ""}},
        {"DEMOA0000010", {"DEMOA", 10, 0, "", ""}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        ObjectKey key{"X", 1, 1, "Y", "Y"};
        ParseObjectKey(key, c.line);
        EXPECT_EQ(key, c.key) << (c.line != nullptr ? c.line : "null");
    }
}

}  // namespace
}  // namespace vorla::catalog::test
