#pragma once
// The circulation desk's two input bars: the patron bar takes a patron identifier,
// the item bar an item barcode. Each bar shows its image, the expand edit with its
// list button, the Go button and the information field that shows the loaded
// patron or item.
// User-interface thread only.
#include <string>

#include "shell/AppToolBar.h"

class ToolBarExpandEdit;

namespace vorla::pelvo {

class DeskInputBar : public AppToolBar {
  public:
    static constexpr int kGoUser = 2047;
    static constexpr int kGoItem = 2018;
    static constexpr int kUserList = 7600;
    static constexpr int kItemList = 7601;
    static constexpr int kUserEdit = 4512;
    static constexpr int kItemEdit = 4513;

    DeskInputBar(const char* name, int goId, int bitmap, int listId, int length, bool upperCase,
                 const char* autoInputSection, int inputKind);
    // The bar's fields after the bar exists (creation steps of the bar); false on failure.
    bool CreateFields(const std::string& library);
    ToolBarExpandEdit* Edit() const { return edit_; }
    // The edit's text, leading blanks removed; with `packAll` every blank.
    std::string ReadText(bool packAll) const;
    int MaxLength() const { return length_; }

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override;
    // The bitmap 25, the edit 150 and the information field 400 wide.
    int FieldWidth(int fieldId) const override;

  private:
    int goId_;
    int bitmap_;
    int listId_;
    int length_;
    bool upperCase_;
    const char* autoInputSection_;
    int inputKind_;
    ToolBarExpandEdit* edit_ = nullptr;
};

class UserBar : public DeskInputBar {
  public:
    UserBar() : DeskInputBar("UserBar", kGoUser, 904, kUserList, 255, false, "AutoInputUserId", 0) {}
};

class ItemBar : public DeskInputBar {
  public:
    ItemBar() : DeskInputBar("ItemBar", kGoItem, 905, kItemList, 80, false, "AutoInputItemBarcode", 2) {}
};

}  // namespace vorla::pelvo
