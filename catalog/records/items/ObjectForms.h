#pragma once
// The digital objects page of the Items tab: the list of a record's objects
// (ObjectsList) above the form of one object (ObjectsListExpand): its
// description, storage, technical, copyright and access data, and the play
// page. An object is a file of the server's storage area (uploaded through the
// file service and taken in by C0222) or an address. New starts from the saved
// default object (objdef.dmp); a file taken in and never saved is removed from
// the storage area again. The record is the items context's administrative
// library and record; the chosen object's key goes into the context's BIB
// values for the object page. User-interface thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/records/items/ItemPageView.h"
#include "catalog/records/items/RecordFormFields.h"
#include "catalog/records/requests/ObjectRequests.h"

class ATabBrowser;
class AWebBrowser2;

namespace vorla::catalog {

class ObjectsListExpand;

// The key of one object as a list line begins with it.
struct ObjectKey {
    std::string library;  // up to 5 characters
    long document = 0;
    long sequence = 0;
    std::string thumbnail;  // one character: "Y", "C" or another
    std::string index;

    // The same object (library, document and sequence).
    bool SameObject(const ObjectKey& other) const {
        return library == other.library && document == other.document && sequence == other.sequence;
    }
    bool operator==(const ObjectKey&) const = default;
};
// The key from the first 22 characters of a list line; null (or an empty line) clears it.
void ParseObjectKey(ObjectKey& key, const char* line);

class ObjectsList : public ItemPageList<ObjectsList, ObjectsListExpand, C0220Request> {
  public:
    static constexpr int kTemplate = 5032;
    static constexpr int kTabs = 6166, kList = 6160;
    static constexpr int kNew = 6161, kDuplicate = 6162, kDelete = 6163, kThumbnail = 6164, kIndex = 6165;

    ObjectsList();
    ~ObjectsList() override;

    void RefreshForm() override;
    void AddToResizer() override;
    int LoadList(long sequence);
    void ClearList();
    // Called by the record form: -1 re-selects the current line, else reloads at the sequence.
    void Reload(long sequence);
    void OnSelectionChanged();
    void OnNew();
    void OnDuplicate();
    void OnDelete();
    void OnThumbnail();
    void OnIndex();

    const ObjectKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ClearContextBib();
    void UpdateButtons();
    // THUMBNAIL or INDEX of the current object (the flag, its question, and
    // whether the list is reloaded after a failure too).
    void MakeDerived(int button, const std::string& flag, const char* question, int operation,
                     bool reloadOnFailure);

    ObjectKey key_;
};

class ObjectsListExpand : public ItemPageRecord<ObjectsList, ObjectsListExpand> {
  public:
    static constexpr int kTemplate = 5033;
    static constexpr int kTabs = 6167, kDescription = 6263, kPlayBrowser = 6111, kPlay = 6120;
    static constexpr int kUpdate = 1, kSaveDefaults = 6168, kCancel = 2;
    static constexpr int kStoragePath = 6119, kFileName = 6129, kUrl = 6131, kCatSubLibrary = 6025;
    static constexpr int kTitle = 6134, kExtension = 6110, kFileSize = 6137, kUsageType = 6118;
    static constexpr int kCharset = 6140, kColour = 6108, kResolution = 6143, kDimensions = 6145;
    static constexpr int kCompression = 6147, kCreationDate = 6264, kCreationHardware = 6150;
    static constexpr int kCreationSoftware = 6085, kNote1 = 6152, kNote2 = 6154, kNote3 = 6156;
    static constexpr int kNote4 = 6159, kNote5 = 6123, kContact = 6087, kOwner = 6089, kCopyrightType = 6091;
    static constexpr int kCopyrightNote = 6093, kNotice = 6114, kNoticeType = 6095, kShowInOpac = 6115;
    static constexpr int kGuests = 6116, kExpiryDate = 6097, kIpAddress = 6099, kCourse = 6101;
    static constexpr int kUserStatus = 6103, kAccessSubLibrary = 6105, kCopies = 6107, kViewTime = 6113;
    static constexpr int kBrowseFile = 6265, kBrowseUrl = 6266, kContactButton = 6109, kLocationGroup = 6117;
    // The full path (storage path, "/", file name) field of the record.
    static constexpr std::size_t kFullPathWidth = 200;

    ObjectsListExpand();
    ~ObjectsListExpand() override;

    static const std::vector<FormField<C0221Record>>& Fields();
    static std::filesystem::path DefaultsPath();

    // 1 when the form shows the object (or entered new mode), else 0.
    int ShowObject(const ObjectKey& key);
    int LoadObjectDefaults(const ObjectKey& key);
    int Duplicate(const ObjectKey& key);
    void ClearForm();
    void ShowRecord();
    void CollectForm();
    // The storage and URL rules of the mode and the texts now.
    void UpdateStorageControls();

    void OnUpdate();
    void OnCancel();
    void SaveDefaults();
    void OnBrowseFile();
    void OnBrowseUrl();
    void OnChooseContact();
    void OnStoragePathEntered();
    void OnPlay();
    void OnUrlChanged();
    void OnCatSubLibraryChanged();

    int CanClose() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void OnPageShown(int page) override;

    const ObjectKey& Key() const { return key_; }
    bool UploadPending() const { return uploadPending_; }
    bool Played() const { return played_; }
    const std::string& PlayPagePath() const { return playPage_; }
    ATabBrowser& Description();
    AWebBrowser2& PlayBrowser();
    int CurrentScreen() const;
    // The screen the form opens on: the saved one ([FirstTab]) when it is one of the six.
    int SavedScreen() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam screen, vorla::win::LParam) override;

  private:
    void SetText(int id, const std::string& text);
    void Enable(int id, bool enable);
    void EnableStoragePath(bool edit, bool listButton);
    void SetViewScreensSelectable(bool selectable);
    void EnterNewMode(int modeText);
    void ResetPlayPage();
    void RefreshPlayPage();
    // Removes the file taken in for this edit and not saved (the pending one only).
    void RemovePendingUpload();
    void ShowAddress(const std::string& address);
    void Picked(int id, const std::string& text);

    ObjectKey key_;
    ObjectKey playedKey_;
    bool played_ = false;
    bool uploadPending_ = false;
    bool changing_ = false;  // the form sets its own texts
    std::string playPage_;
    std::string playAddress_;
};

void RegisterObjectViews();

}  // namespace vorla::catalog
