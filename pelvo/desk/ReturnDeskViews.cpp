// The return desk's templates and the makers of its forms.
#include "forms/ControlResizer.h"
#include "pelvo/desk/ReturnHistory.h"
#include "pelvo/desk/ReturnSession.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/desk/ReturnUserInfo.h"
#include "platform/win/Template.h"
#include "ReturnDeskTemplates.h"

namespace vorla::pelvo {

// Makes the return desk's forms available by name and fits a form's main pane to the window.
// Registering the views adds the template source first; the form constructors make the same call,
// so a form built earlier finds its template too. The static flag lets the source be added just
// once.
void RegisterReturnTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("return desk", vorla::templates::ReturnDeskTemplates());
        return true;
    }();
    (void)done;
}

void FitPaneToForm(ABaseFormView& form, int pane, std::initializer_list<int> ids) {
    vorla::win::Window* control = form.Child(pane);
    const vorla::win::Rect client = form.ClientRect();
    if (control == nullptr || client.Width() <= 0 || client.Height() <= 0)
        return;
    vorla::win::Rect r = control->WindowRect();
    // Nothing moves when the pane starts within 8 of the client bottom or already ends 4 above it,
    // so repeated calls change nothing.
    if (r.top + 8 >= client.bottom || r.bottom == client.bottom - 4)
        return;
    if (r.right <= r.left)
        r.right = client.right - 80;
    r.bottom = client.bottom - 4;
    control->Move(r, true);
    // The reference size and recorded controls are renewed together, so both describe the layout
    // after the move.
    form.Resizer().referenceWidth = client.Width();
    form.Resizer().referenceHeight = client.Height();
    for (int id : ids)
        if (vorla::win::Window* w = form.Child(id))
            form.Resizer().RecordControl(*w);
}


void RegisterReturnDeskViews() {
    RegisterReturnTemplates();
    RegisterDeskView("ReturnUserInfo", DeskViewMaker<ReturnUserInfo>());
    RegisterDeskView("ReturnSession", DeskViewMaker<ReturnSession>());
    RegisterDeskView("ReturnHistory", DeskViewMaker<ReturnHistory>());
}

}  // namespace vorla::pelvo
