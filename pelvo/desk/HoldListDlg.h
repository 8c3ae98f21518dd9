#pragma once
// The holds that wait for a returned item: the item lines and the hold request lines
// the server lists for the return (C0436 "RETURN"). Staff print a request's slip or
// letter, or delete it with its letter; the dialog can select and print the one
// request by itself after a delay and closes once no request is left (or after a
// print). Update opens the hold update dialog and Expand the request's full text, each
// once the library that holds it sets its runner.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListLineParsers.h"
#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::pelvo {

inline constexpr int kRetHoldListTemplate = 5033;
inline constexpr int kHoldItemList = 6579;
inline constexpr int kHoldRequestList = 6621;
inline constexpr int kHoldExpand = 6992;
inline constexpr int kHoldUpdate = 7016;
inline constexpr int kHoldDelete = 6973;
inline constexpr int kHoldPrint = 7005;
// Selects the hold line whose index is the first parameter.
inline constexpr unsigned kSelectHoldLine = 0x47C;
inline constexpr unsigned kHoldAutoTimer = 1;
inline constexpr std::size_t kHoldLineCopy = 99;
inline constexpr std::size_t kHoldLineKey = 33;

// The key of a hold line: its first 33 characters; a short line reads as blanks.
ReturnHoldRecord ParseHoldLineKey(std::string_view line);

// The auto-select delay in milliseconds an AutoSelect value gives, 0 when off.
unsigned HoldAutoSelectDelay(std::string_view value);

// The full text of a hold request (library, document, item, request sequence).
using HoldRequestTextRunner = std::function<void(vorla::win::Window* parent, const std::string& library,
                                                 long documentNumber, long itemSequence, long requestSequence)>;
void SetHoldRequestTextRunner(HoldRequestTextRunner runner);
// The hold update dialog of a request (document, item, request sequence): 1 updated,
// 2 cancelled or not loaded.
using HoldUpdateRunner = std::function<int(vorla::win::Window* parent, long documentNumber, long itemSequence,
                                           long requestSequence)>;
void SetHoldUpdateRunner(HoldUpdateRunner runner);

class RetHoldListDlg : public ABaseDialog {
  public:
    // Asks the server for the lists; `failure` gets the status of a failed call
    // (whose error is then shown).
    RetHoldListDlg(vorla::win::Window* parent, std::string subLibrary, long documentNumber, long itemSequence,
                   int& failure);

    AListBox& Items();
    AListBox& Requests();
    unsigned AutoDelay() const { return autoDelay_; }
    int AutoMode() const { return autoMode_; }
    bool AutoSelect() const { return autoSelect_; }
    bool AutoClose() const { return autoClose_; }
    int HoldLineCount() const { return static_cast<int>(holdLines_.size()); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override { OnPrint(); }

  private:
    void Fill();
    void UpdateButtons();
    void OnPrint();
    void OnDelete();
    void OnExpand();
    void OnUpdate();
    void OnSelectionChanged() { UpdateButtons(); }
    bool Reload(const std::string& recordLibrary);
    bool SelectedKey(ReturnHoldRecord& key);
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    vorla::win::LResult OnSelectLine(vorla::win::WParam index, vorla::win::LParam);

    std::string subLibrary_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::vector<std::string> holdLines_;
    ReturnHoldRecord current_;
    unsigned autoDelay_ = 1500;
    int autoMode_ = 1;
    bool autoSelect_ = true;
    bool autoClose_ = true;
};

// The dialog's result (1 OK, 2 Close), or the status of the failed list request.
int RunRetHoldListDlg(vorla::win::Window* parent, const std::string& subLibrary, long documentNumber,
                      long itemSequence);

}  // namespace vorla::pelvo
