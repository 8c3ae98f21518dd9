#pragma once
// What the search forms open in libraries that build on this one: the union-catalogue
// (SBN) dialogs, the formats dialog through which a set is printed, mailed or saved, and
// the heading correction dialogs. Each is a runner those libraries register; without one
// the button that opens it stays disabled. The search library never links them.
#include <functional>
#include <string>
#include <vector>

#include "platform/win/Window.h"

// The SBN dialogs of database kinds "1", "2" and "4": on OK they fill the XML request
// (up to 2000 characters) and its display text (up to 500); 2 when the dialog cannot be built.
using SbnDialogRunner = std::function<int(vorla::win::Window* parent, const std::string& library,
                                          std::string& request, std::string& display)>;
// Forgets the values the dialog of a kind remembers for a library.
using SbnClearRunner = std::function<void(const std::string& library)>;

struct SbnRunners {
    SbnDialogRunner search, authority, proposal;
    SbnClearRunner clearSearch, clearAuthority, clearProposal;
};
void SetSbnRunners(SbnRunners runners);
const SbnRunners& GetSbnRunners();
// True for the database kinds searched through the SBN dialogs ("1", "2", "4").
bool IsSbnKind(const std::string& kind);
// The dialog runner of a database kind; empty when the kind has none or none is registered.
SbnDialogRunner SbnRunnerFor(const std::string& kind);

// The formats dialog of a set: the format number, the output mode ("P", "E", "S"), the
// mail address and text; the dialog's result (15: the client saves the server's file
// locally, 1 otherwise, 2 cancelled).
struct SearchFormatsChoice {
    int format = 0;
    std::string mode;
    std::string mailAddress;
    std::string mailText;
};
using SearchFormatsRunner = std::function<int(vorla::win::Window* parent, const std::string& library,
                                              const std::string& base, SearchFormatsChoice& choice)>;
void SetSearchFormatsRunner(SearchFormatsRunner runner);
const SearchFormatsRunner& GetSearchFormatsRunner();

// The heading correction dialog (the library and the selected heading numbers) and the
// display-form correction dialog (the library and one heading number) of the browse
// form: on OK (1) they give back the corrected heading text, which the form browses from.
using HeadingCorrectionRunner = std::function<int(vorla::win::Window* parent, const std::string& library,
                                                  const std::vector<long>& headings, std::string& text)>;
struct HeadingCorrectionRunners {
    HeadingCorrectionRunner correct, correctDisplay;
};
void SetHeadingCorrectionRunners(HeadingCorrectionRunners runners);
const HeadingCorrectionRunners& GetHeadingCorrectionRunners();
// True when both correction dialogs can be opened.
bool HeadingCorrectionAvailable();

// The SBN locate dialog (on OK it fills the request and its display text, each up to
// 2000 characters; 1 for OK) and the builder of an SBN request from a record's locate
// text (1 when built, 0 otherwise).
using SbnLocateDialogRunner = std::function<int(vorla::win::Window* parent, const std::string& library,
                                                std::string& request, std::string& display)>;
using SbnLocateBuilder =
    std::function<int(const std::string& locateText, std::string& request, std::string& display)>;
struct SbnLocateRunners {
    SbnLocateDialogRunner dialog;
    SbnLocateBuilder build;
};
void SetSbnLocateRunners(SbnLocateRunners runners);
const SbnLocateRunners& GetSbnLocateRunners();
