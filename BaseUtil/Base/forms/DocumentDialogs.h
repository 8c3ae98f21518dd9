#pragma once
// The document displays: a brief list of documents, one line each, from which the user
// picks one or several (ShowDocShort), and the full display of one document with steps
// to the previous and next document of the set (ShowDocFull). The runners open the full
// display at once for a single document, otherwise the brief list.
//
// Outputs go into the caller's spans and never past their sizes: document numbers, and
// for course lists each line's library code (5 characters) and text (100 characters).
// User-interface thread only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

inline constexpr int kShowDocFullTemplate = 3029;
inline constexpr int kShowDocShortTemplate = 3083;
inline constexpr unsigned kDocumentIndexMessage = 0x475;  // to the parent: wParam the new index
inline constexpr int kShowDocResultFailed = 2;

// The templates of the list windows (document displays, transaction log).
void RegisterListBoxTemplates();

// What a course-reading list is asked for: the course file and the course it goes to.
struct CourseListInput {
    std::string fileName;
    std::string courseNumber;
    long courseSequence = 0;
};

class ShowDocFull : public ABaseDialog {
  public:
    static constexpr int kList = 6200;
    static constexpr int kSelect = 6255;
    static constexpr int kNext = 6238;
    static constexpr int kPrevious = 6230;

    // `libraries` holds one code per document in per-document mode; `status` receives 0
    // or the first fetch's failure (the dialog is then not to be run).
    ShowDocFull(vorla::win::Window* parent, std::string_view library, std::span<const long> numbers,
                long* selectedOut, std::string_view format, int startIndex, int* status,
                std::span<const std::string> libraries = {}, bool perDocument = false);
    ~ShowDocFull() override;

    int Index() const { return index_; }
    AListBox& List();
    const std::vector<std::string>& Lines() const { return lines_; }

    void OnNextDoc();
    void OnPrevDoc();
    void OnSelect();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    int Fetch();
    void Fill();
    void Step(int delta);
    void UpdateButtons();
    std::string LibraryAt(int index) const;

    std::string library_;
    std::vector<long> numbers_;
    std::vector<std::string> libraries_;
    bool perDocument_ = false;
    long* selectedOut_ = nullptr;
    std::string format_;
    int index_ = 0;
    std::vector<std::string> lines_;
};

class ShowDocShort : public ABaseDialog {
  public:
    static constexpr int kMultiList = 6410;
    static constexpr int kSingleList = 6402;
    static constexpr int kSelect = 6629;
    static constexpr std::size_t kLibraryLength = 5;
    static constexpr std::size_t kTextLength = 100;

    using CourseList = CourseListInput;
    // Mode 0: the given documents (C0154, at most 1000: a longer set is cut and the user
    // told so); mode 1: a course file's documents (C1707). `status` receives 0 when the
    // first page came (statuses 0, 91 and 92), else its failure (the dialog is then not
    // to be run).
    ShowDocShort(vorla::win::Window* parent, std::string_view library, std::span<const long> numbers,
                 std::span<long> selectedOut, long* selectedCount, std::string_view format, bool multiSelect,
                 int* status, int mode = 0, const CourseListInput& course = CourseListInput(),
                 std::span<std::string> librariesOut = {}, std::span<std::string> textsOut = {});
    ~ShowDocShort() override;

    AListBox& List();
    bool IsMultiSelect() const { return multiSelect_; }
    void OnSelect();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    vorla::win::LResult OnDocumentIndex(vorla::win::WParam index, vorla::win::LParam);
    std::vector<int> SelectedLines();
    std::string KeyOf(int line);

    std::string library_;
    std::vector<long> numbers_;
    std::span<long> selectedOut_;
    long* selectedCount_ = nullptr;
    std::string format_;
    bool multiSelect_ = false;
    int mode_ = 0;
    std::span<std::string> librariesOut_;
    std::span<std::string> textsOut_;
    bool closingFromFull_ = false;
    long fullSelection_ = 0;
    bool listCut_ = false;  // more documents were given than the list can hold
};

int ShowDocument(vorla::win::Window* parent, std::string_view library, std::span<const long> numbers,
                 std::span<long> selectedOut, long* selectedCount, std::string_view format, bool full,
                 bool multiSelect);
int ShowCourseDocuments(vorla::win::Window* parent, std::string_view library, std::span<long> selectedOut,
                        long* selectedCount, std::string_view format, bool multiSelect, int listKind,
                        const ShowDocShort::CourseList& course, std::span<std::string> librariesOut,
                        std::span<std::string> textsOut);
