#pragma once
// The order of one program's library codes on the per-library page: the codes one per
// row, moved with the Up and Down buttons; OK writes the new order back into the page's
// list of that program. User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::win {
class ToolBar;
}

namespace vorla::admin {

inline constexpr int kChangeOrderTemplate = 5003;

// What the dialog reads and writes of the per-library page.
class ChangeOrderOwner {
  public:
    virtual ~ChangeOrderOwner() = default;
    // The program whose column was clicked, from 1.
    virtual int CurrentColumn() const = 0;
    virtual std::vector<std::string> ProgramNames() const = 0;
    // The codes of program `index` (from 1); null for no such program.
    virtual std::vector<std::string>* ProgramCodes(int index) = 0;
    virtual vorla::win::Rect GridScreenRect() const = 0;
    virtual int ClickOffset() const = 0;
    virtual void MarkModified() = 0;
};

class ChangeOrderDlg : public ABaseDialog {
  public:
    static constexpr int kList = 6086;
    static constexpr int kPlaceholder = 6091;
    static constexpr int kToolBar = 6023;
    static constexpr int kHelpText = 6206;
    static constexpr int kUp = 12;
    static constexpr int kDown = 13;

    explicit ChangeOrderDlg(vorla::win::Window* parent);
    ~ChangeOrderDlg() override;

    ChangeOrderOwner* owner = nullptr;
    const std::vector<std::string>& Codes() const { return codes_; }
    vorla::win::ToolBar* Bar() const { return bar_.get(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    void OnMove(bool up);
    void UpdateButtons(int item);

    int index_ = 0;
    std::vector<std::string> codes_;
    std::unique_ptr<vorla::win::ToolBar> bar_;
};

}  // namespace vorla::admin
