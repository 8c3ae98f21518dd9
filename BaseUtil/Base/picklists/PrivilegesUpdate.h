#pragma once
// One staff user record: created or changed on the server. The dialog works on its own
// copy of the record, so fields it shows no control for go back exactly as they came.
// The user's passwords stay no longer than the dialog: when it closes they are
// overwritten in its copy, in the request's record and image and in its edits.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "forms/AScreenDialog.h"
#include "requests/StaffUserServices.h"

inline constexpr int kPrivilegesUpdateTemplate = 4022;
inline constexpr int kPrivilegesUpdateNew = 0;
inline constexpr int kPrivilegesUpdateModify = 1;

inline constexpr int kStaffUserName = 6765;
inline constexpr int kStaffUserLibrary = 6779;
inline constexpr int kStaffUserPassword = 6766;
inline constexpr int kStaffUserLevel = 6767;
inline constexpr int kStaffUserFunctionProxy = 6768;
inline constexpr int kStaffUserCatalogProxy = 6769;
inline constexpr int kStaffUserBudgetProxy = 6770;
inline constexpr int kStaffUserOrderUnitProxy = 6771;
inline constexpr int kStaffUserOwnCreate = 6772;
inline constexpr int kStaffUserOwnCheck = 6773;
inline constexpr int kStaffUserCirculationLevel = 6774;
inline constexpr int kStaffUserFullName = 7194;
inline constexpr int kStaffUserDepartment = 6789;
inline constexpr int kStaffUserNote1 = 7196;
inline constexpr int kStaffUserNote2 = 6785;
inline constexpr int kStaffUserEmail = 6787;
inline constexpr int kStaffUserAddress = 6791;
inline constexpr int kStaffUserTelephone = 6795;
inline constexpr int kStaffUserExpiry = 6449;
inline constexpr int kStaffUserAlert = 6451;
inline constexpr int kStaffUserBlockReason = 7193;
inline constexpr int kStaffUserBlock = 6390;
inline constexpr int kStaffUserIllUnit = 6784;
inline constexpr int kStaffUserErmName = 6793;
inline constexpr int kStaffUserErmPassword = 7203;
inline constexpr int kStaffUserStatus = 6775;

class PrivilegesUpdate : public AScreenDialog {
  public:
    // `mode` kPrivilegesUpdateNew, or any other value to change the user named in `name`
    // (read first; a failure is shown and returned in `status`). On OK `name` holds the
    // user name typed.
    PrivilegesUpdate(vorla::win::Window* parent, std::string_view library, std::string& name, int mode,
                     int& status);
    ~PrivilegesUpdate() override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void ToControls();
    void ToRecord();
    void UpdateOk();
    void OnLibraryChange();
    // Overwrites the passwords wherever this dialog left them.
    void WipeSecrets();

    std::string library_;
    std::string& name_;
    bool modify_;
    std::unique_ptr<vorla::requests::C0602Record> record_;
};

// Runs the dialog: 1 after a saved NEW or REPLACE (`name` then holds the user), else 2.
int RunPrivilegesUpdate(vorla::win::Window* parent, std::string_view library, std::string& name, int mode);
