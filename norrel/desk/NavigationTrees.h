#pragma once
// The interlibrary-loan client's navigation trees. The borrowing, lending and
// administration trees are tables of items on the shell's DeskTree; the first two
// add the server's short texts about the side's current selection (C0875). The
// status trees list the unit's request statuses and message kinds with their counts
// (C0864) and open the requests of one.
// User-interface thread only.
#include <string>
#include <vector>

#include "norrel/desk/TreePages.h"
#include "shell/DeskTree.h"

namespace vorla::norrel {

// A function tree as made: its roots bold and every node with children open, the inner
// groups too.
void MarkTreeNodes(vorla::win::TreeView& tree);

class SideTree : public DeskTree {
  public:
    SideTree(bool lending);
    // The window, made when its tab is first shown: its captions come without the
    // server's texts, as at the start, and the first selection of a node brings them.
    bool CreateSideTree(vorla::win::Window& parent, int id, TreePageSet& pages);
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    bool Lending() const { return lending_; }

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
    void AddIdPairs() override;

  private:
    bool lending_;
    bool creating_ = false;
};

class BorrowingTree : public SideTree {
  public:
    static constexpr int kPages = 10;
    BorrowingTree() : SideTree(false) {}
};

class LendingTree : public SideTree {
  public:
    static constexpr int kPages = 12;
    LendingTree() : SideTree(true) {}
};

class AdminTree : public DeskTree {
  public:
    static constexpr int kPages = 11;
    static constexpr int kRoot = 0, kJobRoot = 5;
    // Reads [AdminTree] APDUExceptions, CustomerID and DefaultTree once.
    AdminTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    // The default children of the two groups and the node first selected, by the
    // first character of DefaultTree and the hidden nodes.
    struct Defaults {
        int root;
        int jobRoot;
        int first;
    };
    static Defaults DefaultsFor(const std::string& value, bool apdu, bool customerId);
    const Defaults& CurrentDefaults() const { return defaults_; }

  protected:
    void AddIdPairs() override;

  private:
    Defaults defaults_{1, 6, 0};
};

// The status tree of one side: roots Status (1) and Message (2), their items the
// statuses (sub-statuses under the last status without the flag) and message kinds.
class StatusTree : public ABaseSwitchTree {
  public:
    static constexpr int kStatusRoot = 1, kMessageRoot = 2;
    // Items past the code store open nothing.
    static constexpr int kUncoded = 3;
    static constexpr int kFirstCode = 10;
    static constexpr std::size_t kCodeSlots = 1000;

    // `name` is the settings section ("BorrowStatusTree", "LendStatusTree").
    explicit StatusTree(const char* name);
    ~StatusTree() override;
    void SetPageSet(SidePageSet* pages) { pages_ = pages; }
    // "BORROW" or "LEND"; forgets the remembered code and the code store.
    void SetKind(const std::string& kind);
    const std::string& Kind() const { return kind_; }
    const std::string& Collapse() const { return collapse_; }
    // Y becomes N, anything else Y; then the tree fills again.
    void ToggleCollapse();
    // Asks the server and fills the tree (empty without a library, unit or kind).
    void Refill();
    void LoadItemTexts() override { Refill(); }
    int GetItemCount() override { return 0; }
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    bool DisplayMessages() const { return displayMessages_; }
    // The code an item stands for (empty for roots, uncounted and uncoded items).
    std::string CodeOf(int id) const;
    int CodedItems() const { return static_cast<int>(slots_.size()); }
    // The item of a code under a root (0 when none).
    vorla::win::TreeItem FindCode(const std::string& code, int root) const;

  private:
    struct Slot {
        std::string code;
        bool counted;
        int root;
    };
    void Insert(const std::string& name, long count, const std::string& code, int root, vorla::win::TreeItem parent,
                vorla::win::TreeItem& inserted);
    int RootOf(vorla::win::TreeItem item) const;

    std::string kind_;
    std::string collapse_ = "N";
    std::string lastFill_ = "N";
    std::string expandStatuses_ = "Y";
    std::string expandMessages_ = "Y";
    bool displayMessages_ = true;
    std::string rememberedCode_;
    int rememberedRoot_ = kStatusRoot;
    std::vector<Slot> slots_;
    SidePageSet* pages_ = nullptr;
};

}  // namespace vorla::norrel
