#pragma once
// Printing, mailing and saving records of a set: the one flow behind the Print buttons
// of the find form's set list and of the three brief tabs. The formats dialog chooses
// the format and the action; the server writes the printout (C1013) and the print
// manager prints the file it names, or, for the union-catalogue formats, the client
// downloads it into a local text file, new, replaced or appended.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

namespace vorla::win {
class Window;
}

// What a print sends, by where its records come from.
enum class PrintSource {
    WholeSet,        // the find form's set: the set number alone
    SetEntries,      // brief tab 0: positions (from 1) in the set of the selected lines
    HeadingEntries,  // brief tab 2: positions in the heading set
    Documents,       // brief tab 1: document numbers of the local set
};

struct PrintRecordsJob {
    PrintSource source = PrintSource::WholeSet;
    std::string library;
    std::string base;
    long setNumber = 0;         // the set kinds
    std::vector<long> records;  // positions or document numbers; at most 4000 are sent
};

// The server operation of each source, as one table.
struct PrintSourceRow {
    PrintSource source;
    const char* subFunction;  // of C1013
    bool sendsRecords;        // positions or documents travel with the request
    bool sendsSetNumber;
};
const PrintSourceRow& PrintSourceOf(PrintSource source);

// Runs the flow: 1 when the printout was printed, mailed or saved, 0 otherwise (cancelled,
// or after a message). More than 4000 records: "TooManySelectedRecords" says the first
// 4000 go. Without a formats dialog registered nothing happens.
int PrintRecords(vorla::win::Window* parent, const PrintRecordsJob& job);

// Hides the bubble message of the form a set action runs from, before it asks the server;
// any other window has none.
void HideFormBubble(vorla::win::Window* window);

// Makes sure a library's print templates are present locally (non-zero when ready); the
// main frame's import unless a test or a client registers another.
using PrintTemplatesImporter = std::function<int(const std::string& library)>;
void SetPrintTemplatesImporter(PrintTemplatesImporter importer);
