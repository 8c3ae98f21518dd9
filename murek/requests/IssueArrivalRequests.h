#pragma once
// Issue arrival (C0309): one expected issue of a subscription fetched for
// editing, its arrival recorded (as edited, or automatically), cancelled, its
// labels printed, and the library's check-in mode.
#include <array>
#include <string>
#include <string_view>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::murek {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

struct C0309Record : Record<C0309Record> {
    static constexpr std::string_view kServiceCode = "C0309";
    static constexpr int kWireLength = 53860;
    static constexpr int kMaxLines = 500;

    SerialPrintoutBlock printout;
    long documentNumber = 0;
    long noteNumber = 0;  // shown first in the group check-in's note
    long itemSequence = 0;
    std::string checkInMode;
    std::string barcode;
    long issueDate = 0;
    long expectedDate = 0;
    long arrivalDate = 0;
    std::string locationKind;
    std::string location;
    std::string secondLocationKind;
    std::string secondLocation;
    std::string tempLocation;
    std::string pages;
    std::string userNote;
    std::string librarianNote;
    std::string checkInNote;
    std::string subLibrary;
    std::string collection;
    std::string material;
    std::string itemStatus;
    std::string processStatus;
    std::array<std::string, 8> enumeration;
    std::array<std::string, 5> chronology;
    std::string suppIndex;
    std::string gapIndicator;
    std::string description;
    long holdingsLink = 0;
    std::string code85X;
    long link85X = 0;
    std::string checkInNoteFlag;
    long lineCount = 0;
    std::string lines;
    std::string seriesFlag;

    static constexpr auto Fields() {
        using R = C0309Record;
        using namespace requests;
        return FieldList(
            Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
            Number("note number", 5, &R::noteNumber), Number("item sequence", 6, &R::itemSequence),
            Text("check-in mode", 1, &R::checkInMode), Text("barcode", 30, &R::barcode),
            Number("issue date", 8, &R::issueDate), Number("expected date", 8, &R::expectedDate),
            Number("arrival date", 8, &R::arrivalDate), Text("location kind", 1, &R::locationKind),
            Text("location", 80, &R::location), Text("second location kind", 1, &R::secondLocationKind),
            Text("second location", 80, &R::secondLocation), Text("temporary location", 1, &R::tempLocation),
            Text("pages", 30, &R::pages), Text("user note", 100, &R::userNote),
            Text("librarian note", 200, &R::librarianNote), Text("check-in note", 300, &R::checkInNote),
            Text("sub-library", 5, &R::subLibrary), Text("collection", 5, &R::collection),
            Text("material", 5, &R::material), Text("item status", 2, &R::itemStatus),
            Text("process status", 2, &R::processStatus), Text("enumeration", 20, &R::enumeration),
            Text("chronology", 20, &R::chronology), Text("supplementary index", 30, &R::suppIndex),
            Text("gap indicator", 1, &R::gapIndicator), Text("description", 200, &R::description),
            Number("holdings link", 9, &R::holdingsLink), Text("85X code", 1, &R::code85X),
            Number("85X link", 9, &R::link85X), Text("check-in note flag", 1, &R::checkInNoteFlag),
            Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines),
            Text("series flag", 1, &R::seriesFlag));
    }
};

inline constexpr CountedList<C0309Record> kC0309Lines{
    .count = &C0309Record::lineCount, .text = &C0309Record::lines, .capacity = C0309Record::kMaxLines};

// GET, AUTO, LABELS and UNARRIVE read their reply on the warning 99 too; PUT
// and CHECK-FLAG on 0 only. The series flag is true for the first issue of a
// batch. Lines and file name are copies: a failed call leaves the last ones.
class C0309Request : public OperationRequest<C0309Record, C0309Request>, public Singleton<C0309Request> {
  public:
    enum Op { kGet = 1, kPut, kAuto, kLabels, kCheckFlag, kUnarrive };

    C0309Request();

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const PrintoutParams& printout) {
        return Execute(out, library, kGet, documentNumber, itemSequence, &printout, false);
    }
    // Sends the issue as Get returned it and the form edited it (the shared
    // record, or the caller's own copy).
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const PrintoutParams& printout, bool series, const C0309Record* own = nullptr) {
        return Execute(out, library, kPut, documentNumber, itemSequence, &printout, series, own);
    }
    RequestResult& Auto(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, const PrintoutParams& printout, bool series) {
        return Execute(out, library, kAuto, documentNumber, itemSequence, &printout, series);
    }
    RequestResult& Labels(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence, const PrintoutParams& printout) {
        return Execute(out, library, kLabels, documentNumber, itemSequence, &printout, false);
    }
    // Header only: the body goes out as the last reply left it.
    RequestResult& CheckFlag(RequestResult& out, const std::string& library) {
        return RunOperation(out, kOperations, kCheckFlag, library);
    }
    // No printout block: set-up number 0 and blank devices.
    RequestResult& Unarrive(RequestResult& out, const std::string& library, long documentNumber,
                            long itemSequence, bool series) {
        return Execute(out, library, kUnarrive, documentNumber, itemSequence, nullptr, series);
    }

    // The check-in mode flag of the last reply ("Y": each issue through the form).
    const std::string& CheckInMode() const { return record_->checkInMode; }
    bool ModeThroughForm() const { return record_->checkInMode == "Y"; }
    // The arrival activity lines of the last PUT, AUTO or UNARRIVE that kept them.
    const KeptList& Lines() const { return lines_; }
    const std::string& PrintFileName() const { return fileName_.Name(); }
    bool BadFileName() const { return fileName_.Bad(); }

  private:
    static const std::array<Row, 6> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           long itemSequence, const PrintoutParams* printout, bool series,
                           const C0309Record* own = nullptr);
    void KeepFile();
    void KeepFileAndLines();

    KeptList lines_;
    KeptPrintFile fileName_;
};

}  // namespace vorla::murek
