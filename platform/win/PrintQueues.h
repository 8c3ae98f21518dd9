#pragma once
// The workstation's print queues, and plain text pages printed to one of them (or,
// with no queue, to the default printer's file).
#include <optional>
#include <string>
#include <vector>

namespace vorla::win {

// The names of the print queues the system knows.
std::vector<std::string> PrintQueueNames();
// Replaces the system's list with a fixed one (a workstation without a print system,
// tests); an empty optional goes back to the system's list.
void SetPrintQueueNames(std::optional<std::vector<std::string>> names);
// True when a queue has exactly this name.
bool HasPrintQueue(const std::string& name);

// Prints each text on a page of its own (A6 landscape, the label size) on the named queue, or
// to the default printer's PDF file when `queue` is empty. With `preview` the pages go to
// the PDF file whatever the queue. False when nothing could be printed.
bool PrintTextPages(const std::vector<std::string>& pages, const std::string& queue, bool preview);

}  // namespace vorla::win
