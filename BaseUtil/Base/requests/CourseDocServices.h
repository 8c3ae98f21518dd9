/*
 * Describes four server records and the request classes that send them. Each record pairs plain
 * members with a Fields table that gives every member a label and a width, and the request code
 * takes its length limits from that table. Three requests page through lists: the caller stores
 * the inputs with SetInput, FillInputs copies them into the record, and kPage tells the base which
 * members carry the paging. The C1706 request instead makes single calls, and some of these build
 * on what the previous one left in the record.
 */
#pragma once
// Course document services: the items of a course document (C1705), a
// document of a course with its notes and copyright values (C1706), course
// files on the server (C1707) and the courses that list a source document
// (C1708).
#include <array>
#include <string>
#include <string_view>

#include "requests/PagedList.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C1705 ---------------------------------------------------------------------

struct C1705Record : Record<C1705Record> {
    // Service code, wire length and Fields belong together and have to be changed together.
    static constexpr std::string_view kServiceCode = "C1705";
    // The widths in Fields add up to 50062, which is 2255 less than this. The same 2255 separates
    // the two figures in the other three records here, so a field made wider by 1 calls for 1 more
    // here as well.
    static constexpr int kWireLength = 52317;
    // Used for the page entry in Fields, and so also part of kWireLength; changing it alone would
    // put the two out of step.
    static constexpr int kPageWidth = 50000;

    // The first four members are the inputs that FillInputs writes; the five after them are the
    // paging members named in kPage.
    std::string sortType;
    long documentNumber = 0;
    long selectedItemSequence = 0;
    std::string sourceLibrary;
    long count = 0;
    std::string page;
    long selectedPosition = 0;
    long firstPosition = 0;
    long total = 0;

    // Ties each member to its label and width, in the order of declaration. A member missing from
    // this table has no width for Place to find, so SetInput could not check it.
    static constexpr auto Fields() {
        return FieldList(Text("sort type", 20, &C1705Record::sortType),
                         Number("document number", 9, &C1705Record::documentNumber),
                         Number("selected item sequence", 6, &C1705Record::selectedItemSequence),
                         Text("source library", 5, &C1705Record::sourceLibrary),
                         Number("count", 4, &C1705Record::count),
                         Raw("page data", kPageWidth, &C1705Record::page),
                         Number("selected position", 6, &C1705Record::selectedPosition),
                         Number("first position", 6, &C1705Record::firstPosition),
                         Number("total", 6, &C1705Record::total));
    }
};

// Passing the class itself to the base template lets the base reach kPage without a virtual call.
// The class is still incomplete while its base is being instantiated, so such a use has to sit
// inside the base's member functions.
class C1705Request : public PagedListRequest<C1705Record, C1705Request>, public Singleton<C1705Request> {
  public:
    // Member pointers let one paging routine work on records whose members lie in different
    // places. Designated initializers must follow the order in which PageLayout declares its
    // members, so keep this order.
    static constexpr PageLayout<C1705Record> kPage{.firstPosition = &C1705Record::firstPosition,
                                                   .count = &C1705Record::count,
                                                   .total = &C1705Record::total,
                                                   .selectedPosition = &C1705Record::selectedPosition,
                                                   .page = &C1705Record::page};

    C1705Request();
    // False means that a text was too long for its field and nothing was stored; do not go on to
    // fetch the list then, as the stored inputs are still those of the earlier call.
    bool SetInput(const std::string& library, const std::string& sortType, long documentNumber,
                  long selectedItemSequence, const std::string& sourceLibrary);

  protected:
    // Protected because it is a step of the base's page request and not something a caller starts.
    void FillInputs(C1705Record& r) override;

  private:
    // Inputs kept between SetInput and the page requests, so that each request can be filled
    // alike. The library code is kept in the inherited library_.
    std::string sortType_;
    long documentNumber_ = 0;
    long selectedItemSequence_ = 0;
    std::string sourceLibrary_;
};

// C1706 ---------------------------------------------------------------------

struct C1706Record : Record<C1706Record> {
    static constexpr std::string_view kServiceCode = "C1706";
    // The fields take 1155 when the notes are counted four times, 4 x 100; with the 2255 found in
    // the other records too, that makes 3410.
    static constexpr int kWireLength = 3410;

    std::string courseNumber;
    long courseSequence = 0;
    long sourceDocumentNumber = 0;
    std::string sourceLibrary;
    long documentNumber = 0;
    // The same type as CourseNotes below, written out because the alias is declared only after
    // this struct. Change the number of notes in both places, or the assignments between them stop
    // compiling.
    std::array<std::string, 4> notes;
    // From here to cost stand the values that PutRights sends back; the caller edits them in the
    // record itself, as no method takes them as parameters.
    std::string url;
    std::string copyright;
    std::string provider;
    std::string feeType;
    std::string cost;
    // Read by MayOverride after a reply; the override member below is the caller's answer and
    // travels the other way.
    std::string overrideAllowed;
    // The word override is special only after a member function's declarator, so it is allowed as
    // a member name.
    std::string override;

    // One entry for notes covers all four array elements, each 100 wide. They therefore count as
    // fields 6 to 9, the URL is field 10, and "override allowed" comes out as field 15.
    static constexpr auto Fields() {
        return FieldList(Text("course number", 20, &C1706Record::courseNumber),
                         Number("course sequence", 4, &C1706Record::courseSequence),
                         Number("source document number", 9, &C1706Record::sourceDocumentNumber),
                         Text("source library", 5, &C1706Record::sourceLibrary),
                         Number("document number", 9, &C1706Record::documentNumber),
                         Text("notes", 100, &C1706Record::notes), Text("URL", 500, &C1706Record::url),
                         Text("copyright", 1, &C1706Record::copyright),
                         Text("provider", 100, &C1706Record::provider),
                         Text("fee type", 5, &C1706Record::feeType), Text("cost", 100, &C1706Record::cost),
                         Text("override allowed", 1, &C1706Record::overrideAllowed),
                         Text("override", 1, &C1706Record::override));
    }
};

// The four notes of a course document.
using CourseNotes = std::array<std::string, 4>;

// All calls share one record, so their order matters: most blank it first, while PutRights and
// ExecuteWithOverride build on what is there.
class C1706Request : public RecordRequest<C1706Record>, public Singleton<C1706Request> {
  public:
    // A warning of one of the server's checks; field 15 says whether it may be overridden.
    static constexpr int kStatusWarning = 25;

    C1706Request();
    // Takes the same course and source document as Add, so the check and the addition can be made
    // with the same arguments.
    RequestResult& ChkAdd(RequestResult& out, const std::string& library, const std::string& courseNumber,
                          long courseSequence, const std::string& sourceLibrary, long sourceDocumentNumber);
    RequestResult& Add(RequestResult& out, const std::string& library, const std::string& courseNumber,
                       long courseSequence, const std::string& sourceLibrary, long sourceDocumentNumber,
                       const CourseNotes& notes);
    // `override` "E" ask, "Y" override, "N" do not.
    RequestResult& AddFile(RequestResult& out, const std::string& library, const std::string& courseNumber,
                           long courseSequence, const std::string& sourceLibrary, long sourceDocumentNumber,
                           const CourseNotes& notes, std::string_view override);
    // Needs the document's number in the course as well as its source.
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& courseNumber,
                          long courseSequence, const std::string& sourceLibrary, long sourceDocumentNumber,
                          long documentNumber);
    // The caller's sub-function ("SUPPRESS", "UNSUPPRESS") with the document.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& courseNumber,
                           long courseSequence, long documentNumber, std::string_view subFunction);
    RequestResult& GetNotes(RequestResult& out, const std::string& library, const std::string& courseNumber,
                            long courseSequence, long documentNumber);
    // Replaces the four notes together; to change one, pass the other three with their present
    // text.
    RequestResult& PutNotes(RequestResult& out, const std::string& library, const std::string& courseNumber,
                            long courseSequence, const std::string& sourceLibrary, long sourceDocumentNumber,
                            long documentNumber, const CourseNotes& notes);
    // Call this before PutRights for the same document, with no other C1706 call in between, since
    // most of them blank the record and the rights with it.
    RequestResult& GetRights(RequestResult& out, const std::string& library, const std::string& courseNumber,
                             long courseSequence, const std::string& sourceLibrary,
                             long sourceDocumentNumber);
    // Sends the rights as GET-RIGHTS and the caller left them in the record.
    RequestResult& PutRights(RequestResult& out, const std::string& library, const std::string& courseNumber,
                             long courseSequence, const std::string& sourceLibrary,
                             long sourceDocumentNumber);
    // A move ("TO-COMMON", "OFF-COMMON"); does not blank the record.
    RequestResult& ExecuteWithOverride(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence,
                                       const std::string& sourceLibrary, long sourceDocumentNumber,
                                       long documentNumber, std::string_view subFunction,
                                       std::string_view override);

    // The move of documents from a course sequence: "TO-COMMON" unless the
    // sequence is 0, then "OFF-COMMON".
    static std::string_view MoveSubFunction(long courseSequence);
    // A status-25 reply whose check may be overridden.
    bool MayOverride(const RequestResult& result) const;

  private:
    // An aggregate, so {"ADD"} is enough for the usual case and {"PUT-RIGHTS", false} keeps the
    // record. The view does not own its text, which has to outlive the call.
    struct Call {
        std::string_view subFunction;
        bool blankFirst = true;
    };
    RequestResult& Send(RequestResult& out, const Call& call, const std::string& library,
                        const std::string& courseNumber, long courseSequence,
                        const std::function<void(C1706Record&)>& fill);
};

// C1707 ---------------------------------------------------------------------

struct C1707Record : Record<C1707Record> {
    static constexpr std::string_view kServiceCode = "C1707";
    // Fields of 50096 plus 2255.
    static constexpr int kWireLength = 52351;
    static constexpr int kPageWidth = 50000;

    std::string fileName;
    std::string courseNumber;
    long courseSequence = 0;
    long count = 0;
    std::string page;
    long selectedPosition = 0;
    long firstPosition = 0;
    long total = 0;

    // The file name's width of 50 is the limit that both ChkFile and SetInput apply, so changing
    // it here changes both.
    static constexpr auto Fields() {
        return FieldList(Text("file name", 50, &C1707Record::fileName),
                         Text("course number", 20, &C1707Record::courseNumber),
                         Number("course sequence", 4, &C1707Record::courseSequence),
                         Number("count", 4, &C1707Record::count),
                         Raw("page data", kPageWidth, &C1707Record::page),
                         Number("selected position", 6, &C1707Record::selectedPosition),
                         Number("first position", 6, &C1707Record::firstPosition),
                         Number("total", 6, &C1707Record::total));
    }
};

// Serves two uses: ChkFile is a single call with its own arguments, while the list works from the
// inputs stored by SetInput.
class C1707Request : public PagedListRequest<C1707Record, C1707Request>, public Singleton<C1707Request> {
  public:
    static constexpr PageLayout<C1707Record> kPage{.firstPosition = &C1707Record::firstPosition,
                                                   .count = &C1707Record::count,
                                                   .total = &C1707Record::total,
                                                   .selectedPosition = &C1707Record::selectedPosition,
                                                   .page = &C1707Record::page};

    C1707Request();
    // Status 0: the server holds a course file of that name. A name longer
    // than its field would name another file and is refused.
    RequestResult& ChkFile(RequestResult& out, const std::string& library, const std::string& fileName);
    // The documents the file names, for the course they are to be added to.
    bool SetInput(const std::string& library, const std::string& fileName, const std::string& courseNumber,
                  long courseSequence);

  protected:
    // Has to set every input of the list, because ChkFile writes a file name into the same record.
    void FillInputs(C1707Record& r) override;

  private:
    std::string fileName_;
    std::string courseNumber_;
    long courseSequence_ = 0;
};

// C1708 ---------------------------------------------------------------------

struct C1708Record : Record<C1708Record> {
    static constexpr std::string_view kServiceCode = "C1708";
    // Fields of 50070 plus 2255.
    static constexpr int kWireLength = 52325;
    static constexpr int kPageWidth = 50000;

    std::string sortType;
    long sourceDocumentNumber = 0;
    std::string sourceLibrary;
    std::string courseNumber;
    long courseSequence = 0;
    long count = 0;
    std::string page;
    // Paired with the paging member of the same name in kPage; renaming it means changing Fields
    // and kPage too.
    long selectedPosition = 0;
    long firstPosition = 0;
    long total = 0;

    static constexpr auto Fields() {
        return FieldList(Text("sort type", 10, &C1708Record::sortType),
                         Number("source document number", 9, &C1708Record::sourceDocumentNumber),
                         Text("source library", 5, &C1708Record::sourceLibrary),
                         Text("course number", 20, &C1708Record::courseNumber),
                         Number("course sequence", 4, &C1708Record::courseSequence),
                         Number("count", 4, &C1708Record::count),
                         Raw("page data", kPageWidth, &C1708Record::page),
                         Number("selected position", 6, &C1708Record::selectedPosition),
                         Number("first position", 6, &C1708Record::firstPosition),
                         Number("total", 6, &C1708Record::total));
    }
};

// Differs from the other two lists only in its inputs and record; the paging itself is inherited.
class C1708Request : public PagedListRequest<C1708Record, C1708Request>, public Singleton<C1708Request> {
  public:
    static constexpr PageLayout<C1708Record> kPage{.firstPosition = &C1708Record::firstPosition,
                                                   .count = &C1708Record::count,
                                                   .total = &C1708Record::total,
                                                   .selectedPosition = &C1708Record::selectedPosition,
                                                   .page = &C1708Record::page};

    C1708Request();
    // The courses whose lists hold the source document; the course given is the one to select.
    bool SetInput(const std::string& library, const std::string& sortType, const std::string& courseNumber,
                  long courseSequence, long sourceDocumentNumber, const std::string& sourceLibrary);

  protected:
    // Copies all five stored inputs, so no value from an earlier list remains among them.
    void FillInputs(C1708Record& r) override;

  private:
    // Written only by SetInput, and only once all of its texts have been found to fit.
    std::string sortType_;
    std::string courseNumber_;
    long courseSequence_ = 0;
    long sourceDocumentNumber_ = 0;
    std::string sourceLibrary_;
};

}  // namespace vorla::requests
