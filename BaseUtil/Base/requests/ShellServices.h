#pragma once
// Services of the application shell: version file list (C0112), services
// menu and definition files (C0171), shelf reports (C0175), reporting centre
// (C0176), print-template packages and table files (C0180), server version
// (C0188), password change (C0150), login check (C0185), record overview
// tree and node detail (C1507, C1502).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C0112 ---------------------------------------------------------------------

struct VersionFile {
    std::string versionStamp;  // twelve digits: year, month, day, hour, minute
    std::string dateText;
    long number = 0;
    std::string serverPath;
    static constexpr auto Fields() {
        return FieldList(Text("version stamp", 12, &VersionFile::versionStamp),
                         Text("date text", 20, &VersionFile::dateText),
                         Number("number", 9, &VersionFile::number),
                         Text("server path", 200, &VersionFile::serverPath));
    }
};

struct C0112Record : Record<C0112Record> {
    static constexpr std::string_view kServiceCode = "C0112";
    static constexpr int kWireLength = 98669;
    static constexpr int kMaxFiles = 400;

    std::string versionType;
    long fileCount = 0;
    std::array<VersionFile, kMaxFiles> files;  // on the wire column by column

    static constexpr auto Fields() {
        return FieldList(Text("version type", 10, &C0112Record::versionType),
                         Number("file count", 4, &C0112Record::fileCount),
                         Columns("files", &C0112Record::files));
    }
    // Files the reply lists, held to the table's 400.
    int ListedFiles() const;
};

class C0112Request : public RecordRequest<C0112Record>, public Singleton<C0112Request> {
  public:
    C0112Request();
    // The reply stays in the record, whatever the status.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& versionType);

  private:
};

// C0171 ---------------------------------------------------------------------

struct C0171Record : Record<C0171Record> {
    static constexpr std::string_view kServiceCode = "C0171";
    static constexpr int kWireLength = 52509;
    static constexpr int kItemsWidth = 50000;

    std::string programIdentifier;
    std::string name;
    std::string definitionPath;
    std::string helpPath;
    long itemCount = 0;
    std::string items;

    static constexpr auto Fields() {
        return FieldList(
            Text("program identifier", 20, &C0171Record::programIdentifier),
            Text("name", 30, &C0171Record::name), Text("definition path", 100, &C0171Record::definitionPath),
            Text("help path", 100, &C0171Record::helpPath), Number("item count", 4, &C0171Record::itemCount),
            Text("items", kItemsWidth, &C0171Record::items));
    }
};

// "murek", "catalog", "pelvo", "norrel", "vorlaadm" for programs 1 to 4 and 6; empty otherwise.
std::string ProgramIdentifier(int programNumber);

class C0171Request : public RecordRequest<C0171Record>, public Singleton<C0171Request> {
  public:
    C0171Request();
    // `name` "menu" asks for the services menu file, else for a service's definition.
    RequestResult& Execute(RequestResult& out, const std::string& library, int programNumber,
                           const std::string& name);
    const std::string& DefinitionPath() const { return definitionPath_; }
    const std::string& HelpPath() const { return helpPath_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const std::vector<std::string>& Items() const { return items_; }

  private:
    std::string definitionPath_;
    std::string helpPath_;
    std::vector<std::string> items_;
};

// C0175 ---------------------------------------------------------------------

struct C0175Record : Record<C0175Record> {
    static constexpr std::string_view kServiceCode = "C0175";
    static constexpr int kWireLength = 52280;
    static constexpr int kItemsWidth = 50000;

    std::string key;
    std::string more;
    long itemCount = 0;
    std::string items;

    static constexpr auto Fields() {
        return FieldList(Text("key", 20, &C0175Record::key), Text("more flag", 1, &C0175Record::more),
                         Number("item count", 4, &C0175Record::itemCount),
                         Text("items", kItemsWidth, &C0175Record::items));
    }
};

class C0175Request : public RecordRequest<C0175Record>, public Singleton<C0175Request> {
  public:
    static constexpr std::size_t kMaxItems = 500;

    C0175Request();
    // Lines from `key` on (blank: from the start).
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& key);
    // The line of `key` alone.
    RequestResult& Single(RequestResult& out, const std::string& library, const std::string& key);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& key,
                           std::string_view subFunction);
    // The first item is the list's column-format line.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const std::vector<std::string>& Items() const { return items_; }
    bool More() const { return more_; }

  private:
    std::vector<std::string> items_;
    bool more_ = false;
};

// C0176 ---------------------------------------------------------------------

struct C0176Record : Record<C0176Record> {
    static constexpr std::string_view kServiceCode = "C0176";
    static constexpr int kWireLength = 3255;

    std::string address;

    static constexpr auto Fields() {
        return FieldList(Text("reporting-centre address", 1000, &C0176Record::address));
    }
};

class C0176Request : public RecordRequest<C0176Record>, public Singleton<C0176Request> {
  public:
    C0176Request();
    // Sent as the previous reply left the record (it is not blanked first).
    RequestResult& Execute(RequestResult& out, const std::string& library);
    const std::string& Address() const { return address_; }

  private:
    std::string address_;
};

// C0180 ---------------------------------------------------------------------

struct TemplatePackage {
    std::string language;
    std::string versionStamp;
    std::string serverPath;
    static constexpr auto Fields() {
        return FieldList(Text("language code", 3, &TemplatePackage::language),
                         Text("version stamp", 100, &TemplatePackage::versionStamp),
                         Text("server path", 255, &TemplatePackage::serverPath));
    }
};

struct TableFile {
    std::string versionStamp;
    std::string serverPath;
    static constexpr auto Fields() {
        return FieldList(Text("version stamp", 100, &TableFile::versionStamp),
                         Text("server path", 255, &TableFile::serverPath));
    }
};

struct C0180Record : Record<C0180Record> {
    static constexpr std::string_view kServiceCode = "C0180";
    static constexpr int kWireLength = 9393;
    static constexpr int kMaxEntries = 10;

    long packageCount = 0;
    std::array<TemplatePackage, kMaxEntries> packages;
    long fileCount = 0;
    std::array<TableFile, kMaxEntries> files;

    static constexpr auto Fields() {
        return FieldList(
            Number("package count", 4, &C0180Record::packageCount), Group("packages", &C0180Record::packages),
            Number("file count", 4, &C0180Record::fileCount), Group("files", &C0180Record::files));
    }
};

// Library code of the server that holds client versions and table files.
inline constexpr std::string_view kVersionServerLibrary = "PCVER";

class C0180Request : public RecordRequest<C0180Record>, public Singleton<C0180Request> {
  public:
    C0180Request();
    // The print-template packages of `library`.
    RequestResult& Execute(RequestResult& out, const std::string& library);
    // "GET-D" from the version server: the cataloguing client's table files.
    RequestResult& GetD(RequestResult& out);
    const std::vector<TemplatePackage>& Packages() const { return packages_; }  // at most 10
    const std::vector<TableFile>& Files() const { return files_; }              // at most 10

  private:
    std::vector<TemplatePackage> packages_;
    std::vector<TableFile> files_;
};

// C0188 ---------------------------------------------------------------------

struct C0188Record : Record<C0188Record> {
    static constexpr std::string_view kServiceCode = "C0188";
    static constexpr int kWireLength = 2305;

    std::string serverVersion;

    static constexpr auto Fields() {
        return FieldList(Text("server version", 50, &C0188Record::serverVersion));
    }
};

class C0188Request : public RecordRequest<C0188Record>, public Singleton<C0188Request> {
  public:
    C0188Request();
    // The reply stays in the record; callers read the server version from it.
    RequestResult& Execute(RequestResult& out, const std::string& library);

  private:
};

// C0150 ---------------------------------------------------------------------

struct C0150Record : Record<C0150Record> {
    static constexpr std::string_view kServiceCode = "C0150";
    static constexpr int kWireLength = 2265;

    std::string newPassword;

    static constexpr auto Fields() { return FieldList(Text("new password", 10, &C0150Record::newPassword)); }
};

class C0150Request : public RecordRequest<C0150Record>, public Singleton<C0150Request> {
  public:
    C0150Request();
    // Replaces the session's password on one library; the header carries the current one.
    RequestResult& Execute(RequestResult& out, const std::string& newPassword, const std::string& library);

  private:
};

// C0185 ---------------------------------------------------------------------

struct C0185Record : Record<C0185Record> {
    static constexpr std::string_view kServiceCode = "C0185";
    static constexpr int kWireLength = 2255;

    static constexpr auto Fields() { return FieldList(); }
};

class C0185Request : public RecordRequest<C0185Record>, public Singleton<C0185Request> {
  public:
    C0185Request();
    // The server judges the header's login; its extra text is passed on.
    RequestResult& Execute(RequestResult& out, const std::string& routingLibrary,
                           const std::string& headerLibrary);

  private:
};

// C1507 ---------------------------------------------------------------------

struct OverviewNode {
    long level = 0;         // 0 top; n below the last node of level n - 1
    std::string key;        // begins with the library code of its record
    std::string detailKey;  // "NONE" when the node has no detail
    std::string label;
    std::string leaf;  // "Y" when the node has no children
    long image = 0;
    std::string visible;  // "Y" when the tree scrolls the node into view
    static constexpr auto Fields() {
        return FieldList(Number("level", 1, &OverviewNode::level), Text("node key", 50, &OverviewNode::key),
                         Text("node detail key", 10, &OverviewNode::detailKey),
                         Text("label", 50, &OverviewNode::label), Text("leaf flag", 1, &OverviewNode::leaf),
                         Number("image index", 2, &OverviewNode::image),
                         Text("visible flag", 1, &OverviewNode::visible));
    }
};

struct C1507Record : Record<C1507Record> {
    static constexpr std::string_view kServiceCode = "C1507";
    static constexpr int kWireLength = 94270;
    static constexpr int kMaxNodes = 800;

    long documentNumber = 0;
    long currentNode = 0;
    long nodeCount = 0;
    std::array<OverviewNode, kMaxNodes> nodes;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C1507Record::documentNumber),
                         Number("current node", 2, &C1507Record::currentNode),
                         Number("node count", 4, &C1507Record::nodeCount),
                         Group("nodes", &C1507Record::nodes));
    }
    // Nodes the reply lists, held to the table's 800.
    int ListedNodes() const;
};

class C1507Request : public RecordRequest<C1507Record>, public Singleton<C1507Request> {
  public:
    C1507Request();
    // The reply stays in the record; the overview tree builds its nodes from it.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber);

  private:
};

// C1502 ---------------------------------------------------------------------

struct C1502Record : Record<C1502Record> {
    static constexpr std::string_view kServiceCode = "C1502";
    static constexpr int kWireLength = 52365;

    std::string nodeKey;
    std::string detailKey;
    std::string detailText;

    static constexpr auto Fields() {
        return FieldList(Text("node key", 100, &C1502Record::nodeKey),
                         Text("node detail key", 10, &C1502Record::detailKey),
                         Text("detail text", 50000, &C1502Record::detailText));
    }
};

class C1502Request : public RecordRequest<C1502Record>, public Singleton<C1502Request> {
  public:
    C1502Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& detailKey,
                           const std::string& nodeKey);
    const std::string& DetailText() const { return detailText_; }

  private:
    std::string detailText_;
};

}  // namespace vorla::requests
