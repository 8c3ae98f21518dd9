#pragma once
// The print daemon's files below the profile's shared vorlacom folder: the busy
// marker files/Busy.txt that the clients' job manager watches, the log
// files/harvo.log, and the local names of downloaded print files.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorla::harvo {

// A log larger than this becomes harvo.log.old at the start of a cycle.
inline constexpr std::uintmax_t kMaxLogBytes = 10u * 1024u * 1024u;

// files/<name> below the profile's vorlacom folder (folders created); empty without a profile.
std::string DaemonFilePath(std::string_view name);

// On: creates (or empties) Busy.txt; off: deletes it. False when that failed.
bool SetBusyMarker(bool on);

// Moves a log over kMaxLogBytes to "<log>.old", replacing the older one.
void RotateLogFile(const std::string& logPath, std::uintmax_t maxBytes = kMaxLogBytes);

// The next local print file name, "harvo01.~82" to "harvo99.~82", from GuiSys.ini
// [PrintDaemon] LocalFileNumber, which is advanced (99 is followed by 1). A stored
// number outside 1 to 99, or no number, starts again at 1.
std::string NextLocalPrintFileName();

// A code that may name a folder: letters, digits, "_" and "-" only, not empty.
bool IsPlainCode(std::string_view code);

}  // namespace vorla::harvo
