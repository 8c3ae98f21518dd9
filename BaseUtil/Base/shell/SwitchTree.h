#pragma once
// The tree on the left of a client's main window with which the user switches between
// the program's work areas. Each item carries a numeric id (its item data); selecting
// an item shows the view of that id (OnItemSelected, then message 0x53F to the tree).
// A caption's first "[" marks the item's keyboard mnemonic. A redirection sends the
// selection of a parent item on to one of its children. While a form refuses to be
// left, a selection change is undone. Arrow keys switch only half a second after the
// last move (timer 5), so that walking through the tree does not build every view.
// User-interface thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/DrawContext.h"
#include "platform/win/ExtraControls.h"

class ABaseSwitchTree : public vorla::win::TreeView {
  public:
    static constexpr size_t kMaxName = 40;
    static constexpr unsigned kSwitchTimer = 5;
    static constexpr unsigned kSwitchDelay = 500;
    static constexpr unsigned kRefocusTimer = 6;
    static constexpr unsigned kRefocusDelay = 1200;
    static constexpr size_t kMaxItemText = 255;

    ABaseSwitchTree() = default;
    // Names over 40 characters are cut to 40 (whole characters).
    explicit ABaseSwitchTree(std::string_view name);
    ~ABaseSwitchTree() override;

    const std::string& Name() const { return name_; }

    // Creates the window and reads its look ([<name>] BkColor).
    bool CreateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);

    // Appends (item id, no mnemonic) and inserts the item; 0 for an empty text.
    vorla::win::TreeItem InsertItemWithId(std::string_view text, int itemId,
                                          vorla::win::TreeItem parent = vorla::win::TreeView::kRoot);
    // The window.dat text of the form and attribute; its first "[" gives the item its
    // mnemonic unless it has one.
    std::string LoadItemText(int itemId, std::string_view form, std::string_view attribute);

    int SelectItemById(int itemId);
    int GetSelectedId() const;
    void AppendIdPair(int parentId, int childId);
    int SelectByMnemonic(char32_t character);
    int ItemExists(int itemId) const;
    int GetMnemonic(int itemId) const;
    void SetMnemonic(int itemId, int character);
    void EnableSwitching(bool on) { switching_ = on; }
    bool SwitchingEnabled() const { return switching_; }
    vorla::win::Color BackgroundColor() const { return background_; }
    // The tree painted in another background, which it then reports (its tab's face
    // takes it).
    void SetBackgroundColor(vorla::win::Color color) {
        background_ = color;
        SetBackColor(color);
        Invalidate();
    }

    // Derived trees: show the view of the id; reload the captions; the number of ids.
    virtual void OnItemSelected(vorla::win::TreeItem item, int itemId);
    virtual void LoadItemTexts() {}
    virtual int GetItemCount() { return 0; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Derived trees that take the key themselves pass the others on here.
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    // Derived trees with timers of their own pass the others on here.
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    // The item whose page takes the keyboard from the tree as it opens (the batch log): the
    // tree takes it back a moment later. None by default.
    void SetRefocusItem(int itemId) { refocusItem_ = itemId; }

  private:
    void OnSelChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnHelp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnScroll(vorla::win::WParam, vorla::win::LParam);
    void ApplyPending();
    void Activate(vorla::win::TreeItem item);
    vorla::win::TreeItem FindById(int itemId) const;
    int IdOf(vorla::win::TreeItem item) const;

    std::vector<std::pair<int, int>> ids_;  // (item id, upper-case mnemonic or -1)
    std::string name_;
    vorla::win::TreeViewNotify pending_;
    std::vector<std::pair<int, int>> redirections_;
    bool switching_ = true;
    vorla::win::TreeItem allowed_ = 0;
    bool delayed_ = false;
    vorla::win::Color background_ = vorla::win::Rgb(255, 255, 255);
    int refocusItem_ = 0;
};

// Whether an F1 request (lParam of msg::Help) asks about a menu item rather than a window.
inline bool IsMenuItemHelp(vorla::win::LParam l) {
    const auto* info = reinterpret_cast<const vorla::win::HelpInfo*>(l);
    return info != nullptr && info->contextType == vorla::win::HelpInfo::kMenuItem;
}

// Whether the main window's active views may be left (every form among them agrees to
// close); the trees and the main tabs ask before they switch. Without a main frame, yes.
bool MayLeaveActiveViews();
