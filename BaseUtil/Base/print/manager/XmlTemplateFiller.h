#pragma once
// Pours the XML data of a printout section into the form's HTML template: section
// blocks repeat per instance of their section, conditional blocks appear only before
// an instance with data, "$field$" is replaced by the field's text (escaped for HTML,
// "##" becoming a line break).
#include <memory>
#include <string>
#include <vector>

namespace vorla::platform::xml {
class XmlDocument;
}

class XmlTemplateFiller {
  public:
    static constexpr std::size_t kMaxValue = 1999;

    XmlTemplateFiller(std::string xmlPath, std::string templatePath, std::string outputPath);
    ~XmlTemplateFiller();
    // 1 done; 0 when the data, the template or the output cannot be used (`Error` says why).
    int Run();
    int FillTemplate();
    void FillSection(const std::vector<std::string>& block, const std::string& section);
    std::string ResolveField(const std::string& field, const std::string& section, std::size_t instance);
    static void ReplaceField(std::string& line, const std::string& field, const std::string& value);
    const std::string& Error() const { return error_; }

  private:
    std::string xmlPath_, templatePath_, outputPath_, error_;
    std::unique_ptr<vorla::platform::xml::XmlDocument> doc_;
    std::vector<std::string> pendingConditional_;
    std::vector<std::string> queue_;
    std::string out_;
};
