#pragma once
// The detail forms below the request lists: one engine shows a request of the list
// on its screens (the server's page, the description, the service data) from a
// field table (control, screen, set, C0872 field, length, position, read back or
// not), reads the edited fields back and saves them with REPLACE. The form keeps
// the record it loaded: other views fetch other requests into the shared record,
// and a save sends only this request's fields. Borrowing adds the suppliers and the
// messages, lending the local items with their holds and the messages.
// User-interface thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientListLineParsers.h"
#include "forms/ABaseFormView.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/partners/requests/InterlibraryRecords.h"

class AListBox;

namespace vorla::norrel {

class C0867Request;
class C0873Request;
class C0883Request;

// kMail and kCodeEdit are edits too: a mail address and a code with its list.
enum class FieldKind { kEdit, kCombo, kPlainCombo, kMonth, kDay, kDate, kDateDisplay, kCheck, kShown, kMail, kCodeEdit };
// Which layout shows a field of the description screen.
enum class FieldSet { kAlways, kMonograph, kSerial, kIssue };

struct FieldRow {
    int id;
    int screen;
    FieldSet set;
    FieldKind kind;
    int length;         // edits: the characters taken; 0 for others
    const char* table;  // combos: the code table
    std::string C0872Record::*text;
    long C0872Record::*number;
    int position;  // the server's error number of the field; 0 none
    bool readBack;
    int label;  // 0: none
};

struct FormSpec {
    const char* formName;
    int templateId;
    int tabs, browser;
    int screens;
    bool lending;
    std::vector<FieldRow> fields;
    int formatCombo;
};
const FormSpec& BorrowingFormSpec();
const FormSpec& LendingFormSpec();

class RequestForm : public ABaseFormView {
  public:
    static constexpr unsigned kScreenChanged = 0x538;
    static constexpr int kLabelOffset = 1000;

    explicit RequestForm(const FormSpec& spec);
    ~RequestForm() override;

    void OnInitialUpdate() override;

    void SetListForm(RequestList* list) { list_ = list; }
    RequestList* ListForm() const { return list_; }
    // The list's selection: 1 when shown, 0 when the form was cleared.
    int ShowListed(const ListedRequest& request);
    virtual void ClearForm();
    virtual void ShowSupplierScreen() {}

    // The record this form loaded (and sends).
    const C0872Record& OwnCopy() const { return own_; }
    const ListedRequest& Shown() const { return shown_; }
    const std::string& LayoutFormat() const { return layout_; }
    void OnOK();
    void OnCancel();
    void OnFormatChanged();
    int OnScreenChanged(int screen);
    // Applies the description screen's layout (serial or monograph set).
    void LayoutBibliographicScreen();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

    // After the GET: the side's lists; false clears the form.
    virtual bool LoadLists() = 0;
    virtual void ShowLists() = 0;
    virtual void ClearLists() = 0;
    // The list form reloads at this request.
    void ReloadList();
    // The tab selected to `screen`, its controls shown and laid out as a tab click does.
    void OpenOnScreen(int screen);
    // A later initial update: the main tab view's status tree of this side refreshes at once.
    void RestartStatusRefresh();
    int Call(const std::function<void(requests::RequestResult&)>& call, bool showError = true);
    std::string Library() const;
    std::string Unit() const;
    std::string AdminLibrary() const;
    bool Closed() const { return own_.requestStatus == "HST" || shown_.status == "HST"; }
    // Sets up a bound list after its first page: placeholders to the total, the
    // header, the reply's line selected.
    void SetUpList(AListBox& list, const requests::ServiceListRequest& request, long selected);

    const FormSpec& spec_;
    ListedRequest shown_;
    C0872Record own_;

  private:
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);
    void ShowFields();
    void ReadFields(C0872Record& record);
    std::string ControlValue(const FieldRow& row);
    void SetControlValue(const FieldRow& row);

    RequestList* list_ = nullptr;
    std::string layout_ = "SE";
    bool shownOnce_ = false;
    bool reported92_ = false;
    std::map<int, std::string> shownValues_;
};

class BorRequestListExpand : public RequestForm {
  public:
    static constexpr int kTemplate = 5005;
    static constexpr int kTabs = 6710, kBrowser = 6589;
    static constexpr int kSuppliers = 6600, kModify = 6534, kAdd = 6601, kRearrange = 6609, kDelete = 6604,
                         kUnfilled = 6607, kMessages = 6441, kDismiss = 6400;
    static constexpr int kCopy = 34007, kPasteAbove = 34009, kPasteBelow = 34010;

    BorRequestListExpand();
    ~BorRequestListExpand() override;
    void OnInitialUpdate() override;
    void AddToResizer() override;
    void ShowSupplierScreen() override;

    void OnSupplierSelected();
    void OnMessageSelected();
    // The right button over the lender list: menu 5026's copy and paste, as allowed.
    void OnSupplierRightButton(vorla::win::Point screen);
    const BorrowingDetailLine& Supplier() const { return supplier_; }
    const RequestMessageLine& Message() const { return message_; }
    // The context menu's items: enabled or not.
    bool CopyAllowed();
    bool PasteAllowed(bool above);
    long PositionTarget() const { return target_; }

    // The supplier dialogs of the partner administration; without them Add and
    // Modify do nothing (their buttons stay disabled).
    static std::function<int(vorla::win::Window*, long number)>& AddSupplierRunner();
    static std::function<int(vorla::win::Window*, long number, const BorrowingDetailLine& supplier)>&
    ModifySupplierRunner();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool LoadLists() override;
    void ShowLists() override;
    void ClearLists() override;

  private:
    vorla::win::LResult OnRightButton(vorla::win::WParam, vorla::win::LParam point);
    void UpdateSupplierButtons();
    void ReloadSuppliers();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnRearrange();
    void OnUnfilled();
    void OnDismiss();
    void OnCopy();
    void OnPaste(bool above);
    bool ReorderAllowed();

    std::unique_ptr<C0867Request> suppliers_;
    std::unique_ptr<C0873Request> messages_;
    BorrowingDetailLine supplier_;
    RequestMessageLine message_;
    BorrowingDetailLine copied_;
    int copiedIndex_ = -1;
    long target_ = -1;
};

class LendRequestListExpand : public RequestForm {
  public:
    static constexpr int kTemplate = 5008;
    static constexpr int kTabs = 6722, kBrowser = 6599, kSupplyGroup = 6375;
    static constexpr int kItems = 6081, kFilter = 6040, kSortLabel = 6025, kSort = 6029, kHold = 6080,
                         kDeHold = 6082, kPushPelvo = 6083, kPrint = 6084, kMessages = 6442, kDismiss = 6380;

    LendRequestListExpand();
    ~LendRequestListExpand() override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    void OnItemSelected();
    void OnMessageSelected();
    const LendingDetailLine& Item() const { return item_; }
    long ItemFilter() const { return filter_; }

    // The local hold dialog (ItemCreateHold unless replaced); without it Hold does nothing.
    static std::function<int(vorla::win::Window*, long document, long sequence, const std::string& patron)>&
    HoldRunner();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool LoadLists() override;
    void ShowLists() override;
    void ClearLists() override;

  private:
    int FetchItems();
    void OnHold();
    void OnDeHold();
    void OnPushPelvo();
    void OnPrintItems();
    void OnFilter();
    void OnDismiss();

    std::unique_ptr<C0873Request> messages_;
    std::unique_ptr<C0883Request> items_;
    LendingDetailLine item_;
    RequestMessageLine message_;
    long filter_ = 1;
};

}  // namespace vorla::norrel
