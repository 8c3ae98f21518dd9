// Both libraries load at run time by name and export their functions by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bidi/bidorra/Bidorra.h"
#include "platform/dl/SharedLibrary.h"

namespace {

// Both folders go into one list, so the same search serves either library.
std::vector<std::string> LibraryFolders() { return {VORLA_BIDORRA_DIR, VORLA_GLYPHETT_DIR}; }

TEST(LoadByName, ReorderingLibraryExportsLogicalToVisual) {
    const auto library = vorla::platform::dl::SharedLibrary::Load("Bidorra", LibraryFolders());
    ASSERT_NE(library, nullptr);
    const auto fn = library->Find<LogicalToVisualFunction>("LogicalToVisual");
    ASSERT_NE(fn, nullptr);
    char16_t logical[] = u"\u05D0\u05D1 12";
    // Five units plus the terminating 0. The map and levels need no extra entry, as they get one
    // per unit.
    char16_t visual[6] = {};
    int map[5] = {};
    int levels[5] = {};
    fn(logical, 0, visual, map, levels);
    EXPECT_EQ(std::u16string(visual), u"12 \u05D1\u05D0");
}

// Looks up each name in the built library, so a function that is renamed or no longer exported
// fails here even if code linked against it still builds.
TEST(LoadByName, CharacterClassLibraryExportsAllFortyTwoFunctions) {
    const auto library = vorla::platform::dl::SharedLibrary::Load("Glyphett", LibraryFolders());
    ASSERT_NE(library, nullptr);
    const char* const exports[] = {
        "w_isalpha",      "w_isdigit",        "w_isalnum",        "w_iscntrl",      "w_isspace",
        "w_isblank",      "w_ispunct",        "w_isgraph",        "w_isprint",      "w_isupper",
        "w_islower",      "w_istitle",        "w_isisocntrl",     "w_isfmtcntrl",   "w_issymbol",
        "w_isnumber",     "w_isnonspacing",   "w_isopenpunct",    "w_isclosepunct", "w_isinitialpunct",
        "w_isfinalpunct", "w_iscomposite",    "w_ismirroring",    "w_getbiditype",  "w_isrtl",
        "w_isltr",        "w_isstrong",       "w_isweak",         "w_isneutral",    "w_isseparator",
        "w_iscjkchar",    "w_ishan",          "w_ishangul",       "w_toupper",      "w_tolower",
        "w_strlwr",       "w_strupr",         "w_strlen",         "w_normalize",    "w_norm_fullwidth",
        "w_stricmp",      "w_strnicmp",
    };
    // The loop checks only the names listed, so this keeps a name from dropping out of the list
    // unnoticed.
    static_assert(std::size(exports) == 42);
    for (const char* name : exports) {
        EXPECT_NE(library->Symbol(name), nullptr) << name;
    }
    EXPECT_EQ(library->Symbol("LookupRecord"), nullptr) << "internals stay hidden";
    // Calls one function through its looked-up address, which shows more than a non-null pointer
    // does. U+05D0 is Hebrew alef, and 4 is its class.
    const auto biditype = library->Find<unsigned char (*)(char16_t)>("w_getbiditype");
    EXPECT_EQ(biditype(u'\u05D0'), 4);
}

// Load takes a bare library name. An empty name, or one with a slash or backslash, gives null just
// as a library that does not exist does, so callers have one result to test.
TEST(LoadByName, MissingLibrariesAndBadNamesGiveNothing) {
    EXPECT_EQ(vorla::platform::dl::SharedLibrary::Load("NoSuchLibraryAnywhere", LibraryFolders()), nullptr);
    for (const char* name : {"", "../Bidorra", "/lib/Bidorra", "sub\\Bidorra"}) {
        EXPECT_EQ(vorla::platform::dl::SharedLibrary::Load(name, LibraryFolders()), nullptr) << name;
    }
    // The prefix and suffix are added to the bare name, and the expected result holds for Linux
    // naming.
    EXPECT_EQ(vorla::platform::dl::LibraryFileName("Bidorra"), "libBidorra.so");
}

// System libraries the suite loads when first needed (OpenSSL's), by file name only.
TEST(LoadByName, SystemLibrariesLoadByFileNameThroughTheSystemSearchOnly) {
    // LoadSystem takes the complete file name with its version suffix, unlike Load, which builds
    // the file name itself. The name used here is that of the GNU C library on Linux.
    const auto libc = vorla::platform::dl::SharedLibrary::LoadSystem("libc.so.6");
    ASSERT_NE(libc, nullptr);
    const auto length = libc->Find<std::size_t (*)(const char*)>("strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("vorla"), 5u);
    EXPECT_EQ(libc->Symbol("NoSuchFunctionAnywhere"), nullptr);
    EXPECT_EQ(vorla::platform::dl::SharedLibrary::LoadSystem("libNoSuchLibraryAnywhere.so.1"), nullptr);
    // Names containing a slash are refused even where such a file may exist, so the first path
    // must give null on a machine that has it.
    for (const char* name : {"", "/lib/x86_64-linux-gnu/libc.so.6", "../libc.so.6", "./libc.so.6"}) {
        EXPECT_EQ(vorla::platform::dl::SharedLibrary::LoadSystem(name), nullptr) << name;
    }
}

}  // namespace
