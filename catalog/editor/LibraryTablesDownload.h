#pragma once
// Brings a library's cataloguing tables up to date from its server before they are
// read: the table package (C0201, unpacked into libs/<library>/tab of the profile),
// then the library's print-template packages (C0180). After a new table package the
// plain permission table is stored in its protected form.
// User-interface thread only.
#include <string>

namespace vorla::win {
class Window;
}

namespace vorla::catalog {

// 1 the caller may read the tables (also off line, with nothing to fetch, or when only
// the print templates failed); 0 the table package was not obtained.
int DownloadLibraryTables(vorla::win::Window* parent, const std::string& library);
// permission.dat as records of three length digits and the scrambled line (each cut
// to 40 characters), written through a private file renamed over the old one. False
// when it could not be written (the plain table stays then); true with nothing to do.
bool ConvertPermissionFile(const std::string& library);

}  // namespace vorla::catalog
