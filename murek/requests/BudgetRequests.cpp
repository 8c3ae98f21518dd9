#include "murek/requests/BudgetRequests.h"

namespace vorla::murek {

// C0120 ---------------------------------------------------------------------

bool C0120Record::SetObjectCodes(const std::vector<std::string>& codes) {
    if (codes.size() > objectCodes.size())
        return false;
    for (const std::string& code : codes)
        if (code.size() > static_cast<std::size_t>(WidthOf(&C0120Record::objectCodes)))
            return false;
    objectCodes = {};
    for (std::size_t i = 0; i < codes.size(); ++i) objectCodes[i] = codes[i];
    return true;
}

const std::array<C0120Request::Row, 5> C0120Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kDelete, "DELETE", Send::Blank},
    {kChildren, "CHILDREN", Send::Blank},
}};

C0120Request::C0120Request() = default;

RequestResult& C0120Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& budgetCode, int operation, const C0120Record* own) {
    if (budgetCode.size() > static_cast<std::size_t>(WidthOf(&C0120Record::budgetCode)))
        return RefuseMisfit(out, "budget code");
    const bool store = operation == kNew || operation == kReplace;
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->budgetCode = budgetCode; }, store ? own : nullptr);
}

// C0126 ---------------------------------------------------------------------

C0126Request::C0126Request() = default;

int C0126Request::SetInput(const std::string& library, const std::string& budgetCode,
                           const std::string& filterText) {
    library_ = library;
    budgetCode_ = budgetCode;
    filter_ = filterText;
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                            {budgetCode, WidthOf(&C0126Record::budgetCode), "budget code"},
                            {filterText, WidthOf(&C0126Record::filter), "transaction filter"}}));
    return static_cast<int>(filter_.size()) + 1;
}

// C0127 ---------------------------------------------------------------------

const std::array<C0127Request::Row, 2> C0127Request::kOperations{{
    {kGet, "GET", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0127Request::KeepNumbers},
    {kAdd, "ADD", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0127Request::KeepNumbers},
}};

C0127Request::C0127Request() = default;

void C0127Request::KeepNumbers() {
    firstNumber_ = record_->firstNumber;
    secondNumber_ = record_->secondNumber;
}

RequestResult& C0127Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& budgetCode, const std::string& key, int operation,
                                     const C0127Record* own) {
    if (budgetCode.size() > static_cast<std::size_t>(WidthOf(&C0127Record::budgetCode)))
        return RefuseMisfit(out, "budget code");
    // A key of another length would go out as zeros and fetch nothing the
    // caller asked for; "ADD" sends the empty key, as zeros, on purpose.
    if (operation == kGet && key.size() != static_cast<std::size_t>(C0127Record::kKeyLength))
        return RefuseMisfit(out, "transaction key");
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->budgetCode = budgetCode;
            record_->key = operation == kGet ? key : std::string();
        },
        operation == kAdd ? own : nullptr);
}

// C0128 ---------------------------------------------------------------------

C0128Request::C0128Request() = default;

RequestResult& C0128Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& budgetCode, const std::string& filterText,
                                     const PrintoutParams& params) {
    if (auto misfit = FirstTooLong({{budgetCode, WidthOf(&C0128Record::budgetCode), "budget code"},
                                    {filterText, WidthOf(&C0128Record::filter), "transaction filter"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return Run(
        out, {.library = library},
        [&] {
            ApplyPrintout(params, record_->printNumber, record_->printDevices);
            record_->budgetCode = budgetCode;
            record_->filter = filterText;
        },
        [&] { printoutFile_ = record_->printoutFile; });
}

// C0129 ---------------------------------------------------------------------

C0129Request::C0129Request() = default;

RequestResult& C0129Request::Execute(RequestResult& out, const std::string& library, const C0129Record* own) {
    const C0129Record& sent = own != nullptr ? *own : *record_;
    if (auto misfit = FirstTooLong({{sent.fromBudget, WidthOf(&C0129Record::fromBudget), "budget taken from"},
                                    {sent.toBudget, WidthOf(&C0129Record::toBudget), "budget receiving"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    if (own != nullptr)
        if (const auto misfit = own->BodyMisfit(); !misfit.empty())
            return RefuseMisfit(out, misfit);
    return Run(out, {.library = library, .blankFirst = false}, [&] {
        if (own != nullptr)
            record_->TakeBody(*own);
    });
}

// C0130 ---------------------------------------------------------------------

C0130Request::C0130Request() = default;

RequestResult& C0130Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& budgetCode, const std::string& mode,
                                     const PrintoutParams& params) {
    if (budgetCode.size() > static_cast<std::size_t>(WidthOf(&C0130Record::budgetCode)))
        return RefuseMisfit(out, "budget code");
    return Run(
        out, {.library = library},
        [&] {
            ApplyPrintout(params, record_->printNumber, record_->printDevices);
            record_->mode = mode;
            record_->budgetCode = budgetCode;
        },
        [&] { printoutFile_ = record_->printoutFile; });
}

}  // namespace vorla::murek
