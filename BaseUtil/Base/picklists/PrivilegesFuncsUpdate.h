#pragma once
// The sub-libraries in which a staff user may ("Y") or may not ("N") use one function
// and sub-function: the granted list on the left, all sub-libraries of the user library
// on the right, arrows between them; OK saves the whole granted list. A granted list the
// server sent only in part is not opened: saving it would drop the rest.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "requests/StaffPermissionServices.h"

class AListBox;

inline constexpr int kPrivilegesFuncsUpdateTemplate = 4026;
inline constexpr int kSubLibrariesGranted = 6797;
inline constexpr int kSubLibrariesAll = 6801;
inline constexpr int kSubLibrariesUserLibrary = 6799;
inline constexpr int kSubLibrariesUserLibraryLabel = 6798;
inline constexpr int kSubLibrariesFunction = 6800;
inline constexpr int kSubLibrariesFunctionLabel = 6802;
inline constexpr int kSubLibrariesSubFunction = 6804;
inline constexpr int kSubLibrariesSubFunctionLabel = 6803;
inline constexpr int kSubLibrariesAddAllowed = 6807;
inline constexpr int kSubLibrariesAddDenied = 6806;
inline constexpr int kSubLibrariesRemove = 6805;
// The arrows' bitmaps. The remove arrow has its own number: 516 is the edits' drop
// button in the one image table of the program.
inline constexpr int kAddAllowedBitmap = 532;
inline constexpr int kAddDeniedBitmap = 536;
inline constexpr int kRemoveBitmap = 534;
// Right to left the granted list stands on the right and the arrows turn.
inline constexpr int kAddAllowedBitmapRtl = 533;
inline constexpr int kAddDeniedBitmapRtl = 537;
inline constexpr int kRemoveBitmapRtl = 535;

class PrivilegesFuncsUpdate : public ABaseDialog {
  public:
    PrivilegesFuncsUpdate(vorla::win::Window* parent, std::string_view library, std::string_view user,
                          std::string_view userLibrary, std::string_view function,
                          std::string_view subFunction, std::string_view functionLabel,
                          std::string_view subFunctionLabel, int& status);

    AListBox& Granted();
    AListBox& All();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnAddAllowed() { Add('Y'); }
    void OnAddDenied() { Add('N'); }
    void Add(char flag);
    void OnRemove();
    std::string GrantedLine(std::string_view code, char flag) const;

    std::string library_, user_, userLibrary_, function_, subFunction_, functionLabel_, subFunctionLabel_;
    std::vector<vorla::requests::SubLibraryFlag> granted_;
    std::vector<std::string> subLibraries_;
};

// 1 after a successful save; 2 on Cancel or when a request failed (shown).
int RunPrivilegesFuncsUpdate(vorla::win::Window* parent, std::string_view library, std::string_view user,
                             std::string_view userLibrary, std::string_view function,
                             std::string_view subFunction, std::string_view functionLabel,
                             std::string_view subFunctionLabel);
