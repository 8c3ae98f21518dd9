#pragma once
// The client's description of one result set on the server, as the find
// services reported it. A plain value: the search forms keep copies in their
// set lists and hand them to the brief lists.
#include <array>
#include <string>

namespace vorla::requests {

struct ResultSetInfo {
    static constexpr int kQueryEntries = 10;

    std::string libraryCode;                              // up to 5: the server that holds the set
    std::string databaseCode;                             // up to 20
    std::array<std::string, kQueryEntries> queryEntries;  // up to 3 each; sent back by a refine
    long listOption = 0;                                  // 0 after a find; set by the full record view
    long setAttribute = 0;                                // six digits the server expects back on a refine
    std::string queryScript;                              // script code of the query text
    std::string queryText;                                // up to 500
    std::string descriptionScript = "L";                  // always "L"
    std::string description;                              // up to 2000
    long documentCount = 0;
    long listedCount = 0;  // 0 after a remote heading scan: nothing related found
    long setNumber = 0;

    friend bool operator==(const ResultSetInfo&, const ResultSetInfo&) = default;
};

}  // namespace vorla::requests
