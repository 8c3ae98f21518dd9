#pragma once
// Field character conversion of the record conversion: the text of one field
// of an exchange file, in an 8-bit set of another system, becomes UTF-8 by a
// short selector ("1" to "9" a built-in table, "CP850" a code page, "CPUTF"
// none). The built table, the fill character and the substitution list belong
// to one conversion run (`ConvertContext`), so two runs never share state.
// What the conversion cannot carry over faithfully is written to the run's
// report instead of passing silently.
// User-interface thread only (one context per run).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla::catalog {

// The findings of one conversion run, one line per finding: the record's
// number (from 0) and title, the field's tag and what happened.
class ConversionReport {
  public:
    struct Line {
        long record = -1;
        std::string title;
        std::string tag;
        std::string text;
        bool rejected = false;  // `record` then counts the records of the input
    };
    void Add(long record, std::string_view tag, std::string text);
    // A record of the input left out (counted from 0 among all records read).
    void Reject(long inputRecord, std::size_t offset, std::string why);
    // The record's title, once the record is read, for the lines it already has.
    void SetTitle(long record, std::string_view title);
    const std::vector<Line>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    // The report as text lines ("Record 3 (Title) 245: ..."), for the report file.
    std::vector<std::string> TextLines() const;

  private:
    std::vector<Line> lines_;
};

// One entry of the site's substitution list (TRANSLAT.TAB).
struct Substitution {
    char replacement = 0;
    std::string pattern;
};

// The state of one conversion run.
class ConvertContext {
  public:
    ConvertContext() = default;
    ConvertContext(const ConvertContext&) = delete;
    ConvertContext& operator=(const ConvertContext&) = delete;

    char fill = '-';
    // The owner of the engines' boxes.
    const vorla::win::Window* owner = nullptr;
    ConversionReport* report = nullptr;
    // Where the findings of a field go: the record being read and the field's tag.
    long record = 0;
    std::string tag;
    // Where TRANSLAT.TAB is looked for (the program's folder); read on first use.
    std::string substitutionFile;

    int BuiltTable() const { return builtTable_; }
    int TablesBuilt() const { return buildCount_; }
    const std::vector<Substitution>& Substitutions();
    void Note(std::string text);

  private:
    friend bool ConvertFieldCharset(std::string& text, std::string_view selector, ConvertContext& context);
    void BuildTable(int number);
    struct Pair {
        std::uint8_t first, second, result;
    };
    int builtTable_ = 0;
    int buildCount_ = 0;
    std::array<std::uint8_t, 256> single_{};
    std::vector<Pair> pairs_;
    std::array<bool, 256> pairFirst_{};  // bytes that begin a pair
    // Each byte of code page 1252 in UTF-8, made once per run.
    std::array<std::string, 256> from1252_;
    bool from1252Made_ = false;
    bool substitutionsRead_ = false;
    std::vector<Substitution> substitutions_;
};

// Converts one field's text in place by the selector: a leading number a
// built-in table (0 to 5, and 9 the substitution list), "CPUTF" nothing,
// "CP" and a number that Windows code page, anything else nothing. False only
// for a code page the platform does not know (the text is then unchanged).
bool ConvertFieldCharset(std::string& text, std::string_view selector, ConvertContext& context);

// False when the selector names a code page the platform cannot convert: a
// run with it stops before anything is written.
bool IsSelectorUsable(std::string_view selector);

// Reads a substitution list in the form of TRANSLAT.TAB.
std::vector<Substitution> ReadSubstitutions(std::string_view fileText);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace vorla::catalog
