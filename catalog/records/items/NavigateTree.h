#pragma once
// The navigation tree of the cataloguing frame's left column: the records
// linked to the active document (bibliographic, administrative and holdings
// records, items, holdings items and digital objects) as the server lists
// them (C1506), shown by the libraries the cataloguing tables know, opened
// by their node type, and the active document's deletion with its checks.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "catalog/records/requests/RecordTreeRequests.h"
#include "shell/NavigateTree.h"

namespace vorla::catalog {

class CatalogDocument;
class CatalogTables;
class EditorWorkspace;

// One node the tree shows: the entry of the reply it stands for and its parent
// (an index into the same list; -1 for a top-level node).
struct NavigationNode {
    int entry = 0;
    int parent = -1;
};

// Which library lists a top-level library has, for the display rule.
struct NavigationLibraries {
    std::function<bool(const std::string& code)> known;
    std::function<const std::vector<std::string>*(const std::string& code)> admLibraries;
    std::function<const std::vector<std::string>*(const std::string& code)> holLibraries;
};

// The entries shown, in order: top-level entries of a known library; "ADM" and
// "HOL-LIB" entries below one whose list is empty or holds them; any other entry
// when the one before it was shown; never an entry whose parent level has no node.
std::vector<NavigationNode> PlanNavigationNodes(const std::vector<TreeEntry>& entries,
                                                const NavigationLibraries& libraries);
// The rule's libraries from the cataloguing tables.
NavigationLibraries NavigationLibrariesOf(const CatalogTables& tables);

// The data block each node keeps: type (11 with its terminator), key (101) and
// the no-children byte.
struct NavigationBlock {
    static constexpr std::size_t kTypeSize = 11, kKeySize = 101, kSize = kTypeSize + kKeySize + 1;
    std::string type;
    std::string key;
    bool noChildren = false;

    std::vector<std::uint8_t> Pack() const;
    static NavigationBlock Unpack(const std::vector<std::uint8_t>& bytes);
    // A decimal field of the key (blank or short: 0); a text field with trailing blanks removed.
    long Number(std::size_t at, std::size_t width) const;
    std::string Text(std::size_t at, std::size_t width) const;
};

class NavigateTree : public ABaseNavigateTree {
  public:
    static constexpr int kImages = 14;

    NavigateTree();
    ~NavigateTree() override;

    bool CreateNavigateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    // Asks the server for the active document's linked records and shows them. Asked
    // again while it waits for that answer (a timer or a view handled during the wait),
    // it asks once more after it, instead of colliding with the call under way.
    void RefreshTree();
    // Shows the entries of a reply (the select index counts every entry from 1).
    void BuildFromEntries(const std::vector<TreeEntry>& entries, long selectIndex);
    void BuildFromEntries(const std::vector<TreeEntry>& entries, long selectIndex,
                          const NavigationLibraries& libraries);

    // EDIT_NODE: opens the selected node by its type.
    void OpenSelectedNode();
    // DELETE_TOTAL_BIB: 1 when the document was deleted.
    int DeleteDocument();
    // After a deletion: the deleted record's window and the windows of the records the
    // server named as touched by it (the last reply's linked records) are closed.
    static void CloseDeletedDocuments(EditorWorkspace& workspace, CatalogDocument* deleted);
    // 1: a node is selected; 2: the selected node is a bibliographic record.
    bool QueryState(int kind) const;
    // 1 with the administrative record's number; 0 (shown or refused) otherwise.
    int ResolveItemLink(const std::string& library, const std::string& secondLibrary, long secondNumber,
                        long& admNumber);
    // A double click on the selected node's text opens it (not a holdings library
    // entry, nor an administrative entry without a number).
    void OnDoubleClickNode(vorla::win::TreeItem item);

    NavigationBlock BlockOf(vorla::win::TreeItem item) const;
    std::vector<vorla::win::TreeItem> Nodes() const;

    // The delete-check dialog (library, the check codes and linked records of the
    // C1505 reply): its answer, 1 to go on; -1 when it cannot be made.
    using DeleteCheckRunner = std::function<int(vorla::win::Window* parent, const std::string& library)>;
    static void SetDeleteCheckRunner(DeleteCheckRunner runner);
    // The holdings text dialog for a holdings library: 1 (OK) with the text.
    using HolOwnTextRunner = std::function<int(vorla::win::Window* parent, const std::string& holLibrary,
                                               std::string& text)>;
    static void SetHolOwnTextRunner(HolOwnTextRunner runner);
    // Creates a holdings record (library, document number, holdings library, text,
    // administrative library): 0 with the new record's number, else the status (shown).
    using HoldingsCreator = std::function<int(const std::string& library, long documentNumber,
                                              const std::string& holLibrary, const std::string& text,
                                              const std::string& admLibrary, long& newNumber)>;
    static void SetHoldingsCreator(HoldingsCreator creator);

    // The tree the frame shows (null when none).
    static NavigateTree* Active();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnLButtonDblClk(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
    void CreateHoldings(const NavigationBlock& block);
    // One round of RefreshTree; false when the server's answer was an error (shown).
    bool LoadLinkedRecords();

    bool refreshing_ = false;
    bool refreshAgain_ = false;
};

// The navigation tree's frame commands (EDIT_NODE, DELETE_TOTAL_BIB) and its reload.
void RegisterNavigationCommands();
// Reloads the navigation tree (the record editor frame's NavigateTree reload).
void ReloadNavigateTree();

}  // namespace vorla::catalog
