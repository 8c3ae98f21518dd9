#pragma once
// The tree form of a record in the editor frame's column: the record and the
// records and holdings linked to it as the server describes them (C1507), with
// the node pictures, the marked nodes made visible and the server's node
// selected. A right click offers EXPAND_ALL, which goes to the main window.
// User-interface thread only.
#include <cstdint>
#include <span>
#include <string>

#include "catalog/editor/ATreeView.h"

namespace vorla::catalog {

class EditorTree : public ATreeView {
  public:
    static constexpr std::size_t kBlockLength = 113;
    static constexpr std::size_t kTypeOffset = 0;
    static constexpr std::size_t kKeyOffset = 11;
    static constexpr int kExpandAllMenu = 5038;
    static constexpr int kExpandAllCommand = 34087;
    // Sent to the splitter's descendants when this tree becomes the active pane.
    static constexpr unsigned kOtherPaneActivated = 0x0542;

    EditorTree();
    ~EditorTree() override;

    // Creates the tree with its node pictures; false when one is missing.
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);

    // The record whose tree is shown (an empty base or number 0: none); no reload.
    void SetRecordKey(const std::string& base, long number, int flag) override;
    int KeyFlag() const { return keyFlag_; }
    // Rebuilds the tree from the server: 1, or 0 without a record or when the
    // request failed (shown; the tree stays empty).
    int Reload() override;
    void RefreshTexts() override { Reload(); }
    // Reloads with every node made visible; the reload's result.
    int ExpandAll();
    // Expands to and selects the first item, at most three levels below the
    // root, whose node type and key equal those of `block`; false when none does.
    bool SelectItemByBlock(std::span<const std::uint8_t> block) override;

    const std::string& LoadedBase() const { return loadedBase_; }
    long LoadedNumber() const { return loadedNumber_; }
    bool NotActive() const { return notActive_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRButtonDown(vorla::win::WParam, vorla::win::LParam);

    int keyFlag_ = 0;
    std::string loadedBase_;
    long loadedNumber_ = 0;
    bool expandAll_ = false;
    bool notActive_ = true;
};

// The image index of a node: outside the pictures' range, the first picture.
int EditorTreeImage(long index);

}  // namespace vorla::catalog
