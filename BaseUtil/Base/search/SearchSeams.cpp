// The runners the search forms open other libraries' dialogs through.
#include "search/SearchSeams.h"

namespace {
// Keeps each group of runners in a function-local static, constructed on first use, so runners can
// be registered during start-up whatever the order of static initialisation. A setter replaces its
// whole group at once, and the getters return references to that same object, so a reference taken
// earlier sees a later registration.
SbnRunners& Sbn() {
    static SbnRunners runners;
    return runners;
}
SearchFormatsRunner& Formats() {
    static SearchFormatsRunner runner;
    return runner;
}
HeadingCorrectionRunners& Corrections() {
    static HeadingCorrectionRunners runners;
    return runners;
}
}  // namespace

void SetSbnRunners(SbnRunners runners) { Sbn() = std::move(runners); }
const SbnRunners& GetSbnRunners() { return Sbn(); }

bool IsSbnKind(const std::string& kind) { return kind == "1" || kind == "2" || kind == "4"; }

// Returns a copy of the runner. A kind such as "3" gives an empty one, which callers must test, as
// calling an empty std::function throws.
SbnDialogRunner SbnRunnerFor(const std::string& kind) {
    if (kind == "1") return Sbn().search;
    if (kind == "2") return Sbn().authority;
    if (kind == "4") return Sbn().proposal;
    return {};
}

void SetSearchFormatsRunner(SearchFormatsRunner runner) { Formats() = std::move(runner); }
const SearchFormatsRunner& GetSearchFormatsRunner() { return Formats(); }

void SetHeadingCorrectionRunners(HeadingCorrectionRunners runners) { Corrections() = std::move(runners); }
const HeadingCorrectionRunners& GetHeadingCorrectionRunners() { return Corrections(); }
bool HeadingCorrectionAvailable() {
    return static_cast<bool>(Corrections().correct) && static_cast<bool>(Corrections().correctDisplay);
}

namespace {
SbnLocateRunners& SbnLocate() {
    static SbnLocateRunners runners;
    return runners;
}
}  // namespace

void SetSbnLocateRunners(SbnLocateRunners runners) { SbnLocate() = std::move(runners); }
const SbnLocateRunners& GetSbnLocateRunners() { return SbnLocate(); }
