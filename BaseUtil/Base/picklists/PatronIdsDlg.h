#pragma once
// A patron's additional identifiers (keys of several types, each with a verification and
// a status): listed, and created, updated and deleted one by one. The verification shows
// in clear only when the patron record's last reply allowed it, else as "****"; a field
// left at "****" keeps the stored value.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

class AListBox;

inline constexpr int kPatronIdsTemplate = 3001;
inline constexpr int kPatronIdsList = 6006;
inline constexpr int kPatronIdKeyType = 6140;
inline constexpr int kPatronIdKeyData = 6240;
inline constexpr int kPatronIdVerificationType = 6183;
inline constexpr int kPatronIdVerification = 6256;
inline constexpr int kPatronIdStatus = 6223;
inline constexpr int kPatronIdNew = 6047;
inline constexpr int kPatronIdUpdate = 6070;
inline constexpr int kPatronIdDelete = 6096;
inline constexpr std::string_view kMaskedVerification = "****";

class PatronIdsDlg : public AScreenDialog {
  public:
    // `result` gets 0 or the status of the failing first request.
    PatronIdsDlg(vorla::win::Window* parent, std::string_view library, std::string_view patronId, int& result);

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}

  private:
    int LoadList();
    void FillList();
    void OnSelection();
    void Select();
    void ClearFields();
    void SetKeyEditable(bool on);
    void OnNewId();
    void OnUpdateId();
    void OnDeleteId();

    std::string library_;
    std::string patronId_;
    std::string storedVerification_;
    bool firstSelectionOk_ = true;
};

// 2 when construction failed, else the modal result (the dialog is closed with Close).
int RunPatronIdsDlg(vorla::win::Window* parent, std::string_view library, std::string_view patronId);
