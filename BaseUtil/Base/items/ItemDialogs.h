#pragma once
// The small dialogs of the item forms: the location (call number) by its parts, the
// item statistic by its parts, the list's year and sub-library filter, the completed
// volumes printout and the invoices of an order. The acquisitions and the
// cataloguing client run them unchanged.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"

class ExpandListButton;

namespace vorla::murek {

// The five parts of a location text: "$$k" prefix, "$$h"/"$$j"/"$$l" call number part,
// "$$i" item part, "$$m" suffix, "$$2" source.
struct LocationParts {
    std::string prefix, callNumber, itemPart, suffix, source;
};
inline constexpr std::size_t kPrefixLength = 15, kCallNumberLength = 20, kItemPartLength = 10,
                             kSuffixLength = 15, kSourceLength = 5;

// Each "$$" and the code after it starts a part that runs to the next "$$"; a later part
// replaces an earlier one, unknown codes and text before the first "$$" are dropped,
// trailing blanks removed and every part cut to its field.
LocationParts ParseLocation(std::string_view text);
// The parts that are not empty with their codes; the call number part's code by the
// location type's first character ("4" "$$j", "5" "$$l", else "$$h").
std::string BuildLocation(const LocationParts& parts, std::string_view locationType);

// The four parts of a statistic text around the delimiter: the fourth takes the rest,
// further delimiters included. Parts are cut to 2, 1, 1 and 3 characters.
std::array<std::string, 4> ParseStatistic(std::string_view text, char delimiter);
// The parts with the three delimiters always written, cut to the field's 10 characters.
std::string BuildStatistic(const std::array<std::string, 4>& parts, char delimiter);

// The parts of a location with an author and a chronology number: "$$i" the first
// time is item part 1, the second time item part 2; with "$$9" and one "$$i" that part
// is the chronology number. Every part is cut at 80 characters.
struct Location2Parts {
    std::string prefix, callNumber, itemPart1, itemPart2, suffix, source;
};
inline constexpr std::size_t kLocation2PartLength = 80;
Location2Parts ParseLocation2(std::string_view text);
std::string BuildLocation2(const Location2Parts& parts, std::string_view locationType, bool oneItemPart);
// "$$9" and the year of a chronology number: four leading digits are the year itself,
// two digits then another character give 19nn, three digits give 2nnn; nothing
// without two leading digits.
std::string AppendYear(std::string_view chronology);

class Form852Dialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 3030;
    static constexpr int kPrefix = 6020, kCallNumber = 6064, kItemPart = 6114, kSuffix = 6154, kSource = 6197;
    static constexpr int kOk = 6217, kBrowse = 6230;

    // `location` is replaced on OK.
    Form852Dialog(vorla::win::Window* parent, const std::string& library, const std::string& subLibrary,
                  const std::string& locationNumber, const std::string& locationType, std::string& location);

    void OnBrowse();
    LocationParts ReadParts() const;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowParts(const LocationParts& parts);
    void UpdateOk();

    std::string library_, subLibrary_, locationNumber_, locationType_;
    std::string& location_;
};

class Form852_2Dialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 3145;
    static constexpr int kPrefix = 6020, kCallNumber = 6064, kAuthor = 6916, kTag = 6918, kChronology = 6917;
    static constexpr int kSuffix = 6154, kSource = 6197, kBrowse = 6230, kChronologyLabel = 6044;

    // `locationType` and `location` are replaced on OK (the type also by the server's
    // defaults); `oneItemPart` leaves the chronology number out.
    Form852_2Dialog(vorla::win::Window* parent, const std::string& library, const std::string& subLibrary,
                    const std::string& locationNumber, std::string& locationType, std::string& location,
                    long documentNumber, bool oneItemPart);
    ~Form852_2Dialog() override;

    void OnBrowse();
    // A code picked for an item part (`editId`) from `buttonId`'s list; true when the
    // server gave the part's text.
    bool OnCodePicked(int editId, int buttonId, const std::string& code);
    Location2Parts ReadParts() const;
    const std::string& Tag() const { return tag_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnExpandChoice(vorla::win::WParam, vorla::win::LParam);
    bool ShowParts(const Location2Parts& parts);
    void CreateTagButton();

    std::string library_, subLibrary_, locationNumber_;
    std::string& locationType_;
    std::string& location_;
    long documentNumber_;
    bool oneItemPart_;
    std::string authorCode_, tag_, tagValue_;
    bool filling_ = false;
    std::unique_ptr<::ExpandListButton> tagButton_;
};

// The location form for the other forms' location pickers (mode 5): true with the
// built location in `location`, which also brings the current one in.
bool RunForm852(vorla::win::Window* parent, const std::string& library, const std::string& subLibrary, char number,
                const std::string& type, std::string& location);

class ItemStatisticFormDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 3063;
    static constexpr int kPart1 = 6402, kPart2 = 6403, kPart3 = 6412, kPart4 = 6632, kOk = 6459;
    static constexpr std::size_t kStatisticLength = 10;

    ItemStatisticFormDialog(vorla::win::Window* parent, const std::string& library, std::string& statistic);
    char Delimiter() const { return delimiter_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    std::string library_;
    std::string& statistic_;
    char delimiter_ = '1';
};

class YearSubLibFilterDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4138;
    static constexpr int kYear = 7237, kSubLibraries = 6868;
    static constexpr std::size_t kYearLength = 20, kSubLibraryLength = 3000;

    // Without the two texts the dialog ends at once with Cancel.
    YearSubLibFilterDialog(vorla::win::Window* parent, const std::string& library, std::string* subLibraries,
                           std::string* year);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_;
    std::string* subLibraries_;
    std::string* year_;
};

class CompletedVolDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 4056;
    static constexpr int kSubLibrary = 7038, kCopySequence = 7037;

    CompletedVolDialog(vorla::win::Window* parent, const std::string& library, long documentNumber);

  protected:
    void OnOK() override;

  private:
    std::string library_;
    long documentNumber_;
};

// The invoice key (characters 1 to 40) and note (41 to 240) of an invoice line's text.
void SplitInvoiceLine(std::string_view text, std::string& key, std::string& note);

class OrderInvoiceListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3079;
    static constexpr int kList = 6230, kSelect = 6141;

    OrderInvoiceListDialog(vorla::win::Window* parent, const std::string& library, long documentNumber,
                           long sequence, const std::string& orderNumber, std::string& invoiceKey,
                           std::string& invoiceNote);
    int LoadStatus() const { return loadStatus_; }
    void OnSelect();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void AddPageLines();
    void FollowUp();

    std::string library_, orderNumber_;
    long documentNumber_, sequence_;
    std::string& invoiceKey_;
    std::string& invoiceNote_;
    int loadStatus_ = 0;
};

// 2 without showing anything when the first page failed (the error was shown);
// otherwise the dialog's result (OK when both texts were written).
int RunOrderInvoiceListDialog(vorla::win::Window* parent, const std::string& library, long documentNumber,
                              long sequence, const std::string& orderNumber, std::string& invoiceKey,
                              std::string& invoiceNote);

}  // namespace vorla::murek
