#pragma once
// The function permissions of one staff user in one user library: a tabbed dialog with a
// permission tree per module. Each tree loads when its tab is first shown; a change is
// sent for the selected node and only the changed branch is asked for again and put back
// in place (the module commands reload the whole tree). Modify opens the sub-library
// permissions of the node's sub-function; Find and FindNext search the labels of the
// functions and their sub-functions.
// User-interface thread only.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListLineParsers.h"
#include "forms/ATabDialog.h"
#include "platform/win/ExtraControls.h"

class ATreeCtrl;
namespace vorla::requests {
class C0601Request;
}

inline constexpr int kPrivilegesFunctionsTemplate = 4024;
inline constexpr int kPrivilegesFunctionsTabs = 6118;
inline constexpr int kPermissionAllowed = 7198;
inline constexpr int kPermissionDenied = 7195;
inline constexpr int kPermissionDelete = 6782;
inline constexpr int kPermissionModify = 6786;
inline constexpr int kPermissionAllowAll = 6098;
inline constexpr int kPermissionDenyAll = 6101;
inline constexpr int kPermissionDeleteAll = 6104;
inline constexpr int kPermissionFind = 6790;
inline constexpr int kPermissionFindNext = 7200;

// The tree and the module of each tab.
struct PermissionTab {
    int treeId;
    const char* module;
};
inline constexpr std::array<PermissionTab, 7> kPermissionTabs{{{6123, "ITEMS"},
                                                               {6125, "MUREK"},
                                                               {6127, "SERIALS"},
                                                               {6129, "CAT"},
                                                               {6131, "PELVO"},
                                                               {6076, "NORREL"},
                                                               {6120, "COMMON"}}};

// The state icons of the permission trees, image index 0 first.
inline const std::vector<int> kPermissionTreeImages{130, 131, 132, 135, 134, 137, 130};

// A tree node's data block: the tree id (10 characters and a terminator), then the node
// text (100 characters and a terminator).
inline constexpr std::size_t kPermissionBlockLength = 112;
std::string PermissionNodeBlock(std::string_view treeId, std::string_view nodeText);

// One entry of a permission tree reply.
struct PermissionEntry {
    int depth = 0;
    std::string nodeText;
    std::string treeId;
    std::string label;
    bool hasChildren = false;
    int image = 0;
};
// The entries of the last C0601 reply; nullopt when the reply is damaged (a count the
// record cannot hold, a depth that is no digit).
std::optional<std::vector<PermissionEntry>> PermissionEntriesOf(const vorla::requests::C0601Request& request);

// Whether every entry has an item to hang under: an entry of depth d > 0 needs an entry
// of depth d - 1 before it since the last one of depth below d (`rootsGiven`: depth 1
// may hang under a given anchor or at the root).
bool PermissionDepthsValid(const std::vector<PermissionEntry>& entries, std::size_t first, bool rootsGiven);

// Text with its runs of blanks and tabs made one blank and no blanks at its ends.
std::string CollapseBlanks(std::string_view text);

// Registers the permission dialogs' templates and images (idempotent).
void RegisterPermissionTreeResources();

// The find dialog (text, "Case", "WholeString"); 1 when accepted. The search library
// fills it at start-up; without it Find stays disabled.
using PermissionFindRunner =
    std::function<int(vorla::win::Window* parent, std::string& text, bool& matchCase, bool& wholeString)>;
void SetPermissionFindRunner(PermissionFindRunner runner);

class PrivilegesFunctions : public ATabDialog {
  public:
    PrivilegesFunctions(vorla::win::Window* parent, std::string_view library, std::string_view user,
                        std::string_view userLibrary, int& status);
    ~PrivilegesFunctions() override;

    ATreeCtrl& Tree(int tab);
    ATreeCtrl& CurrentTree();
    int CurrentTab() const;

    // Putting branches back (public for the benchmark and the tests). `anchor` and
    // `sibling` are items of `tree` or 0.
    void ReplaceBranch(ATreeCtrl& tree, vorla::win::TreeItem anchor, vorla::win::TreeItem sibling,
                       const std::vector<PermissionEntry>& entries, long selectEntry);
    void InsertBranch(ATreeCtrl& tree, vorla::win::TreeItem sibling,
                      const std::vector<PermissionEntry>& entries, long selectEntry, bool makeVisible);
    void BuildTree(ATreeCtrl& tree, const std::vector<PermissionEntry>& entries, long selectEntry);
    // Reloads the branch of `item` after a change and puts it back; false (tree cleared)
    // when the reload fails.
    bool LoadBranch(vorla::win::TreeItem item, std::string_view subLibrary, bool makeVisible);

    // The node of an item; nullopt for an item without its record.
    std::optional<PermissionNodeLine> NodeOf(const ATreeCtrl& tree, vorla::win::TreeItem item) const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    vorla::win::LResult OnTabSelected(vorla::win::WParam tab, vorla::win::LParam);
    vorla::win::LResult OnItemExpanding(vorla::win::WParam header, vorla::win::LParam result);
    void OnSelChanged(int id, vorla::win::NotifyHeader&, vorla::win::LResult&);
    void OnAllowed() { ChangeStatus(true); }
    void OnDenied() { ChangeStatus(false); }
    void OnDelete();
    void OnModify();
    void OnAllowAll() { ModuleCommand("StaffPermissionAllowAll", "ALLOW-MOD"); }
    void OnDenyAll() { ModuleCommand("StaffPermissionDenyAll", "DENY-MOD"); }
    void OnDeleteAll() { ModuleCommand("StaffPermissionDeleteAll", "DELETE-MOD"); }
    void OnFind();
    void OnFindNext();

    void ChangeStatus(bool allow);
    void ModuleCommand(const char* question, const char* change);
    bool LoadModule(ATreeCtrl& tree, int tab);
    void ClearTree(ATreeCtrl& tree);
    // Tells the user the server sent a tree that cannot be shown, and empties it.
    void TreeDamaged(ATreeCtrl& tree);
    void RemoveItem(ATreeCtrl& tree, vorla::win::TreeItem item);
    void SelectEntry(ATreeCtrl& tree, const std::vector<vorla::win::TreeItem>& inserted, long selectEntry);
    vorla::win::TreeItem InsertEntry(ATreeCtrl& tree, const PermissionEntry& e, vorla::win::TreeItem parent,
                                     vorla::win::TreeItem after);
    // Asks the server for a tree (or a part of it); a failure is shown over owner. The status.
    int AskTree(const vorla::win::Window* owner, const std::string& module, const std::string& function,
                const std::string& subFunction, const std::string& sub, const std::string& subLibrary);
    int Reload(const std::string& function, const std::string& subFunction, const std::string& subLibrary,
               int kind);
    bool NearStoreLimit(const ATreeCtrl& tree) const;
    void UpdateButtons();
    void EnableButton(int id, bool on);
    // The search walk from the kept position; true when a match was shown.
    bool SearchNext();
    // Tells the user why the search stopped and starts the next one from the top.
    void EndSearch(const char* message);

    std::string library_, user_, userLibrary_;
    bool opened_ = false;  // tab switches while the tab control is set up load nothing
    bool rebuilding_ = false;
    std::string findText_;
    bool matchCase_ = false, wholeString_ = false;
    ATreeCtrl* searchTree_ = nullptr;
    vorla::win::TreeItem searchRoot_ = 0, searchChild_ = 0;
};

// Runs the dialog; 2 when the user library check fails (shown) or it was closed.
int RunPrivilegesFunctions(vorla::win::Window* parent, std::string_view library, std::string_view user,
                           std::string_view userLibrary);
// The staff privileges' Privileges command: the user library chosen in PermissionInfo,
// then the function permissions in it.
int RunStaffFunctionPermissions(vorla::win::Window* parent, std::string_view library, std::string_view user);
