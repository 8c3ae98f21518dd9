#pragma once
// The booking lists of the desk and the actions they share: delete (with the deletion
// letter printed only once the booking is gone), deliver, loan, reallocate, print and,
// on the item's page, the borrower. User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "pelvo/holds/HoldRequestForm.h"

class AListBox;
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

// A page's bookings above, their actions beside them. What differs per page: where the
// lines come from, whose page it is, and what the second button does.
class BookingList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5115;
    static constexpr int kTabs = 7470;
    static constexpr int kList = 7479;
    static constexpr int kDelete = 7462;
    static constexpr int kBorrower = 6491;  // the item page: the patron; the patron page: the item
    static constexpr int kDeliver = 6800;
    static constexpr int kLoan = 7481;
    static constexpr int kReallocate = 7482;
    static constexpr int kPrint = 7483;

    explicit BookingList(const char* formName);
    ~BookingList() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void ReloadList();
    void Reload();
    void ClearList();
    void OnSelectBooking();
    void OnDelete();
    void OnDeliver();
    void OnLoan();
    void OnReallocate();
    void OnPrint();
    virtual void OnBorrower() = 0;
    AListBox& List();
    const BookingKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    virtual bool HasOwner() const = 0;
    // The page's lines into C0415; a failure shown.
    virtual void FetchBookings() = 0;

    BookingKey key_;

  private:
    void FillList();
    void DropSelectedLine();

    std::string section_;
    std::unique_ptr<devices::RfidMediaReader> reader_;
};

// The item tree's bookings page: the bookings of the desk's current item.
class ItemBookingList : public BookingList {
  public:
    ItemBookingList() : BookingList("ItemBookingList") {}
    void OnBorrower() override;

  protected:
    bool HasOwner() const override;
    void FetchBookings() override;
};

// The patron tree's bookings page: the bookings of the current patron.
class UserBookingList : public BookingList {
  public:
    UserBookingList() : BookingList("UserBookingList") {}
    void OnBorrower() override;  // goes to the booked item

  protected:
    bool HasOwner() const override;
    void FetchBookings() override;
};

}  // namespace vorla::pelvo
