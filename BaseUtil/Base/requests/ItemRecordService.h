#pragma once
// The item record (C0138): read, create, replace, delete and correct an
// item, bind issues into a volume, defaults from a subscription or an order,
// permission checks and the deletion of one history entry. The item forms
// work on the request's record: it is blanked only where an operation says.
#include <array>
#include <string>
#include <vector>

#include "requests/OperationTable.h"

namespace vorla::requests {

struct C0138Record : Record<C0138Record> {
    static constexpr std::string_view kServiceCode = "C0138";
    static constexpr int kWireLength = 6448;
    static constexpr std::size_t kMaxBindItems = 400;

    std::string confirmation;
    std::string hasLoans, hasHolds, hasPhotocopyRequests, hasClaims, hasShortTermRequests, hasFullSlot;
    std::string checkIn;
    long documentNumber = 0, itemSequence = 0, historySequence = 0;
    std::string barcode, subLibrary, material, itemStatus;
    long openDate = 0, updateDate = 0;
    std::string text;
    long number = 0;
    std::string creationCode, collection, locationType, location, secondLocationType, secondLocation;
    std::string description, opacNote, internalNote, circulationNote, orderNumber, inventoryNumber;
    long inventoryDate = 0, lastInventoryReportDate = 0;
    std::string price;
    long number35 = 0, number36 = 0, copySequence = 0;
    std::string invoiceKey, invoiceNote, pages;
    long issueDate = 0, expectedArrivalDate = 0, arrivalDate = 0;
    std::string statistic, processStatus, copy;
    long holdingsLink = 0;
    std::string tempLocation;
    std::array<std::string, 13> enumeration;  // EnumerationA to H, ChronologicalI to M
    std::string suppIndex, depository, link85xType;
    long link85x = 0;
    std::string gapIndicator;
    long listCount = 0;
    std::array<long, kMaxBindItems> itemSequences{};

    static constexpr auto Fields() {
        using R = C0138Record;
        return FieldList(
            Text("confirmation", 1, &R::confirmation), Text("has loans", 1, &R::hasLoans),
            Text("has holds", 1, &R::hasHolds), Text("has photocopy requests", 1, &R::hasPhotocopyRequests),
            Text("has claims", 1, &R::hasClaims),
            Text("has short-term requests", 1, &R::hasShortTermRequests),
            Text("has full slot", 1, &R::hasFullSlot), Text("check-in flag", 1, &R::checkIn),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("history sequence", 6, &R::historySequence), Text("barcode", 30, &R::barcode),
            Text("sub-library", 5, &R::subLibrary), Text("material", 5, &R::material),
            Text("item status", 2, &R::itemStatus), Number("open date", 8, &R::openDate),
            Number("update date", 8, &R::updateDate), Text("text", 10, &R::text),
            Number("number", 3, &R::number), Text("creation code", 1, &R::creationCode),
            Text("collection", 5, &R::collection), Text("location type", 1, &R::locationType),
            Text("location", 80, &R::location), Text("second location type", 1, &R::secondLocationType),
            Text("second location", 80, &R::secondLocation), Text("description", 200, &R::description),
            Text("OPAC note", 200, &R::opacNote), Text("internal note", 200, &R::internalNote),
            Text("circulation note", 200, &R::circulationNote), Text("order number", 30, &R::orderNumber),
            Text("inventory number", 20, &R::inventoryNumber), Number("inventory date", 8, &R::inventoryDate),
            Number("last inventory report date", 8, &R::lastInventoryReportDate),
            Text("price", 10, &R::price), Number("number 35", 9, &R::number35),
            Number("number 36", 5, &R::number36), Number("copy sequence", 5, &R::copySequence),
            Text("invoice key", 40, &R::invoiceKey), Text("invoice note", 200, &R::invoiceNote),
            Text("pages", 30, &R::pages), Number("issue date", 8, &R::issueDate),
            Number("expected arrival date", 8, &R::expectedArrivalDate),
            Number("arrival date", 8, &R::arrivalDate), Text("statistic", 10, &R::statistic),
            Text("process status", 2, &R::processStatus), Text("copy", 5, &R::copy),
            Number("holdings link", 9, &R::holdingsLink), Text("temporary location", 1, &R::tempLocation),
            Text("enumeration and chronology", 20, &R::enumeration),
            Text("supplement index", 30, &R::suppIndex), Text("depository", 5, &R::depository),
            Text("85X link type", 1, &R::link85xType), Number("85X link", 9, &R::link85x),
            Text("gap indicator", 1, &R::gapIndicator), Number("list count", 3, &R::listCount),
            Number("item sequences", 6, &R::itemSequences));
    }
};

class C0138Request : public OperationRequest<C0138Record, C0138Request>, public Singleton<C0138Request> {
  public:
    C0138Request();
    enum Op {
        kGet = 1,
        kNew = 2,
        kReplace = 3,
        kDelete = 4,
        kBind = 5,
        kCorrect = 7,
        kBindInfo = 10,
        kGetSubscr = 11,
        kChkPrm = 12,
        kChkPrm1 = 13,
        kNewChk = 14
    };

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const C0138Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, kNew, {}, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const C0138Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, kReplace, {}, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const C0138Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, kCorrect, {}, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, kDelete);
    }
    RequestResult& DeleteConfirmed(RequestResult& out, const std::string& library, long documentNumber,
                                   long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, kDeleteConfirmed);
    }
    // More than 400 item sequences are refused before anything is sent.
    RequestResult& Bind(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, const std::vector<long>& items) {
        return Execute(out, library, documentNumber, itemSequence, kBind, items);
    }
    RequestResult& BindInfo(RequestResult& out, const std::string& library, long documentNumber,
                            long itemSequence, const std::vector<long>& items) {
        return Execute(out, library, documentNumber, itemSequence, kBindInfo, items);
    }
    // Defaults from the subscription copy `copySequence` (sent in field 37).
    RequestResult& GetSubscr(RequestResult& out, const std::string& library, long documentNumber,
                             long copySequence) {
        return Execute(out, library, documentNumber, copySequence, kGetSubscr);
    }
    RequestResult& ChkPrm(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, kChkPrm);
    }
    RequestResult& ChkPrm1(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, bool confirmed) {
        return Execute(out, library, documentNumber, itemSequence, confirmed ? kChkPrm1Yes : kChkPrm1);
    }
    RequestResult& NewChk(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, kNewChk);
    }
    // Every operation but DELETE-HIS and G-O-ITEM; `secondKey` is the item
    // sequence, or the copy sequence for GET-SUBSCR.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long secondKey, int operation, const std::vector<long>& items = {},
                           const C0138Record* own = nullptr);
    // Deletes one history entry of the item.
    RequestResult& DeleteHis(RequestResult& out, const std::string& library, long documentNumber,
                             long itemSequence, long historySequence);
    // Item defaults from an order; the other fields go as the caller prepared them.
    RequestResult& GOItem(RequestResult& out, const std::string& library, long documentNumber,
                          const std::string& orderNumber);

    // The outcome of the last successful DELETE (all cleared when a DELETE starts).
    bool HasLoans() const { return loans_; }
    bool HasHolds() const { return holds_; }
    bool HasPhotocopyRequests() const { return photocopies_; }
    bool HasClaims() const { return claims_; }
    bool HasShortTermRequests() const { return shortTerm_; }
    bool HasFullSlot() const { return fullSlot_; }
    bool Blocked() const { return blocked_; }
    // What the last DELETE sent in its confirmation field.
    const std::string& Confirmation() const { return confirmation_; }

  private:
    static constexpr int kDeleteConfirmed = 104;
    static constexpr int kChkPrm1Yes = 113;
    static constexpr int kDeleteHis = 200;
    static constexpr int kGOItem = 201;
    static const std::array<Row, 15> kOperations;

    void StartDelete();
    void StartDeleteConfirmed();
    void StartChkPrm1No();
    void StartChkPrm1Yes();
    void KeepDelete();

    bool loans_ = false, holds_ = false, photocopies_ = false, claims_ = false, shortTerm_ = false;
    bool fullSlot_ = false, blocked_ = false;
    std::string confirmation_ = "N";
};

}  // namespace vorla::requests
