#pragma once
// The choice of the library to which a staff user's function permissions apply: the
// user's libraries as a tree (a level deeper than the one before goes under the item
// before it, a lower one goes one step up), the chosen code typed or taken from the tree.
// OK accepts only a code that the tree holds.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "requests/StaffPermissionServices.h"

inline constexpr int kPermissionInfoTemplate = 4023;
inline constexpr int kPermissionInfoCode = 6778;
inline constexpr int kPermissionInfoCodeLabel = 7192;
inline constexpr int kPermissionInfoTree = 6780;

class PermissionInfo : public ABaseDialog {
  public:
    PermissionInfo(vorla::win::Window* parent, std::string_view library, std::string_view user,
                   std::string* result, int& status);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnSelChanged(vorla::win::NotifyHeader&, vorla::win::LResult& result);
    void BuildTree();

    std::string library_, user_;
    std::string* result_;
    std::vector<vorla::requests::LibraryEntry> entries_;
};

// 1 with the chosen code (up to 5 characters) in `userLibrary`; 2 on Cancel or when the
// libraries cannot be fetched (shown).
int RunPermissionInfo(vorla::win::Window* parent, std::string_view library, std::string_view user,
                      std::string* userLibrary);
