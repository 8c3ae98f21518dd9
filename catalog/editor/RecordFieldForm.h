#pragma once
// One field of a record as a fill-in form instead of the line editor. The form's
// layout is read from a screen definition file of the library's tables, chosen by
// the field's tag, indicators and the record's format: its layout part places the
// fields and labels in a grid of cells, its directive part gives the labels' texts,
// value lists, defaults and how the fields map to subfields. The form works on its
// own copy of the record; OK writes the field back and copies the record over.
// User-interface thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TextTable.h"
#include "forms/ABaseFormView.h"

namespace vorla::catalog {

class CatalogDocument;
class EditorWorkspace;
class RecordEditorExpand;

struct FormField {
    char type = '_';  // '_' editable, '$' read-only, '&' hidden
    std::u32string value;
    int row = 0, column = 0, run = 0, width = 0, label = 0;
    char32_t code = 0;     // indicator forms: the field's subfield code
    int entryOffset = -1;  // indicator forms: the entry it came from, from the field's first
    std::string table;     // the value list of its label
};

struct FormLabel {
    std::u32string text;
    int row = 0, column = 0, run = 0, number = 0;
    std::string table;
};

struct ScreenDefinition {
    static constexpr int kMaxFields = 100;
    static constexpr int kMaxLabels = 100;
    static constexpr int kMaxCodes = 100;
    static constexpr std::size_t kMaxTable = 31;
    static constexpr int kMaxWidth = 2000;

    std::vector<FormField> fields;
    std::vector<FormLabel> labels;
    int layoutLines = 0;  // the layout part's lines with the "###" line
    bool checkAfterOk = false;
    bool hasF = false, hasD = false, hasS = false;
    std::vector<char32_t> fCodes;
    std::u32string defaultValue;
    std::vector<std::pair<char32_t, int>> sCodes;
    int TotalWidth() const;
};

struct ScreenError {
    std::string key;
    std::string signature;
    MessageArgs args;
};

// Reads a screen definition file's text for a tag kind (0 indicators and
// subfields, 1 not allowed, 10 fixed with subfields, 11 fixed). False with the
// message to show. Every limit of the tables is checked, never passed.
bool ReadScreenDefinition(std::string_view text, const std::string& path, int tagKind, bool offline,
                          ScreenDefinition& screen, ScreenError& error);
// The file names tried for a field, in order: k = 5, 4, 3 characters of tag and
// indicators, each with the suffix and then with "XX". Keys holding record data
// that would name another folder are left out.
std::vector<std::string> ScreenFileNames(const std::string& tagAndIndicators, const std::string& suffix,
                                         const std::string& language);

class RecordFieldForm : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5014;
    static constexpr int kSeparator = 98;
    static constexpr int kFirstEdit = 100, kFirstLabel = 200, kFirstButton = 300;

    RecordFieldForm();
    ~RecordFieldForm() override;

    void AddToResizer() override;
    void RefreshForm() override {}

    void SetWorkspace(EditorWorkspace* workspace) {
        if (workspace != nullptr)
            workspace_ = workspace;
    }
    void SetExpandPane(RecordEditorExpand* pane) { expand_ = pane; }
    // Builds the form for the field at the record's cursor; 1 shown, 0 not.
    int ShowDocumentScreen(CatalogDocument* target);
    void FocusFirstField();
    // OK: 1 written back, 0 the form stays (refused or not confirmed), -1 the check failed.
    int TakeForm();
    void OnOK() override { TakeForm(); }
    void OnCancel();
    void OnValueButton(int id);
    // Places the buttons and fits the fields to the width left of the separator.
    void PlaceControls();

    const ScreenDefinition& Screen() const { return screen_; }
    int TagKind() const { return tagKind_; }
    const std::string& ScreenPath() const { return path_; }
    vorla::win::Window* FieldControl(int index) const;
    // A field's text as UTF-8, whichever edit holds it.
    std::string FieldValue(int index) const;
    void SetFieldValue(int index, const std::string& text);
    vorla::win::Window* ValueButton(int index) const;
    vorla::win::Window* LabelControl(int index) const;
    // The field whose edit last reported the focus (0x545); -1 none.
    int FocusedField() const { return focusedField_; }
    const CatalogDocument* DocumentCopy() const { return copy_.get(); }
    // The record the form writes back into; dropped when that record closes.
    const CatalogDocument* Target() const { return target_; }
    void DropTarget() { target_ = nullptr; }

    // The form character chooser of fields 006 and 007 (base, tag); 0 cancelled.
    using FormFormatRunner = std::function<char32_t(vorla::win::Window*, const std::string& base, const std::string& tag)>;
    static void SetFormFormatRunner(FormFormatRunner runner);
    // The value list of a field (base, table, current text); true with the chosen value.
    using ValueListRunner = std::function<bool(vorla::win::Window*, const std::string& base, const std::string& table,
                                               std::string& value)>;
    static void SetValueListRunner(ValueListRunner runner);
    // Leaves the form: with the changes (1) or without (0). The workspace shows the editor again.
    using CloseHandler = std::function<void(RecordFieldForm&, int withChanges)>;
    void SetCloseHandler(CloseHandler handler) { close_ = std::move(handler); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void DestroyForm();
    bool FindScreenFile(std::string& path, std::string& text) const;
    void TakeRecordValues();
    void CreateFieldControls();
    std::u32string FieldText(int index) const;
    void WriteBack();
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnVScrollMessage(vorla::win::WParam, vorla::win::LParam);
    // The height the form scrolls over: every line of the screen file's layout part.
    int ScrollHeight() const;
    vorla::win::LResult OnLanguageMessage(vorla::win::WParam, vorla::win::LParam);
    // The on-screen keyboard's text (UTF-16; lParam its length in units, 0 up to
    // the terminator) typed into the focused field; 1 when the field took it.
    vorla::win::LResult OnKeyboardText(vorla::win::WParam, vorla::win::LParam);
    // A field edit took the focus (wParam the edit) or passed it on (0).
    vorla::win::LResult OnFieldFocus(vorla::win::WParam, vorla::win::LParam);
    // The grey caret on (1) or off (0), for the focused field.
    vorla::win::LResult OnGreyCaret(vorla::win::WParam, vorla::win::LParam);
    // The focused field's edit when it is shown, else null.
    vorla::win::Window* ShownFocusedEdit() const;

    EditorWorkspace* workspace_ = nullptr;
    RecordEditorExpand* expand_ = nullptr;
    std::string tag_;
    std::string suffix_;
    char32_t formCharacter_ = 0;
    int gridX_ = 9, gridY_ = 16;
    int tagKind_ = 0;
    bool complexScript_ = false;
    ScreenDefinition screen_;
    std::string path_;
    std::unique_ptr<CatalogDocument> copy_;
    CatalogDocument* target_ = nullptr;
    std::vector<std::unique_ptr<vorla::win::Window>> edits_, buttons_, labels_;
    // The frames under the drawn edits, by field.
    std::map<std::size_t, std::unique_ptr<vorla::win::Window>> frames_;
    CloseHandler close_;
    int focusedField_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vorla::catalog
