#include "murek/requests/OrderIndexLogRequests.h"

namespace vorla::murek {

// C0516 ---------------------------------------------------------------------

const std::array<C0516Request::Row, 4> C0516Request::kOperations{{
    {kSingle, "SINGLE", Send::Blank, Extra::Without, Delivered::OnZero, &C0516Request::StartSingle,
     &C0516Request::KeepFlags},
    {kSingleConfirmed, "SINGLE", Send::Blank, Extra::Without, Delivered::OnZero, &C0516Request::StartSingle,
     &C0516Request::KeepFlags},
    {kSelected, "SELECTED", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0516Request::KeepDeleted},
    {kAll, "ALL", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0516Request::KeepDeleted},
}};

C0516Request::C0516Request() = default;

void C0516Request::StartSingle() {
    hasInvoices_ = hasArrivals_ = hasItems_ = hasClaims_ = false;
}

void C0516Request::KeepFlags() {
    // Exact: "y" is no answer the deletion must confirm.
    hasInvoices_ = record_->hasInvoices == "Y";
    hasArrivals_ = record_->hasArrivals == "Y";
    hasItems_ = record_->hasItems == "Y";
    hasClaims_ = record_->hasClaims == "Y";
}

void C0516Request::KeepDeleted() {
    deletedCount_ = record_->deletedCount;
}

RequestResult& C0516Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, const std::string& setText, const std::vector<long>& positions,
                                     const PrintoutParams& printout, int operation) {
    if (setText.size() > static_cast<std::size_t>(WidthOf(&C0516Record::setText)))
        return RefuseMisfit(out, "result set");
    // Positions past the record's cells would stay undeleted without a word.
    if (positions.size() > static_cast<std::size_t>(C0516Record::kMaxPositions))
        return RefuseMisfit(out, "positions");
    return RunOperation(out, kOperations, operation, library, [&] {
        ApplyPrintout(printout, record_->printNumber, record_->printDevices);
        record_->confirmed = YesNo(operation == kSingleConfirmed);
        if (operation == kSingle || operation == kSingleConfirmed) {
            record_->documentNumber = docNumber;
            record_->orderSequence = sequence;
            return;
        }
        record_->setText = setText;
        if (operation == kSelected) {
            record_->positionCount = static_cast<long>(positions.size());
            for (std::size_t i = 0; i < positions.size(); ++i) record_->positions[i] = positions[i];
        }
    });
}

// C0517 ---------------------------------------------------------------------

C0517Request::C0517Request() = default;

void C0517Request::SetInput(const std::string& library, long openDateFrom, long openDateTo,
                            const std::string& orderGroup, const std::string& vendorCode,
                            const std::string& orderType, const std::string& materialType) {
    library_ = library;
    openDateFrom_ = openDateFrom;
    openDateTo_ = openDateTo;
    orderGroup_ = orderGroup;
    vendorCode_ = vendorCode;
    orderType_ = orderType;
    materialType_ = materialType;
    // A new filter is a new list: the old result set would page the old list.
    setText_.clear();
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                            {orderGroup, WidthOf(&C0517Record::orderGroup), "order group"},
                            {vendorCode, WidthOf(&C0517Record::vendorCode), "vendor code"},
                            {orderType, WidthOf(&C0517Record::orderType), "order type"},
                            {materialType, WidthOf(&C0517Record::materialType), "material type"}}));
}

void C0517Request::FillInputs(C0517Record& r) {
    r.openDateFrom = openDateFrom_;
    r.openDateTo = openDateTo_;
    r.orderGroup = orderGroup_;
    r.vendorCode = vendorCode_;
    r.orderType = orderType_;
    r.materialType = materialType_;
    r.setText = setText_;
}

// C0520 ---------------------------------------------------------------------

const std::array<C0520Request::Row, 3> C0520Request::kOperations{{
    {kOrder, "ORDER", Send::Blank},
    {kOrderDoc, "ORDER-DOC", Send::Blank},
    {kInvoice, "INVOICE", Send::Blank},
}};

C0520Request::C0520Request() = default;

RequestResult& C0520Request::Order(RequestResult& out, const std::string& library, long docNumber, long sequence) {
    const bool whole = sequence == kWholeDocument;
    return RunOperation(out, kOperations, whole ? kOrderDoc : kOrder, library, [&] {
        record_->documentNumber = docNumber;
        record_->orderSequence = whole ? 0 : sequence;
    });
}

RequestResult& C0520Request::Invoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                     const std::string& invoiceNumber) {
    if (auto misfit = FirstTooLong({{vendorCode, WidthOf(&C0520Record::vendorCode), "vendor code"},
                                    {invoiceNumber, WidthOf(&C0520Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, kInvoice, library, [&] {
        record_->vendorCode = vendorCode;
        record_->invoiceNumber = invoiceNumber;
    });
}

// C0525 ---------------------------------------------------------------------

C0525Request::C0525Request() = default;

void C0525Request::SetInput(const std::string& library, long docNumber, long sequence, long thirdKey,
                            const std::string& entryKey, const std::string& logKind, const std::string& filter) {
    library_ = library;
    query_ = {};
    query_.docNumber = docNumber;
    query_.sequence = sequence;
    query_.thirdKey = thirdKey;
    query_.entryKey = entryKey;
    query_.logKind = logKind;
    query_.filter = filter;
    Fit();
}

void C0525Request::SetInvoiceInput(const std::string& library, const std::string& vendorCode,
                                   const std::string& invoiceNumber, const std::string& entryKey,
                                   const std::string& logKind, const std::string& filter) {
    library_ = library;
    query_ = {};
    query_.vendorCode = vendorCode;
    query_.invoiceNumber = invoiceNumber;
    query_.invoiceEntryKey = entryKey;
    query_.logKind = logKind;
    query_.filter = filter;
    Fit();
}

void C0525Request::Fit() {
    InputsFit(FirstTooLong({{library_, requests::kLibraryCodeWidth, "library code"},
                            {query_.logKind, WidthOf(&C0525Record::logKind), "log kind"},
                            {query_.vendorCode, WidthOf(&C0525Record::vendorCode), "vendor code"},
                            {query_.invoiceNumber, WidthOf(&C0525Record::invoiceNumber), "invoice number"},
                            {query_.filter, WidthOf(&C0525Record::filter), "log filter"}}));
}

void C0525Request::FillInputs(C0525Record& r) {
    r.logKind = query_.logKind;
    r.documentNumber = query_.docNumber;
    r.sequence = query_.sequence;
    r.thirdKey = query_.thirdKey;
    // A key of any other length goes out as zeros: nothing to locate.
    r.entryKey = query_.entryKey;
    r.vendorCode = query_.vendorCode;
    r.invoiceNumber = query_.invoiceNumber;
    r.invoiceEntryKey = query_.invoiceEntryKey;
    r.filter = query_.filter;
}

// C0526 ---------------------------------------------------------------------

const std::array<C0526Request::Row, 10> C0526Request::kOperations{{
    {kResetDate, "RESET-DATE", Send::Blank},
    {kResetTrigger, "RESET-TRIG", Send::Blank},
    {kResetDateInvoice, "RESETDATEI", Send::Blank},
    {kResetTriggerInvoice, "RESETTRIGI", Send::Blank},
    {kCreate, "CREATE", Send::Blank},
    {kCreateInvoice, "CREATE-INV", Send::Blank},
    {kGet, "GET", Send::Blank},
    {kGetInvoice, "GET-INV", Send::Blank},
    {kPut, "PUT", Send::Blank},
    {kPutInvoice, "PUT-INV", Send::Blank},
}};

C0526Request::C0526Request() = default;

RequestResult& C0526Request::Execute(RequestResult& out, const std::string& library, const Call& call,
                                     int operation) {
    const bool invoice = operation == kResetDateInvoice || operation == kResetTriggerInvoice ||
                         operation == kCreateInvoice || operation == kGetInvoice || operation == kPutInvoice;
    const bool create = operation == kCreate || operation == kCreateInvoice;
    // The entry an operation names must be whole: zeros would name none.
    if (!create) {
        const std::string& key = invoice ? call.invoiceEntryKey : call.entryKey;
        if (key.size() != static_cast<std::size_t>(kLogKeyLength))
            return RefuseMisfit(out, "log entry key");
    }
    if (auto misfit = FirstTooLong({{call.logKind, WidthOf(&C0526Record::logKind), "log kind"},
                                    {call.vendorCode, WidthOf(&C0526Record::vendorCode), "vendor code"},
                                    {call.invoiceNumber, WidthOf(&C0526Record::invoiceNumber), "invoice number"},
                                    {call.type, WidthOf(&C0526Record::type), "type"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        C0526Record& r = *record_;
        r.logKind = call.logKind;
        r.documentNumber = call.docNumber;
        r.sequence = call.sequence;
        r.thirdKey = call.thirdKey;
        r.entryKey = call.entryKey;
        r.vendorCode = call.vendorCode;
        r.invoiceNumber = call.invoiceNumber;
        r.invoiceEntryKey = call.invoiceEntryKey;
        r.actionDate = call.actionDate;
        r.type = call.type;
        r.systemNote = call.systemNote;
        r.userNote = call.userNote;
    });
}

RequestResult& C0526Request::Reset(RequestResult& out, const std::string& library, long docNumber, long sequence,
                                   const std::string& entryKey, const std::string& logKind, int what) {
    if (what != kActionDate && what != kTrigger)
        return RefuseMisfit(out, "operation");
    return Execute(out, library, {.logKind = logKind, .docNumber = docNumber, .sequence = sequence, .entryKey = entryKey},
                   what == kActionDate ? kResetDate : kResetTrigger);
}

RequestResult& C0526Request::ResetInvoice(RequestResult& out, const std::string& library,
                                          const std::string& vendorCode, const std::string& invoiceNumber,
                                          const std::string& entryKey, const std::string& logKind, int what) {
    if (what != kActionDate && what != kTrigger)
        return RefuseMisfit(out, "operation");
    return Execute(out, library,
                   {.logKind = logKind, .vendorCode = vendorCode, .invoiceNumber = invoiceNumber,
                    .invoiceEntryKey = entryKey},
                   what == kActionDate ? kResetDateInvoice : kResetTriggerInvoice);
}

RequestResult& C0526Request::Create(RequestResult& out, const std::string& library, long docNumber, long sequence,
                                    long thirdKey, long actionDate, const std::string& type,
                                    const std::string& userNote, const std::string& logKind) {
    return Execute(out, library,
                   {.logKind = logKind, .docNumber = docNumber, .sequence = sequence, .thirdKey = thirdKey,
                    .actionDate = actionDate, .type = type, .userNote = userNote},
                   kCreate);
}

RequestResult& C0526Request::CreateInvoice(RequestResult& out, const std::string& library,
                                           const std::string& vendorCode, const std::string& invoiceNumber,
                                           long actionDate, const std::string& type, const std::string& userNote,
                                           const std::string& logKind) {
    return Execute(out, library,
                   {.logKind = logKind, .vendorCode = vendorCode, .invoiceNumber = invoiceNumber,
                    .actionDate = actionDate, .type = type, .userNote = userNote},
                   kCreateInvoice);
}

RequestResult& C0526Request::Get(RequestResult& out, const std::string& library, long docNumber, long sequence,
                                 const std::string& entryKey, const std::string& logKind, std::string& systemNote,
                                 std::string& userNote) {
    systemNote.clear();
    userNote.clear();
    Execute(out, library, {.logKind = logKind, .docNumber = docNumber, .sequence = sequence, .entryKey = entryKey},
            kGet);
    if (out.status != requests::kStatusValueDoesNotFit && out.status != requests::kStatusRequestBusy) {
        systemNote = record_->systemNote;
        userNote = record_->userNote;
    }
    return out;
}

RequestResult& C0526Request::GetInvoice(RequestResult& out, const std::string& library,
                                        const std::string& vendorCode, const std::string& invoiceNumber,
                                        const std::string& entryKey, const std::string& logKind,
                                        std::string& systemNote, std::string& userNote) {
    systemNote.clear();
    userNote.clear();
    Execute(out, library,
            {.logKind = logKind, .vendorCode = vendorCode, .invoiceNumber = invoiceNumber, .invoiceEntryKey = entryKey},
            kGetInvoice);
    if (out.status != requests::kStatusValueDoesNotFit && out.status != requests::kStatusRequestBusy) {
        systemNote = record_->systemNote;
        userNote = record_->userNote;
    }
    return out;
}

RequestResult& C0526Request::Put(RequestResult& out, const std::string& library, long docNumber, long sequence,
                                 const std::string& entryKey, const std::string& logKind,
                                 const std::string& systemNote, const std::string& userNote) {
    return Execute(out, library,
                   {.logKind = logKind, .docNumber = docNumber, .sequence = sequence, .entryKey = entryKey,
                    .systemNote = systemNote, .userNote = userNote},
                   kPut);
}

RequestResult& C0526Request::PutInvoice(RequestResult& out, const std::string& library,
                                        const std::string& vendorCode, const std::string& invoiceNumber,
                                        const std::string& entryKey, const std::string& logKind,
                                        const std::string& systemNote, const std::string& userNote) {
    return Execute(out, library,
                   {.logKind = logKind, .vendorCode = vendorCode, .invoiceNumber = invoiceNumber,
                    .invoiceEntryKey = entryKey, .systemNote = systemNote, .userNote = userNote},
                   kPutInvoice);
}

}  // namespace vorla::murek
