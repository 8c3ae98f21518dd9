#pragma once
// The actions of the find form's list of result sets that talk to the server: combining
// the selected sets, keeping a set in a server file under a short name and bringing one
// back. The form hands in the selected sets in list order and adds what comes back.
#include <functional>
#include <string>
#include <vector>

#include "platform/win/Window.h"
#include "requests/ResultSetInfo.h"
#include "search/SearchPrint.h"

// The radio buttons of the "Cross" group.
inline constexpr int kCrossAnd = 6668;
inline constexpr int kCrossOr = 6608;
inline constexpr int kCross1Not2 = 6609;
inline constexpr int kCross2Not1 = 6610;
// Set file names on the server.
inline constexpr int kSetFileNameLength = 10;

struct CrossPlan {
    std::string refusal;                                 // a message key when the sets cannot be combined
    std::vector<vorla::requests::ResultSetInfo> sets;    // in the order sent
    std::string op;                                      // "AND", "OR" or "NOT"
};

// How the selected sets (two or more, in list order) are combined by the checked button.
CrossPlan PlanCrossSets(const std::vector<vorla::requests::ResultSetInfo>& selected, int crossButton);
// Combines them on the server: 1 with the new set in `made`; 0 after a message or a
// server error (nothing sent when refused).
int CrossSelectedSets(vorla::win::Window* parent, const std::vector<vorla::requests::ResultSetInfo>& selected,
                      int crossButton, vorla::requests::ResultSetInfo& made);
// Prints, mails or saves the records of one set through the formats dialog: the server
// writes the printout, which the print manager prints or the client saves into a local
// file (new, replaced or appended). 1 done, 0 not. Without a formats dialog registered
// nothing happens (the form keeps Print disabled then).
int PrintSet(vorla::win::Window* parent, const vorla::requests::ResultSetInfo& set);

// Asks for a file name and keeps the set in it, asking before replacing a file that
// exists: 1 saved, 0 not.
int SaveSetToFile(vorla::win::Window* parent, const vorla::requests::ResultSetInfo& set);
// Asks for a file name and loads the set kept in it on the library's server: 1 with
// the set in `loaded`, 0 not.
int LoadSetFromFile(vorla::win::Window* parent, const std::string& library,
                    vorla::requests::ResultSetInfo& loaded);
