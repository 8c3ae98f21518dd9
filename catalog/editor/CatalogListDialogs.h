#pragma once
// The small modal list dialogs through which the record editor, the field
// form and the send of a record ask the cataloguer for one value: a fixed
// field's form, a character set, a fix routine, a subfield's predefined
// text, a new field's tag, a record's format, the acceptance of the server's
// check findings, the cataloguer history and a print format; and the level
// of a record being sent. They share one base: a list, its column set, what
// OK hands back and when OK and Cancel may be used; each member says where
// its lines come from and what its choice gives.
// User-interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"

class AListBox;
class TaggedStringList;

namespace vorla::catalog {

class CatalogDocument;

// Makes the templates of the cataloguing dialogs known (once).
int RegisterCatalogDialogTemplates();

class CatalogListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5005;
    static constexpr int kList = 6008;
    static constexpr int kLine = 98;

    AListBox& List();
    // The list's hidden key of the selected line (empty without one).
    std::string SelectedKey();

  protected:
    // What OK does when the list has no line.
    enum class EmptyList { kDisableOk, kKeepOk };
    struct Shape {
        const char* name;
        int templateId = kTemplate;
        int listId = kList;
        bool selection = true;  // false: the list only displays
        EmptyList empty = EmptyList::kDisableOk;
    };
    CatalogListDialog(vorla::win::Window* parent, const Shape& shape, bool registerControls = true);
    void RegisterControls();

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

    // The member's lines; the base selects line 0 and fixes OK afterwards.
    virtual void Fill() = 0;
    // The selected line's value handed back; false keeps the dialog open.
    virtual bool Take(int index) = 0;
    // Whether OK may run now (the base: enabled and visible, a line selected).
    virtual bool MayTake();
    virtual void AddToResizer();

    void SetColumns(std::string_view setName);
    void AddValues(TaggedStringList& values, std::string_view setName);
    bool ButtonUsable(int id);
    const Shape& GetShape() const { return shape_; }

  private:
    Shape shape_;
};

// A subfield's predefined texts (tag_text.dat) for a seven-character key and
// the text typed so far.
class TagTextDialog : public CatalogListDialog {
  public:
    static constexpr std::size_t kMaxText = 2000;
    TagTextDialog(vorla::win::Window* parent, std::string_view input, std::string& output);
    // The column set the matching entries need.
    static const char* ColumnSetFor(const std::vector<std::string>& entries, std::string_view input);
    static bool Matches(std::string_view entry, std::string_view input);

  protected:
    void Fill() override;
    bool Take(int index) override;

  private:
    std::string input_;
    std::string& output_;
};

// The forms of a fixed field (006, 007) from scr_<form>.<language>.
class FormFormatDialog : public CatalogListDialog {
  public:
    FormFormatDialog(vorla::win::Window* parent, std::string_view library, std::string_view form,
                     char& output);

  protected:
    void Fill() override;
    bool Take(int index) override;

  private:
    std::string library_, form_;
    std::string codes_;
    char& output_;
};

// The request languages of the tables; OK makes the chosen one current.
class CharacterSetDialog : public CatalogListDialog {
  public:
    explicit CharacterSetDialog(vorla::win::Window* parent);

  protected:
    void Fill() override;
    bool Take(int index) override;
};

// The fix routines the record may run.
class FixDocDialog : public CatalogListDialog {
  public:
    FixDocDialog(vorla::win::Window* parent, std::string& output, int newDocument, long number);
    // Whether a routine of that kind is offered.
    static bool Offered(char flag, int newDocument, long number);

  protected:
    void Fill() override;
    bool Take(int index) override;

  private:
    std::string& output_;
    int newDocument_;
    long number_;
};

// The tag of a new field: eight characters (character set, tag and
// indicators, a blank, NUL) into the output.
class OpenTagDialog : public CatalogListDialog {
  public:
    static constexpr int kTemplate = 5008;
    static constexpr int kList = 6006;
    static constexpr int kLabel = 6270;
    static constexpr int kCharacterSet = 6058;
    static constexpr int kChangeSet = 6057;
    OpenTagDialog(vorla::win::Window* parent, std::string& output);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void Fill() override;
    bool Take(int index) override;
    void AddToResizer() override;

  private:
    void ShowCharacterSet();
    std::string& output_;
};

// The formats of a record (formats.<language>); two characters.
class DocumentFormatDialog : public CatalogListDialog {
  public:
    DocumentFormatDialog(vorla::win::Window* parent, std::string& output, int mayCancel);

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void Fill() override;
    bool Take(int index) override;

  private:
    std::string& output_;
    int mayCancel_;
};

// The server's findings of a record's check (C0209); IDOK accepts them.
class CheckDocErrorsDialog : public CatalogListDialog {
  public:
    static constexpr std::size_t kMaxErrorLines = 40;
    CheckDocErrorsDialog(vorla::win::Window* parent, const std::string& library, const std::string& recordKey,
                         const std::vector<long>& errorLines, const std::string& errorText1,
                         const std::string& errorText2, int& status);

  protected:
    bool OnInitDialog() override;
    void Fill() override;
    bool MayTake() override;
    bool Take(int index) override;

  private:
    bool blocking_ = false;
};

// The record's CAT lines: cataloguer, level, date, time.
class CatalogerInfoDialog : public CatalogListDialog {
  public:
    CatalogerInfoDialog(vorla::win::Window* parent, const CatalogDocument& document);
    // The text after `code` up to the next "$$", trailing blanks trimmed.
    static std::string CatSubfield(std::string_view line, std::string_view code);

  protected:
    bool OnInitDialog() override;
    void Fill() override;
    bool Take(int) override { return false; }

  private:
    std::vector<std::string> lines_;
};

// The printouts of the library (code table "CATALOG-PRINT").
class PrintFormatDialog : public CatalogListDialog {
  public:
    PrintFormatDialog(vorla::win::Window* parent, const CatalogDocument& document, std::string& output,
                      int& status);

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void Fill() override;
    bool Take(int index) override;

  private:
    void UpdateOk();
    std::vector<std::string> items_;
    std::string& output_;
};

// The cataloguing level of a record being sent: two digits.
class SendDocDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5007;
    static constexpr int kText = 6031;
    static constexpr int kLevel = 6011;
    static constexpr int kLevelLabel = 6028;
    SendDocDialog(vorla::win::Window* parent, long number, std::string_view library, int& level);
    // The level a typed text gives: its number when it begins with a digit, else -1.
    static int LevelOf(std::string_view typed);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    long number_;
    std::string library_;
    int& level_;
};

// The host of the items-set forms; the forms come with their own library and
// are made through a registered maker (none: the dialog stays empty).
class ItemsSetDialog : public ABaseFormDlg {
  public:
    ItemsSetDialog(vorla::win::Window* parent, std::string_view library);
    const std::string& Library() const { return library_; }

    // Fills the host with the two forms; false when they cannot be made.
    using FormsMaker = std::function<bool(ItemsSetDialog&)>;
    static void SetFormsMaker(FormsMaker maker);
    // The maker's forms live as long as the dialog.
    void KeepForms(std::unique_ptr<ABaseFormView> upper, std::unique_ptr<ABaseFormView> lower);

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
    std::unique_ptr<ABaseFormView> upper_, lower_;
};
int RunItemsSetDialog(vorla::win::Window* parent, std::string_view library);

// Runners: the dialog's result (IDOK 1, IDCANCEL 2; -1 when it could not be shown).
int RunTagTextDialog(vorla::win::Window* parent, std::string_view input, std::string& output);
int RunFormFormatDialog(vorla::win::Window* parent, std::string_view library, std::string_view form,
                        char& output);
int RunCharacterSetDialog(vorla::win::Window* parent);
int RunFixDocDialog(vorla::win::Window* parent, std::string& output, int newDocument, long number);
int RunOpenTagDialog(vorla::win::Window* parent, std::string& output);
int RunDocumentFormatDialog(vorla::win::Window* parent, std::string& output, int mayCancel);
int RunCheckDocErrorsDialog(vorla::win::Window* parent, const std::string& library,
                            const std::string& recordKey, const std::vector<long>& errorLines,
                            const std::string& errorText1, const std::string& errorText2);
int RunCatalogerInfoDialog(vorla::win::Window* parent, const CatalogDocument& document);
int RunPrintFormatDialog(vorla::win::Window* parent, const CatalogDocument& document, std::string& output);
int RunSendDocDialog(vorla::win::Window* parent, long number, std::string_view library, int& level);

// A per-library table file below libs/<library>/tab of the profile; empty
// for a code that names no folder.
std::string LibraryTableFile(std::string_view library, std::string_view name);
// A table file's lines, each cut to `limit` bytes, line end and trailing
// blanks removed; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadTableLines(const std::string& path, std::size_t limit);

}  // namespace vorla::catalog
