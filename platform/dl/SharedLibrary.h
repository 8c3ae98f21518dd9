#pragma once
// Libraries loaded at run time by name, and the functions they export.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::platform::dl {

// The file that holds the library of this name: "Bidorra" -> "libBidorra.so".
std::string LibraryFileName(std::string_view name);

class SharedLibrary {
public:
    // Loads the library `name` from the first of `folders` that holds it, else
    // from the running program's folder, else through the system's own search.
    // Null when it is nowhere, or when `name` is not a plain name.
    static std::unique_ptr<SharedLibrary> Load(std::string_view name,
                                               const std::vector<std::string>& folders = {});
    // Loads a system library by its file name ("libcrypto.so.3") through the system's
    // own search only. Null when it is not there, or when `fileName` names a folder.
    static std::unique_ptr<SharedLibrary> LoadSystem(std::string_view fileName);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The export of this name; null when the library has none.
    void* Symbol(const char* name) const;

    template <typename Function>
    Function Find(const char* name) const {
        return reinterpret_cast<Function>(Symbol(name));
    }
    // Takes the export `name` into `function`; false when the library has none.
    template <typename Function>
    bool Take(const char* name, Function& function) const {
        function = Find<Function>(name);
        return function != nullptr;
    }

    // Where the library was loaded from.
    const std::string& path() const { return path_; }

    struct Token {
    private:
        Token() = default;
        friend class SharedLibrary;
    };
    SharedLibrary(Token, void* handle, std::string path);

private:

    void* handle_;
    std::string path_;
};

// A system library's functions, for a library a program loads at its first use rather than
// at its start: the library `fileName` is loaded once and kept for the rest of the process
// (never closed under a caller still using it), and `take(library, functions)` fills the
// table, false when a function is missing. Null when the library or one of its functions is
// missing. One table a type: each library has a `Functions` of its own.
template <class Functions, class Take>
const Functions* SystemFunctions(const char* fileName, Take take) {
    static const Functions* const loaded = [&]() -> const Functions* {
        static const SharedLibrary* const library = SharedLibrary::LoadSystem(fileName).release();
        if (!library)
            return nullptr;
        static Functions functions;
        return take(*library, functions) ? &functions : nullptr;
    }();
    return loaded;
}

}  // namespace vorla::platform::dl
