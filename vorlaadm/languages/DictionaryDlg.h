#pragma once
// The common dictionary ("Common Dictionary"): every distinct text of one interface
// language in one sorted list, the table lines of the selected text below it, editing in
// place with Save and Restore, find, quick find, print and the export to a text file. The
// menu bar's LANGUAGE pop-up switches to another language and builds everything again.
//
// A worker reads and builds the dictionary of a language; it touches no window: the
// progress and the finished dictionary reach the dialog through PostToWindowThread.
// Closing stops the worker at its next step and waits for it.
// User-interface thread only (apart from that worker).
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Frames.h"
#include "vorlaadm/languages/CommonDictionary.h"

namespace vorlaadm::tables {
class CDialogSplitter;
class CGridListView;
class CListViewEx;
class CGridEdit;
class IdleWnd;
}  // namespace vorlaadm::tables

namespace vorla::admin {

inline constexpr int kDictionaryTemplate = 5007;

class CDictionaryDlg : public ABaseDialog {
  public:
    static constexpr int kGroup = 6083;
    static constexpr int kFindLabel = 6181;
    static constexpr int kQuickFind = 6071;
    static constexpr int kSelected = 6073;
    static constexpr int kCount = 6072;
    static constexpr int kSave = 6081;
    static constexpr int kRestore = 6068;
    static constexpr int kPrint = 6219;
    static constexpr int kSaveAs = 6220;
    static constexpr int kFind = 6213;
    static constexpr int kFindNext = 6245;
    static constexpr int kHelp = 9;
    // The dialog's menu bar (menu 161).
    static constexpr int kMenuBar = 6330;
    static constexpr int kEditId = 6264;
    static constexpr int kCmdFind = 34047;
    static constexpr int kCmdFindNext = 34048;
    static constexpr int kCmdClose = 34049;

    explicit CDictionaryDlg(vorla::win::Window* parent = nullptr);
    ~CDictionaryDlg() override;

    CommonDictionary& Dictionary() { return dictionary_; }
    vorlaadm::tables::CGridListView* RowList() const;
    vorlaadm::tables::CListViewEx* OccurrenceList() const;
    vorlaadm::tables::CGridEdit* InPlaceEdit() const { return edit_.get(); }
    bool Loading() const { return worker_.joinable() && !loaded_; }
    // Pumps messages until the running load has finished (tests).
    void WaitForLoad();
    // The dialog's menu: EDIT, LANGUAGE (one item per language), HELP.
    const vorla::win::Menu& DialogMenu() const { return menu_; }
    int CheckedLanguage() const { return checkedLanguage_; }
    int FindPosition() const { return findPosition_; }

    bool BeginEdit(int row, int column);
    void ApplyEdit(int row, int column, const std::string& text);
    void OnSave();
    void OnRestore();
    void OnFind();
    void OnFindNext();
    void OnQuickFind();
    void OnPrint();
    void OnSaveAs();
    // Writes the export file whole; false after the message.
    bool WriteDictionaryFile(const std::string& path);
    // The language change of the LANGUAGE item at `position`.
    void ChangeLanguage(int position);
    // Shows the occurrences of a row.
    void ShowOccurrences(int row);
    vorla::win::MenuBar* MenuBarWindow() const { return bar_.get(); }
    // The hint of a highlighted menu item as the main frame's status bar shows it (empty
    // for an item without one).
    static std::string MenuHint(int commandId);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMenuSelectMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLineSelected(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnBeginEditMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEditEnded(vorla::win::WParam, vorla::win::LParam);
    void StartLoad();
    void FinishLoad(std::unique_ptr<CommonDictionary> built);
    void StopWorker();
    void ShowControls(bool show);
    void FillRows();
    void SelectRow(int row);
    void SetSelectedLabel(int row);
    void SetTitle(const std::string& languageName);
    void BuildLanguageMenu();
    void Layout();
    void CloseDialog();
    std::string Label(const char* control, const char* attribute) const;

    CommonDictionary dictionary_;
    std::vector<std::string> modules_;
    std::unique_ptr<vorlaadm::tables::CDialogSplitter> splitter_;
    std::unique_ptr<vorlaadm::tables::CGridListView> rows_;
    std::unique_ptr<vorlaadm::tables::CListViewEx> occurrences_;
    std::unique_ptr<vorlaadm::tables::CGridEdit> edit_;
    std::unique_ptr<vorlaadm::tables::IdleWnd> wait_;
    vorla::win::Menu menu_;
    std::unique_ptr<vorla::win::MenuBar> bar_;
    std::vector<int> languageIds_;
    int checkedLanguage_ = 0;
    std::string findText_;
    int matchCase_ = 0;
    int wholeString_ = 0;
    int findPosition_ = -1;
    bool restoreMode_ = false;
    bool quickFindBusy_ = false;
    bool editing_ = false;
    // The worker of the current load and what it checks.
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> stop_;
    bool loaded_ = false;
    // Posted tasks find the dialog through this token; it goes with the dialog.
    std::shared_ptr<CDictionaryDlg*> self_;
};

void RunDictionaryDlg(vorla::win::Window* parent);

}  // namespace vorla::admin
