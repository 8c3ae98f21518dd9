/*
 * Declares the wire layouts and the calls of five patron requests. Each record pairs its members
 * with a Fields() list of names and widths; the request class of the same number fills in the key,
 * runs the operation and leaves the reply in the record or in kept members. Named calls such as
 * Get or Replace only forward to Execute with an operation number. Those numbers belong to their
 * class: 4 is DELETE for C0121 but CORRECT for C0125 and C0158. The requests are singletons, so a
 * caller must use a result before the next call on the same request replaces it.
 */
#pragma once
// Patron record services: the global patron record (C0121), one address
// (C0125) and the list of addresses (C0124), one additional identifier (C0158)
// and the list of identifiers (C0157).
//
// The record services expose their record: a form reads it after GET and
// writes its edits into it before NEW, REPLACE or CORRECT, which send it as
// the last reply and the form left it. A form that keeps its own copy
// (OwnCopy) passes it to the store calls instead.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::requests {

// C0121 ---------------------------------------------------------------------

struct Delinquency {
    // Initialized because a plain long would start with an indeterminate value, while the strings
    // start empty by themselves. The same holds for the numbers in the records below.
    long code = 0;
    std::string note;
    static constexpr auto Fields() {
        // One entry is 2 + 200 = 202 wide, so the three in a C0121 record take 606.
        return FieldList(Number("code", 2, &Delinquency::code), Text("note", 200, &Delinquency::note));
    }
};

struct C0121Record : Record<C0121Record> {
    static constexpr std::string_view kServiceCode = "C0121";
    // The widths in Fields() add up to 2673, and this length is 2255 more. The same 2255 lies
    // between widths and length in each record of this header, so widening a field by 10 means
    // raising the length by 10.
    static constexpr int kWireLength = 4928;

    // "Y" marks an obstacle. KeepObstacles copies these into the request's flags after a DELETE;
    // the other operations do not look at them.
    std::string cashObstacle, routingObstacle, loansObstacle, illObstacle, holdObstacle, titleObstacle;
    std::string confirmation;  // DELETE: "N" or "Y"; other replies: "Y" when verifications may be seen
    std::string patronId, secondId, proxyId, primaryId;
    std::string verification1, verification2;
    long openDate = 0, updateDate = 0;
    std::string language, spare, fullName, title, salutation;
    std::array<Delinquency, 3> delinquencies;
    std::string budget, profileId, illUnit, homeLibrary;
    // For an array, the width in Fields() is that of one element: three free fields of 200 take
    // 600, and the two notes take 400.
    std::array<std::string, 3> freeFields;
    std::array<std::string, 2> notes;
    long illTotal = 0, illActive = 0;
    std::string dispatchLibrary;
    long birthDate = 0;
    std::string exportConsent;
    long proxyType = 0;
    std::string sendAllLetters, modificationPermissions, mailAttachmentForm;
    long titleRequestLimit = 0;
    std::string gender, birthPlace, receiveSms, lastName, firstName;

    static constexpr auto Fields() {
        using R = C0121Record;
        // The entries follow the declaration order of the members. A Number's width is its count
        // of digits, so the title-request limit, with 4, ends at 9999.
        return FieldList(
            Text("cash obstacle", 1, &R::cashObstacle), Text("routing-list obstacle", 1, &R::routingObstacle),
            Text("loans obstacle", 1, &R::loansObstacle),
            Text("interlibrary-loan obstacle", 1, &R::illObstacle),
            Text("hold-request obstacle", 1, &R::holdObstacle),
            Text("title-request obstacle", 1, &R::titleObstacle), Text("confirmation", 1, &R::confirmation),
            Text("patron ID", 12, &R::patronId), Text("second ID", 255, &R::secondId),
            Text("proxy ID", 12, &R::proxyId), Text("primary ID", 12, &R::primaryId),
            Text("verification 1", 20, &R::verification1), Text("verification 2", 20, &R::verification2),
            Number("open date", 8, &R::openDate), Number("update date", 8, &R::updateDate),
            Text("language", 3, &R::language), Text("spare", 1, &R::spare),
            Text("full name", 200, &R::fullName), Text("title", 10, &R::title),
            Text("salutation", 100, &R::salutation), Group("delinquencies", &R::delinquencies),
            Text("budget", 50, &R::budget), Text("profile ID", 12, &R::profileId),
            Text("interlibrary-loan unit", 20, &R::illUnit), Text("home library", 5, &R::homeLibrary),
            Text("free fields", 200, &R::freeFields), Text("notes", 200, &R::notes),
            Number("interlibrary-loan total", 4, &R::illTotal),
            Number("interlibrary-loan active", 4, &R::illActive),
            Text("dispatch library", 5, &R::dispatchLibrary), Number("birth date", 8, &R::birthDate),
            Text("export consent", 1, &R::exportConsent), Number("proxy type", 2, &R::proxyType),
            Text("send all letters", 1, &R::sendAllLetters),
            Text("modification permissions", 50, &R::modificationPermissions),
            Text("mail attachment form", 1, &R::mailAttachmentForm),
            Number("title-request limit", 4, &R::titleRequestLimit), Text("gender", 1, &R::gender),
            Text("birth place", 30, &R::birthPlace), Text("receive SMS", 1, &R::receiveSms),
            Text("last name", 100, &R::lastName), Text("first name", 100, &R::firstName));
    }
    // Names the two members that hold verification texts. Nothing in Fields() marks them, so a
    // further member of that kind has to be added here as well.
    static std::vector<FieldPlace> Secrets() {
        return {Place(&C0121Record::verification1), Place(&C0121Record::verification2)};
    }
};

// Besides the record, this class keeps two groups of flags with different lifetimes. Every
// operation clears verificationVisible_ when it starts, but only the two forms of DELETE clear and
// refill the obstacle flags.
class C0121Request : public OperationRequest<C0121Record, C0121Request>, public Singleton<C0121Request> {
  public:
    C0121Request();
    // Execute takes a plain int, so a constant of a sibling class compiles here with another
    // meaning: C0125Request::kCorrect is 4, which is DELETE in this class.
    enum Op { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4, kCorrect = 5 };

    // Unlike the store calls, GET does not send the form's edits: its row asks for a blank record,
    // to which Execute adds the patron ID.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& patronId,
                       const C0121Record* own = nullptr) {
        return Execute(out, library, patronId, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& patronId,
                           const C0121Record* own = nullptr) {
        return Execute(out, library, patronId, kReplace, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, const std::string& patronId,
                           const C0121Record* own = nullptr) {
        return Execute(out, library, patronId, kCorrect, own);
    }
    // Goes out with confirmation "N". Afterwards the obstacle accessors tell what the reply
    // reported against the deletion.
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kDelete);
    }
    // The same DELETE with confirmation "Y". It clears and refills the obstacle flags too, so
    // those of a preceding Delete must be read before this call.
    RequestResult& DeleteConfirmed(RequestResult& out, const std::string& library,
                                   const std::string& patronId) {
        return Execute(out, library, patronId, kDeleteConfirmed);
    }
    // Operation 1 GET, 2 NEW, 3 REPLACE, 4 DELETE (not confirmed), 5 CORRECT.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           int operation, const C0121Record* own = nullptr);

    // Obstacles of the last DELETE (all cleared when a DELETE starts).
    bool CashObstacle() const { return cash_; }
    bool LoansObstacle() const { return loans_; }
    bool IllObstacle() const { return ill_; }
    bool HoldObstacle() const { return holds_; }
    bool TitleObstacle() const { return titles_; }
    bool RoutingLeaderObstacle() const { return routing_; }
    // The six flags joined by "or". It is also false after a failed DELETE, because the flags are
    // cleared at the start; check the status before reading false as "no obstacle".
    bool AnyObstacle() const { return any_; }
    // True when the staff user may see the verification texts (any other operation).
    bool VerificationVisible() const { return verificationVisible_; }

  private:
    // Not part of Op, because callers use DeleteConfirmed. It shares the table with the Op values
    // and so must differ from each of them. Its row sends the same name as kDelete and differs
    // only in the start method.
    static constexpr int kDeleteConfirmed = 6;
    // The size is repeated at the definition, so a new row changes both places.
    static const std::array<Row, 6> kOperations;

    // The start and keep methods are reached through member pointers in the rows of kOperations.
    // The one direct call among them is StartDeleteConfirmed using StartDelete.
    void StartRecord();
    void StartDelete();
    void StartDeleteConfirmed();
    void KeepVerification();
    void KeepObstacles();

    // A new obstacle needs a flag here, a reset in StartDelete, and both a copy and a term of any_
    // in KeepObstacles. Without the reset, a failed DELETE would show the obstacle of an earlier
    // patron.
    bool cash_ = false, loans_ = false, ill_ = false, holds_ = false, titles_ = false, routing_ = false;
    bool any_ = false;
    bool verificationVisible_ = false;
};

// C0125 ---------------------------------------------------------------------

struct C0125Record : Record<C0125Record> {
    static constexpr std::string_view kServiceCode = "C0125";
    // 12 + 2 + 5 * 200 + 9 + 60 + 4 * 30 + 8 + 8 + 2 + 30 = 1251, and 1251 + 2255 = 3506.
    static constexpr int kWireLength = 3506;

    std::string patronId;
    // Part of the key: Execute overwrites it with its `address` argument, so changing it in the
    // record alone does not choose another address. 99 is the largest number that fits.
    long addressNumber = 0;
    std::array<std::string, 5> lines;  // line 1 is the name line
    std::string postalCode, email;
    std::array<std::string, 4> telephones;
    long validFrom = 0, validTo = 0;
    long addressType = 0;
    std::string smsNumber;

    static constexpr auto Fields() {
        using R = C0125Record;
        return FieldList(Text("patron ID", 12, &R::patronId), Number("address number", 2, &R::addressNumber),
                         Text("address lines", 200, &R::lines), Text("postal code", 9, &R::postalCode),
                         Text("e-mail address", 60, &R::email), Text("telephones", 30, &R::telephones),
                         Number("valid from", 8, &R::validFrom), Number("valid to", 8, &R::validTo),
                         Number("address type", 2, &R::addressType), Text("SMS number", 30, &R::smsNumber));
    }
};

// Keeps nothing beyond the record: its table rows name no start or keep method, so the form reads
// the address straight from the record.
class C0125Request : public OperationRequest<C0125Record, C0125Request>, public Singleton<C0125Request> {
  public:
    C0125Request();
    // CORRECT and DELETE stand the other way round than in C0121Request, where DELETE is 4 and
    // CORRECT is 5. Use the constants of this class, not bare numbers carried over.
    enum Op { kGet = 1, kNew = 2, kReplace = 3, kCorrect = 4, kDelete = 5, kDefault = 6 };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       long address) {
        return Execute(out, library, patronId, address, kGet);
    }
    // Has no `own` parameter because, as for GET and DELETE, the row asks for a blank record;
    // patron ID and address number are what Execute puts into it.
    RequestResult& Default(RequestResult& out, const std::string& library, const std::string& patronId,
                           long address) {
        return Execute(out, library, patronId, address, kDefault);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& patronId,
                       long address, const C0125Record* own = nullptr) {
        return Execute(out, library, patronId, address, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& patronId,
                           long address, const C0125Record* own = nullptr) {
        return Execute(out, library, patronId, address, kReplace, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, const std::string& patronId,
                           long address, const C0125Record* own = nullptr) {
        return Execute(out, library, patronId, address, kCorrect, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& patronId,
                          long address) {
        return Execute(out, library, patronId, address, kDelete);
    }
    // Operation 1 GET, 2 NEW, 3 REPLACE, 4 CORRECT, 5 DELETE, 6 DEFAULT.
    // An address number that does not fit its two digits is refused.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           long address, int operation, const C0125Record* own = nullptr);

  private:
    static const std::array<Row, 6> kOperations;
};

// C0124 ---------------------------------------------------------------------

struct C0124Record : Record<C0124Record> {
    static constexpr std::string_view kServiceCode = "C0124";
    // 12 + 4 + 4 + 50000 = 50020, and 50020 + 2255 = 52275.
    static constexpr int kWireLength = 52275;

    std::string patronId;
    // Copied to the request's preselected_ on success. Read it there, since the next call works on
    // this record again.
    long preselected = 0;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0124Record;
        return FieldList(Text("patron ID", 12, &R::patronId),
                         Number("preselected address", 4, &R::preselected),
                         Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries));
    }
};

class C0124Request : public RecordRequest<C0124Record>, public Singleton<C0124Request> {
  public:
    C0124Request();
    // Tells the kept list which members hold the count and the text, and that the text has a
    // heading. The heading is not an address, so code walking the list must treat it apart from
    // the entries.
    static constexpr CountedList<C0124Record> kAddresses{
        .count = &C0124Record::entryCount, .text = &C0124Record::entries, .heading = true};

    // The addresses; on status 0 the list and the preselected address are
    // replaced, otherwise the last ones stay.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId);

    // Heading (the column-format line) and one line per address, each starting
    // with the patron ID (12) and the address number (2).
    const KeptList& Addresses() const { return addresses_; }
    // 1-based position of the line to select.
    long Preselected() const { return preselected_; }

  private:
    // Kept apart from the record. After a failed call it may still show the patron asked for
    // before, so check the status before displaying it.
    KeptList addresses_;
    // 0 until the first successful call, which is no valid position because counting starts at 1.
    long preselected_ = 0;
};

// C0158 ---------------------------------------------------------------------

struct C0158Record : Record<C0158Record> {
    static constexpr std::string_view kServiceCode = "C0158";
    // 12 + 2 + 255 + 20 + 2 + 2 = 293, and 293 + 2255 = 2548.
    static constexpr int kWireLength = 2548;

    // Execute sets only keyType and keyData. The other four come from the last reply or from the
    // form.
    std::string patronId, keyType, keyData, verification, verificationType, status;

    static constexpr auto Fields() {
        using R = C0158Record;
        return FieldList(Text("patron ID", 12, &R::patronId), Text("key type", 2, &R::keyType),
                         Text("key data", 255, &R::keyData), Text("verification", 20, &R::verification),
                         Text("verification type", 2, &R::verificationType), Text("status", 2, &R::status));
    }
    // As in C0121Record, the verification text is named here, since Fields() lists it like any
    // other text.
    static std::vector<FieldPlace> Secrets() { return {Place(&C0158Record::verification)}; }
};

// An identifier is addressed by its key type and key data together, not by patron ID, so each call
// takes both.
class C0158Request : public OperationRequest<C0158Record, C0158Request>, public Singleton<C0158Request> {
  public:
    C0158Request();
    // The same numbers as the first five of C0125Request, and not those of C0121Request.
    enum Op { kGet = 1, kNew = 2, kReplace = 3, kCorrect = 4, kDelete = 5 };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& keyType,
                       const std::string& keyData) {
        return Execute(out, library, keyType, keyData, kGet);
    }
    // The patron who gets the identifier is not an argument: patronId has to be in the record, or
    // in `own`, before the call.
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& keyType,
                       const std::string& keyData, const C0158Record* own = nullptr) {
        return Execute(out, library, keyType, keyData, kNew, own);
    }
    // The key as listed: REPLACE never changes the key itself.
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& keyType,
                           const std::string& keyData, const C0158Record* own = nullptr) {
        return Execute(out, library, keyType, keyData, kReplace, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, const std::string& keyType,
                           const std::string& keyData, const C0158Record* own = nullptr) {
        return Execute(out, library, keyType, keyData, kCorrect, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& keyType,
                          const std::string& keyData) {
        return Execute(out, library, keyType, keyData, kDelete);
    }
    // Operation 1 GET, 2 NEW, 3 REPLACE, 4 CORRECT, 5 DELETE.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& keyType,
                           const std::string& keyData, int operation, const C0158Record* own = nullptr);

  private:
    static const std::array<Row, 5> kOperations;
};

// C0157 ---------------------------------------------------------------------

struct C0157Record : Record<C0157Record> {
    static constexpr std::string_view kServiceCode = "C0157";
    // 12 + 4 + 50000 = 50016, and 50016 + 2255 = 52271.
    static constexpr int kWireLength = 52271;

    std::string patronId;
    // Belongs with `entries`: kIdentifiers names the two as a pair, and the kept list takes them
    // in one step.
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0157Record;
        return FieldList(Text("patron ID", 12, &R::patronId), Number("entry count", 4, &R::entryCount),
                         Text("entries", 50000, &R::entries));
    }
};

// Has one form and so no operation table. It asks by patron ID, and the key type and key data
// found in a line are what C0158Request needs to read or change that identifier.
class C0157Request : public RecordRequest<C0157Record>, public Singleton<C0157Request> {
  public:
    C0157Request();
    static constexpr CountedList<C0157Record> kIdentifiers{
        .count = &C0157Record::entryCount, .text = &C0157Record::entries, .heading = true};

    // The identifiers; replaced on status 0 only.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId);
    // Heading and one line per identifier: key type (2) and key data (255).
    const KeptList& Identifiers() const { return identifiers_; }

  private:
    // Holds the last list that arrived, which after a failed call may belong to another patron
    // than the one just asked for.
    KeptList identifiers_;
};

}  // namespace vorla::requests
