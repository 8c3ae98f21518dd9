#pragma once
// The booking lists of the desk (the library's, an item's and a patron's) and the
// actions they share: delete (with the deletion letter printed only once the booking is
// gone), deliver, loan, reallocate, print and the second button (the borrower, the
// booked item or the filters). User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pelvo/desk/FirstOwnVirtual.h"
#include "pelvo/holds/HoldRequestForm.h"

class AListBox;
namespace picklists {
class KeyPagedList;
}
namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

// One booking as the lists carry it; a document number of 0 means none.
struct BookingKey {
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    char deliverable = ' ';
    bool operator==(const BookingKey&) const = default;
};

// The key of a list line; no line gives the cleared key, a short line reads as blanks.
BookingKey ParseBookingKey(const char* line);
// The booking filters back to their defaults (every administration list starts there).
void ResetBookingFilters();

// What one list does differently with the same actions.
struct BookingListRules {
    bool printLoanReceiptAlways = true;  // else only when [Loan] PrintReceipt is 1
};

// The actions; each answers true when the booking changed on the server. `section`
// names the settings section of WantDeleteLetter and WantDeleteLetterNote.
bool DeleteBooking(vorla::win::Window* form, const BookingKey& key, std::string_view section);
bool DeliverBooking(vorla::win::Window* form, const BookingKey& key);
bool LoanBooking(vorla::win::Window* form, const BookingKey& key, const BookingListRules& rules,
                 devices::RfidMediaReader& reader);
bool ReallocateBooking(vorla::win::Window* form, const BookingKey& key);
void PrintBooking(vorla::win::Window* form, const BookingKey& key);

class BookingExpand;

// The controls of one booking list's template.
struct BookingListIds {
    int templateId = 0;
    int tabs = 0, list = 0;
    int del = 0, second = 0, deliver = 0, loan = 0, reallocate = 0, print = 0;
    bool limitToThreeLines = false;  // the list box's first option
};

// A page's bookings above, their actions beside them, the selected booking below
// (BookingExpand). What differs per page: where the lines come from, whose page it
// is, what the second button does, and how a list takes back a changed booking.
class BookingList : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    // The item's and the patron's template.
    static constexpr int kTemplate = 5115;
    static constexpr int kTabs = 7470;
    static constexpr int kList = 7479;
    static constexpr int kDelete = 7462;
    static constexpr int kBorrower = 6491;  // the item page: the patron; the patron page: the item
    static constexpr int kDeliver = 6800;
    static constexpr int kLoan = 7481;
    static constexpr int kReallocate = 7482;
    static constexpr int kPrint = 7483;

    // `letterSection`: where WantDeleteLetter and WantDeleteLetterNote are read.
    BookingList(const char* formName, const BookingListIds& ids, const char* letterSection);
    ~BookingList() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(BookingExpand* detail) { detail_ = detail; }
    // Commands 1 and 2 reload the list.
    void RunFirstOwn() override { ReloadList(); }

    // Reads the list again and shows it (the detail form calls it after a change).
    virtual void ReloadList();
    virtual void Reload();
    virtual void ClearList();
    virtual void OnSelectBooking();
    void OnDelete();
    void OnDeliver();
    void OnLoan();
    void OnReallocate();
    void OnPrint();
    // The second button: the borrower, the booked item or the filters.
    virtual void OnSecond() = 0;
    AListBox& List();
    const BookingKey& Key() const { return key_; }
    const BookingListIds& Ids() const { return ids_; }
    BookingExpand* Detail() const { return detail_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    virtual bool HasOwner() const = 0;
    // The page's lines into C0415; a failure shown.
    virtual void FetchBookings() {}
    // After a deletion or a loan: the item's and the patron's lists drop the line first,
    // the library's reads its first page again.
    virtual void AfterLineGone();
    virtual bool PrintsLoanReceiptAlways() const { return false; }
    void FillList(const std::vector<std::string>& items);
    void ShowSelected();
    void DropSelectedLine();

    BookingKey key_;

  private:
    BookingListIds ids_;
    std::string section_;
    BookingExpand* detail_ = nullptr;
    std::unique_ptr<devices::RfidMediaReader> reader_;
};

// The item tree's bookings page: the bookings of the desk's current item.
class ItemBookingList : public BookingList {
  public:
    ItemBookingList();
    void OnSecond() override { OnBorrower(); }
    void OnBorrower();

  protected:
    bool HasOwner() const override;
    void FetchBookings() override;
};

// The patron tree's bookings page: the bookings of the current patron.
class UserBookingList : public BookingList {
  public:
    UserBookingList();
    void OnSecond() override { OnBorrower(); }
    void OnBorrower();  // goes to the booked item

  protected:
    bool HasOwner() const override;
    void FetchBookings() override;
};

// The administration tree's bookings page: the library's bookings under the booking
// filters (C0472), page by page as the list is scrolled to its end.
class PelvoAdminBookingList : public BookingList {
  public:
    static constexpr int kTemplate = 5119;
    static constexpr int kTabs = 6782;
    static constexpr int kList = 6611;
    static constexpr int kDelete = 6124;
    static constexpr int kFilters = 6127;
    static constexpr int kDeliver = 6078;
    static constexpr int kLoan = 6128;
    static constexpr int kReallocate = 6079;
    static constexpr int kPrint = 6129;

    PelvoAdminBookingList();
    ~PelvoAdminBookingList() override;

    void OnInitialUpdate() override;
    void Reload() override;
    void ClearList() override;
    void OnSelectBooking() override;
    void OnSecond() override { OnFilters(); }
    void OnFilters();
    void OnListEnd();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool HasOwner() const override;
    void AfterLineGone() override { Reload(); }
    bool PrintsLoanReceiptAlways() const override { return true; }

  private:
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

}  // namespace vorla::pelvo
