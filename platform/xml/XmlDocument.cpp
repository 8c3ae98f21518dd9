#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace vorla::platform::xml {

namespace {

xmlNodePtr Root(void* doc) {
    return xmlDocGetRootElement(static_cast<xmlDocPtr>(doc));
}

bool Named(xmlNodePtr n, std::string_view name) {
    return n->type == XML_ELEMENT_NODE && n->name != nullptr &&
           std::string_view(reinterpret_cast<const char*>(n->name)) == name;
}

std::string TextOf(xmlNodePtr n) {
    xmlChar* content = xmlNodeGetContent(n);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

void Walk(xmlNodePtr n, const std::function<void(xmlNodePtr)>& visit) {
    for (; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        visit(n);
        Walk(n->children, visit);
    }
}

}  // namespace

std::unique_ptr<XmlDocument> XmlDocument::Load(const std::string& path, std::string* error) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        if (error != nullptr)
            *error = "out of memory";
        return nullptr;
    }
    xmlDocPtr doc = xmlCtxtReadFile(ctxt, path.c_str(), nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        if (error != nullptr) {
            const xmlError* e = xmlCtxtGetLastError(ctxt);
            *error = e != nullptr && e->message != nullptr ? e->message : "cannot read the file";
        }
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    if (xmlDocGetRootElement(doc) == nullptr) {
        xmlFreeDoc(doc);
        if (error != nullptr)
            *error = "no document element";
        return nullptr;
    }
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

XmlDocument::~XmlDocument() {
    xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
}

bool XmlDocument::HasElement(std::string_view name) const {
    return CountElements(name) > 0;
}

std::size_t XmlDocument::CountElements(std::string_view name) const {
    std::size_t count = 0;
    Walk(Root(doc_), [&](xmlNodePtr n) { count += Named(n, name) ? 1 : 0; });
    return count;
}

std::vector<std::string> XmlDocument::ElementTexts(std::string_view name) const {
    std::vector<std::string> texts;
    Walk(Root(doc_), [&](xmlNodePtr n) {
        if (Named(n, name))
            texts.push_back(TextOf(n));
    });
    return texts;
}

std::vector<std::string> XmlDocument::PathTexts(const std::vector<std::string>& chain) const {
    std::vector<std::string> texts;
    if (chain.empty())
        return texts;
    std::function<void(xmlNodePtr, std::size_t)> follow = [&](xmlNodePtr n, std::size_t depth) {
        if (depth + 1 == chain.size()) {
            texts.push_back(TextOf(n));
            return;
        }
        for (xmlNodePtr c = n->children; c != nullptr; c = c->next) {
            if (Named(c, chain[depth + 1]))
                follow(c, depth + 1);
        }
    };
    Walk(Root(doc_), [&](xmlNodePtr n) {
        if (Named(n, chain[0]))
            follow(n, 0);
    });
    return texts;
}

std::string XmlDocument::RootName() const {
    xmlNodePtr root = Root(doc_);
    return root != nullptr && root->name != nullptr ? reinterpret_cast<const char*>(root->name) : "";
}

std::vector<std::pair<std::string, std::string>> XmlDocument::RootChildTexts() const {
    std::vector<std::pair<std::string, std::string>> children;
    xmlNodePtr root = Root(doc_);
    if (root == nullptr)
        return children;
    for (xmlNodePtr c = root->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || c->name == nullptr)
            continue;
        std::string text;
        for (xmlNodePtr t = c->children; t != nullptr; t = t->next) {
            if ((t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE) && t->content != nullptr)
                text += reinterpret_cast<const char*>(t->content);
        }
        children.emplace_back(reinterpret_cast<const char*>(c->name), std::move(text));
    }
    return children;
}

bool XmlDocument::AppendRecord(std::string_view name,
                               const std::vector<std::pair<std::string, std::string>>& fields) {
    xmlNodePtr root = Root(doc_);
    if (root == nullptr)
        return false;
    const std::string recordName(name);
    xmlNodePtr record = xmlNewChild(root, nullptr, BAD_CAST recordName.c_str(), nullptr);
    if (record == nullptr)
        return false;
    for (const auto& [field, text] : fields) {
        // xmlNewTextChild escapes the text; an empty one gives an empty element.
        if (xmlNewTextChild(record, nullptr, BAD_CAST field.c_str(), BAD_CAST text.c_str()) == nullptr)
            return false;
    }
    return true;
}

std::vector<XmlDocument::Record> XmlDocument::Records() const {
    std::vector<Record> records;
    xmlNodePtr root = Root(doc_);
    if (root == nullptr)
        return records;
    for (xmlNodePtr record = root->children; record != nullptr; record = record->next) {
        if (record->type != XML_ELEMENT_NODE)
            continue;
        Record fields;
        for (xmlNodePtr field = record->children; field != nullptr; field = field->next) {
            if (field->type == XML_ELEMENT_NODE)
                fields.emplace_back(reinterpret_cast<const char*>(field->name), TextOf(field));
        }
        records.push_back(std::move(fields));
    }
    return records;
}

bool XmlDocument::RemoveRecord(std::size_t index) {
    xmlNodePtr root = Root(doc_);
    if (root == nullptr)
        return false;
    for (xmlNodePtr record = root->children; record != nullptr; record = record->next) {
        if (record->type != XML_ELEMENT_NODE)
            continue;
        if (index-- == 0) {
            xmlUnlinkNode(record);
            xmlFreeNode(record);
            return true;
        }
    }
    return false;
}

bool XmlDocument::Save(const std::string& path, std::string* error) const {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (error != nullptr)
            *error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    const std::string temporary(name.data());
    const bool written = xmlSaveFormatFileEnc(temporary.c_str(), static_cast<xmlDocPtr>(doc_), "UTF-8", 0) >= 0;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error != nullptr)
            *error = written ? std::strerror(errno) : "the document cannot be written";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace vorla::platform::xml
