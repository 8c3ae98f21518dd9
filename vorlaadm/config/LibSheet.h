#pragma once
// The library configuration sheet: the files every client routes by, one page a file.
// Libraries edits library.ini (installation side; read-only while the profile's shared
// directory is not the installation's), Bases edits locate.dat (profile side). Each page
// saves its own file; the sheet's Apply also saves a table another page changed (a library
// deleted takes its rows with it), shown or not. The pages come from a list of factories in
// tab order. User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABasePropertyPage.h"
#include "forms/FloatEditors.h"
#include "vorlaadm/config/ChangeOrderDlg.h"

class AGridListCtrl;

namespace vorla::win {
class ToolBar;
class ReportList;
}  // namespace vorla::win

namespace vorla::admin {

struct LibraryEntry;
class CLibSheet;

inline constexpr int kLibrariesTemplate = 5019;
inline constexpr int kBasesTemplate = 5001;
inline constexpr int kSearBaseTemplate = 5039;
inline constexpr int kPerLibTemplate = 5032;
// The pages' own message: the tool bar's state code in wParam.
inline constexpr unsigned kToolBarStateMessage = 0x497;

// The limits of the clients' reader of library.ini.
inline constexpr std::size_t kLibraryHostMax = 100;
inline constexpr std::size_t kLibraryPortMax = 6;
inline constexpr std::size_t kLibraryLineMax = 243;

// A page of the sheet.
class LibSheetPage : public ABasePropertyPage {
  public:
    LibSheetPage(CLibSheet* sheet, std::string_view name, int templateId);

    CLibSheet* LibSheet() const { return libSheet_; }
    // A library deleted on another page: the page drops whatever names it.
    virtual void LibraryCodeRemoved(const std::string& code) { (void)code; }
    // Reads the page's file when the sheet opens, before any page window exists.
    virtual void ReadFile() {}
    // The sheet's Apply and OK: saves the page's table when it changed, shown or not;
    // false after a failed save (the page stays modified).
    virtual bool SaveIfChanged() { return true; }
    // For a page that has been shown: false keeps the sheet open.
    virtual bool OnApply() { return true; }
    // Cancel on a shown page: false keeps the sheet open.
    virtual bool OnPageCancel() { return true; }
    // True for the page that reads library.ini when it is set up (the sheet does it else).
    virtual bool LoadsLibraryTable() const { return false; }

    // The page's modified mark (the sheet's Apply button follows the marks).
    void SetModified(bool modified);
    bool IsModified() const { return modified_; }
    // 0 while the page's table differs from its file.
    int unchanged = 1;
    // Set by Enter inside the page: the sheet's next Apply on this page is refused once.
    int enterPressed = 0;

  private:
    CLibSheet* libSheet_;
    bool modified_ = false;
};

using LibSheetPageFactory = std::function<std::unique_ptr<LibSheetPage>(CLibSheet&)>;
// The sheet's pages in tab order (per-library, Libraries, Bases, OPAC bases; the ones
// built so far).
std::vector<LibSheetPageFactory>& LibSheetPageFactories();

class CLibSheet : public CResizablePropertySheet {
  public:
    CLibSheet(std::string_view caption, vorla::win::Window* parent, int firstPage);
    ~CLibSheet() override;

    // Reads library.ini into the application's library table and decides whether the
    // library configuration can be edited here. 1 when the table is not empty.
    static int LoadLibraryConfiguration(const vorla::win::Window* owner);
    static std::string LibraryFilePath();

    template <class Page>
    Page* FindPage() const {
        for (const auto& page : pages_)
            if (auto* found = dynamic_cast<Page*>(page.get()))
                return found;
        return nullptr;
    }
    // Tells every page but `from` that a library is gone.
    void LibraryCodeRemoved(const std::string& code, const LibSheetPage* from);
    // The sheet's Apply button: shown pages apply, changed tables are saved.
    void OnApplyNow();
    // Enables Apply while a page is modified.
    void UpdateApplyButton();
    bool WasShown(const LibSheetPage* page) const;

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void CloseSheet(int result);
    std::vector<std::unique_ptr<LibSheetPage>> pages_;
    int firstPage_;
};

// Runs the sheet as the frame's command does.
void RunLibSheet(vorla::win::Window* parent);

// --- the list-page engine ---------------------------------------------------------------------

// One column of a page's list.
struct ListPageColumn {
    const char* caption;  // window.dat key
    int share;            // of the list's width, in parts of `ListPageSpec::parts`
    int extra;            // pixels added
    bool upper;           // the in-place editor turns letters to upper case
    int limit;            // characters the editor takes
    bool combo;           // edited with the floating combo of the library codes
};
struct ListPageSpec {
    int listId;
    int parts;  // the list's width divided by
    std::vector<ListPageColumn> columns;
    std::vector<int> fields;  // the edit fields and combo, in Enter order
    const char* fileKind;     // how messages name the file ("Library.ini", "Locate.dat")
};

// What Libraries and Bases share: a grid of the table's rows with in-place editors, the
// tool bar New, Delete, Up and Down with its state message, Enter moving through the
// fields, and saving on Apply, OK and Cancel. A page gives its table, checks and file.
class CListPage : public LibSheetPage {
  public:
    static constexpr int kToolBar = 6023;
    static constexpr int kKeysLine = 6201;
    static constexpr int kNew = 10;
    static constexpr int kDelete = 11;
    static constexpr int kUp = 12;
    static constexpr int kDown = 13;
    static constexpr int kEditor = 6264;
    static constexpr int kFloatComboId = 6003;

    CListPage(CLibSheet* sheet, int templateId, ListPageSpec spec);
    ~CListPage() override;

    AGridListCtrl* List() const;
    vorla::win::ToolBar* Bar() const { return bar_.get(); }
    FloatEdit* Editor() const { return editor_.get(); }
    FloatCombo* Combo() const { return combo_.get(); }
    int CurrentRow() const { return current_; }

    void OnNew();
    void OnDelete();
    void OnMove(bool up);
    // A cell's text as the user typed it; false when refused (the cell keeps its text).
    bool ApplyCellEdit(int row, int column, const std::string& text);
    void BeginCellEdit(int row, int column);
    void SelectRow(int row);
    void OnEnterKey();

    bool OnApply() override;
    bool OnPageCancel() override;
    void OnSetActive() override;

  protected:
    // The table.
    virtual int Count() const = 0;
    virtual std::string CellText(int row, int column) const = 0;
    // Checks and stores a cell's text (already cased and within the column's limit).
    virtual bool StoreCell(int row, int column, const std::string& text) = 0;
    virtual bool CanAdd() const { return true; }
    virtual void AppendNew() = 0;
    virtual bool ConfirmDelete(int row) = 0;
    virtual void RemoveEntry(int row) = 0;
    virtual void SwapEntries(int a, int b) = 0;
    virtual bool Editable() const { return true; }
    // The fields from a row and back.
    virtual void LoadFields(int row) = 0;
    virtual void EnableFields(bool enable, bool clear) = 0;
    // Before every command: the page drops what a command makes stale.
    virtual void BeforeCommand() {}
    virtual std::string FilePath() const = 0;
    virtual bool Save() = 0;
    // The library codes the combo offers.
    virtual std::vector<std::string> ComboChoices() const { return {}; }

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;
    vorla::win::LResult WindowProc(const vorla::win::Message& message) override;

    void MarkModified();
    void WriteRow(int row);
    void SetToolBarState(int code);
    void LayOutColumns();
    std::string Text(const char* key) const;
    std::vector<int> SelectedRows() const;
    const ListPageSpec& Spec() const { return spec_; }
    void FillList();
    bool SaveIfModified();

    int current_ = -1;
    // Set while the page fills its fields: their change notices are not edits.
    bool loading_ = false;

  private:
    void AfterCommand();
    void HideEditors();

    ListPageSpec spec_;
    std::unique_ptr<vorla::win::ToolBar> bar_;
    std::unique_ptr<FloatEdit> editor_;
    std::unique_ptr<FloatCombo> combo_;
};

// --- Libraries ---------------------------------------------------------------------------------

class CLibrariesPg : public CListPage {
  public:
    static constexpr int kList = 6022;
    static constexpr int kName = 6024;
    static constexpr int kHost = 6025;
    static constexpr int kPort = 6085;
    static constexpr int kApplyToAll = 6026;
    static constexpr int kApplyToSelected = 6027;

    explicit CLibrariesPg(CLibSheet* sheet);

    bool SaveIfChanged() override;
    // library.ini from the table; false after the message (the file keeps its bytes).
    bool SaveLibraryFile();
    void OnApplyToAll();
    void OnApplyToSelected();
    // A host and port the clients' reader keeps whole: no blank or control character, at
    // most 100 and 6 characters, a port of 1 to 65535, the line within 243 characters.
    // Empty parts pass (an address is completed before the save).
    static bool ValidAddress(std::string_view host, std::string_view port);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    int Count() const override;
    std::string CellText(int row, int column) const override;
    bool StoreCell(int row, int column, const std::string& text) override;
    void AppendNew() override;
    bool ConfirmDelete(int row) override;
    void RemoveEntry(int row) override;
    void SwapEntries(int a, int b) override;
    bool Editable() const override;
    void LoadFields(int row) override;
    void EnableFields(bool enable, bool clear) override;
    void BeforeCommand() override;
    std::string FilePath() const override { return CLibSheet::LibraryFilePath(); }
    bool Save() override { return SaveLibraryFile(); }

  private:
    std::vector<LibraryEntry>& Table() const;
    void StoreName();
    void StoreAddressField(int field);
    void DropBackups();
    bool Checked(int id) const;
    void SetChecked(int id, bool on);

    int loadedRow_ = -1;
    std::vector<std::string> allBackup_;
    // The ApplytoAllSelected box's backups, by library code.
    std::vector<std::pair<std::string, std::string>> selectedBackup_;
    int selectedCount_ = -1;
};

// --- Bases -------------------------------------------------------------------------------------

// One database of locate.dat. `line` is the line as read (empty for a new one); an edited
// entry keeps `tail`, what followed the library code (the kind the clients read).
struct BaseEntry {
    std::string code;
    std::string library;
    std::string description;
    std::string line;
    std::string tail;
    bool edited = false;
};

// What tells the Bases page and the OPAC bases page apart: the file, its header template,
// the page's template and texts.
struct BasesPageSpec {
    int templateId;
    const char* section;       // window.dat section of the page's texts
    const char* codeCaption;   // attribute of the database-code column's caption
    int libraryGroup;          // the library box's frame
    const char* libraryLabel;  // attribute of that frame's text
    const char* fileName;      // in the profile's shared Tab folder
    const char* headerName;    // in the installation's shared Hdr folder
};

class CBasesPg : public CListPage {
  public:
    static constexpr int kList = 6029;
    static constexpr int kDescription = 6024;
    static constexpr int kLibrary = 6028;

    explicit CBasesPg(CLibSheet* sheet);

    static std::string LocateFilePath();
    std::string DataFilePath() const;
    void ReadFile() override { ReadLocateFile(); }
    void ReadLocateFile();
    bool SaveIfChanged() override;
    bool SaveLocateFile();
    void LibraryCodeRemoved(const std::string& code) override;
    void OnSetActive() override;

    std::vector<BaseEntry> bases;
    std::vector<std::string> commentLines;

  protected:
    CBasesPg(CLibSheet* sheet, const BasesPageSpec& spec);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    int Count() const override { return static_cast<int>(bases.size()); }
    std::string CellText(int row, int column) const override;
    bool StoreCell(int row, int column, const std::string& text) override;
    bool CanAdd() const override;
    void AppendNew() override;
    bool ConfirmDelete(int row) override;
    void RemoveEntry(int row) override;
    void SwapEntries(int a, int b) override;
    void LoadFields(int row) override;
    void EnableFields(bool enable, bool clear) override;
    std::string FilePath() const override { return DataFilePath(); }
    bool Save() override { return SaveLocateFile(); }
    std::vector<std::string> ComboChoices() const override;

  private:
    void StoreDescription();
    void StoreLibraryField();
    void FillCombo();
    BasesPageSpec page_;
};

// The OPAC bases page: SearBase.dat, the databases the search forms offer, kept as the
// Bases page keeps locate.dat.
class CSearPg : public CBasesPg {
  public:
    explicit CSearPg(CLibSheet* sheet);
    static std::string SearBaseFilePath();
    void ReadSearBaseFile() { ReadLocateFile(); }
    bool SaveSearBaseFile() { return SaveLocateFile(); }
};

// --- Permitted libraries -----------------------------------------------------------------------

class CMSFlexGrid;

// One program's per_lib.ini: its codes in order, the line each code was read from, and
// the "!" lines after the first code.
struct ProgramLibraries {
    std::string name;
    std::string path;
    std::vector<std::string> codes;
    std::vector<std::pair<std::string, std::string>> readLines;  // code, line as read
    std::vector<std::string> comments;
};

// Which libraries each client program may use: a grid of the libraries (rows) by the
// programs (columns), a marked cell for every code of the program's per_lib.ini. A double
// click marks or unmarks a cell; a right click on a program's caption orders its codes.
class CPerLibPg : public LibSheetPage, public ChangeOrderOwner {
  public:
    static constexpr int kGrid = 6020;
    static constexpr vorla::win::Color kMarked = 0x828282;

    explicit CPerLibPg(CLibSheet* sheet);

    CMSFlexGrid* Grid() const;
    std::vector<ProgramLibraries> programs;
    // The codes of a per_lib.ini's bytes, as this page and the clients take them.
    static ProgramLibraries ParsePerLibFile(std::string_view bytes);

    void ToggleCell();
    void OnCaptionRightClick();
    bool SaveIfChanged() override;
    bool OnApply() override;
    bool OnPageCancel() override;
    void OnSetActive() override;
    void LibraryCodeRemoved(const std::string& code) override;
    bool LoadsLibraryTable() const override { return true; }

    // What the change-order dialog reads and writes.
    int CurrentColumn() const override { return currentColumn_; }
    std::vector<std::string> ProgramNames() const override;
    std::vector<std::string>* ProgramCodes(int index) override;
    vorla::win::Rect GridScreenRect() const override;
    int ClickOffset() const override { return clickOffset_; }
    void MarkModified() override;

  protected:
    bool OnInitDialog() override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    vorla::win::LResult WindowProc(const vorla::win::Message& message) override;

  private:
    bool Editable() const;
    bool ReadProgram(const std::string& name);
    bool WriteProgram(const ProgramLibraries& program);
    void SetColumnWidths();

    int currentColumn_ = 0;
    int clickOffset_ = 0;
};

}  // namespace vorla::admin
