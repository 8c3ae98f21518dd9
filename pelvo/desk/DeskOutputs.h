#pragma once
// What the desks send out besides their requests: printouts of server files (receipts,
// slips, letters) through the print manager, and the item's RFID tag and magnetic strip.
// Tests put hooks in place of the devices and the print manager, and then see each
// output in order.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>

#include "requests/PrintoutParams.h"

namespace vorla::win {
class Window;
}
namespace vorla::devices {
class RfidMediaReader;
class MagneticMediaPort;
}

namespace vorla::pelvo {

struct DeskOutputHooks {
    // A printout's parameters were loaded by form name.
    std::function<void(std::string_view printout)> loadPrintout;
    // A server file was printed.
    std::function<void(const std::string& library, const std::string& file)> printFile;
    // An RFID operation for an item (1 check in, 2 check out); its answer.
    std::function<int(long documentNumber, long itemSequence, int operation)> rfid;
    // A magnetic media sequence: "magnetic-media" or "demagnetize".
    std::function<void(std::string_view sequence)> magnetic;
    // Whether the magnetic media activator counts as having a port.
    bool magneticPort = false;
    // How a printout's parameters were found (1 its own entry, 2 the default, 0 none);
    // empty: 1.
    std::function<int(std::string_view printout)> printoutFound;
    // What printing a server file reports (empty: 1, printed).
    std::function<int(const std::string& library, const std::string& file)> printAnswer;
};
// Hooks in place of the print manager and the devices (null: the real ones).
void SetDeskOutputHooks(DeskOutputHooks* hooks);
// A hook that sees the printed server files alone (empty: none); it goes before the
// output hooks.
using DeskPrintHook = std::function<void(const std::string& library, const std::string& serverFile)>;
void SetDeskPrintHook(DeskPrintHook hook);

// The printout parameters of a form name (empty ones without a print manager).
// With `found`: 1 when the form name has its own entry, 2 for the default entry, 0 none.
requests::PrintoutParams LoadDeskPrintout(std::string_view printout, int* found = nullptr);
// What the status line says once the printing program is done with a printout (named as
// the print history lists it): the PDF file written into `pdfFolder` (the printing
// program's, when its settings name one), the printer it went to (`printer` empty: the
// default one), or that it was not printed.
std::string DeskPrintoutOutcome(const std::string& printout, const std::string& printer, bool printed,
                                const std::string& pdfFolder);
inline requests::PrintoutParams DeskPrintoutParams(const char* formName) { return LoadDeskPrintout(formName); }
// Prints a file the server named, one copy; nothing for an empty name.
void PrintDeskFile(const std::string& library, const std::string& serverFile);
// The same, with what printing reported (1 printed; 0 for an empty name).
int PrintDeskFileReported(const std::string& library, const std::string& serverFile);
// One RFID operation; 0 when done or when no reader is set up.
int TagDeskItem(devices::RfidMediaReader& reader, const std::string& library, long documentNumber,
                long itemSequence, int operation, const win::Window* parent);
// The activator's port is set up.
bool MagneticPortReady(const devices::MagneticMediaPort& port);
// Sends the magnetic-media sequence (`magneticMedia`) or the demagnetize sequence.
void TreatMagneticMedia(devices::MagneticMediaPort& port, bool magneticMedia);

}  // namespace vorla::pelvo
