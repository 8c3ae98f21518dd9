#pragma once
// Which name layout a library's patron records use: one name field, or last and first
// name ("TAB100-PATRON-NAME-FORMAT": a value means two fields). Every patron form asks
// here, so that they all decide alike.
// User-interface thread only.
#include <string>

namespace vorla::requests {
struct C0121Record;
}

struct PatronNameFormat {
    bool twoFields = false;
    // The library answered; without an answer the choice is only the fall-back.
    bool answered = false;
};

// Asks the library (between the wait calls). When the library does not answer, the
// record decides: a record holding only last or first name keeps two fields, so that
// an update cannot wipe the patron's name; without a record, one field.
PatronNameFormat AskPatronNameFormat(const std::string& library, const vorla::requests::C0121Record* record);
