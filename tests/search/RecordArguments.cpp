// A stand-in outside program: writes each argument it gets, one per line, to the
// file named by VORLA_RECORD_ARGUMENTS (written whole, then renamed into place).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("VORLA_RECORD_ARGUMENTS");
    if (target == nullptr)
        return 1;
    const std::string partial = std::string(target) + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    return std::rename(partial.c_str(), target) == 0 ? 0 : 1;
}
