#pragma once
// The authorities search of the SBN union catalogue: the common search data, the arrival
// links and five key screens (names, printers' marks, places, music, subjects and classes)
// of which one is in use at a time, chosen through the search kind or by typing. OK builds
// one CercaElementoAut request with its summary. User-interface thread only.
#include <span>

#include "forms/AScreenDialog.h"
#include "sbn/SbnDialog.h"

inline constexpr int kAdvSearchSbnAutTemplate = 4120;

class AdvSearchSbnAut : public AScreenDialog {
  public:
    AdvSearchSbnAut(vorla::win::Window* parent, const char* libraryCode);
    ~AdvSearchSbnAut() override;

    static std::span<const vorla::sbn::SbnField> Fields();
    static constexpr const char* kSection = "SBN-AUT-%s";

    void RestoreValues();
    void SaveValues();
    void DetectKeyGroup();
    void UpdateOkButton();
    void EnableNameGroup(bool enable, bool empty) { EnableKeyScreen(1, enable, empty); }
    void EnableMarkGroup(bool enable, bool empty) { EnableKeyScreen(2, enable, empty); }
    void EnablePlaceGroup(bool enable, bool empty) { EnableKeyScreen(3, enable, empty); }
    void EnableMusicGroup(bool enable, bool empty) { EnableKeyScreen(4, enable, empty); }
    void EnableSubjectGroup(bool enable, bool empty) { EnableKeyScreen(5, enable, empty); }
    void OnAuthorityTypeChanged();
    void OnChannelOrLinkChanged();
    void OnKeyFieldChanged(int kind);
    void OnNameFieldChanged() { OnKeyFieldChanged(1); }
    void OnMarkFieldChanged() { OnKeyFieldChanged(2); }
    void OnPlaceChanged() { OnKeyFieldChanged(3); }
    void OnMusicFieldChanged() { OnKeyFieldChanged(4); }
    void OnSubjectFieldChanged() { OnKeyFieldChanged(5); }
    void OnSearchKindChanged();
    void SetSortTable();
    void OnClear();
    bool CheckCompleteness();
    bool IsLinkComplete() const;
    int WriteAuthorityData();
    void WriteArrivalLink();
    void CopyResults(char* request, char* summary) const;

    int SearchKind() const { return searchKind_; }
    int KeyGroup() const { return keyGroup_; }
    int LinkKind() const { return linkKind_; }
    const std::string& Request() const { return state_.out.request; }
    const std::string& Summary() const { return state_.out.summary; }
    int CodeTableRequests() const { return state_.cache.Requests(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void EnableKeyScreen(int kind, bool enable, bool empty);
    void WriteNameKeys();
    void WriteMarkKeys();
    void WritePlaceKeys();
    void WriteMusicKeys();
    void WriteSubjectKeys();
    // A repeated group of text fields (one summary item).
    void WriteTextGroup(vorla::sbn::SbnRequestWriter& w, std::initializer_list<int> ids);
    void WriteText(vorla::sbn::SbnRequestWriter& w, int id);

    vorla::sbn::SbnDialogState state_;
    int searchKind_ = 0;
    int keyGroup_ = 0;
    int linkKind_ = 0;
    bool channelComplete_ = false;
    bool restoring_ = false;
    bool kindChangeInProgress_ = false;
};

int RunAdvSearchSbnAutDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary);
void ClearAdvSearchSbnAutValues(const char* libraryCode);
inline int RunSbnAuthorityDialog(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunAdvSearchSbnAutDlg(parent, libraryCode, request, summary);
}
inline void ClearSbnAuthorityValues(const char* libraryCode) { ClearAdvSearchSbnAutValues(libraryCode); }
