#pragma once
// Bookings: C0471 carries one booking through its life (defaults, fetch,
// create, change, delivery, deletion, reallocation, printout and loan), C0472
// lists the desk's bookings under twenty named filters, and C0415 collects
// the holds or bookings of an item, or the bookings of a patron, page by page.
#include <string>
#include <string_view>
#include <vector>

#include "circulation/HoldRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "requests/ContinuedPages.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// One booking. Fetching calls blank the record; Create, Replace, Deliver and
// Print send it as the fetch and the booking form left it. The warnings list
// and the more-flag come from every server answer (status 20 carries the
// warnings to confirm); the key is kept from status 0 only.
class C0471Request : public OperationRequest<C0471Record, C0471Request>, public Singleton<C0471Request> {
  public:
    enum Op { kGetDef = 1, kPatronBk, kGet, kCreate, kReplace, kDeliver, kDelete, kRealloc, kPrint, kLoan };

    struct Inputs {
        long documentNumber = 0;
        long itemSequence = 0;
        long bookingSequence = 0;
        std::string patronId{};
        std::string confirmFlag{};  // "N" first, "Y" to accept the warnings; empty: as left
        const PrintoutParams* printout = nullptr;
    };

    RequestResult& GetDef(RequestResult& out, const std::string& library, const std::string& patronId,
                          long documentNumber, long itemSequence) {
        return Execute(out, library, kGetDef, {documentNumber, itemSequence, 0, patronId});
    }
    RequestResult& PatronBk(RequestResult& out, const std::string& library, const std::string& patronId,
                            long documentNumber, long itemSequence) {
        return Execute(out, library, kPatronBk, {documentNumber, itemSequence, 0, patronId});
    }
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long bookingSequence) {
        return Execute(out, library, kGet, {documentNumber, itemSequence, bookingSequence});
    }
    RequestResult& GetByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const RequestKey key = ReadRequestKey(keyText);
        return Get(out, library, key.documentNumber, key.itemSequence, key.requestSequence);
    }
    RequestResult& Create(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence, const std::string& confirmFlag,
                          const C0471Record* own = nullptr) {
        return Execute(out, library, kCreate, {documentNumber, itemSequence, 0, {}, confirmFlag}, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long bookingSequence, const std::string& confirmFlag,
                           const C0471Record* own = nullptr) {
        return Execute(out, library, kReplace,
                       {documentNumber, itemSequence, bookingSequence, {}, confirmFlag}, own);
    }
    RequestResult& Deliver(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long bookingSequence, const std::string& confirmFlag,
                           const PrintoutParams& params) {
        return Execute(out, library, kDeliver,
                       {documentNumber, itemSequence, bookingSequence, {}, confirmFlag, &params});
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence, long bookingSequence) {
        return Execute(out, library, kDelete, {documentNumber, itemSequence, bookingSequence});
    }
    RequestResult& DeleteByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const RequestKey key = ReadRequestKey(keyText);
        return Delete(out, library, key.documentNumber, key.itemSequence, key.requestSequence);
    }
    RequestResult& Realloc(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long bookingSequence) {
        return Execute(out, library, kRealloc, {documentNumber, itemSequence, bookingSequence});
    }
    RequestResult& Print(RequestResult& out, const std::string& library, long documentNumber,
                         long itemSequence, long bookingSequence, const PrintoutParams& params) {
        return Execute(out, library, kPrint,
                       {documentNumber, itemSequence, bookingSequence, {}, {}, &params});
    }
    RequestResult& Loan(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, long bookingSequence, const std::string& confirmFlag,
                        const PrintoutParams& params) {
        return Execute(out, library, kLoan,
                       {documentNumber, itemSequence, bookingSequence, {}, confirmFlag, &params});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs, const C0471Record* own = nullptr);
    // The record as left, with a sub-function of the caller's.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           long documentNumber, long itemSequence, long bookingSequence);

    // The key of the last successful reply (0 until one; Get clears it).
    long DocumentNumber() const { return key_.documentNumber; }
    long ItemSequence() const { return key_.itemSequence; }
    long BookingSequence() const { return key_.requestSequence; }
    // The server's warnings or list lines and the more-flag of the last answer.
    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }
    // PATRON_BK: the patron holds a booking on the document.
    bool PatronHasBooking() const { return record_->patronBooking != 0; }

  private:
    static const std::array<Row, 10> kOperations;
    void ClearKey() { key_ = {}; }
    void Keep();

    RequestKey key_;
    KeptList items_;
    bool moreFlag_ = false;
};

// The desk's booking list. The filters live in the request and in its record
// between calls and go out with every page, also after a reply that did not
// bring them back; START_LIST sends the key 0, NEXT_LIST the key of the last
// line shown.
class C0472Request : public OperationRequest<C0472Record, C0472Request>, public Singleton<C0472Request> {
  public:
    C0472Request();

    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long bookingSequence, const std::string& subFunction);

    // Empties all 20 slots and enters the nine standard filters.
    void ResetFilters();
    // The value of the slot with exactly this name (case-sensitive); empty when none.
    std::string GetFilter(std::string_view name) const;
    // Sets the named slot's value, or takes the first free slot: 1. Refused (0),
    // nothing changed, when all 20 slots are taken, or when the name is empty or
    // longer than 20 or the value longer than 100 characters (a cut filter would
    // be one the server does not know).
    int SetFilter(std::string_view name, std::string_view value);
    // The filters dialog's Delivery box, kept beside the filters and never sent; unchecked
    // at first, left alone by ResetFilters.
    bool DeliveryChecked() const { return deliveryChecked_; }
    void SetDeliveryChecked(bool checked) { deliveryChecked_ = checked; }

    // Of the last call: empty and false unless it succeeded.
    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();

    std::array<BookingFilter, C0472Record::kFilterSlots> filters_;
    KeptList items_;
    bool moreFlag_ = false;
    bool deliveryChecked_ = false;
};

// Holds or bookings of an item, or bookings of a patron: the record is blanked
// once and then sent back as each reply left it while the server announces
// more, at most 100 pages. Each page is cut from its own field and its lines
// appended; Cut() flags a collection that stopped before the server's end.
class C0415Request : public OperationRequest<C0415Record, C0415Request>, public Singleton<C0415Request> {
  public:
    static constexpr std::size_t kMaxPages = 100;

    RequestResult& ItemHold(RequestResult& out, const std::string& library, long documentNumber,
                            long itemSequence, bool option) {
        return ExecuteAll(out, library, documentNumber, itemSequence, "ITEM_HOLD", option);
    }
    RequestResult& ItemBook(RequestResult& out, const std::string& library, long documentNumber,
                            long itemSequence) {
        return ExecuteAll(out, library, documentNumber, itemSequence, "ITEM_BOOK", false);
    }
    RequestResult& UserBook(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Collect(out, library, "USER_BOOK", 0, 0, patronId, false);
    }
    RequestResult& ExecuteAll(RequestResult& out, const std::string& library, long documentNumber,
                              long itemSequence, const std::string& subFunction, bool option) {
        return Collect(out, library, subFunction, documentNumber, itemSequence, {}, option);
    }

    // Every line of every page of the last call, in order: views into the
    // request's joined text, valid until its next call.
    const std::vector<std::string_view>& Items() const { return items_; }
    std::size_t Pages() const { return pages_; }
    bool Cut() const { return cut_; }

  private:
    RequestResult& Collect(RequestResult& out, const std::string& library, const std::string& subFunction,
                           long documentNumber, long itemSequence, const std::string& patronId, bool option);

    struct Place {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    std::string joined_;
    std::vector<Place> places_;
    std::vector<std::string_view> items_;
    requests::TextListViews pageCut_;
    std::size_t pages_ = 0;
    bool cut_ = false;
};

}  // namespace vorla::pelvo
