#pragma once
// The borrowing and lending request lists: one engine over the request set of a
// side (C0863 pages in a bound list box), with the sort kept in GuiSys.ini, the
// positioning on a request, the selection handed to the detail form below and the
// command frame (a command acts only while its button is enabled and visible; each
// call hides the bubble and runs inside the wait indicator). What differs between
// the sides is data: the line layout, the buttons with their rules over status,
// protocol and flags, and the commands.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseFormView.h"
#include "core/RequestResult.h"

class AListBox;

namespace vorla::norrel {

class C0863Request;
class RequestForm;

// One request of a list line, whichever side; a short line gives blanks.
struct ListedRequest {
    long number = 0;
    std::string status, copyright, medium, protocol, pushFlag, patronId, barcode, delivery;
    long dueDate = 0, documentNumber = 0, itemSequence = 0;
    bool operator==(const ListedRequest&) const = default;
};
ListedRequest ParseBorrowingListLine(std::string_view key);
ListedRequest ParseLendingListLine(std::string_view key);

// A flag of the line that a button also needs.
enum class LineFlag { kNone, kPush, kPatron };

// One way a button is enabled; a button with several rows is enabled when one fits.
struct ButtonRule {
    int button;
    const char* statuses;  // blank-separated codes; empty: any status
    bool statusesExcluded;
    const char* protocols;  // blank-separated codes; empty: any protocol
    bool protocolsExcluded;
    LineFlag flag;
};

struct ListSpec {
    const char* formName;
    int templateId;
    int tabs, list, sortLabel, sortCombo;
    const char* sortTable;
    const char* section;  // GuiSys section of the sort type
    bool lending;
    std::vector<int> buttons;
    std::vector<ButtonRule> rules;
    std::vector<int> closedButtons;  // disabled for a request in status "HST"
    int copyrightButton;             // 0: none
    int referButton;                 // 0: none
    ListedRequest (*parse)(std::string_view key);
};
const ListSpec& BorrowingListSpec();
const ListSpec& LendingListSpec();

// Whether the rules enable `button` for `request`.
bool RuleEnables(const ListSpec& spec, int button, const ListedRequest& request);
// Whether `code` is one of the blank-separated `codes`.
bool CodeIn(std::string_view codes, std::string_view code);

class RequestList : public ABaseFormView {
  public:
    explicit RequestList(const ListSpec& spec);
    ~RequestList() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void SetDetailForm(RequestForm* form) { detail_ = form; }
    RequestForm* DetailForm() const { return detail_; }
    // The lines are read again from the server, the selection kept.
    void ReloadKeepingSelection();
    // The set is read again and the list positioned on `number` (0 or less: the
    // selection handler runs again and the list takes the focus).
    void ReloadAtRequest(long number);
    void ClearList();
    void OnSelect();
    // The main tab view shows this side's set in the search bars.
    void ShowSetInBars();
    void OnSortChanged();

    const ListSpec& Spec() const { return spec_; }
    const ListedRequest& Current() const { return current_; }
    const std::string& SortType() const { return sortType_; }
    AListBox* List();
    C0863Request& Pages() { return *pages_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    virtual void RunCommand(int button) = 0;

    // A call inside the command frame: bubble hidden, wait indicator; a nonzero
    // status is shown when `showError`. Returns the status.
    int Call(const std::function<void(requests::RequestResult&)>& call, bool showError = true);
    int Call(requests::RequestResult& out, const std::function<void(requests::RequestResult&)>& call,
             bool showError = true);
    std::string Library() const;
    std::string Unit() const;
    std::string AdminLibrary() const;
    long SetNumber() const;
    void SetCurrentRequest(long number);

  private:
    int LoadSet(long target, bool header);
    // Positions on `target`; without one on the reply's line, or with `first` on the first line.
    void Position(long target, bool first = false);
    void EnableButtons(bool enable);
    void ApplyRules();

    const ListSpec& spec_;
    std::unique_ptr<C0863Request> pages_;
    RequestForm* detail_ = nullptr;
    ListedRequest current_;
    std::string sortType_;
    std::string sortLibrary_;
    bool copyrightHidden_ = false;
};

class BorRequestList : public RequestList {
  public:
    static constexpr int kTemplate = 5004;
    static constexpr int kTabs = 6709, kList = 6721, kSortLabel = 6274, kSort = 6283;
    static constexpr int kLocate = 6711, kDuplicate = 6787, kSend = 6212, kReceive = 6480, kReturn = 6481,
                         kResponse = 6213, kPrintCancel = 6712, kDelete = 6708, kChangeStatus = 6717,
                         kCopyright = 6718, kPushPelvo = 6735, kPushItem = 6737, kPushPatron = 6738;
    BorRequestList();

    // The runners of dialogs that come with the partner administration; null: the
    // command does nothing (the button stays disabled).
    static std::function<int(vorla::win::Window*, long number, std::string& status, std::string& note,
                             std::string& payment, std::string& approval)>&
    CopyrightRunner();

  protected:
    void RunCommand(int button) override;

  private:
    void OnLocate();
    void OnDuplicate();
    void OnSend();
    void OnReceive();
    void OnReturn();
    void OnResponse();
    void OnPrintCancel();
    void OnDelete();
    void OnChangeStatus();
    void OnCopyright();
};

class LendRequestList : public RequestList {
  public:
    static constexpr int kTemplate = 5007;
    static constexpr int kTabs = 6716, kList = 6715, kSortLabel = 6277, kSort = 6271;
    static constexpr int kLocate = 6482, kShip = 6723, kUnfilled = 6704, kCheckIn = 6714, kResponse = 6219,
                         kPrint = 6483, kDelete = 6720, kChangeStatus = 6719, kRefer = 6203;
    LendRequestList();
    void OnInitialUpdate() override;

  protected:
    void RunCommand(int button) override;

  private:
    void OnLocate();
    void OnShip();
    void OnUnfilled();
    void OnCheckIn();
    void OnResponse();
    void OnPrint();
    void OnDelete();
    void OnChangeStatus();
    void OnRefer();
};

void RegisterDeskFormTemplates();
// Registers the list and detail views of the request pages.
void RegisterRequestPageViews();

}  // namespace vorla::norrel
