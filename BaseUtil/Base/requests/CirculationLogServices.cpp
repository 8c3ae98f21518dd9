#include "requests/CirculationLogServices.h"

namespace vorla::requests {

// C0178 ---------------------------------------------------------------------

C0178Request::C0178Request() = default;

RequestResult& C0178Request::Get(RequestResult& out, const std::string& library, const std::string& patronId,
                                 const std::string& entryKey, std::string& systemNoteOut,
                                 std::string& userNoteOut) {
    Run(out, {.subFunction = "GET", .library = library}, [&] {
        record_->patronId = patronId;
        record_->entryKey = entryKey;
    });
    systemNoteOut = record_->systemNote.substr(0, C0178Record::kNoteWidth);
    userNoteOut = record_->userNote.substr(0, C0178Record::kNoteWidth);
    return out;
}

RequestResult& C0178Request::Put(RequestResult& out, const std::string& library, const std::string& patronId,
                                 const std::string& entryKey, const std::string& systemNote,
                                 const std::string& userNote) {
    return Run(out, {.subFunction = "PUT", .library = library}, [&] {
        record_->patronId = patronId;
        record_->entryKey = entryKey;
        record_->systemNote = systemNote;
        record_->userNote = userNote;
    });
}

RequestResult& C0178Request::Create(RequestResult& out, const std::string& library,
                                    const std::string& patronId, const std::string& entryKey, long actionDate,
                                    const std::string& logType, const std::string& userNote) {
    return Run(out, {.subFunction = "CREATE", .library = library}, [&] {
        record_->patronId = patronId;
        record_->entryKey = entryKey;
        record_->actionDate = actionDate;
        record_->logType = logType;
        record_->userNote = userNote;
    });
}

RequestResult& C0178Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& entryKey,
                                     int operation) {
    return Run(out, {.subFunction = operation == 1 ? "RESET-DATE" : "RESET-TRIG", .library = library}, [&] {
        record_->patronId = patronId;
        record_->entryKey = entryKey;
    });
}

// C0134 ---------------------------------------------------------------------

C0134Request::C0134Request() = default;

RequestResult& C0134Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long triggerSequence, int operation) {
    std::string_view subFunction;
    switch (operation) {
        case kGet:
            subFunction = "GET";
            break;
        case kNew:
            subFunction = "NEW";
            break;
        case kReplace:
            subFunction = "REPLACE";
            break;
        case kDelete:
            subFunction = "DELETE";
            break;
        default:
            return RefuseMisfit(out, "operation");
    }
    const bool sendAsLeft = operation == kNew || operation == kReplace;
    return Run(out, {.subFunction = subFunction, .library = library, .blankFirst = !sendAsLeft}, [&] {
        record_->documentNumber = documentNumber;
        record_->triggerSequence = triggerSequence;
    });
}

RequestResult& C0134Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long triggerSequence) {
    return Execute(out, library, documentNumber, triggerSequence, kGet);
}
RequestResult& C0134Request::New(RequestResult& out, const std::string& library, long documentNumber) {
    return Execute(out, library, documentNumber, 0, kNew);
}
RequestResult& C0134Request::Replace(RequestResult& out, const std::string& library, long documentNumber,
                                     long triggerSequence) {
    return Execute(out, library, documentNumber, triggerSequence, kReplace);
}
RequestResult& C0134Request::Delete(RequestResult& out, const std::string& library, long documentNumber,
                                    long triggerSequence) {
    return Execute(out, library, documentNumber, triggerSequence, kDelete);
}

// C0177 ---------------------------------------------------------------------

C0177Request::C0177Request() = default;

bool C0177Request::SetInput(const std::string& library, const std::string& patronId,
                            const std::string& entryKey, long transactionNumber, const std::string& groupFlag,
                            const std::string& typeFilter, const std::string& subFunction,
                            long documentNumber, long itemSequence, const std::string& cashKeyFirst,
                            const std::string& cashKeySecond, long holdSequence) {
    return SetInput({library, patronId, entryKey, transactionNumber, groupFlag, typeFilter, subFunction,
                     documentNumber, itemSequence, cashKeyFirst, cashKeySecond, holdSequence});
}

bool C0177Request::SetInput(const CirculationLogInput& input) {
    using R = C0177Record;
    const std::string_view misfit = FirstTooLong({
        {input.library, kLibraryCodeWidth, "library code"},
        {input.patronId, R::Place(&R::patronId).width, "patron id"},
        {input.entryKey, R::Place(&R::entryKey).width, "entry key"},
        {input.groupFlag, R::Place(&R::groupByTransaction).width, "group by transaction"},
        {input.typeFilter, R::Place(&R::typeFilter).width, "type filter"},
        {input.subFunction, PlaceOf<ServiceRecordHeader>(&ServiceRecordHeader::subFunction).width,
         "sub-function"},
        {input.cashKeyFirst, R::Place(&R::cashKeyFirst).width, "cash key, first part"},
        {input.cashKeySecond, R::Place(&R::cashKeySecond).width, "cash key, second part"},
    });
    if (!InputsFit(misfit))
        return false;
    input_ = input;
    library_ = input.library;
    subFunction_ = input.subFunction;
    return true;
}

void C0177Request::FillInputs(C0177Record& r) {
    r.patronId = input_.patronId;
    r.entryKey = input_.entryKey;  // shorter than its 15 characters: zeros, the server's "no key"
    r.transactionNumber = input_.transactionNumber;
    r.documentNumber = input_.documentNumber;
    r.itemSequence = input_.itemSequence;
    r.cashKeyFirst = input_.cashKeyFirst;
    r.cashKeySecond = input_.cashKeySecond;
    r.groupByTransaction = input_.groupFlag;
    r.holdSequence = input_.holdSequence;
    r.typeFilter = input_.typeFilter;
}

// C0133 ---------------------------------------------------------------------

C0133Request::C0133Request() = default;

bool C0133Request::SetInput(const std::string& library, long documentNumber, long selectedTriggerSequence) {
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}})))
        return false;
    library_ = library;
    documentNumber_ = documentNumber;
    selectedTriggerSequence_ = selectedTriggerSequence;
    return true;
}

void C0133Request::FillInputs(C0133Record& r) {
    r.documentNumber = documentNumber_;
    r.selectedTriggerSequence = selectedTriggerSequence_;
}

// C0137 ---------------------------------------------------------------------

C0137Request::C0137Request() = default;

bool C0137Request::SetInput(const std::string& library, const std::string& sortType, long fromDays,
                            long toDays, const std::string& department) {
    using R = C0137Record;
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                 {sortType, R::Place(&R::sortType).width, "sort type"},
                                 {department, R::Place(&R::department).width, "department"}})))
        return false;
    library_ = library;
    sortType_ = sortType;
    fromDays_ = fromDays;
    toDays_ = toDays;
    department_ = department;
    return true;
}

void C0137Request::FillInputs(C0137Record& r) {
    r.fromDays = fromDays_;
    r.toDays = toDays_;
    r.department = department_;
    r.sortType = sortType_;
}

}  // namespace vorla::requests
