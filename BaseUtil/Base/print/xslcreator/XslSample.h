#pragma once
// The sample printout of the form-format editor: its section lines become line lists, and
// its form format can be rewritten to the new format being designed.
#include <array>
#include <string>

#include "print/xslcreator/XslLine.h"

constexpr int kXslMaxSections = 10;

// Fills the section lists from the sample printout: only the first block of each section
// number is used, sections above ten are left out. `sections` holds the lists of sections
// 1 to 10, each with its kind already set. False when the file cannot be read.
bool ReadSampleSections(const std::string& path, std::array<XslSectionLines, kXslMaxSections>& sections);

// Puts `format` (two digits) between "<form-format>" and "</form-format>" of the sample,
// replacing the whole old format. The new file is written beside the printout and renamed
// over it, so the printout is never lost. False when nothing was changed.
bool SetPrintoutFormat(const std::string& path, const std::string& format);

// "<form>-NN.xsl" in the stylesheet folder `dir` (ending in a separator).
std::string FormatStylesheetPath(const std::string& dir, const std::string& form, const std::string& format);
