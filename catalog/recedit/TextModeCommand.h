#pragma once
// Text mode: a command typed into the document's command line instead of the
// record ("search tag=245", "search sf=b", "search text=war^and^peace",
// "print format=INTERNAL", "fix proc=MY^FIX"), run when text mode is
// switched off. "^" in a value stands for a blank.
// User-interface thread only.
#include <string>
#include <vector>

namespace vorla::catalog {

class RecordEditor;

class TextModeCommand {
  public:
    static constexpr int kMaxParameters = 5;
    static constexpr std::size_t kMaxName = 49;
    static constexpr std::size_t kMaxValue = 199;

    struct Parameter {
        std::string name;   // lower case
        std::string value;  // "^" turned into blanks
    };
    struct Parsed {
        std::string operation;  // lower case
        std::vector<Parameter> parameters;
    };
    // The command line parsed; false (nothing filled in) on a parse error:
    // an empty line, one without a blank, a parameter without "=", a name
    // over 49 or a value over 199 characters.
    static bool Parse(const std::string& line, Parsed& parsed);
    // Parses and runs the editor's command line; 1 when the operation ran.
    static int Execute(RecordEditor& editor);
};

}  // namespace vorla::catalog
