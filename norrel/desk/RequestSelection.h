#pragma once
// The interlibrary-loan client's one selection: the connected library with its
// administrative and bibliographic libraries and its interlibrary-loan unit, and
// for each side (borrowing, lending) the server set the lists page through. A set
// is made on the server (C0862); every find answers 1 (the set is taken), 0 (the
// server refused; its error was shown) or -1 (something required was empty; the
// side is cleared, nothing is sent). The preview-on-locate flags are kept in the
// program's GuiSys settings.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

namespace vorla::requests {
struct RequestResult;
}

namespace vorla::norrel {

class RequestSelection {
  public:
    static constexpr std::size_t kLibraryLength = 5;
    static constexpr std::size_t kUnitLength = 20;
    static constexpr std::size_t kDescriptionLength = 200;
    static constexpr std::size_t kMaxNumbers = 1000;

    struct Side {
        long setNumber = 0;
        long setSize = 0;
        std::string description;
        long current = 0;
    };

    RequestSelection();
    virtual ~RequestSelection();
    RequestSelection(const RequestSelection&) = delete;
    RequestSelection& operator=(const RequestSelection&) = delete;

    // --- Library and unit ---------------------------------------------------------------------
    const std::string& Library() const { return library_; }
    const std::string& AdminLibrary() const { return adminLibrary_; }
    const std::string& BibLibrary() const { return bibLibrary_; }
    const std::string& Unit() const { return unit_; }
    // A new library: the unit and the related libraries are forgotten until C0861 answers.
    void SetLibrary(const std::string& code);
    void SetUnit(const std::string& adminLibrary, const std::string& bibLibrary, const std::string& unit);
    // A library and its unit are connected.
    bool Connected() const { return !library_.empty() && !unit_.empty(); }

    // --- Finds (1 taken, 0 refused, -1 incomplete) ---------------------------------------------
    int FindBorrowing(const std::string& index, const std::string& value);
    int FindLending(const std::string& index, const std::string& value);
    int FindBorrowingInSet(const std::string& index, const std::string& value, long bibSet);
    int FindLendingInSet(const std::string& index, const std::string& value, long bibSet);
    int FindBorrowingByStatus(const std::string& subFunction, const std::string& code, const std::string& text10,
                              const std::string& text50);
    int FindLendingByStatus(const std::string& subFunction, const std::string& code, const std::string& text10,
                            const std::string& text50);
    int FindBorrowingByMessage(const std::string& subFunction, const std::string& code, long number);
    int FindLendingByMessage(const std::string& subFunction, const std::string& code, long number);
    int FindBorrowingByMessages(const std::string& subFunction, const std::string& code,
                                const std::vector<long>& numbers);
    int FindLendingByMessages(const std::string& subFunction, const std::string& code,
                              const std::vector<long>& numbers);
    int ClearBorrowing();
    int ClearLending();

    const Side& Borrowing() const { return borrowing_; }
    const Side& Lending() const { return lending_; }
    void SetCurrentBorrowing(long number) { borrowing_.current = number; }
    void SetCurrentLending(long number) { lending_.current = number; }

    // --- Preview on locate ---------------------------------------------------------------------
    bool BorrowingPreview() const { return borrowingPreview_; }
    bool LendingPreview() const { return lendingPreview_; }
    void ToggleBorrowingPreview() { borrowingPreview_ = !borrowingPreview_; }
    void ToggleLendingPreview() { lendingPreview_ = !lendingPreview_; }
    // Writes both flags ([BorrowingList], [LendingList] PreviewOnLocate); the destructor does too.
    void SaveFlags() const;

  private:
    using Call = std::function<void(requests::RequestResult&)>;
    int Find(Side& side, bool complete, const Call& call);

    std::string library_, adminLibrary_, bibLibrary_, unit_;
    Side borrowing_, lending_;
    bool borrowingPreview_ = true;
    bool lendingPreview_ = true;
};

// The process's selection (null when no frame made one).
RequestSelection* GetRequestSelection();
void SetRequestSelection(RequestSelection* selection);

}  // namespace vorla::norrel
