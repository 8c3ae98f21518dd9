#pragma once
// Everything a staff user may do, read-only: the summary tree, opened fully expanded.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

inline constexpr int kPrivilegesFunctionsSumTemplate = 4085;
inline constexpr int kPermissionSummaryTree = 6079;

class PrivilegesFunctionsSum : public ABaseDialog {
  public:
    // Sends nothing and always succeeds; the summary is asked for when the dialog opens.
    PrivilegesFunctionsSum(vorla::win::Window* parent, std::string_view library, std::string_view user,
                           int& status);

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_, user_;
};

// The staff privileges' Summary command; 2 when it closes (also at once when the summary
// cannot be fetched, shown).
int RunPrivilegesFunctionsSum(vorla::win::Window* parent, std::string_view library, std::string_view user);
