/*
 * Copies resource files, built programs, separately placed files and libraries into one
 * installation tree. Each copy goes through CopyIfNewer, which makes the folder, skips a target
 * that is up to date and counts what it wrote in the shared LayoutResult. The first failure ends
 * the run and returns that result, so files copied before it stay in place and stay counted.
 */
#include "tools/layout/InstallTree.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace vorla::layout {
namespace {

bool CopyIfNewer(const fs::path& from, const fs::path& to, LayoutResult& result) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) {
        result = {false, "cannot create " + to.parent_path().string() + ": " + ec.message(), result.filesCopied};
        return false;
    }
    // Equal times count as up to date, so a second run over an unchanged tree copies nothing and
    // adds nothing to filesCopied.
    if (fs::exists(to, ec) && fs::last_write_time(to, ec) >= fs::last_write_time(from, ec)) return true;
    // The new copy is written beside the old one and renamed over it: a program of the
    // tree that still runs (a second run command beside a first) keeps the file it has
    // open or mapped, instead of reading it while it is rewritten.
    fs::path part = to;
    // The part file sits in the target's own folder, so the rename stays within one file system.
    part += ".layout-part";
    // Clears a part file that an interrupted run may have left behind.
    fs::remove(part, ec);
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, to, ec);
    // Reached with the error of either the copy or the rename. The removal has its own error code
    // so that the message still reports the first cause.
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        result = {false, "cannot copy " + from.string() + ": " + ec.message(), result.filesCopied};
        return false;
    }
    ++result.filesCopied;
    return true;
}

}  // namespace

LayoutResult LayOutInstallationTree(const fs::path& resources, const fs::path& root,
                                    const std::vector<ProgramFile>& programs,
                                    const std::vector<fs::path>& libraries, const std::vector<PlacedFile>& files) {
    LayoutResult result;
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) return {false, "no resources folder at " + resources.string(), 0};
    for (auto it = fs::recursive_directory_iterator(resources, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        if (!CopyIfNewer(it->path(), root / fs::relative(it->path(), resources), result)) return result;
    }
    // Opening the folder and stepping through it both report through ec and end the loop, so a
    // broken walk is told from a finished one only here.
    if (ec) return {false, "cannot read " + resources.string() + ": " + ec.message(), result.filesCopied};
    for (const auto& program : programs) {
        fs::path target = root / program.directory / "bin" / program.executable.filename();
        if (!CopyIfNewer(program.executable, target, result)) return result;
        // Runs even when the copy was skipped, and adds the execute bits to those already set.
        fs::permissions(target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    }
    for (const auto& file : files) {
        fs::path target = root / file.place;
        if (!CopyIfNewer(file.source, target, result)) return result;
        // Programs placed this way keep being runnable.
        if ((fs::status(file.source, ec).permissions() & fs::perms::owner_exec) != fs::perms::none)
            fs::permissions(target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, ec);
    }
    // vorlacom is listed first, so it gets the libraries even when no program lives there. With
    // programs in pelvo, pelvo and vorlacom the list becomes vorlacom, pelvo, and no library is
    // handled twice for one folder.
    std::vector<std::string> binFolders{"vorlacom"};
    for (const auto& program : programs) {
        if (std::find(binFolders.begin(), binFolders.end(), program.directory) == binFolders.end())
            binFolders.push_back(program.directory);
    }
    for (const auto& library : libraries) {
        for (const auto& folder : binFolders) {
            if (!CopyIfNewer(library, root / folder / "bin" / library.filename(), result)) return result;
        }
    }
    return result;
}

}  // namespace vorla::layout
