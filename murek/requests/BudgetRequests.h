#pragma once
// Budget requests: the budget record (C0120), its transaction list (C0126),
// one transaction (C0127), the transaction printout (C0128), a transfer
// between two budgets (C0129) and the budget information printout (C0130).
//
// Amounts are vorla::Money and carry no sign on the wire: a debit or credit
// travels in its own "D"/"C" field, and a negative or too-wide amount is
// refused unsent. So is a budget code, object code or transaction key that
// does not fit its field, and an operation number outside the tables.
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"
#include "core/Money.h"

namespace vorla::murek {

// C0120 ---------------------------------------------------------------------

struct C0120Record : Record<C0120Record> {
    static constexpr std::string_view kServiceCode = "C0120";
    static constexpr int kWireLength = 3076;
    static constexpr int kObjectCodes = 20;

    std::string budgetCode;
    std::string parentBudgetCode;
    std::string budgetType;
    std::string externalBudgetCode;
    std::string externalBudget;  // "Y" or "N"
    std::string budgetName;
    std::string department;
    std::string annualBudget;  // "Y" or "N"
    std::string unused;        // the server's; sent back as it came
    vorla::Money maxOverCommitment{};
    vorla::Money maxOverExpenditure{};
    std::string overCredit;   // "C" may be overdrawn, "D" not
    std::string amountsKind;  // "P" percent, "A" absolute
    long openDate = 0;
    std::string budgetStatus;
    std::string note1, note2, note3, note4;
    long validFrom = 0;
    long validTo = 0;
    std::string budgetGroup1, budgetGroup2, budgetGroup3, budgetGroup4, budgetGroup5;
    std::array<std::string, kObjectCodes> objectCodes;  // the used cells first

    static constexpr auto Fields() {
        using R = C0120Record;
        return FieldList(Text("budget code", 50, &R::budgetCode), Text("parent budget code", 50, &R::parentBudgetCode),
                         Text("budget type", 5, &R::budgetType),
                         Text("external budget code", 50, &R::externalBudgetCode),
                         Text("external budget", 1, &R::externalBudget), Text("budget name", 60, &R::budgetName),
                         Text("department", 20, &R::department), Text("annual budget", 1, &R::annualBudget),
                         Text("not used", 3, &R::unused),
                         Money("maximum over-commitment", 14, &R::maxOverCommitment),
                         Money("maximum over-expenditure", 14, &R::maxOverExpenditure),
                         Text("over-credit", 1, &R::overCredit), Text("amounts kind", 1, &R::amountsKind),
                         Number("open date", 8, &R::openDate), Text("budget status", 2, &R::budgetStatus),
                         Text("note 1", 100, &R::note1), Text("note 2", 100, &R::note2),
                         Text("note 3", 100, &R::note3), Text("note 4", 100, &R::note4),
                         Number("valid from", 8, &R::validFrom), Number("valid to", 8, &R::validTo),
                         Text("budget group 1", 5, &R::budgetGroup1), Text("budget group 2", 5, &R::budgetGroup2),
                         Text("budget group 3", 5, &R::budgetGroup3), Text("budget group 4", 5, &R::budgetGroup4),
                         Text("budget group 5", 5, &R::budgetGroup5), Text("object codes", 5, &R::objectCodes));
    }

    // The used cells first, the rest blank; false (nothing changed) for more
    // codes than cells or a code longer than its cell.
    bool SetObjectCodes(const std::vector<std::string>& codes);
};

class C0120Request : public OperationRequest<C0120Record, C0120Request>, public Singleton<C0120Request> {
  public:
    enum Operation { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4, kChildren = 5 };

    C0120Request();
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& budgetCode) {
        return Execute(out, library, budgetCode, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& budgetCode,
                       const C0120Record* own = nullptr) {
        return Execute(out, library, budgetCode, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& budgetCode,
                           const C0120Record* own = nullptr) {
        return Execute(out, library, budgetCode, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& budgetCode) {
        return Execute(out, library, budgetCode, kDelete);
    }
    RequestResult& Children(RequestResult& out, const std::string& library, const std::string& budgetCode) {
        return Execute(out, library, budgetCode, kChildren);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& budgetCode,
                           int operation, const C0120Record* own = nullptr);

  private:
    static const std::array<Row, 5> kOperations;
};

// C0126 ---------------------------------------------------------------------

struct C0126Record : Record<C0126Record> {
    static constexpr std::string_view kServiceCode = "C0126";
    static constexpr int kWireLength = 52427;

    std::string budgetCode;
    std::string filter;  // transaction type codes separated by single blanks; empty: all
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0126Record;
        return FieldList(Text("budget code", 50, &R::budgetCode), Text("transaction filter", 100, &R::filter),
                         Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// The transactions of one budget. Pages are taken on status 0 only.
class C0126Request : public PagedListRequest<C0126Record, C0126Request>, public Singleton<C0126Request> {
  public:
    static constexpr PageLayout<C0126Record> kPage{.firstPosition = &C0126Record::firstPosition,
                                                   .count = &C0126Record::count,
                                                   .total = &C0126Record::total,
                                                   .selectedPosition = &C0126Record::selectedPosition,
                                                   .page = &C0126Record::page,
                                                   .delivered = Delivered::OnZero};

    C0126Request();
    // Starts a new list; returns the filter's length plus one. While the
    // budget code or the filter does not fit its field, pages are refused.
    int SetInput(const std::string& library, const std::string& budgetCode, const std::string& filterText);
    const std::string& GetFilter() const { return filter_; }
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }

  protected:
    void FillInputs(C0126Record& r) override {
        r.budgetCode = budgetCode_;
        r.filter = filter_;
    }

  private:
    std::string budgetCode_;
    std::string filter_;
};

// C0127 ---------------------------------------------------------------------

struct C0127Record : Record<C0127Record> {
    static constexpr std::string_view kServiceCode = "C0127";
    static constexpr int kWireLength = 2709;
    static constexpr int kKeyLength = 15;

    long firstNumber = 0;   // reply
    long secondNumber = 0;  // reply
    std::string budgetCode;
    std::string key;  // exactly 15 characters for "GET"; "ADD" sends zeros
    // Fields 5 to 11 and 18 to 20, 22 and 23 are the server's: they travel
    // with what the record holds.
    long unused5 = 0;
    long unused6 = 0;
    std::string unused7;
    std::string unused8;
    std::string unused9;
    long unused10 = 0;
    std::string unused11;
    long date = 0;
    std::string type;  // "ILC" initial, "ALC" regular
    std::string note;
    std::string direction;  // "D" debit, "C" credit
    std::string currency;
    long currencyDate = 0;
    std::string unused18;
    std::string unused19;
    vorla::Money unused20{};
    vorla::Money amount{};
    vorla::Money unused22{};
    std::string unused23;

    static constexpr auto Fields() {
        using R = C0127Record;
        return FieldList(Number("first number", 6, &R::firstNumber), Number("second number", 6, &R::secondNumber),
                         Text("budget code", 50, &R::budgetCode), Exact("transaction key", kKeyLength, &R::key),
                         Number("field 5", 9, &R::unused5), Number("field 6", 5, &R::unused6),
                         Text("field 7", 30, &R::unused7), Text("field 8", 20, &R::unused8),
                         Exact("field 9", 15, &R::unused9), Number("field 10", 5, &R::unused10),
                         Text("field 11", 10, &R::unused11), Number("transaction date", 8, &R::date),
                         Text("transaction type", 3, &R::type), Text("note", 200, &R::note),
                         Text("direction", 1, &R::direction), Text("currency", 3, &R::currency),
                         Number("currency date", 8, &R::currencyDate), Exact("field 18", 12, &R::unused18),
                         Text("field 19", 5, &R::unused19), Money("field 20", 14, &R::unused20),
                         Money("amount", 14, &R::amount), Money("field 22", 14, &R::unused22),
                         Text("field 23", 1, &R::unused23));
    }
};

class C0127Request : public OperationRequest<C0127Record, C0127Request>, public Singleton<C0127Request> {
  public:
    enum Operation { kGet = 1, kAdd = 2 };

    C0127Request();
    // Stores the transaction the caller wrote into the record (or its own copy).
    RequestResult& Add(RequestResult& out, const std::string& library, const std::string& budgetCode,
                       const C0127Record* own = nullptr) {
        return Execute(out, library, budgetCode, {}, kAdd, own);
    }
    // `key` must be exactly 15 characters.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& budgetCode,
                       const std::string& key) {
        return Execute(out, library, budgetCode, key, kGet);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& budgetCode,
                           const std::string& key, int operation, const C0127Record* own = nullptr);

    long FirstNumber() const { return firstNumber_; }
    long SecondNumber() const { return secondNumber_; }

  private:
    void KeepNumbers();
    static const std::array<Row, 2> kOperations;
    long firstNumber_ = 0;
    long secondNumber_ = 0;
};

// C0128 ---------------------------------------------------------------------

struct C0128Record : Record<C0128Record> {
    static constexpr std::string_view kServiceCode = "C0128";
    static constexpr int kWireLength = 2607;

    long printNumber = 0;
    std::string printoutFile;  // reply
    PrintDevices printDevices;
    std::string budgetCode;
    std::string filter;

    static constexpr auto Fields() {
        using R = C0128Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Text("budget code", 50, &R::budgetCode), Text("transaction filter", 100, &R::filter));
    }
};

class C0128Request : public RecordRequest<C0128Record>, public Singleton<C0128Request> {
  public:
    C0128Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& budgetCode,
                           const std::string& filterText, const PrintoutParams& params);
    // The file the server wrote on the last successful call.
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    std::string printoutFile_;
};

// C0129 ---------------------------------------------------------------------

struct C0129Record : Record<C0129Record> {
    static constexpr std::string_view kServiceCode = "C0129";
    static constexpr int kWireLength = 2569;

    std::string fromBudget;
    std::string toBudget;
    vorla::Money amount{};
    std::string note;

    static constexpr auto Fields() {
        using R = C0129Record;
        return FieldList(Text("budget taken from", 50, &R::fromBudget), Text("budget receiving", 50, &R::toBudget),
                         Money("amount", 14, &R::amount), Text("note", 200, &R::note));
    }
};

class C0129Request : public RecordRequest<C0129Record>, public Singleton<C0129Request> {
  public:
    C0129Request();
    // Sends the four fields the caller wrote (or its own copy).
    RequestResult& Execute(RequestResult& out, const std::string& library, const C0129Record* own = nullptr);
};

// C0130 ---------------------------------------------------------------------

struct C0130Record : Record<C0130Record> {
    static constexpr std::string_view kServiceCode = "C0130";
    static constexpr int kWireLength = 2522;

    long printNumber = 0;
    std::string printoutFile;  // reply
    PrintDevices printDevices;
    std::string mode;  // "SUB-KEY", "HIERARCHY", "BUDGET-NUMBER", "BUDGET-NUMBER-W"
    std::string budgetCode;

    static constexpr auto Fields() {
        using R = C0130Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices), Text("mode", 15, &R::mode),
                         Text("budget code", 50, &R::budgetCode));
    }
};

class C0130Request : public RecordRequest<C0130Record>, public Singleton<C0130Request> {
  public:
    C0130Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& budgetCode,
                           const std::string& mode, const PrintoutParams& params);
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    std::string printoutFile_;
};

}  // namespace vorla::murek
