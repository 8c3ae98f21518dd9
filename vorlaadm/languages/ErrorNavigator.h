#pragma once
// The error dictionary navigator: the server's error dictionaries (one tab each), the
// distinct error texts of the chosen one in a sorted list with the server error files
// and numbers of each below, and a change of one text sent to the server for every
// place it stands (C1407). Find, quick positioning and print work on the text list.
//
// The server calls and the download run on the window thread under the server wait;
// a worker reads and parses the downloaded file and builds the texts, and hands them
// back through PostToWindowThread. Closing stops the worker and waits for it.
// User-interface thread only (apart from that worker).
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Frames.h"
#include "vorlaadm/languages/ErrorDictionary.h"

namespace vorlaadm::tables {
class CDialogSplitter;
class CGridListView;
class CListViewEx;
class CGridEdit;
class IdleWnd;
}  // namespace vorlaadm::tables

namespace vorla::admin {

inline constexpr int kErrorNavigatorTemplate = 5009;

class CErrorNavigator : public ABaseDialog {
  public:
    static constexpr int kTabs = 6221;
    static constexpr int kPrint = 6223;
    static constexpr int kFind = 6224;
    static constexpr int kHelp = 9;
    static constexpr int kQuickFind = 6071;
    static constexpr int kFindLabel = 6181;
    static constexpr int kSelected = 6073;
    static constexpr int kCount = 6072;
    static constexpr int kEditId = 6264;

    explicit CErrorNavigator(vorla::win::Window* parent);
    ~CErrorNavigator() override;

    const std::vector<ErrorDictEntry>& Dictionaries() const { return dictionaries_; }
    const std::vector<DistinctErrorText>& Texts() const { return texts_; }
    int Current() const { return current_; }
    int SplitterOffset() const { return dictionaries_.size() > 1 ? 25 : 5; }
    vorlaadm::tables::CGridListView* TextList() const;
    vorlaadm::tables::CListViewEx* OccurrenceList() const;
    vorlaadm::tables::CGridEdit* InPlaceEdit() const { return edit_.get(); }
    bool Loading() const { return loading_; }
    void WaitForLoad();
    int FindPosition() const { return findPosition_; }
    const std::string& FindText() const { return findText_; }

    // Tab change.
    void ShowDictionary(int index);
    bool BeginEdit(int row, int column);
    void EndEdit(int row, int column, const std::string* text);
    // Sends a changed text; false when it was refused or the server failed (the old
    // text is back then).
    bool SaveText(int row, const std::string& text);
    void OnFind();
    void OnFindNext();
    void OnQuickFind();
    void OnPrint();
    // The Find button: Find next while it reads so, else Find.
    void OnFindButton();
    void ShowOccurrences(int row);
    void Layout();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLineSelected(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnBeginEditMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEditEnded(vorla::win::WParam, vorla::win::LParam);
    bool LoadList();
    void StartLoad();
    void EndLoad();
    void FinishLoad(int index, std::unique_ptr<ErrorDictEntry> entry, std::vector<DistinctErrorText> texts,
                    std::string failedPath, int failedError);
    void StopWorker();
    void Fill();
    void SelectRow(int row);
    int FindFrom(int start) const;
    void SetFindCaption(bool next);
    std::string Label(const char* control, const char* attribute) const;

    std::vector<ErrorDictEntry> dictionaries_;
    std::vector<DistinctErrorText> texts_;
    int current_ = 0;
    std::unique_ptr<vorlaadm::tables::CDialogSplitter> splitter_;
    std::unique_ptr<vorlaadm::tables::CGridListView> list_;
    std::unique_ptr<vorlaadm::tables::CListViewEx> occurrences_;
    std::unique_ptr<vorlaadm::tables::CGridEdit> edit_;
    std::unique_ptr<vorlaadm::tables::IdleWnd> wait_;
    std::string findText_;
    int matchCase_ = 0;
    int wholeString_ = 0;
    int findPosition_ = -1;
    bool findNextCaption_ = false;
    bool editing_ = false;
    bool loading_ = false;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<CErrorNavigator*> self_;
};

// The MDI child window that holds the navigator.
class CChildForErrorNav : public vorla::win::MdiChild {
  public:
    CChildForErrorNav();
    ~CChildForErrorNav() override;
    CErrorNavigator* Navigator() const { return dialog_.get(); }
    // Makes the navigator inside the window; false when it cannot.
    bool CreateNavigator();

    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool UpdateCommand(vorla::win::CommandState& state) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnCreateMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroy(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSysCommand(vorla::win::WParam, vorla::win::LParam);
    std::unique_ptr<CErrorNavigator> dialog_;
};

inline constexpr int kCmdNavFind = 34042;
inline constexpr int kCmdNavFindNext = 34043;

void RegisterErrorNavigator();

}  // namespace vorla::admin
