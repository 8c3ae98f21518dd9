#pragma once
// The requests other client programs hand to the cataloguing client (codes
// 13, 21, 23, 24 and 83): their texts read within bounds.
#include <string>
#include <vector>

namespace vorla::catalog {

struct ClientRequest {
    int code = 0;
    std::string base;
    std::vector<long> numbers;  // one, or the records of code 83
    long item = 0;
    bool showItems = false;  // code 13: 'Y'
};

inline constexpr int kClientRequestRefused = -3;
inline constexpr int kClientRequestNoAdmLibrary = -5;

// 0 with the request read; -3 for another code, a text too short for its
// fields, a number that is not digits, or a count of records beyond the text.
int ParseClientRequest(int code, const std::string& text, ClientRequest& out);

}  // namespace vorla::catalog
