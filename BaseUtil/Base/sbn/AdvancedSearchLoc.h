#pragma once
// The SBN locate dialog: filters (material types, nature, guide rows, date ranges,
// authority levels, coded data, countries, language, sort order) that become a fragment
// of SBN request elements with its summary; the locate request built from the record's
// locate text takes the fragment in. User-interface thread only.
#include <span>

#include "forms/AScreenDialog.h"
#include "sbn/SbnDialog.h"

inline constexpr int kAdvancedSearchLocTemplate = 4124;

class AdvancedSearchLoc : public AScreenDialog {
  public:
    AdvancedSearchLoc(vorla::win::Window* parent, const char* libraryCode);
    ~AdvancedSearchLoc() override;

    static std::span<const vorla::sbn::SbnField> Fields();
    static constexpr const char* kSection = "SBN-LOCATE-%s";

    void RestoreValues();
    void OnClear();
    void CopyResults(char* request, char* summary) const;

    const std::string& Request() const { return state_.out.request; }
    const std::string& Summary() const { return state_.out.summary; }
    int CodeTableRequests() const { return state_.cache.Requests(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::sbn::SbnDialogState state_;
};

int RunAdvancedSearchLocDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary);
inline int RunSbnLocateDialog(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunAdvancedSearchLocDlg(parent, libraryCode, request, summary);
}
