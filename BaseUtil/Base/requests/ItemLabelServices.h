/*
 * Describes six server calls, each as a record and a request class. The record holds inputs and
 * answers as plain members, and its Fields() gives the name and width of every piece on the wire.
 * The request class is a singleton, so what it keeps is shared by all its callers and a later call
 * can replace it. Four calls run through Execute() and report in the RequestResult passed in. The
 * two page lists take their inputs in SetInput() and put them into the record in FillInputs().
 */
#pragma once
// Item label, history and circulation summary services: label printouts for
// a list of barcodes (C0136), the item history lists (C0139, C0148),
// restoring an item from its history (C0164), and the circulation summary
// (C0149) and history between dates (C0165) as HTML text.
#include <array>
#include <string>
#include <string_view>

#include "requests/PagedList.h"
#include "requests/PrintoutParams.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C0136 ---------------------------------------------------------------------

struct C0136Record : Record<C0136Record> {
    static constexpr std::string_view kServiceCode = "C0136";
    // The field widths come to 2 + 100 + 10 * 10 + 4 + 100 * 30 = 3206; the remaining 2255 is the
    // same in all six records here. A width or array size cannot change without this number: one
    // more barcode place adds 30.
    static constexpr int kWireLength = 5461;
    static constexpr int kMaxBarcodes = 100;
    static constexpr int kBarcodeWidth = 30;

    long printoutNumber = 0;
    std::string printFileName;
    // The width in Fields() counts per element, so the ten names take 100 characters on the wire.
    std::array<std::string, 10> devices;
    // Four digits can carry up to 9999 while the array has 100 places, so a count from a reply
    // must be bounded before it indexes barcodes: 250 counts as 100.
    long barcodeCount = 0;
    // std::string sets no limit of its own; AddBarcode() turns away a barcode of 31 characters
    // instead of cutting it to 30.
    std::array<std::string, kMaxBarcodes> barcodes;

    static constexpr auto Fields() {
        return FieldList(Number("printout number", 2, &C0136Record::printoutNumber),
                         Text("print file name", 100, &C0136Record::printFileName),
                         Text("device names", 10, &C0136Record::devices),
                         Number("barcode count", 4, &C0136Record::barcodeCount),
                         Text("barcodes", kBarcodeWidth, &C0136Record::barcodes));
    }
};

class C0136Request : public RecordRequest<C0136Record>, public Singleton<C0136Request> {
  public:
    // Taken from the record, so the limit callers see cannot drift from the array size.
    static constexpr int kBarcodeCapacity = C0136Record::kMaxBarcodes;

    C0136Request();
    // The barcode list lives in the record and survives between calls.
    void ClearBarcodes();
    // 1 when added; 0 when the list is full; the "not sent" status for a
    // barcode longer than its place. Nothing changes unless it is added.
    int AddBarcode(std::string_view barcode);
    // The barcodes in the list (a count a reply left beyond the list's places is held to them).
    long BarcodeCount() const;
    // Sends the list with the caller's printout parameters.
    RequestResult& Execute(RequestResult& out, const std::string& library, const PrintoutParams& printout);
    // The print file of the last successful call. A reply naming anything but
    // a plain server file name leaves it empty and sets BadFileName().
    const std::string& PrintFileName() const { return printFileName_; }
    bool BadFileName() const { return badFileName_; }

  private:
    std::string printFileName_;
    // Tells a refused name from no name at all: an empty printFileName_ with false here can simply
    // mean that no call has succeeded yet.
    bool badFileName_ = false;
};

// C0139 ---------------------------------------------------------------------

struct C0139Record : Record<C0139Record> {
    static constexpr std::string_view kServiceCode = "C0139";
    // The document number takes 9, seven numbers take 6 each and the page 50000, which makes
    // 50051; with the common 2255 that is 52306.
    static constexpr int kWireLength = 52306;
    static constexpr int kPageWidth = 50000;

    long documentNumber = 0;
    long itemSequence = 0;
    long selectedItemSequence = 0;
    long selectedHistorySequence = 0;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0139Record::documentNumber),
                         Number("item sequence", 6, &C0139Record::itemSequence),
                         Number("selected item sequence", 6, &C0139Record::selectedItemSequence),
                         Number("selected history sequence", 6, &C0139Record::selectedHistorySequence),
                         Number("selected position", 6, &C0139Record::selectedPosition),
                         Number("first position", 6, &C0139Record::firstPosition),
                         Number("count", 6, &C0139Record::count), Number("total", 6, &C0139Record::total),
                         Raw("page data", kPageWidth, &C0139Record::page));
    }
};

class C0139Request : public PagedListRequest<C0139Record, C0139Request>, public Singleton<C0139Request> {
  public:
    // Tells the shared paging code which members hold the paging numbers and the page. The
    // document and item keys are not among them, so they have to come from FillInputs().
    static constexpr PageLayout<C0139Record> kPage{.firstPosition = &C0139Record::firstPosition,
                                                   .count = &C0139Record::count,
                                                   .total = &C0139Record::total,
                                                   .selectedPosition = &C0139Record::selectedPosition,
                                                   .page = &C0139Record::page};

    C0139Request();
    // The selected item and history sequences name the entry to keep selected.
    bool SetInput(const std::string& library, long documentNumber, long itemSequence,
                  long selectedItemSequence, long selectedHistorySequence);

  protected:
    void FillInputs(C0139Record& r) override;

  private:
    // The inputs are held apart from the record, which also receives the reply, so a reply cannot
    // overwrite them.
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    long selectedItemSequence_ = 0;
    long selectedHistorySequence_ = 0;
};

// C0148 ---------------------------------------------------------------------

struct C0148Record : Record<C0148Record> {
    static constexpr std::string_view kServiceCode = "C0148";
    // The fields take 9 + 6 + 15 + 6 + 6 + 4 + 6 + 50000 = 50052, plus 2255. That is one more than
    // C0139, although this record has fewer numbers, because of the 15 blank characters.
    static constexpr int kWireLength = 52307;
    static constexpr int kPageWidth = 50000;

    long documentNumber = 0;
    long itemSequence = 0;
    long selectedPosition = 0;
    long firstPosition = 0;
    // Four digits wide here against six in C0139, so 9999 is the largest count this record can
    // carry.
    long count = 0;
    long total = 0;
    std::string page;

    // The blank stretch has no member but keeps its 15 characters; without it the selected
    // position and all fields after it would sit 15 places too early.
    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0148Record::documentNumber),
                         Number("item sequence", 6, &C0148Record::itemSequence), Blank("text field", 15),
                         Number("selected position", 6, &C0148Record::selectedPosition),
                         Number("first position", 6, &C0148Record::firstPosition),
                         Number("count", 4, &C0148Record::count), Number("total", 6, &C0148Record::total),
                         Raw("page data", kPageWidth, &C0148Record::page));
    }
};

class C0148Request : public PagedListRequest<C0148Record, C0148Request>, public Singleton<C0148Request> {
  public:
    // The members are named by pointer, so the paging code does not depend on the order or widths
    // in which this record differs from C0139.
    static constexpr PageLayout<C0148Record> kPage{.firstPosition = &C0148Record::firstPosition,
                                                   .count = &C0148Record::count,
                                                   .total = &C0148Record::total,
                                                   .selectedPosition = &C0148Record::selectedPosition,
                                                   .page = &C0148Record::page};

    C0148Request();
    bool SetInput(const std::string& library, long documentNumber, long itemSequence);

  protected:
    void FillInputs(C0148Record& r) override;

  private:
    long documentNumber_ = 0;
    long itemSequence_ = 0;
};

// C0164 ---------------------------------------------------------------------

struct C0164Record : Record<C0164Record> {
    static constexpr std::string_view kServiceCode = "C0164";
    // Three keys of 9 + 6 + 6 = 21 characters, plus 2255. The request class declares no result of
    // its own, so a caller learns the outcome from the RequestResult.
    static constexpr int kWireLength = 2276;

    long documentNumber = 0;
    long itemSequence = 0;
    long historySequence = 0;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0164Record::documentNumber),
                         Number("item sequence", 6, &C0164Record::itemSequence),
                         Number("history sequence", 6, &C0164Record::historySequence));
    }
};

class C0164Request : public RecordRequest<C0164Record>, public Singleton<C0164Request> {
  public:
    C0164Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long historySequence);
};

// C0149 ---------------------------------------------------------------------

struct C0149Record : Record<C0149Record> {
    static constexpr std::string_view kServiceCode = "C0149";
    // The fields take 9 + 6 + 50000 = 50015, plus 2255.
    static constexpr int kWireLength = 52270;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string summaryText;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0149Record::documentNumber),
                         Number("item sequence", 6, &C0149Record::itemSequence),
                         Text("summary text", 50000, &C0149Record::summaryText));
    }
};

class C0149Request : public RecordRequest<C0149Record>, public Singleton<C0149Request> {
  public:
    C0149Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);
    // Returns a reference into the singleton, so a caller that needs the text beyond the next call
    // must copy it.
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// C0165 ---------------------------------------------------------------------

struct C0165Record : Record<C0165Record> {
    static constexpr std::string_view kServiceCode = "C0165";
    // The fields take 50031, plus 2255; the two dates of 8 account for the 16 more than in C0149.
    static constexpr int kWireLength = 52286;

    long documentNumber = 0;
    long itemSequence = 0;
    // A yyyymmdd date fills the eight places exactly and still fits a 32-bit long. In this form
    // the later date is also the larger number.
    long fromDate = 0;
    long toDate = 0;
    std::string historyText;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0165Record::documentNumber),
                         Number("item sequence", 6, &C0165Record::itemSequence),
                         Number("from date", 8, &C0165Record::fromDate),
                         Number("to date", 8, &C0165Record::toDate),
                         Text("history text", 50000, &C0165Record::historyText));
    }
};

class C0165Request : public RecordRequest<C0165Record>, public Singleton<C0165Request> {
  public:
    C0165Request();
    // Dates as yyyymmdd.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long fromDate, long toDate);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace vorla::requests
