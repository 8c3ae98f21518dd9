#pragma once
// The module sheet and its table pages: one page engine, eight pages that differ only
// by their data (the table, columns, fields and byte limits, where Find starts, when the
// list is filled). A page edits the entries of its table in place; the sheet writes the
// tables whose save flag is set, and Restore puts back the texts as loaded.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABasePropertyPage.h"
#include "vorlaadm/languages/LanguageFiles.h"

namespace vorla::admin {

class MainLngManagerDlg;
class CModulSheet;

inline constexpr int kLanguagePageTemplate = 5101;
inline constexpr int kMonthPageTemplate = 5029;

// What makes one page of the engine.
struct PageField {
    const char* label;  // window.dat attribute of its label
    int limit;          // the code page's bytes the file's column holds (0: the rest of the line)
};
// How a column of the entry's own values sorts.
enum class ColumnOrder { Bytes, NoCase, Number };
struct PageColumn {
    const char* title;  // window.dat attribute of its title
    ColumnOrder order;
};
// A one-letter value chosen from a list: the Message page's icon, the Tab_col page's
// language character.
enum class PageChoice { None, Icon, Language };
// One field of a page with its own template: its New and Original texts and their labels
// with the labels' window.dat attributes.
struct PageRow {
    int newText;
    int originalText;
    int newLabel;
    int originalLabel;
    const char* newLabelText;
    const char* originalLabelText;
};
struct PageSpec {
    const char* section;  // the page's window.dat section ("ErrorPg")
    TableKind kind;
    std::vector<PageColumn> columns;  // the entry's shown values after "Key" and "Default"
    std::vector<PageField> fields;
    int findStart;              // the first line Find looks at (0 or 1)
    bool fillAtEveryActivation;  // the Error page fills its list at each activation
    bool findRow = true;         // the Month page has none
    PageChoice choice = PageChoice::None;
    // A table of key, flag and one text (Hint, Menu, StatusBr, Window): the list shows
    // the key and the Default column only, the labels read NewText and OriginalText.
    bool threeField = false;
    // The page's own dialog template (0: the engine's, kLanguagePageTemplate).
    int templateId = 0;
    // A page with its own template has its own ids: the list (0: the engine's) and, per
    // field, the New and Original texts with the labels over them (none: the engine's).
    int listId = 0;
    std::vector<PageRow> rows{};
    // The list shows the key, the entry's own values and then the Default column (Error,
    // Message, Tab_col), under these titles and widths.
    bool defaultLast = false;
    const char* keyTitle = "Key";
    int findLimit = 40;
    // A page with its own template: the choice's box, its value as loaded and their labels
    // with the labels' window.dat attributes; the Message page's two icon pictures.
    int choiceId = 0;
    int choiceOriginalId = 0;
    int choiceLabelId = 0;
    int choiceOriginalLabelId = 0;
    const char* choiceLabelText = nullptr;
    const char* choiceOriginalLabelText = nullptr;
    int newPictureId = 0;
    int originalPictureId = 0;
};
// The eight pages in sheet order.
const std::vector<PageSpec>& SheetPageSpecs();

// The widths of a list's columns with their texts whole: each column as wide as given,
// or as its texts need where that is more, the room taken from the columns that have
// some to spare, the widest spare first, so that the list keeps its width as far as its
// texts allow. A column given no width stays hidden.
std::vector<int> WholeTextWidths(const std::vector<int>& given, const std::vector<int>& need);
// The list's columns at those widths, from the widths given (those they have now when
// none are given).
void KeepColumnTextsWhole(vorla::win::ReportList& list, std::vector<int> given = {});

class CLanguagePage : public ABasePropertyPage {
  public:
    static constexpr int kList = 6082;
    static constexpr int kFindBox = 6084;
    static constexpr int kFind = 6213;
    static constexpr int kFindNext = 6245;
    static constexpr int kModify = 1;
    static constexpr int kFirstField = 6300;  // label, New, Original for each of three rows
    static constexpr int kChoiceLabel = 6320;
    static constexpr int kChoice = 6321;  // the icon letter or the language character
    static constexpr int kChoiceOriginal = 6322;
    static constexpr int kNewLabel = 6310;
    static constexpr int kOriginalLabel = 6311;
    // The page's commands besides its buttons: Modify, Find and Find Next.
    static constexpr int kModifyCommand = 6251;
    static constexpr int kFindCommand = 34047;
    static constexpr int kFindNextCommand = 34048;

    // The name every page of the sheet goes by (its help topic).
    static constexpr const char* kPageName = "LngManager";

    CLanguagePage(CModulSheet* sheet, const PageSpec& spec);
    // A page made by its class name ("CHintPg" ...), without a sheet; null for a name
    // that is no page of the sheet.
    static std::unique_ptr<CLanguagePage> CreateByClassName(std::string_view className);

    const PageSpec& Spec() const { return spec_; }
    // The ids of this page's controls: the list, a field row's New and Original texts
    // and the labels above them.
    int ListId() const { return spec_.listId != 0 ? spec_.listId : kList; }
    int NewFieldId(int row) const;
    int OriginalFieldId(int row) const;
    int NewLabelId(int row = 0) const;
    int OriginalLabelId(int row = 0) const;
    int ChoiceId() const { return spec_.choiceId != 0 ? spec_.choiceId : kChoice; }
    int ChoiceOriginalId() const { return spec_.choiceOriginalId != 0 ? spec_.choiceOriginalId : kChoiceOriginal; }
    int ChoiceLabelId() const { return spec_.choiceLabelId != 0 ? spec_.choiceLabelId : kChoiceLabel; }
    // The list's column of the Default mark and the first of the entry's own values.
    int DefaultColumn() const { return spec_.defaultLast ? 1 + static_cast<int>(spec_.columns.size()) : 1; }
    int FirstValueColumn() const { return spec_.defaultLast ? 1 : 2; }
    bool Changed() const { return changed_; }
    // Puts the loaded texts back into the table (Restore).
    void RestoreOriginal();
    // Fills the list (Error: at every activation, the others once).
    void FillList();
    void ShowSelected();
    void Modify();
    void SortBy(int column);
    void Find();
    void FindNext();
    void QuickFind();
    int LineCount() const;
    std::string FieldText(int row) const;
    // The letters the choice box offers.
    const std::vector<std::string>& Choices() const { return choices_; }
    void OnSetActive() override;
    // The typed icon letter checked (each change of the box's text).
    void CheckTypedIcon();
    void CapitaliseTypedLanguage();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;
    vorla::win::ReportList* List() const;
    // The list shows the key and the Default column only (Hint, Menu, StatusBr, Window,
    // Month).
    bool KeyAndDefaultOnly() const { return spec_.threeField || spec_.kind == TableKind::Month; }
    const PageRow* OwnRow(int row) const;

  private:
    explicit CLanguagePage(const PageSpec& spec);
    void AddControls();
    void FocusList();
    void ShowIcon(int pictureId, char letter);
    // The list's column widths for its window width (pages with their own columns).
    std::vector<int> ColumnWidths(int width) const;
    // The controls follow the page's edges; the list's columns follow its width.
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnValueChanged(vorla::win::WParam, vorla::win::LParam);
    void AnchorControls();
    void FitColumns();
    struct Snapshot {
        std::vector<std::string> values;
        std::string flag;
        char choice = ' ';
    };
    char Choice(std::size_t i) const;
    void SetChoice(std::size_t i, char letter);
    void FillChoices();
    bool ColumnLess(std::size_t a, std::size_t b, int column) const;
    ModuleTables& Tables() const;
    std::size_t Count() const;
    std::string Key(std::size_t i) const;
    std::string Flag(std::size_t i) const;
    std::string Value(std::size_t i, std::size_t field) const;
    void SetEntry(std::size_t i, const std::vector<std::string>& values, const std::string& flag);
    std::string ColumnText(std::size_t i, std::size_t column) const;
    void FillLine(int line, std::size_t entry);
    void SelectLine(int line);
    bool KeyMatches(const std::string& key) const;
    int Search(int from) const;

    CModulSheet* owner_;
    PageSpec spec_;
    std::vector<Snapshot> original_;
    bool changed_ = false;
    bool filled_ = false;
    bool showing_ = false;
    int sortMode_ = 0;
    std::string findText_;
    int matchCase_ = 0;
    int wholeString_ = 0;
    int findPosition_ = 0;
    std::vector<std::string> choices_;
};

class CModulSheet : public CResizablePropertySheet {
  public:
    static constexpr int kCancel = 6260;
    static constexpr int kHelp = 6001;
    static constexpr int kRestore = 6000;
    static constexpr int kSave = 6261;

    CModulSheet(int moduleIndex, std::string moduleName, std::string languageCode, const std::string& caption,
                MainLngManagerDlg* manager);
    ~CModulSheet() override;

    void Load();
    int ModuleIndex() const { return moduleIndex_; }
    const std::string& ModuleName() const { return moduleName_; }
    SheetTables& Tables() { return tables_; }
    bool HasUnsavedChanges() const { return tables_.changed != 0; }
    CLanguagePage* Page(TableKind kind) const;
    std::vector<CLanguagePage*> ShownPages() const;
    // Called by a page's Modify.
    void OnPageModified(TableKind kind);
    // Writes the flagged tables; false when one failed (its flag and Save stay).
    bool Save();
    void Restore();

  protected:
    bool OnInitDialog() override;
    std::string PageTitle(int index) const override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnCancel() override;
    void OnOK() override {}

  private:
    void Close();
    void PlaceButtonsAndSheet();
    int moduleIndex_;
    std::string moduleName_;
    std::string languageCode_;
    MainLngManagerDlg* manager_;
    SheetTables tables_;
    std::vector<std::unique_ptr<CLanguagePage>> pages_;
};

}  // namespace vorla::admin
