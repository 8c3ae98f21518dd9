#pragma once
// The tree control of dialogs (kind 31): besides its items it keeps, for every item the
// program fills, a copy of a text and of a block of data, so that a form can hang the
// record behind a node on the node. The item's data value holds the 1-based index of its
// record, 0 for an item without one. User-interface thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/ExtraControls.h"

// Sent to the parent while an item expands: wParam the notify header, lParam the result.
inline constexpr unsigned kTreeItemExpandingMessage = 0x46E;

class ATreeCtrl : public vorla::win::TreeView {
public:
    static constexpr size_t kMaxRecords = 64001;

    ATreeCtrl(vorla::win::Window* owner, int controlId);
    ~ATreeCtrl() override;

    // Appends a record while the store holds at most 64000; a null data block gives a
    // record without data.
    void AttachItemData(vorla::win::TreeItem item, std::string_view text, const char* data, int length);
    int GetItemStoredText(vorla::win::TreeItem item, std::string& buffer) const;
    int GetItemStoredData(vorla::win::TreeItem item, std::string& buffer) const;
    int ReplaceItemData(vorla::win::TreeItem item, std::string_view text, const char* data, int length);
    int FreeItemData(vorla::win::TreeItem item);
    // 1 when a record's data, blanks at its end removed, equals the text.
    int HasDataText(std::string_view text) const;
    void ClearStore();

    size_t StoreSize() const { return store_.size(); }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    struct Record {
        std::string text;
        std::optional<std::string> data;
    };
    const Record* RecordOf(vorla::win::TreeItem item) const;
    void OnItemExpanding(vorla::win::NotifyHeader& header, vorla::win::LResult& result);

    std::vector<Record> store_;
    [[maybe_unused]] int controlId_;
};
