/*
 * Declares a screen dialog that turns its control values into one request and one summary, both
 * kept in state_.out and read through Request, Summary and CopyResults. The four material groups
 * share one numbering, 1 music, 2 ancient, 3 graphic and 4 cartographic, and the methods named
 * after a group just pass its number to a common method. Callers can use the inline functions at
 * the end, which forward to this dialog without naming its class.
 */
#pragma once
// The SBN document search: identifier, standard number and title words, coded data,
// dates, a link from another document, title or authority, a linked authority and the
// special data of music, ancient material, graphics and maps, on eleven screens. Field
// groups that exclude each other are kept apart while the user types, the material kind
// follows the fields filled, and OK builds one CercaTitolo request with its summary.
// User-interface thread only.
#include <span>

#include "forms/AScreenDialog.h"
#include "sbn/SbnDialog.h"

inline constexpr int kAdvancedSearchTemplate = 4102;

class AdvancedSearch : public AScreenDialog {
  public:
    AdvancedSearch(vorla::win::Window* parent, const char* libraryCode);
    ~AdvancedSearch() override;

    static std::span<const vorla::sbn::SbnField> Fields();
    // The library code goes in place of %s, which keeps the saved values of different libraries
    // apart; the locate dialog has its own format, SBN-LOCATE-%s, so the two dialogs do not share
    // values.
    static constexpr const char* kSection = "SBN-%s";

    void RestoreValues();
    void SaveValues();
    void DetectMaterialKind();
    // The group number is the whole difference between these four wrappers, so it must agree with
    // the number passed by the matching field-changed wrapper below: music is 1 in both.
    void EnableMusicGroup(bool enable, bool empty) { EnableMaterialGroup(1, enable, empty); }
    void EnableAncientGroup(bool enable, bool empty) { EnableMaterialGroup(2, enable, empty); }
    void EnableGraphicGroup(bool enable, bool empty) { EnableMaterialGroup(3, enable, empty); }
    void EnableCartographicGroup(bool enable, bool empty) { EnableMaterialGroup(4, enable, empty); }
    void OnGeneralFieldChanged();
    void OnMaterialFieldChanged(int kind);
    void OnMusicFieldChanged() { OnMaterialFieldChanged(1); }
    void OnAncientFieldChanged() { OnMaterialFieldChanged(2); }
    void OnGraphicFieldChanged() { OnMaterialFieldChanged(3); }
    void OnCartographicFieldChanged() { OnMaterialFieldChanged(4); }
    void OnSearchKindChanged();
    void OnLinkedAuthorTypeChanged();
    void OnLinkedAuthorKeyChanged();
    void OnClear();
    bool CheckCompleteness();
    bool IsStandardNumberComplete() const;
    bool IsLinkComplete() const;
    bool IsLinkedAuthorComplete() const;
    int WriteTitleData();
    void WriteLinkedAuthor();
    void WriteArrivalLink();
    void WriteMusicBlocks();
    void WriteAncientBlocks();
    void WriteGraphicBlock();
    void WriteCartographicBlocks();
    void CopyResults(char* request, char* summary) const;

    int TitleDataKind() const { return titleDataKind_; }
    int LinkKind() const { return linkKind_; }
    int MaterialKind() const { return materialKind_; }
    int SearchKind() const { return searchKind_; }
    int LinkedAuthorKeyKind() const { return linkedAuthorKeyKind_; }
    bool CombinedChars() const { return combinedChars_; }
    // Refers to the string inside this dialog, so it must be copied before the dialog is
    // destroyed.
    const std::string& Request() const { return state_.out.request; }
    const std::string& Summary() const { return state_.out.summary; }
    // The cache belongs to this dialog object, so the count starts anew with the next dialog.
    int CodeTableRequests() const { return state_.cache.Requests(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void EnableMaterialGroup(int kind, bool enable, bool empty);
    void SetSortTable(int kind, bool onlyWhenDifferent);
    void UpdateOk();
    bool Filled(int id) const;
    void WriteTextField(vorla::sbn::SbnRequestWriter& w, int id, bool continueGroup = false);
    void WriteT012(vorla::sbn::SbnRequestWriter& w, std::initializer_list<int> ids);
    void WriteString(std::string value);

    // Built after the AScreenDialog base, as it needs a reference to the dialog for its field
    // access.
    vorla::sbn::SbnDialogState state_;
    bool combinedChars_ = false;
    int titleDataKind_ = 0;
    int linkKind_ = 0;
    // Starts at 0, which is none of the group numbers 1 to 4.
    int materialKind_ = 0;
    int searchKind_ = 0;
    int linkedAuthorKeyKind_ = 0;
    bool kindChangeInProgress_ = false;
    bool restoring_ = false;
};

int RunAdvancedSearchDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary);
void ClearAdvancedSearchValues(const char* libraryCode);
// Passes the result code and both buffers through unchanged, so the buffer rules are those of
// RunAdvancedSearchDlg.
inline int RunSbnSearchDialog(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunAdvancedSearchDlg(parent, libraryCode, request, summary);
}
inline void ClearSbnSearchValues(const char* libraryCode) { ClearAdvancedSearchValues(libraryCode); }
