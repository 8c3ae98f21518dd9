#pragma once
// Changes several items of one administrative record in one server call (C0902): the
// left half selects the items (or a given list of items does), the right half holds
// the new values. Opened from the items list and from the bind list.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/AScreenDialog.h"

namespace vorla::murek {

class GlobalChangesDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 3114;
    static constexpr int kClear = 6024, kTempLocation = 6151, kArrivalDateTo = 6908, kArrivalDate = 6906;
    static constexpr int kOrderPick = 6907, kOrderPickTo = 6909, kSubLibrary = 6031, kSubLibraryTo = 6066;
    static constexpr int kOrderNumber = 6049, kOrderNumberTo = 6054;
    // The most items one change carries.
    static constexpr std::size_t kMaxItems = 100;

    // With `single` above 0 the item's values are read first; `status` is that read's.
    GlobalChangesDialog(vorla::win::Window* parent, const std::string& library, long documentNumber, long single,
                        std::vector<long> items, int& status);

    void OnClear();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowRecord();
    void ReadRecord();
    void OnSubLibraryChange(bool change);
    void OnOrderPick(bool change);

    std::string library_;
    long documentNumber_;
    long single_;
    std::vector<long> items_;
};

// 2 without showing the dialog when the single item cannot be read (shown) or when
// more items are given than one change carries (said); else the dialog's result
// (OK when the change was made).
int RunGlobalChangesDialog(vorla::win::Window* parent, const std::string& library, long documentNumber, long single,
                           const std::vector<long>& items);

}  // namespace vorla::murek
