#pragma once
// The hold lists of the desk: the item lines and the hold request lines the server
// lists for one item (C0436). Staff print a request's slip or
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

// The template and control ids of a hold list (0: the list has no such button).
struct HoldListControls {
    int templateId;
    int itemList;
    int requestList;
    int print;
    int expand;
    int update;
    int remove;
    int action;  // a list's own further button, enabled with a selection like Print
};
inline constexpr HoldListControls kHoldListControls{kRetHoldListTemplate, kHoldItemList, kHoldRequestList,
                                                    kHoldPrint, kHoldExpand, kHoldUpdate, kHoldDelete, 0};

// What one hold list of the desk makes of the shared shape: its section, the list it
// asks for, where its settings and deletion settings live and what an empty list does.
struct HoldListShape {
    const char* section;           // window.dat section of the texts and the title
    int operation;                 // C0436 sub-function (C0436Request::Op)
    const char* autoSection;       // program-ini section of AutoClose/AutoSelect; none: no timer
    const char* deleteSection;     // program-ini section of the deletion letter settings
    const char* emptyMessage;      // shown (with the title text) for an empty list; none: shown empty
    bool ownLibraryDelete;         // Delete only for requests of the desk's own library
    bool closeOnFailedUpdateReload;  // a failed refresh after Update closes the dialog
    bool selectionStopsTimer;        // a selection change or refill cancels the automatic print
    bool singleCharacterFlags;       // AutoClose, AutoSelectMode and the deletion letter settings
                                     // count only at one character
    const HoldListControls* controls = &kHoldListControls;
};

// The item lines and the hold request lines of one item, with Expand, Update, Delete
// and the Print each list makes its own; the selection survives every refill.
class HoldListDlg : public ABaseDialog {
  public:
    // Asks the server for the lists; `status` gets 0 when ready to show, 1 when empty
    // (the user has been told), or the status of a failed call (its error shown).
    HoldListDlg(vorla::win::Window* parent, const HoldListShape& shape, std::string recordLibrary,
                long documentNumber, long itemSequence, int& status);

    AListBox& Items();
    AListBox& Requests();
    unsigned AutoDelay() const { return autoDelay_; }
    int AutoMode() const { return autoMode_; }
    bool AutoSelect() const { return autoSelect_; }
    bool AutoClose() const { return autoClose_; }
    int HoldLineCount() const { return static_cast<int>(holdLines_.size()); }
    const HoldListShape& Shape() const { return shape_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override { OnPrint(); }

    // The list's own Print (letter or slip) on the selected request's key.
    virtual void Print(const ReturnHoldRecord& key) = 0;
    // The request's full text; by default through the runner set for hold requests.
    virtual bool CanExpand() const;
    virtual void Expand(const ReturnHoldRecord& key);
    // Repeats the list call; shows a failure.
    bool Reload();
    void Fill();
    // After a printed letter: refresh, then auto close, or refill with the focus on Print
    // (closing once no request is left).
    void AfterLetter();
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    const HoldListControls& ListControls() const { return *shape_.controls; }

    void UpdateButtons();
    void OnPrint();
    void OnExpand();
    void OnSelectionChanged();
    bool SelectedKey(ReturnHoldRecord& key);

  private:
    void OnDelete();
    void OnUpdate();
    int Call(vorla::win::Window* owner);
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    vorla::win::LResult OnSelectLine(vorla::win::WParam index, vorla::win::LParam);

    HoldListShape shape_;
    std::string recordLibrary_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::vector<std::string> holdLines_;
    unsigned autoDelay_ = 1500;
    int autoMode_ = 1;
    bool autoSelect_ = false;
    bool autoClose_ = false;
};

// The holds that wait for a returned item (C0436 "RETURN" for the record's sub-library).
class RetHoldListDlg : public HoldListDlg {
  public:
    static const HoldListShape kShape;
    RetHoldListDlg(vorla::win::Window* parent, std::string subLibrary, long documentNumber, long itemSequence,
                   int& failure);

  protected:
    void Print(const ReturnHoldRecord& key) override;
};

// The dialog's result (1 OK, 2 Close), or the status of the failed list request.
int RunRetHoldListDlg(vorla::win::Window* parent, const std::string& subLibrary, long documentNumber,
                      long itemSequence);

}  // namespace vorla::pelvo
