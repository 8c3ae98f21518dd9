/*
 * Keeps a store of text and data records beside the tree and reaches each one through the number
 * in its item's data value. Attaching appends a record and numbers the item; reading, replacing
 * and freeing look the record up by that number. Single records are emptied and never erased,
 * since the numbers of those after them would shift. Expanding items are reported to the parent.
 */
#include "forms/ATreeCtrl.h"

using vorla::win::TreeItem;

ATreeCtrl::ATreeCtrl(vorla::win::Window*, int controlId) : controlId_(controlId) {}

ATreeCtrl::~ATreeCtrl() = default;

const vorla::win::MessageMap& ATreeCtrl::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &TreeView::ClassMessageMap(),
        {vorla::win::MapReflectNotify(vorla::win::notify::TreeItemExpanding, &ATreeCtrl::OnItemExpanding)}};
    return map;
}

void ATreeCtrl::OnItemExpanding(vorla::win::NotifyHeader& header, vorla::win::LResult& result) {
    // The parent may write to the result through the pointer, but the value is set back to 0
    // afterwards, so it cannot stop the expanding.
    if (Window* parent = Parent()) {
        parent->Send(kTreeItemExpandingMessage, reinterpret_cast<vorla::win::WParam>(&header),
                     reinterpret_cast<vorla::win::LParam>(&result));
    }
    result = 0;  // expanding always proceeds
}

const ATreeCtrl::Record* ATreeCtrl::RecordOf(TreeItem item) const {
    if (item == 0) {
        return nullptr;
    }
    std::uintptr_t index = GetItemData(item);
    // An index beyond the store, as items keep after ClearStore, finds no record.
    if (index == 0 || index > store_.size()) {
        return nullptr;
    }
    return &store_[index - 1];
}

void ATreeCtrl::AttachItemData(TreeItem item, std::string_view text, const char* data, int length) {
    // At 64000 records one more is still taken, so the store ends at kMaxRecords. Beyond that the
    // item stays as it was.
    if (store_.size() > 64000) {
        return;
    }
    Record r;
    r.text = std::string(text);
    // A block of length 0 counts as data, unlike a null one.
    if (data != nullptr && length >= 0) {
        r.data = std::string(data, static_cast<size_t>(length));
    }
    store_.push_back(std::move(r));
    // The size after appending is the new record's 1-based index.
    SetItemData(item, store_.size());
}

int ATreeCtrl::GetItemStoredText(TreeItem item, std::string& buffer) const {
    const Record* r = RecordOf(item);
    if (r == nullptr) {
        return 0;
    }
    buffer = r->text;
    return 1;
}

int ATreeCtrl::GetItemStoredData(TreeItem item, std::string& buffer) const {
    const Record* r = RecordOf(item);
    if (r == nullptr || !r->data) {
        return 0;
    }
    buffer = *r->data;
    return 1;
}

int ATreeCtrl::ReplaceItemData(TreeItem item, std::string_view text, const char* data, int length) {
    if (store_.size() > 64000) {
        return 0;
    }
    auto* r = const_cast<Record*>(RecordOf(item));
    // A record without data is refused, so one that was freed or replaced with null data cannot be
    // filled again here.
    if (r == nullptr || !r->data) {
        return 0;
    }
    r->text = std::string(text);
    if (data != nullptr && length >= 0) {
        r->data = std::string(data, static_cast<size_t>(length));
    } else {
        r->data.reset();
    }
    return 1;
}

int ATreeCtrl::FreeItemData(TreeItem item) {
    auto* r = const_cast<Record*>(RecordOf(item));
    if (r == nullptr) {
        return 0;
    }
    r->text.clear();
    r->data.reset();
    return 1;
}

int ATreeCtrl::HasDataText(std::string_view text) const {
    for (const auto& r : store_) {
        if (!r.data) {
            continue;
        }
        std::string_view d = *r.data;
        // Data is compared up to its first zero byte, then without trailing blanks: "AB  " matches
        // "AB". The text itself is not trimmed.
        size_t nul = d.find('\0');
        if (nul != std::string_view::npos) {
            d = d.substr(0, nul);
        }
        while (!d.empty() && d.back() == ' ') {
            d.remove_suffix(1);
        }
        if (d == text) {
            return 1;
        }
    }
    return 0;
}

void ATreeCtrl::ClearStore() { store_.clear(); }
