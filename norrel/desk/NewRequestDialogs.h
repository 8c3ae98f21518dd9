#pragma once
// The eight new-request dialogs (borrowing or lending, blank or from a bibliographic
// record, serial or not) as one dialog over two tables: a row per dialog (template,
// side, serial, blank or bibliographic, format, media filter, sub-function) and a row
// per control (id, kind, length, label, record field, position number in each dialog).
// Send fills the C0872 record and sends NEW-BLANK or NEW; a borrowing request may be
// confirmed twice (flags "C" and "Y") before it counts as created.
// User-interface thread only.
#include <array>
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::norrel {

struct C0872Record;

enum NewRequestKind : int {
    kBorBlankReqSer = 0,
    kBorBlankReqNonSer,
    kBorBibReqSerial,
    kBorBibReqNonSerial,
    kLendBlankReqSer,
    kLendBlankReqNonSer,
    kLendBibReqSerial,
    kLendBibReqNonSerial,
    kNewRequestKinds
};

struct NewRequestSpec {
    const char* name;
    int templateId;
    bool lending;
    bool serial;
    bool bibliographic;
    const char* format;       // the format code sent
    const char* mediaFilter;  // blank: the pushed record's format
    const char* subFunction;
};
const NewRequestSpec& NewRequestSpecOf(int kind);
inline bool IsLendingKind(int kind) { return kind >= kLendBlankReqSer && kind < kNewRequestKinds; }

enum class NewControlKind { kPatronEdit, kPartnerEdit, kNameEdit, kEdit, kLevel, kPickup, kDate, kLanguage, kMedia,
                            kSendMethod, kMonth, kDay, kCheck };

// One control of the table: absent from a dialog (0), present without a position
// number (-1) or with one.
struct NewRequestControl {
    int id;
    NewControlKind kind;
    int length;
    int label;
    std::string C0872Record::*field;
    std::array<signed char, kNewRequestKinds> position;
};
const std::vector<NewRequestControl>& NewRequestControls();
// The position number of a control in a dialog (0 absent, -1 none).
int NewRequestPosition(int kind, int controlId);

// The default need-by date: today plus [GetDefaultValue] NeedByDate days, 0 when the key
// is missing or its value lies beyond a hundred years either way.
long DefaultNeedByDate();

class NewRequestDlg : public AScreenDialog {
  public:
    static constexpr int kPatronList = 6579, kPartnerList = 6736, kStatusLine = 6775, kBrowser = 6521;
    static constexpr int kPatronEnter = 1135;
    // `number`: the new request's number on success; for the bibliographic dialogs it
    // holds the pushed document number on entry. `mode` 1 fresh, 0 copy (blank
    // borrowing dialogs). `base` and `format`: the pushed record's.
    NewRequestDlg(vorla::win::Window* parent, int kind, long& number, int mode, const std::string& base,
                  const std::string& format);
    ~NewRequestDlg() override;

    int Kind() const { return kind_; }
    const NewRequestSpec& Spec() const { return spec_; }
    void OnPatronList();
    void OnPartnerList();
    // Enter in the patron id: the patron identified and named.
    void LookUpPatron();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    void FillFresh();
    void FillCopy();
    void FillDays();
    void FillRecord(C0872Record& r);
    // One send; false when it failed (shown) and the dialog stays.
    bool SendOnce();
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);
    bool Checked(int id) const;

    int kind_;
    const NewRequestSpec& spec_;
    long& number_;
    int mode_;
    std::string base_;
    std::string format_;
    long documentNumber_;
    std::string namedPatron_;  // the id the name field shows the patron of
};

// Runs a dialog modally: 1 when the request was created (`number` holds it), 2 on Cancel.
int RunNewRequestDialog(vorla::win::Window* parent, int kind, long& number, int mode, const std::string& base,
                        const std::string& format);

// The dialogs' templates, registered once.
void RegisterNewRequestTemplates();

}  // namespace vorla::norrel
