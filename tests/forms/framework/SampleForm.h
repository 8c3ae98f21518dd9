#pragma once
// The sample forms: the model a new form copies (ABaseFormView.h, "How to write a form").
// SampleForm holds a record on two screens of a screen tab control: on the first its
// title and author with the linked Update and Cancel buttons and a photograph, on the
// second its notes with the linked Save button and a tabbed record display. The author
// is position 5, the notes position 7; the Update button reads "Update" for a record
// and "Add" for a new one. SampleListForm is a list that sits above it in a dialog.
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"
#include "forms/APictureCtrl.h"
#include "forms/ATabBrowser.h"

// Registers the sample templates once.
void RegisterSampleForms();

class SampleForm : public ABaseFormView {
public:
    static constexpr int kTemplate = 9701;
    // Control ids of the template.
    static constexpr int kTabs = 90;
    static constexpr int kTitleLabel = 101;
    static constexpr int kTitle = 102;
    static constexpr int kAuthorLabel = 103;
    static constexpr int kAuthor = 104;
    static constexpr int kNotesLabel = 105;
    static constexpr int kNotes = 106;
    static constexpr int kSave = 107;
    static constexpr int kPhoto = 110;
    static constexpr int kDisplay = 120;
    // Positions a server error can point at.
    static constexpr int kAuthorPosition = 5;
    static constexpr int kNotesPosition = 7;

    SampleForm();

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override { ++refreshes; }
    int CanClose() override { return canClose; }

    ATabBrowser& Display() { return static_cast<ATabBrowser&>(*GetControl(kDisplay, BDLG_TAB_BROWSER)); }
    APictureCtrl& Photo() { return static_cast<APictureCtrl&>(*GetControl(kPhoto, BDLG_PICTURE_CTRL)); }

    // What the tests look at.
    int refreshes = 0;
    int canClose = 1;
};

class SampleListForm : public ABaseFormView {
public:
    static constexpr int kTemplate = 9702;
    SampleListForm();
    void AddToResizer() override;
};

// The sample form in a form-hosting dialog, below the list.
class SampleFormDialog : public ABaseFormDlg {
public:
    // Without the list the form is the only view.
    explicit SampleFormDialog(vorla::win::Window* parent, bool withList = true)
        : ABaseFormDlg(parent, "SampleFormDlg"), withList_(withList) {}
    SampleListForm list;
    SampleForm form;

protected:
    bool OnInitDialog() override;

private:
    bool withList_;
};
