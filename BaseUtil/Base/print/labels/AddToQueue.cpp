// AddToQueue <data file> [-preview] [-printer <printer name, blanks allowed>]
//
// Prints the labels of a label data file: the text of every <label> element, or,
// in a file that is not XML, every non-empty line. "&&" in a label stands for one
// "&". Without a printer (or with -preview) the pages go to the default printer's
// file, which VORLA_PRINTER_FILE names when it is set.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/Files.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/PrintQueues.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::string Shown(std::string text) {
    for (std::size_t at = 0; (at = text.find("&&", at)) != std::string::npos; ++at) text.erase(at, 1);
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, printer;
    bool preview = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-preview") {
            preview = true;
        } else if (a == "-printer") {
            for (++i; i < argc; ++i) printer += (printer.empty() ? "" : " ") + std::string(argv[i]);
        } else if (data.empty()) {
            data = a;
        }
    }
    if (data.empty()) {
        std::fprintf(stderr, "usage: AddToQueue <data file> [-preview] [-printer <name>]\n");
        return 1;
    }
    if (const char* file = std::getenv("VORLA_PRINTER_FILE"))
        vorla::win::SetDefaultPrinterFile(file);
    std::vector<std::string> labels;
    if (auto doc = vorla::platform::xml::XmlDocument::Load(data)) {
        for (auto& t : doc->ElementTexts("label")) labels.push_back(Shown(t));
    } else if (auto lines = vorla::platform::ReadTextLines(data)) {
        for (auto& l : *lines) {
            if (!l.empty())
                labels.push_back(Shown(l));
        }
    } else {
        std::fprintf(stderr, "AddToQueue: cannot read %s\n", data.c_str());
        return 2;
    }
    if (labels.empty())
        return 0;
    if (!vorla::win::PrintTextPages(labels, printer, preview)) {
        std::fprintf(stderr, "AddToQueue: printing failed\n");
        return 3;
    }
    return 0;
}
