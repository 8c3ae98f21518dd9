#pragma once
// Staff permission services: the function tree of a user (C0601), the tree
// of libraries fetched in chunks (C0604), the sub-libraries of a function and
// the changes of a node's permission (C0610), one budget permission (C0611)
// and the list of a user's budget permissions (C0612).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::requests {

// C0601 ---------------------------------------------------------------------

struct FunctionNode {
    long level = 0;  // 0 for the top level
    std::string text;
    std::string key;
    std::string label;
    std::string leaf;  // "Y": no children
    long image = 0;    // icon of the node's permission state
    std::string text2;

    static constexpr auto Fields() {
        using N = FunctionNode;
        return FieldList(Number("level", 1, &N::level), Text("text", 100, &N::text), Text("key", 10, &N::key),
                         Text("label", 40, &N::label), Text("leaf", 1, &N::leaf),
                         Number("image", 1, &N::image), Text("text 2", 10, &N::text2));
    }
};

struct C0601Record : Record<C0601Record> {
    static constexpr std::string_view kServiceCode = "C0601";
    static constexpr int kWireLength = 83833;
    static constexpr long kMaxNodes = 500;
    static constexpr long kSelectRoot = 9999;

    std::string module, userName, userLibrary, functionKey, subFunctionKey, nodeCode;
    long positionToSelect = 0, nodeCount = 0;
    std::array<FunctionNode, kMaxNodes> nodes;

    static constexpr auto Fields() {
        using R = C0601Record;
        return FieldList(Text("module", 10, &R::module), Text("user name", 10, &R::userName),
                         Text("user library", 5, &R::userLibrary), Text("function key", 20, &R::functionKey),
                         Text("sub-function key", 20, &R::subFunctionKey), Text("node code", 5, &R::nodeCode),
                         Number("position to select", 4, &R::positionToSelect),
                         Number("node count", 4, &R::nodeCount), Group("nodes", &R::nodes));
    }
};

class C0601Request : public RecordRequest<C0601Record>, public Singleton<C0601Request> {
  public:
    C0601Request();
    // The module a tab of the functions dialog stands for.
    static std::string_view ModuleOfTab(int tab);

    // "CHECK-LIB", "TREE-MOD", "TREE-GROUP", "TREE-CHILD" or "TREE-SUM";
    // the dialogs read the nodes from the record (the first NodeCount()).
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& userName,
                           const std::string& userLibrary, const std::string& module,
                           const std::string& functionKey, const std::string& subFunctionKey,
                           const std::string& subFunction, const std::string& nodeCode);

    // Nodes of the last successful reply that lie in the record: the count
    // held to 0..500, flagged when the reply announced more (or fewer than 0).
    long NodeCount() const { return nodeCount_; }
    bool NodesCut() const { return nodesCut_; }
    long PositionToSelect() const { return positionToSelect_; }
    bool SelectsRoot() const { return positionToSelect_ == C0601Record::kSelectRoot; }

  private:
    long nodeCount_ = 0;
    bool nodesCut_ = false;
    long positionToSelect_ = 0;
};

// C0604 ---------------------------------------------------------------------

struct LibraryEntry {
    std::string code, name;
    long level = 0;

    static constexpr auto Fields() {
        using E = LibraryEntry;
        return FieldList(Text("library code", 5, &E::code), Text("library name", 50, &E::name),
                         Number("level", 1, &E::level));
    }
    bool operator==(const LibraryEntry&) const = default;
};

struct C0604Record : Record<C0604Record> {
    static constexpr std::string_view kServiceCode = "C0604";
    static constexpr int kWireLength = 86287;
    static constexpr long kMaxEntries = 1500;

    std::string userName;
    long number = 0, firstPosition = 0, entriesSent = 0, total = 0;
    std::array<LibraryEntry, kMaxEntries> entries;

    static constexpr auto Fields() {
        using R = C0604Record;
        return FieldList(Text("user name", 10, &R::userName), Number("number", 6, &R::number),
                         Number("first position", 6, &R::firstPosition),
                         Number("entries sent", 4, &R::entriesSent), Number("total", 6, &R::total),
                         Group("entries", &R::entries));
    }
};

class C0604Request : public RecordRequest<C0604Record>, public Singleton<C0604Request> {
  public:
    C0604Request();
    // The whole tree, chunk by chunk, into an emptied table that grows by
    // what arrives. Stops with Incomplete() set when a chunk adds nothing,
    // starts elsewhere than asked, announces another total or more entries
    // than it holds; a failed chunk stops the fetch and keeps what came.
    RequestResult& ExecuteAll(RequestResult& out, const std::string& library, const std::string& userName);

    const std::vector<LibraryEntry>& Entries() const { return entries_; }
    long Total() const { return total_; }
    long Fetched() const { return static_cast<long>(entries_.size()); }
    bool Incomplete() const { return incomplete_; }

  private:
    std::vector<LibraryEntry> entries_;
    long total_ = 0;
    bool incomplete_ = false;
};

// C0610 ---------------------------------------------------------------------

struct SubLibraryFlag {
    std::string code;
    std::string flag;
    bool operator==(const SubLibraryFlag&) const = default;
};

struct C0610Record : Record<C0610Record> {
    static constexpr std::string_view kServiceCode = "C0610";
    static constexpr int kWireLength = 2924;
    static constexpr std::size_t kMaxSubLibraries = 100;

    std::string userName, userLibrary, functionKey, subFunctionKey, module;
    long subLibraryCount = 0;
    std::array<std::string, kMaxSubLibraries> subLibraries;
    std::array<std::string, kMaxSubLibraries> flags;

    static constexpr auto Fields() {
        using R = C0610Record;
        return FieldList(Text("user name", 10, &R::userName), Text("user library", 5, &R::userLibrary),
                         Text("function key", 20, &R::functionKey),
                         Text("sub-function key", 20, &R::subFunctionKey), Text("module", 10, &R::module),
                         Number("sub-library count", 4, &R::subLibraryCount),
                         Text("sub-libraries", 5, &R::subLibraries), Text("flags", 1, &R::flags));
    }
};

class C0610Request : public OperationRequest<C0610Record, C0610Request>, public Singleton<C0610Request> {
  public:
    C0610Request();
    enum Op { kGetSublib = 1, kAddSublib = 2, kDelete = 3 };

    RequestResult& GetSublib(RequestResult& out, const std::string& library, const std::string& userName,
                             const std::string& userLibrary, const std::string& functionKey,
                             const std::string& subFunctionKey) {
        return Execute(out, library, userName, userLibrary, functionKey, subFunctionKey, {}, kGetSublib);
    }
    // More than 100 sub-libraries are refused before anything is sent.
    RequestResult& AddSublib(RequestResult& out, const std::string& library, const std::string& userName,
                             const std::string& userLibrary, const std::string& functionKey,
                             const std::string& subFunctionKey,
                             const std::vector<SubLibraryFlag>& subLibraries) {
        return Execute(out, library, userName, userLibrary, functionKey, subFunctionKey, subLibraries,
                       kAddSublib);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& userName,
                          const std::string& userLibrary, const std::string& functionKey,
                          const std::string& subFunctionKey) {
        return Execute(out, library, userName, userLibrary, functionKey, subFunctionKey, {}, kDelete);
    }
    // Operation 1 "GET-SUBLIB", 2 "ADD-SUBLIB" (with the list), 3 "DELETE".
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& userName,
                           const std::string& userLibrary, const std::string& functionKey,
                           const std::string& subFunctionKey, const std::vector<SubLibraryFlag>& subLibraries,
                           int operation);
    // "ALLOW", "DENY", "ALLOW-FULL", ..., "DELETE-MOD": the sub-function names the change.
    RequestResult& ChangePermission(RequestResult& out, const std::string& library,
                                    const std::string& userName, const std::string& userLibrary,
                                    const std::string& functionKey, const std::string& subFunctionKey,
                                    const std::string& module, const std::string& subFunction);
    // "DELETE" or "DELETE-FULL", with exactly the one sub-library given.
    RequestResult& DeletePermission(RequestResult& out, const std::string& library,
                                    const std::string& userName, const std::string& userLibrary,
                                    const std::string& subLibrary, const std::string& functionKey,
                                    const std::string& subFunctionKey, const std::string& module,
                                    const std::string& subFunction);

    // Pairs of the last successful reply: at most 100, flagged when it
    // announced more (or fewer than 0).
    long SubLibraryCount() const { return static_cast<long>(pairs_.size()); }
    const std::vector<SubLibraryFlag>& Pairs() const { return pairs_; }
    bool PairsCut() const { return pairsCut_; }

  private:
    static const std::array<Row, 4> kOperations;
    void KeepPairs();

    std::vector<SubLibraryFlag> pairs_;
    bool pairsCut_ = false;
};

// C0611 ---------------------------------------------------------------------

struct C0611Record : Record<C0611Record> {
    static constexpr std::string_view kServiceCode = "C0611";
    static constexpr int kWireLength = 2323;

    std::string userName;
    long sequence = 0;
    std::string budgetCode, allocation, transfer, encumbrance, expenditure;

    static constexpr auto Fields() {
        using R = C0611Record;
        return FieldList(Text("user name", 10, &R::userName), Number("sequence", 4, &R::sequence),
                         Text("budget code", 50, &R::budgetCode), Text("allocation", 1, &R::allocation),
                         Text("transfer", 1, &R::transfer), Text("encumbrance", 1, &R::encumbrance),
                         Text("expenditure", 1, &R::expenditure));
    }
};

class C0611Request : public OperationRequest<C0611Record, C0611Request>, public Singleton<C0611Request> {
  public:
    C0611Request();
    enum Op { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4 };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& userName,
                       const std::string& sequence) {
        return Execute(out, library, userName, sequence, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& userName,
                       const std::string& sequence, const C0611Record* own = nullptr) {
        return Execute(out, library, userName, sequence, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& userName,
                           const std::string& sequence, const C0611Record* own = nullptr) {
        return Execute(out, library, userName, sequence, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& userName,
                          const std::string& sequence) {
        return Execute(out, library, userName, sequence, kDelete);
    }
    // Operation 1 GET, 2 NEW, 3 REPLACE, 4 DELETE; the sequence text is read as a number.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& userName,
                           const std::string& sequence, int operation, const C0611Record* own = nullptr);
    // The budget code of the last successful call.
    const std::string& BudgetCode() const { return budgetCode_; }

  private:
    static const std::array<Row, 4> kOperations;
    void KeepBudget();

    std::string budgetCode_;
};

// C0612 ---------------------------------------------------------------------

struct C0612Record : Record<C0612Record> {
    static constexpr std::string_view kServiceCode = "C0612";
    static constexpr int kWireLength = 52269;

    std::string userName;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0612Record;
        return FieldList(Text("user name", 10, &R::userName), Number("entry count", 4, &R::entryCount),
                         Text("entries", 50000, &R::entries));
    }
};

class C0612Request : public RecordRequest<C0612Record>, public Singleton<C0612Request> {
  public:
    C0612Request();
    static constexpr CountedList<C0612Record> kBudgets{
        .count = &C0612Record::entryCount, .text = &C0612Record::entries, .heading = true};

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& userName);
    // Heading and one line per permission (sequence in characters 11-14,
    // budget code in 15-64); replaced on status 0 only.
    const KeptList& Budgets() const { return budgets_; }

  private:
    KeptList budgets_;
};

}  // namespace vorla::requests
