#pragma once
// The SBN request writer that every SBN search dialog shares: the envelope, the element
// writers with the summary join rule, repeated and wrapper groups, the date range and the
// length limit. Requests are built by appending strings only: "%d" of maxRighe stays as
// written and a "%" typed by the user goes through as typed. Lengths count UTF-8 bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorla::sbn {

inline constexpr std::size_t kMaxRequest = 2000;   // what a runner hands back
inline constexpr std::size_t kMaxSummary = 500;
inline constexpr std::size_t kValueBytes = 99;     // a free-text value, read and escaped
inline constexpr std::size_t kRepertoryBytes = 999;
inline constexpr std::size_t kSettingBytes = 99;   // a remembered value (100-byte buffer)

// "<Cerca maxRighe="%d" numPrimo="1" tipoOrd="<sort>" tipoOutput="<output>">"
std::string EnvelopeOpen(char sortCharacter, std::string_view tipoOutput);
inline constexpr std::string_view kEnvelopeClose = "</Cerca>";

// The sort character of a sort code: its first character when that is an ASCII letter or
// digit, else "1" (nothing else may enter the tipoOrd attribute).
char SortCharacter(std::string_view code);
// Puts the sort character of `code` after the first tipoOrd=" of the request (nothing
// for an empty code).
void SetEnvelopeSort(std::string& request, std::string_view code);

// Upper-cases ASCII letters only; every other byte stays as it is.
void UppercaseInPlace(std::string& text);
void RemoveHyphens(std::string& text);
// The text cut to at most `limit` bytes at a whole character.
std::string CutWhole(std::string_view text, std::size_t limit);
// A value as an edit gives it: cut to 99 bytes at a whole character, trailing blanks and
// tabs removed.
std::string ReadValue(std::string_view text, std::size_t limit = kValueBytes);
// Escaped for XML text or attributes, at most `limit` bytes: a character or entity that
// does not fit whole is left out with everything after it.
std::string EscapeValue(std::string_view text, std::size_t limit = kValueBytes);
// "YYYYMMDD" as "YYYY-MM-DD".
std::string SbnDate(std::string_view yyyymmdd);

// One request and its summary under construction.
class SbnRequestWriter {
  public:
    std::string request;
    std::string summary;

    void Clear() {
        request.clear();
        summary.clear();
    }
    void Append(std::string_view text) { request += text; }
    void AppendSummary(std::string_view text) { summary += text; }
    // "+" when the summary already holds something.
    void AddSummarySeparator();
    // A separator and then the item.
    void AddSummaryItem(std::string_view item);

    // "<e>value</e>" with the value escaped; the summary by the join rule. Nothing for an
    // empty value. True when something was written.
    bool WriteTextElement(std::string_view element, std::string_view label, std::string_view trimmedValue,
                          bool continueGroup = false, std::size_t limit = kValueBytes);
    // The same for a code, optionally inside a wrapper element of its own.
    bool WriteCodeElement(std::string_view element, std::string_view label, std::string_view code,
                          bool continueGroup = false, std::string_view wrapper = {});
    // The value as given (escaped), its summary item label="value".
    bool WriteQuotedTextElement(std::string_view element, std::string_view label, std::string_view value);
    // The date range of two 8-digit dates (either may be empty or "00000000"): false when
    // one is given and the two are not both 8 bytes long; nothing written for two empty.
    // The summary items are "t005_Da=" and "t005_A=", after a separator, or after a "+"
    // in every case with `alwaysPlus` (the locate fragment's items each carry their own).
    static bool DateRangeValid(std::string from, std::string to);
    void WriteDateRange(std::string_view element, std::string from, std::string to, bool alwaysPlus = false);

    // Appends the scratch writer's request inside a wrapper (none: bare) and its summary
    // after a separator, with `word` and "+" before it when given. Nothing when empty.
    void AppendGroup(const SbnRequestWriter& scratch, std::string_view wrapper, std::string_view word = {});

    bool TooLong() const { return request.size() > kMaxRequest; }

  private:
    void JoinSummary(std::string_view label, std::string_view value, bool continueGroup);
};

// A repeated group: the first member writes without continue, every further one with
// continue once any member wrote.
struct RepeatedGroup {
    bool wrote = false;
};

// Copies a request (at most 2,000 bytes) and a summary (at most 500 bytes, cut at a whole
// character) into caller buffers of `size` bytes each (terminated).
void CopyRunnerResults(const std::string& request, const std::string& summary, char* requestBuffer,
                       char* summaryBuffer, std::size_t requestSize = kMaxRequest + 1,
                       std::size_t summarySize = kMaxRequest + 1);

}  // namespace vorla::sbn
