/*
 * Runs the issue form alone in a dialog and takes it through a list of issues of one document.
 * OnInitDialog hosts the form, registers the dialog as its host and starts the first issue; from
 * then on the form calls Next to report back, and Next either starts the following issue or closes
 * the dialog. The log the form gathered is shown once the modal loop is over.
 */
#include "murek/orders/AcquisitionsSession.h"
#include "murek/serials/CheckIn.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include <algorithm>

namespace vorla::murek {

namespace win = vorla::win;

CheckInArrivalDialog::CheckInArrivalDialog(win::Window* parent, const std::vector<long>& items, long document)
    : ABaseFormDlg(parent, "CheckInListExpand"), document_(document) {
    // Only what the array holds, and of it only the issues: a zero between them is none.
    const std::size_t held = std::min(items.size(), kSlots);
    for (std::size_t i = 0; i < held; ++i)
        if (items[i] != 0)
            items_.push_back(items[i]);
}

CheckInArrivalDialog::~CheckInArrivalDialog() = default;

bool CheckInArrivalDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    SetFirstPaneOnly(true);
    // At least as large as the issue form, so that its buttons show.
    if (const win::DialogTemplate* form = win::Templates().Find(CheckInListExpand::kTemplate)) {
        const win::Rect needed = win::DialogUnitsToPixels(form->units);
        const win::Rect pane = DialogSplitter().ClientRect();
        // Grows by the shortfall only, never shrinks: a form 600 pixels wide in a pane of 500
        // gives 600 + 24 - 500 = 124.
        const int growX = std::max(0, needed.Width() + 24 - pane.Width());
        const int growY = std::max(0, needed.Height() + 24 - pane.Height());
        if (growX > 0 || growY > 0) {
            const win::Rect outer = WindowRect();
            Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
            RecalcLayout();
        }
    }
    form_ = std::make_unique<CheckInListExpand>();
    form_->SetArrivalHost(this);
    if (!CreateHostedView(*form_, 0) || !form_->IsWindow()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    form_->SetHostedMode(1);
    SetHostView(form_.get(), nullptr);
    RecalcLayout();
    index_ = 0;
    // Next returns true even when it has run out of issues and closed the dialog, so ended_ has to
    // be tested as well.
    if (!Next(true) || ended_) {
        if (!ended_)
            EndDialog(win::cmd::Cancel);
        return false;
    }
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return true;
}

bool CheckInArrivalDialog::Next(bool goOn) {
    // An issue the form cannot load is passed over after its error.
    while (goOn && !ended_ && index_ < items_.size()) {
        IssueKey key;
        key.document = document_;
        // The index moves on before the form is tried, so an issue that fails to load is not tried
        // again.
        key.item = items_[index_++];
        if (form_ != nullptr && form_->StartArrival(key))
            return true;
    }
    // Keeps EndDialog from being called a second time if the form reports back after the end.
    if (!ended_) {
        ended_ = true;
        EndDialog(win::cmd::Cancel);
    }
    return true;
}

int RunCheckInArrivalDialog(win::Window* parent, const std::vector<long>& items, long document) {
    CheckInArrivalDialog dialog(parent, items, document);
    const int result = dialog.DoModal();
    // The dialog owns the form, so the log must be read while the dialog object still exists.
    if (CheckInListExpand* form = dialog.Form()) {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        ShowSerialActivityLog(parent, s != nullptr && s->LogArrivals(), form->LogLines());
    }
    return result;
}

}  // namespace vorla::murek
