#pragma once
// The two actions every hold list of the desk runs on its selected request: deletion
// (with the patron's deletion letter and its note) and the hold letter (through the
// server's loan check). They live with the desk because the return desk's hold list
// deletes through them too; the hold forms build on them.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>

#include "core/ListLineParsers.h"

namespace vorla::win {
class Window;
}

namespace vorla::pelvo {

// The key a hold-request line carries, whichever list it comes from.
struct HoldRequestKey {
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    int letterNumber = 0;
    char status = ' ';  // "S": end-hold date changeable; title request deleted whole unasked
    char active = ' ';  // "N": not active
    char kind = ' ';    // "T": a title request
    long count = 0;     // 1: the title request has no other request to keep
};
HoldRequestKey HoldKeyOf(const ItemHoldLine& line);
HoldRequestKey HoldKeyOf(const HoldDeleteLine& line);
HoldRequestKey HoldKeyOf(const UserHoldLine& line);
HoldRequestKey HoldKeyOf(const ReturnHoldRecord& line);

// The outcome of one deletion: whether the request went, and the letter still to print
// after the caller updated its list.
struct HoldDeletion {
    bool deleted = false;
    bool letterDue = false;
    std::string library;
    std::string letterFile;
};

// Deletes one request. The caller asked "ConfirmHoldDelete" where its flow asks it;
// `section` names the program-ini section of WantDeleteLetter and WantDeleteLetterNote,
// read at one character only with `exactSettings`.
HoldDeletion DeleteHoldRequest(vorla::win::Window* form, const HoldRequestKey& key, std::string_view section,
                               bool exactSettings = false);
// Prints the deletion letter a deletion left due.
void PrintDueDeletionLetter(const HoldDeletion& deletion);

// The printout of a letter set for a letter number: 2 to 4 their own, any other the first.
std::string HoldLetterPrintout(std::string_view letterSet, int letterNumber);
// Prints the hold letter of a request ("HoldLetter" or "HoldLetterDelete" set); true
// when printed.
bool PrintHoldRequestLetter(vorla::win::Window* form, const HoldRequestKey& key, std::string_view letterSet,
                            const std::string& barcode);

// The deletion-note dialog (section, note out): 1 when confirmed. Empty until the
// library that holds it sets it; the note then stays empty.
using DeletionNoteRunner = std::function<int(vorla::win::Window* parent, std::string_view section, std::string& note)>;
void SetDeletionNoteRunner(DeletionNoteRunner runner);

}  // namespace vorla::pelvo
