#pragma once
// Morvent: the upgrade from the module layout, where each module (Admin,
// Items, Jobmgr, Sear, Serial) kept its own settings, to the shared folder and
// the client programs' folders.
#include <string>
#include <vector>

#include "install/rolv/UpgradeSteps.h"

namespace vorla::install {

const UpgradeProgram& MorventProgram();

void CopySearchBase(const std::string& root);
void CarryModuleValues(const std::string& root, const std::string& module);
void MarkConversionLinesLocal(const std::string& root);
void CarrySearchExternalSection(const std::string& root);
void MergeModulePrintIni(const std::string& root, const std::string& module);

// The print.ini merge of this step on lines already read.
std::vector<std::string> MergeModulePrintLines(const std::vector<std::string>& saved,
                                               const std::vector<std::string>& fresh,
                                               const std::vector<std::string>& header);

}  // namespace vorla::install
