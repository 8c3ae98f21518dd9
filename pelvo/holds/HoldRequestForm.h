#pragma once
// What the editors of one hold or title request share: the request's fields as one
// table per editor (control, field, width, screen, position, read-only and how the
// value is read back) for one fill and one read-back, and the detail form below a
// hold list. The detail form edits its own copy of the request under the key its GET
// returned, so an update never writes over a request another form loaded since.
// User-interface thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/CirculationShape.h"
#include "circulation/HoldRecords.h"
#include "core/Blanks.h"
#include "forms/ABaseFormView.h"
#include "pelvo/desk/HoldRequestActions.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "search/CirculationLog.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

// How a control's value goes back into the request.
enum class ReadBack {
    kCut,        // the text cut to its width, a number from its leading digits
    kNone,       // shown only
    kPacked,     // every blank and tab removed
    kCollapsed,  // runs of blanks and tabs become one blank, none at either end
};

struct HoldField {
    FieldRow<C0421Record> row;
    bool readOnly = false;
    ReadBack readBack = ReadBack::kCut;
    const char* numberFormat = "%ld";
    int option = 0;    // an expand edit's list option
    int editMode = 0;  // the edit's input rule (VorlaEdit::SetEditMode); 0 any text
};

// Registers the controls, labels and positions of `fields` with `form`'s factories.
template <class Form>
void RegisterHoldFields(Form& form, std::span<const HoldField> fields, const std::string& library) {
    for (const HoldField& f : fields) {
        const FieldRow<C0421Record>& row = f.row;
        switch (row.kind) {
        case FieldKind::kEdit: form.AddEdit(row.control, row.width); break;
        case FieldKind::kExpand:
            form.AddExpandEdit(row.control, row.width, row.listKind, library.c_str(), row.list, row.filter, f.option);
            break;
        case FieldKind::kDateEdit: form.AddDateEdit(row.control); break;
        case FieldKind::kDateDisplay: form.AddDateDisplay(row.control); break;
        }
        if (row.label != 0)
            form.AddStatic(row.label);
        if (row.position != 0)
            form.SetControlPosition(row.control, row.position);
    }
}
// Record to controls; the read-only rows are made read-only again.
void ShowHoldFields(vorla::win::Window& form, std::span<const HoldField> fields, C0421Record& record);
// Controls to record, by each row's read-back rule.
void ReadHoldFields(const vorla::win::Window& form, std::span<const HoldField> fields, C0421Record& record);
void SetControlReadOnly(vorla::win::Window& form, int id, bool readOnly);

std::string CollapsedBlanks(const std::string& text);
std::string Digits(long value, int width);
std::string PaddedCode(const std::string& text, std::size_t width);

// The ids a detail form of a hold list gives the shared behaviour.
struct HoldFormIds {
    int tabs = 0;
    int screens = 2;
    int update = 0;
    int cancel = 2;
    int rush = 0;
    int endHold = 0;
    int pickup = 0;
    int subLibrary = 0;
    int collection = 0;
    int openDate = 0;
    int sendAction = 0;
    int description = 0;  // 0: none
    // The labels of the controls above, on the first screen.
    std::vector<int> labels;
    // Controls that follow the form's width (the tab control among them when it does).
    std::vector<int> wide;
};

// The detail form below a hold list: shows the request of a key, changes it.
class HoldRequestForm : public ABaseFormView, public DeskPagePart {
  public:
    HoldRequestForm(const char* name, int templateId, HoldFormIds ids, std::span<const HoldField> fields);

    void AddToResizer() override;
    void OnInitialUpdate() override;

    // 1 when the request is shown, 0 when the form was cleared.
    int ShowHold(const HoldRequestKey& key);
    void Clear();
    void OnUpdate();
    void OnCancel();

    bool Loaded() const { return loaded_; }
    const HoldRequestKey& Key() const { return key_; }
    const RequestKey& LoadedKey() const { return loadedKey_; }
    const C0421Record* Record() const { return record_.get(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    // The request was shown (after its fields); the list after a saved change.
    virtual void AfterShown() {}
    // The form was emptied (its fields, the records and the key).
    virtual void AfterCleared() {}
    virtual void AfterUpdate() = 0;
    // Whether a current item (or patron) lets the form show a request.
    virtual bool HasOwner() const = 0;
    // The library the request is read and changed in (the desk's, unless a form knows better).
    virtual std::string RequestLibrary() const;
    const HoldFormIds& Ids() const { return ids_; }

  private:
    bool Load();
    void Fill();

    HoldFormIds ids_;
    std::span<const HoldField> fields_;
    HoldRequestKey key_;
    RequestKey loadedKey_;
    std::unique_ptr<C0421Record> record_;
    bool loaded_ = false;
};

// A patron's request form with a summary screen: the title summary of the shown request
// (C0169) in a browser on a screen of its own, where Update and Cancel are hidden.
class PatronHoldForm : public HoldRequestForm {
  public:
    PatronHoldForm(const char* name, int templateId, HoldFormIds ids, std::span<const HoldField> fields, int browserId,
                   int summaryScreen);

    void OnInitialUpdate() override;
    void OnScreenChanged(int screen);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Shows the summary of the shown request's title, read in `library`.
    void ShowSummary(const std::string& library);
    // The summary goes with the request.
    void AfterCleared() override;

  private:
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);

    int browserId_;
    int summaryScreen_;
    long summaryFormat_ = -1;
};

// Prints a request's hold slip through the desk printout `printout` (the item by
// `barcode`, " " where none is at hand); a refusal is shown over `owner`.
void PrintHoldSlip(const vorla::win::Window* owner, const std::string& library, const HoldRequestKey& key,
                   std::string_view printout, const std::string& barcode);
// What the circulation log shows for a hold request under `logType`.
CirculationLogObject HoldLogObject(const std::string& library, const std::string& patronId, const HoldRequestKey& key,
                                   const char* logType);

}  // namespace vorla::pelvo
