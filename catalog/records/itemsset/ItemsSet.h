#pragma once
// The items set of a library: the form that lists the set's items (C0917), keeps
// the items staff edited in the item form below it, sends them back as an XML
// document of the edited items and shows the server's result file, and takes
// selected items out of the set (C0916 DELETE). Hosted in the items-set dialog.
// User-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/records/itemsset/ItemsSetItem.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::catalog {

class ItemsSetExpand;

// The key of a list line: the record number and item sequence the line begins with,
// and the form's library.
struct ItemsSetKey {
    std::string sequence;  // at most 6 characters, trailing blanks cut
    std::string library;
    long docNumber = 0;
    bool IsZero() const { return docNumber == 0 && sequence.empty(); }
    bool operator==(const ItemsSetKey&) const = default;
};
// The title colour of [ItemsSet] FgColorTitle: "rrr,ggg,bbb", each part a number up to
// 255; anything else gives the default blue.
std::uint32_t ItemsSetTitleColour(const std::string& value);

// The key of a line's key text; the zero key for an empty text.
ItemsSetKey ItemsSetKeyOf(const std::string& keyText, const std::string& library);

class ItemsSet : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4133;
    static constexpr int kTitle = 6029, kTabs = 6057, kList = 6058, kSend = 6059, kDelete = 6060, kCancel = 2;
    static constexpr int kBrowser = 6026;
    static constexpr std::size_t kMaxDeleteSequences = 5000;

    ItemsSet();
    ~ItemsSet() override;

    void SetLibrary(const std::string& library);
    void SetItemForm(ItemsSetExpand* form) { itemForm_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // Called by the item form.
    void StoreItem(const ItemsSetItem& item, int line);
    void RevertAndShow(long docNumber, const std::string& sequence, int line);
    void SelectLine(int line);

    void Reload();
    void ClearSet();
    void OnSelChange();
    void OnSend();
    void OnDelete();
    void OnCancel();
    void FlushShownItem();
    bool AnyItemChanged() const;
    // The index of the current item of that record number and sequence: -2 for an
    // empty sequence, -1 for none.
    int FindItem(long docNumber, const std::string& sequence) const;

    // Reads the set from a local XML file; false (shown) when it cannot be read.
    bool ReadItemsFile(const std::string& path);
    // Writes the changed items into a copy of the loaded document and saves it.
    bool SaveXmlFile(const std::string& path);

    AListBox& List();
    const std::vector<ItemsSetItem>& CurrentItems() const { return current_; }
    const ItemsSetKey& CurrentKey() const { return key_; }
    const std::string& ResultPath() const { return resultPath_; }
    const std::string& Library() const { return library_; }
    // Every temporary file the form made; all are removed with the form.
    const std::vector<std::string>& TempFiles() const { return tempFiles_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnScreenChanged(vorla::win::WParam screen, vorla::win::LParam);
    bool DownloadItems(const std::string& serverFile);
    void FillList();
    void FailReload();
    void CloseHost();
    void SetDialogTitle();
    void ShowSelectedItem();
    std::vector<int> SelectedLines();
    void NewResultFile(bool xml);
    bool Transfer(const std::string& local, const std::string& remote, int direction);
    void Track(const std::string& path);

    ItemsSetExpand* itemForm_ = nullptr;
    ItemsSetKey key_;
    std::vector<ItemsSetItem> current_, loaded_;
    std::unique_ptr<xml::XmlDocument> document_;
    ItemsSetItem scratch_;
    std::string library_;
    std::string resultPath_;
    std::string title_;
    std::vector<std::string> tempFiles_;
};

}  // namespace vorla::catalog
