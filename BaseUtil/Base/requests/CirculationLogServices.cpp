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

RequestResult& C0178Request::Create(RequestResult& out, const std::string& library, const std::string& patronId,
                                    const std::string& entryKey, long actionDate, const std::string& logType,
                                    const std::string& userNote) {
    return Run(out, {.subFunction = "CREATE", .library = library}, [&] {
        record_->patronId = patronId;
        record_->entryKey = entryKey;
        record_->actionDate = actionDate;
        record_->logType = logType;
        record_->userNote = userNote;
    });
}

RequestResult& C0178Request::Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                                     const std::string& entryKey, int operation) {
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

}  // namespace vorla::requests
