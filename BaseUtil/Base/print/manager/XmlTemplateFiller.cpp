/*
 * Turns a template and an XML document into one text, gathered in out_ and written by a single
 * call at the end. Run has to load doc_ before FillTemplate walks the template, because data
 * sections are counted and looked up in it. Lines outside blocks go straight to out_, a
 * conditional block waits in pendingConditional_, and section lines gather in queue_ until an
 * instance turns out to have data. A step that fails returns 0 and leaves its reason in error_.
 */
#include "print/manager/XmlTemplateFiller.h"

#include <fstream>

#include "platform/fs/TempFile.h"
#include "platform/xml/XmlDocument.h"
#include "print/PrintManager.h"
#include "print/manager/PrintoutReader.h"

XmlTemplateFiller::XmlTemplateFiller(std::string xmlPath, std::string templatePath, std::string outputPath)
    : xmlPath_(std::move(xmlPath)),
      templatePath_(std::move(templatePath)),
      outputPath_(std::move(outputPath)) {}

// Defined here, where XmlDocument is a complete type; the header only forward-declares it, and the
// unique_ptr cannot delete an incomplete type.
XmlTemplateFiller::~XmlTemplateFiller() = default;

int XmlTemplateFiller::Run() {
    doc_ = vorla::platform::xml::XmlDocument::Load(xmlPath_, &error_);
    if (!doc_) {
        error_ = "Document FAILED to load! " + error_;
        return 0;
    }
    return FillTemplate();
}

int XmlTemplateFiller::FillTemplate() {
    auto lines = printout::ReadLines(templatePath_, static_cast<std::size_t>(-1), false);
    if (!lines) {
        error_ = "cannot open " + templatePath_;
        return 0;
    }
    out_.clear();
    std::size_t i = 0;
    // Expects i on a start marker, which it skips. A block without an end marker takes the rest of
    // the template, and the outer loop then ends.
    auto collect = [&]() {
        std::vector<std::string> block;
        for (++i; i < lines->size() && (*lines)[i].find("<!--/section-") == std::string::npos; ++i)
            block.push_back((*lines)[i]);
        return block;  // i rests on the end marker (or past the end)
    };
    for (; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        auto at = line.find("<!--section-");
        if (at != std::string::npos && line.find("-cond", 1) != std::string::npos) {
            pendingConditional_ = collect();
        } else if (at != std::string::npos) {
            // The name is cut from a fixed place, so the marker has to open the line:
            // "<!--section-03-->" gives "section-03".
            std::string name = line.size() > 4 ? line.substr(4, 10) : std::string();
            auto block = collect();
            FillSection(block, name);
        } else {
            out_ += line;
            out_ += '\n';
        }
    }
    if (!vorla::platform::WritePrivateFile(outputPath_, out_)) {
        error_ = "cannot write " + outputPath_;
        return 0;
    }
    return 1;
}

void XmlTemplateFiller::FillSection(const std::vector<std::string>& block, const std::string& section) {
    std::size_t instances = section == "section-00" ? 1 : doc_->CountElements(section);
    for (std::size_t j = 0; j < instances; ++j) {
        bool hasData = false;
        for (const auto& original : block) {
            if (original.find('$') == std::string::npos) {
                queue_.push_back(original);
                continue;
            }
            // Each pair of "$" encloses a field; the line is queued once, when any of
            // its values is non-empty or it is marked to be kept.
            std::string line = original;
            bool anyValue = false, lone = false;
            std::size_t from = 0;
            for (;;) {
                auto a = line.find('$', from);
                if (a == std::string::npos)
                    break;
                auto b = line.find('$', a + 1);
                if (b == std::string::npos) {
                    lone = true;  // no partner: the line stands as it now reads
                    break;
                }
                std::string field = line.substr(a + 1, b - a - 1);
                std::string value = ResolveField(field, section, j);
                if (!value.empty())
                    anyValue = hasData = true;
                ReplaceField(line, field, value);
                // The search goes on behind the inserted value, so a "$" in the data is not read
                // as a field mark. With "Name: $title$" and the value "Emma", a is 6 and from
                // becomes 10.
                from = a + value.size();
            }
            if (anyValue || lone || line.rfind("<!---->", 0) == 0)
                queue_.push_back(line);
        }
        if (!hasData)
            continue;
        // The conditional lines go out once, before the first instance with data, and are then
        // dropped.
        for (const auto& l : pendingConditional_) out_ += l + "\n";
        pendingConditional_.clear();
        for (const auto& l : queue_) out_ += l + "\n";
        queue_.clear();
    }
}

std::string XmlTemplateFiller::ResolveField(const std::string& field, const std::string& section,
                                            std::size_t instance) {
    std::string value;
    if (field.empty())
        return value;
    if (section == "section-00") {
        auto texts = doc_->ElementTexts(field);
        if (!texts.empty())
            value = texts.front();
    } else if (doc_->HasElement(field)) {
        auto texts = doc_->PathTexts({"printout", section, field});
        if (instance < texts.size())
            value = texts[instance];
    }
    // Cut before escaping, since a later cut could fall inside an entity such as "&amp;". The
    // result can therefore be longer than kMaxValue.
    printout::CutText(value, kMaxValue);
    // Escaped first, so that the line breaks stay markup and the data never becomes it.
    PrintManager::EscapeXml(value);
    // Moving on by 4 steps over the inserted "<br>": "a###b" becomes "a<br>#b".
    for (std::size_t at = 0; (at = value.find("##", at)) != std::string::npos; at += 4)
        value.replace(at, 2, "<br>");
    return value;
}

void XmlTemplateFiller::ReplaceField(std::string& line, const std::string& field, const std::string& value) {
    // Every occurrence in the line is replaced at once. Stepping over the value keeps the loop
    // finite even when the value contains the token itself.
    std::string token = "$" + field + "$";
    for (std::size_t at = 0; (at = line.find(token, at)) != std::string::npos; at += value.size())
        line.replace(at, token.size(), value);
}
