#pragma once
// Which administrative record (and item) the holdings and item forms show,
// and the bibliographic record it was reached from. The main frame owns the
// one object; every items command fills it through one of its look-ups.
#include <functional>
#include <string>
#include <string_view>

namespace vorla::win {
class Window;
}

namespace vorla::catalog {

class ItemsContext {
  public:
    static constexpr std::size_t kMaxTitle = 255;

    ItemsContext() = default;
    virtual ~ItemsContext() = default;

    void Reset();
    void SetItem(long sequence);
    void SetBib(const char* library, long number, long linkSequence);

    // Look-up by index "ADM-SYS", "BARCODE", "CALLNO" or "BIB-SYS": 0 done,
    // -1 refused by the user, else the failure's status (shown).
    int LoadByKey(std::string_view index, const std::string& admLibrary, const std::string& text, long number,
                  long item, std::string_view key);
    // The item heading of an item: 1, or 0 (shown).
    int LoadHoldings(const std::string& library, long number, long item);
    // The administrative record that holds the items of a bibliographic record.
    int LinkBib(const std::string& admLibrary, const std::string& bibLibrary, long bibNumber,
                long linkSequence);

    bool HasRecord() const { return admNumber_ != 0 && !admLibrary_.empty(); }
    bool HasItem() const { return HasRecord() && itemSequence_ != 0; }
    const std::string& AdmLibrary() const { return admLibrary_; }
    long AdmNumber() const { return admNumber_; }
    long ItemSequence() const { return itemSequence_; }
    const std::string& Title() const { return title_; }
    const std::string& BibLibrary() const { return bibLibrary_; }
    long BibNumber() const { return bibNumber_; }
    long LinkSequence() const { return linkSequence_; }

    void SetOwner(const win::Window* owner) { owner_ = owner; }

    // The sort type of the open items list (filled by the items list view);
    // without one, [ItemList] ItemSortType of the program's GuiSys.ini.
    using SortTypeHook = std::function<bool(std::string& sortType)>;
    static void SetItemsListSortType(SortTypeHook hook);

  private:
    int Fail(int status);
    void TakeLookUp(const std::string& library);

    const win::Window* owner_ = nullptr;
    std::string admLibrary_;
    long admNumber_ = 0;
    long itemSequence_ = 0;
    std::string title_;
    std::string bibLibrary_;
    long bibNumber_ = 0;
    long linkSequence_ = 0;
};

}  // namespace vorla::catalog
