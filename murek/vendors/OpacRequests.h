#pragma once
// The acquisition requests that readers place in the public catalogue: OPACRequestList
// browses them through the requests' index, filtered, twenty lines a portion in either
// direction, with the order of the single selected request shown below; staff approve
// them, cancel them with a note (AddNoteDialog), print an order sheet or open the
// order. What readers typed is data: shown as text and sent within its field.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class C0509Request;
class OrderShowExpand;

// A request's line: document number, order sequence and text at its start.
struct OpacRequestKey {
    long documentNumber = 0;
    long orderSequence = 0;
    std::string text;
    bool operator==(const OpacRequestKey&) const = default;
};
OpacRequestKey ParseOpacRequestKey(std::string_view line);

// The note of a cancellation as its field holds it: 200 bytes, cut before the first
// character that does not fit.
inline constexpr std::size_t kOpacNoteBytes = 200;
std::string OpacNoteText(std::string_view typed);

class AddNoteDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5129;
    static constexpr int kNote = 6408, kLabel = 6412;

    AddNoteDialog(vorla::win::Window* parent, const std::string& library, std::string* note);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_;
    std::string* note_;
};

class OPACRequestList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5124;
    static constexpr int kTabs = 6001, kList = 7000, kIndexCode = 7011, kStartText = 6999, kExact = 7027;
    static constexpr int kSubLibrary = 7010, kOrderGroup = 7013, kDateFrom = 7372, kDateTo = 7373;
    static constexpr int kFilter = 7003, kClearFilter = 7017, kPrint = 7034, kApprove = 7312, kCancelOrder = 7313;

    OPACRequestList();
    ~OPACRequestList() override;
    void SetShowForm(OrderShowExpand* form) { show_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void Load();
    void PreviousPage();
    void NextPage();
    void UpdateSelection();
    void OnOK();
    void OnPrint();
    void OnApprove();
    void OnCancelOrder();
    void OnClearFilter();
    void SaveFilter();

    AListBox& List();
    const OpacRequestKey& Key() const { return key_; }
    bool HasPrevious() const { return hasPrevious_; }
    bool HasNext() const { return hasNext_; }
    std::string Library() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);

  private:
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void SetPageMarks();
    bool FetchPage(const std::string& direction);
    void FillWindow();
    void LoadFilter();
    void Notify();
    // Runs APPROVE or CANCEL over the selected lines; true when the run was made.
    bool RunAction(const std::string& action, const std::string& note);

    std::unique_ptr<C0509Request> request_;
    OrderShowExpand* show_ = nullptr;
    OpacRequestKey key_;
    std::string loadedLibrary_;
    bool refreshFilter_ = true, refreshOnStart_ = true;
    bool hasPrevious_ = false, hasNext_ = false;
    bool filterLoaded_ = false;
    bool running_ = false;
};

void RegisterOpacRequestViews();

}  // namespace vorla::murek
