/*
 * Runs a page with two budget fields and moves an amount between them through a server call. Input
 * in OnCommand leads to ShowSide, SideChanged or Transfer, and these normally end in UpdateArrows,
 * which works out from the fields and flags whether the arrow buttons are on. leftMissing_ and
 * rightMissing_ record whether a side lacks a balance for its present code; a transfer needs both
 * to be false. sending_ bars a second transfer while one runs, and showing_ mutes change notices
 * caused by the form's own SetText calls. The request objects are shared singletons, so a value
 * needed later is copied out early.
 */
#include "murek/orders/BudgetTransfer.h"

#include "BudgetTransferTemplates.h"
#include "acquisitions/ChangingRequests.h"
#include "core/BusyIndicator.h"
#include "core/Money.h"
#include "core/TextTable.h"
#include "forms/AWebBrowser2.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/ATabBrowser.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/BudgetRequests.h"
#include "picklists/BudgetListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/PickListServices.h"
#include "search/ServerListRoad.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0115Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kEditChanged = win::notify::EditChange;
constexpr int kEnter = 1135;          // the return edit's Enter

// The static initializer runs on the first call and not again, so the template source is added
// once however many forms are built.
void RegisterTransferTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek budget transfer", vorla::templates::BudgetTransferTemplates());
        return true;
    }();
    (void)done;
}

// Used for desk pages; the dialog embeds the plain BudgetTransfer, which has no page set to be
// told of.
class PagedBudgetTransfer : public BudgetTransfer, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
};

}  // namespace

void RegisterBudgetTransferViews() { RegisterDeskView("BudgetTransfer", DeskViewMaker<PagedBudgetTransfer>()); }

// The comma expression registers the templates before the base constructor receives kTemplate, so
// the source is in place for the first form.
BudgetTransfer::BudgetTransfer() : ABaseFormView("BudgetTransfer", (RegisterTransferTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kFromGroup);
    AddGroupBox(kToGroup);
    AddReturnEdit(kLeft, 50);
    AddReturnEdit(kRight, 50);
    AddBitmapButton(kLeftPick);
    AddBitmapButton(kRightPick);
    AddTabBrowser(kLeftBalance);
    AddTabBrowser(kRightBalance);
    AddFloatEdit(kAmount, 12, 2);
    AddEdit(kNote, 200);
    for (int id : {kAmountLabel, kNoteLabel}) AddStatic(id);
    AddBitmapButton(kToRight, 540);
    AddBitmapButton(kToLeft, 528);
}

std::string BudgetTransfer::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

std::string BudgetTransfer::TextOf(int id) const { return search::TrimmedText(*this, id); }

void BudgetTransfer::SetBalance(int id, const std::string& html) {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(id)))
        browser->SetHtmlText(html);
}

const win::MessageMap& BudgetTransfer::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &BudgetTransfer::OnSizeMessage)}};
    return map;
}

win::LResult BudgetTransfer::OnSizeMessage(win::WParam w, win::LParam l) {
    const win::LResult result = ABaseFormView::OnSize(w, l);
    for (int id : {kLeftBalance, kRightBalance}) RelayOutBrowser(Child(id));
    return result;
}

void BudgetTransfer::AddToResizer() { Resizer().AddControl(Child(kTabs), 7, kTabs); }

void BudgetTransfer::OnInitialUpdate() {
    ABaseFormView::OnInitialUpdate();
    UpdateArrows();
}

// Typing in a budget field drops its balance, while Enter reads it from the server, so no request
// goes out per keystroke.
bool BudgetTransfer::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kLeft || id == kRight) && code == kEnter) {
        ShowSide(id == kLeft, true);
        return true;
    }
    if ((id == kLeft || id == kRight) && code == kEditChanged) {
        SideChanged(id == kLeft);
        return true;
    }
    if (id == kAmount && code == kEditChanged) {
        UpdateArrows();
        return true;
    }
    if (code == win::notify::Clicked && (id == kToRight || id == kToLeft)) {
        Transfer(id == kToRight);
        return true;
    }
    if (code == win::notify::Clicked && (id == kLeftPick || id == kRightPick)) {
        PickBudget(id == kLeftPick);
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void BudgetTransfer::RefreshForm() {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        SendToNavigationView({}, {}, 1);
    if (Library().empty()) {
        Clear();
        return;
    }
    // The preset stays set, so a later refresh puts the same source back on the left. Focus moves
    // to the right field, where the receiving budget is still to be entered.
    if (!preset_.empty()) {
        if (win::Window* left = Child(kLeft))
            left->SetText(preset_);
        ShowSide(true, true);
        if (win::Window* right = Child(kRight))
            right->SetFocus();
    }
    UpdateArrows();
}

void BudgetTransfer::Clear() {
    // Setting the budget texts can come back as change notices; showing_ makes SideChanged ignore
    // them. The amount is emptied after the flag is lowered, since its notice leads to
    // UpdateArrows alone.
    showing_ = true;
    for (int id : {kLeft, kRight, kNote}) {
        if (win::Window* child = Child(id))
            child->SetText("");
    }
    showing_ = false;
    if (auto* amount = dynamic_cast<AFloatNumberEdit*>(Child(kAmount)))
        amount->ClearAndRedraw();
    SetBalance(kLeftBalance, "");
    SetBalance(kRightBalance, "");
    leftMissing_ = rightMissing_ = true;
    UpdateArrows();
    SetFormEnabled(0);
}

// With check, a blank code empties the side and a status other than AC must be confirmed before
// the balance is read. Without it the code goes straight to the balance request, as after a
// transfer, when both sides already had a balance on show.
void BudgetTransfer::ShowSide(bool left, bool check) {
    const int edit = left ? kLeft : kRight;
    const int balance = left ? kLeftBalance : kRightBalance;
    bool& missing = left ? leftMissing_ : rightMissing_;
    const std::string code = CutUtf8(TextOf(edit), 50);
    RequestResult out;
    if (check && code.empty()) {
        SetBalance(balance, "");
        missing = true;
        UpdateArrows();
        return;
    }
    // A hosted form skips this check for its left side: TransferFromBudget asks the same question
    // about the source before it opens the dialog.
    if (check && (!left || HostedMode() == 0)) {
        auto& budget = C0120Request::Instance();
        BeginServerWait();
        budget.Get(out, Library(), code);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        // The status is copied first because the record belongs to the shared request and is
        // emptied on the next line.
        const std::string status = budget.GetRecord().budgetStatus;
        budget.GetRecord().Clear();
        if (status != "AC" && ShowMessage(this, "BudgetNotActive", "") != 1) {
            // A refused budget is taken out of the field under showing_, so SideChanged stays out
            // of it; balance and flag are reset by hand below.
            showing_ = true;
            if (win::Window* child = Child(edit))
                child->SetText("");
            showing_ = false;
            SetBalance(balance, "");
            missing = true;
            UpdateArrows();
            return;
        }
    }
    auto& page = C0115Request::Instance();
    BeginServerWait();
    page.Html(out, Library(), code, "BUDGET-NUMBER");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        SetBalance(balance, "");
        missing = true;
    } else {
        SetBalance(balance, page.Page());
        missing = false;
    }
    UpdateArrows();
}

// The first change after a balance was shown empties the browser and sets the flag; further typing
// finds the flag set and just rechecks the arrows.
void BudgetTransfer::SideChanged(bool left) {
    if (showing_)
        return;
    bool& missing = left ? leftMissing_ : rightMissing_;
    if (!missing) {
        SetBalance(left ? kLeftBalance : kRightBalance, "");
        missing = true;
    }
    UpdateArrows();
}

void BudgetTransfer::UpdateArrows() {
    const auto* amount = dynamic_cast<const AFloatNumberEdit*>(Child(kAmount));
    const std::optional<vorla::Money> money = amount != nullptr ? amount->GetMoney() : std::nullopt;
    // The amount counts in hundredths: 0.01 gives 1 and is enough, 0.00 gives 0 and keeps both
    // arrows off.
    const bool usable = !sending_ && !TextOf(kLeft).empty() && !TextOf(kRight).empty() && money &&
                        money->Hundredths() > 0 && !leftMissing_ && !rightMissing_;
    EnableChild(*this, kToRight, usable);
    EnableChild(*this, kToLeft, usable);
}

void BudgetTransfer::Transfer(bool toRight) {
    if (sending_ || !ControlUsable(*this, toRight ? kToRight : kToLeft))
        return;
    auto* amountEdit = dynamic_cast<AFloatNumberEdit*>(Child(kAmount));
    const std::optional<vorla::Money> amount = amountEdit != nullptr ? amountEdit->GetMoney() : std::nullopt;
    if (!amount || amount->Hundredths() <= 0)
        return;
    C0129Record r;
    r.Clear();
    // Both codes are read once and then ordered by direction. With A on the left and B on the
    // right, toRight gives from A to B, otherwise from B to A.
    const std::string left = CutUtf8(TextOf(kLeft), 50), right = CutUtf8(TextOf(kRight), 50);
    r.fromBudget = toRight ? left : right;
    r.toBudget = toRight ? right : left;
    r.amount = *amount;
    r.note = CutUtf8(TextOf(kNote), 200);
    // The arrows stay off while the call is out, so that one click moves the amount once.
    sending_ = true;
    UpdateArrows();
    ChangingRequestRoad road;
    const auto outcome = road.Run(
        this,
        [&](RequestResult& out) {
            BeginServerWait();
            C0129Request::Instance().Execute(out, Library(), &r);
            EndServerWait();
        },
        [&] {
            // Whether the amount moved is not known: no input is left to send it again.
            if (amountEdit != nullptr)
                amountEdit->ClearAndRedraw();
            ShowSide(true, false);
            ShowSide(false, false);
        });
    // Lowered before the sides are shown again; otherwise UpdateArrows would keep the arrows off.
    sending_ = false;
    if (outcome == ChangingRequestRoad::Outcome::kDone) {
        MessageArgs args;
        args.push_back(amount->Format());
        args.push_back(r.fromBudget);
        args.push_back(r.toBudget);
        ShowMessage(this, "BudgetTransfer", "s s s", args);
        if (win::Window* note = Child(kNote))
            note->SetText("");
        if (amountEdit != nullptr)
            amountEdit->ClearAndRedraw();
        ShowSide(true, false);
        ShowSide(false, false);
        // The receiving code is selected whole, so typing replaces it with the next recipient.
        if (win::Window* target = Child(toRight ? kRight : kLeft)) {
            if (auto* edit = dynamic_cast<win::Edit*>(target))
                edit->SetSel(0, -1);
            target->SetFocus();
        }
    }
    // Also needed when the outcome was not kDone: the arrows were switched off before the call.
    UpdateArrows();
}

void BudgetTransfer::PickBudget(bool left) {
    const int pick = left ? kLeftPick : kRightPick;
    const int edit = left ? kLeft : kRight;
    if (!ControlUsable(*this, pick))
        return;
    // The list opens at the budget the side names.
    std::string code = CutUtf8(TextOf(edit), 50);
    const win::Window* button = Child(pick);
    const win::Rect at = button != nullptr ? button->WindowRect() : win::Rect{};
    if (RunBudgetListDlg(this, Library(), at.right, at.top, &code, nullptr, nullptr) != 1)
        return;
    if (win::Window* child = Child(edit))
        child->SetText(CutUtf8(code, 50));
    // The text was set by code, so the change is announced to the form before the side is read
    // with the check.
    Send(win::msg::ValueChanged, static_cast<win::WParam>(edit), 0);
    ShowSide(left, true);
}

// --- The transfer dialog ---------------------------------------------------------------------------

BudgetTransferDlg::BudgetTransferDlg(win::Window* parent, const std::string& sourceBudget)
    : FormHostDialog(parent, "BudgetTransfer", form_, BudgetTransfer::kTemplate) {
    // Kept in the form until RefreshForm writes it into the left field.
    form_.SetPresetSource(CutUtf8(sourceBudget, 50));
}

int RunBudgetTransferDlg(win::Window* parent, const std::string& sourceBudget) {
    BudgetTransferDlg dialog(parent, sourceBudget);
    return dialog.DoModal();
}

}  // namespace vorla::murek
