#pragma once
// The correction-proposals search of the SBN union catalogue: the proposal's identifier,
// the material or authority types of the object concerned, its identifier, the status, a
// date range and the sending and receiving library and user give one
// CercaPropostaCorrezione request and its summary. User-interface thread only.
#include <span>

#include "forms/ABaseDialog.h"
#include "sbn/SbnDialog.h"

inline constexpr int kAdvSearchSbnPropTemplate = 4125;

class AdvSearchSbnProp : public ABaseDialog {
  public:
    AdvSearchSbnProp(vorla::win::Window* parent, const char* libraryCode);
    ~AdvSearchSbnProp() override;

    static std::span<const vorla::sbn::SbnField> Fields();
    static constexpr const char* kSection = "SBN-PROP-%s";

    void UpdateControls();
    void RestoreValues();
    void SaveValues();
    void OnClear();
    void CopyResults(char* request, char* summary) const;

    int GroupState() const { return groupState_; }
    const std::string& Request() const { return state_.out.request; }
    const std::string& Summary() const { return state_.out.summary; }
    int CodeTableRequests() const { return state_.cache.Requests(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::sbn::SbnDialogState state_;
    int groupState_ = 0;
    bool clearing_ = false;
};

int RunAdvSearchSbnPropDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary);
void ClearAdvSearchSbnPropValues(const char* libraryCode);
// The names under which the search forms know them.
inline int RunSbnProposalDialog(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunAdvSearchSbnPropDlg(parent, libraryCode, request, summary);
}
inline void ClearSbnProposalValues(const char* libraryCode) { ClearAdvSearchSbnPropValues(libraryCode); }
