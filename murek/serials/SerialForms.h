#pragma once
// What the serial check-in forms share inside their library.
#include <string>

namespace vorla::murek {

// Adds the check-in and group templates to the program's templates, once.
void RegisterSerialTemplates();

// A record emptied as the forms start a new one: a blank wire image unpacked (every
// field empty or zero), packed, with the record's service code in its header.
template <class Record>
void BlankRecord(Record& record) {
    record.SetImage(std::string(static_cast<std::size_t>(Record::kWireLength), ' '));
    record.Unpack();
    record.header.serviceCode = std::string(Record::kServiceCode);
    record.Pack();
}

}  // namespace vorla::murek
