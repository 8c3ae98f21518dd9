#include "SampleForm.h"

#include "SampleForms.h"
#include "forms/ControlResizer.h"
#include "platform/win/Template.h"

void RegisterSampleForms() {
    // Tests may empty the registry between them; the forms bring their templates back.
    if (vorla::win::Templates().Find(SampleForm::kTemplate) == nullptr) {
        vorla::win::Templates().AddSource("sample forms", vorla::templates::SampleForms());
    }
}

// 1. The constructor names the form and its template and registers every control; the
// links and alternative texts need no window yet.
SampleForm::SampleForm() : ABaseFormView("SampleForm", (RegisterSampleForms(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddStatic(kTitleLabel);
    AddEdit(kTitle, 60);
    AddStatic(kAuthorLabel);
    AddEdit(kAuthor, 40);
    AddStatic(kNotesLabel);
    AddEdit(kNotes, 500);
    AddButton(vorla::win::cmd::Ok);
    AddButton(kSave);
    AddButton(vorla::win::cmd::Cancel);
    AddPicture(kPhoto, "nophoto.bmp");
    AddTabBrowser(kDisplay);
    SetUpdateAddTexts(vorla::win::cmd::Ok);
    AddButtonLink(0, vorla::win::cmd::Ok, vorla::win::cmd::Cancel);
    AddButtonLink(1, kSave, vorla::win::cmd::Cancel);
}

// 2. After the base's initial update the controls exist: screens, positions, the first
// screen.
void SampleForm::OnInitialUpdate() {
    bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first) {
        return;
    }
    AssignControlsToScreen(ScreenTabs(), this, 0,
                           {kTitleLabel, kTitle, kAuthorLabel, kAuthor, vorla::win::cmd::Ok, kPhoto, -1});
    AssignControlsToScreen(ScreenTabs(), this, 1, {kNotesLabel, kNotes, kSave, kDisplay, -1});
    // Cancel belongs to the form-hosting dialog: hosted mode shows it, screens leave it.
    SetControlScreen(vorla::win::cmd::Cancel, form_screen::kUntouched);
    SetControlPosition(kAuthor, kAuthorPosition);
    SetControlPosition(kNotes, kNotesPosition);
    Display().SetTabFocus(1);
    ScreenTabs()->SelectTab(FirstScreen());
}

// 3. Every control is anchored: the tabs and the display stretch, the buttons and the
// photograph keep to the right and bottom.
void SampleForm::AddToResizer() {
    auto anchorTo = [this](int id, int code) { Resizer().AddControl(Child(id), code, id); };
    anchorTo(kTabs, anchor::Left | anchor::Right | anchor::Top);
    for (int id : {kTitleLabel, kAuthorLabel, kNotesLabel}) {
        anchorTo(id, anchor::Left | anchor::Top);
    }
    for (int id : {kTitle, kAuthor, kNotes}) {
        anchorTo(id, anchor::Left | anchor::Right | anchor::Top);
    }
    anchorTo(kPhoto, anchor::Right | anchor::Top);
    anchorTo(kDisplay, anchor::Left | anchor::Right | anchor::Top | anchor::Bottom);
    for (int id : {int(vorla::win::cmd::Ok), kSave, int(vorla::win::cmd::Cancel)}) {
        anchorTo(id, anchor::Right | anchor::Bottom);
    }
}

SampleListForm::SampleListForm() : ABaseFormView("SampleListForm", (RegisterSampleForms(), kTemplate)) {
    AddStatic(201);
    AddPlainListBox(202);
    AddButton(203);
}

void SampleListForm::AddToResizer() {
    Resizer().AddControl(Child(201), anchor::Left | anchor::Top, 201);
    Resizer().AddControl(Child(202), anchor::Left | anchor::Right | anchor::Top | anchor::Bottom, 202);
    Resizer().AddControl(Child(203), anchor::Right | anchor::Top, 203);
}

bool SampleFormDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog()) {
        return false;
    }
    if (withList_) {
        CreateHostedView(list, 0);
        CreateHostedView(form, 1);
        SetHostView(&list, &form);
    } else {
        SetFirstPaneOnly(true);
        CreateHostedView(form, 0);
        SetHostView(&form, nullptr);
    }
    RecalcLayout();
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return false;
}
