// Record conversion on the server (C0213): the cataloguing client uploads an
// exchange file under a name C0173 handed out and asks for it to be converted in
// place. The demo knows one conversion, "COPY": the file is already in the local
// record form and stays as it is. Only a name this server handed out is taken.
#include <filesystem>

#include "catalog/records/requests/UnionCatalogRequests.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace cat = vorla::catalog;
namespace fs = std::filesystem;

namespace {

ServiceAnswer C0213(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0213Record>(image, [&](cat::C0213Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT id FROM picture_upload WHERE file = ?", {r.serverFile}))
            return c.Fail("not-served", "unknown work file " + r.serverFile);
        if (Upper(r.procedure) != "COPY")
            return c.Fail("not-served", "unknown conversion " + r.procedure);
        const std::string folder = ServedFileFolder();
        std::error_code ec;
        // The client asks as soon as its bytes are out; the file service may still be taking them.
        if (folder.empty() || !WaitForUpload(r.serverFile, kUploadArrivalWait) ||
            !fs::is_regular_file(fs::path(folder) / r.serverFile, ec))
            return c.Fail("not-served", "the work file was not uploaded");
        if (!c.db.Query("INSERT INTO convert_run(file, procedure) VALUES (?, ?)", {r.serverFile, r.procedure}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> ConvertServices() {
    return {{"C0213", {cat::C0213Record::kWireLength, {""}, &C0213}}};
}

}  // namespace vorla::demo::service
