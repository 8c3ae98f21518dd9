/*
 * Opens shared libraries with dlopen and hands each out as an owning object that closes its handle
 * when destroyed. Both loaders vet the name first, then try to open it, and make an object only
 * from a handle that is not null. Symbol lookups go through that handle, so function pointers
 * taken from it must not be used after the object is gone.
 */
#include "platform/dl/SharedLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <utility>
#include <system_error>

namespace vorla::platform::dl {

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    // The link gives the program's own location, whatever the working directory is.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// RTLD_NOW makes a library with unresolved functions fail here rather than at a later call;
// RTLD_LOCAL keeps its symbols from resolving those of libraries loaded later.
void* OpenFile(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

std::string LibraryFileName(std::string_view name) { return "lib" + std::string(name) + ".so"; }

std::unique_ptr<SharedLibrary> SharedLibrary::Load(std::string_view name,
                                                   const std::vector<std::string>& folders) {
    // A name, never a path: callers load their own libraries only.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return nullptr;
    }
    const std::string file = LibraryFileName(name);
    std::vector<std::filesystem::path> candidates;
    for (const auto& folder : folders) {
        candidates.push_back(std::filesystem::path(folder) / file);
    }
    if (const auto own = ProgramFolder(); !own.empty()) {
        candidates.push_back(own / file);
    }
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) {
            continue;
        }
        // A file that is there but does not load is passed over, and the next candidate is tried.
        if (void* handle = OpenFile(candidate.string())) {
            return std::make_unique<SharedLibrary>(Token{}, handle, candidate.string());
        }
    }
    // Without a slash in the name, dlopen runs the system's search; path() then holds just this
    // name, such as "libBidorra.so".
    if (void* handle = OpenFile(file)) {
        return std::make_unique<SharedLibrary>(Token{}, handle, file);
    }
    return nullptr;
}

std::unique_ptr<SharedLibrary> SharedLibrary::LoadSystem(std::string_view fileName) {
    if (fileName.empty() || fileName.find('/') != std::string_view::npos || fileName.find('\0') != std::string_view::npos)
        return nullptr;
    const std::string file(fileName);
    if (void* handle = OpenFile(file))
        return std::make_unique<SharedLibrary>(Token{}, handle, file);
    return nullptr;
}

SharedLibrary::SharedLibrary(Token, void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

SharedLibrary::~SharedLibrary() {
    if (handle_) {
        dlclose(handle_);
    }
}

void* SharedLibrary::Symbol(const char* name) const {
    if (!handle_ || !name) {
        return nullptr;
    }
    return dlsym(handle_, name);
}

}  // namespace vorla::platform::dl
