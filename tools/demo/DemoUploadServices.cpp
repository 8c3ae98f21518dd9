// The job manager's file copying beyond the lists: a download is allowed (C1201
// "CHECKDOWN"), an upload is given a temporary file of its own in the work folder
// ("GETTMPDIR", table upload_slot) and then put under its name there ("PUT-FILE").
// A temporary path is taken only from the staff user it was given to, once; a target
// is a plain name in the work folder, so an upload never lands among the server's
// printouts or outside the served folder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "requests/JobManagerServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo::service {

namespace {

namespace req = vorla::requests;
namespace fs = std::filesystem;

constexpr const char* kWorkFolder = "scratch";

ServiceAnswer C1201(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "CHECKDOWN" && sub != "GETTMPDIR" && sub != "PUT-FILE")
        return {false, image, kPassOn, {}};
    return Typed<req::C1201Record>(image, [&](req::C1201Record& r) -> Outcome {
        const std::string user = Upper(Trimmed(r.header.staffUser));
        if (sub == "CHECKDOWN")
            return {};
        if (ServedFileFolder().empty())
            return c.Fail("upload-refused", "the server serves no files");
        if (sub == "GETTMPDIR") {
            // A name no one can guess, for this user alone: the file service takes an upload
            // to it from him only.
            const std::string random = RandomHex(16);
            if (random.empty())
                return c.Fail("not-served", "no random name");
            const std::string path = std::string(kWorkFolder) + "/upload-" + random + ".tmp";
            if (!c.db.Query("INSERT INTO upload_slot(user, made_date, path) VALUES (?, ?, ?)", {user, c.today, path}))
                return c.Fail("not-served", c.db.LastError());
            r.temporaryPath = path;
            return {};
        }
        // PUT-FILE
        const std::string temporary = Trimmed(r.temporaryPath);
        const std::string target = Trimmed(r.path);
        const auto slot =
            c.db.QueryOne("SELECT id FROM upload_slot WHERE path = ? AND user = ?", {temporary, user});
        if (!slot)
            return c.Fail("upload-refused", temporary);
        const std::size_t slash = target.find('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        if (folder != kWorkFolder || !wire::IsPlainServerName(name) || name.size() > 100 ||
            name.rfind("upload-", 0) == 0)
            return c.Fail("upload-target", target);
        // Put there only by who could upload it there directly (the table package's files
        // need STAFF-EDIT).
        std::string why;
        if (!UploadTargetRefusal(c.db, user, target, why).empty())
            return c.Fail("no-privilege", why);
        // The client sends its request as soon as the bytes are out; the file service may
        // still be writing them.
        if (!WaitForUpload(temporary, std::chrono::seconds(10)))
            return c.Fail("upload-refused", temporary);
        const fs::path from = fs::path(ServedFileFolder()) / temporary;
        std::error_code ec;
        if (!fs::is_regular_file(from, ec) || fs::is_symlink(from, ec))
            return c.Fail("file-not-found", temporary);
        std::ifstream in(from, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            return c.Fail("file-not-found", temporary);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        if (!c.db.Query("INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, "
                        "print_id, text) "
                        "VALUES (?, ?, 'F', ?, ?, 0, ?)",
                        {std::string(kWorkFolder), name, c.today, c.hour, text}) ||
            !c.db.Query("DELETE FROM upload_slot WHERE id = ?", {(*slot)[0].AsInteger()})) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        fs::rename(from, fs::path(ServedFileFolder()) / kWorkFolder / name, ec);
        if (ec) {
            c.db.Rollback();
            return c.Fail("not-served", ec.message());
        }
        if (!c.db.Commit())
            return c.Fail("not-served", c.db.LastError());
        r.path = std::string(kWorkFolder) + "/" + name;
        return {};
    });
}

}  // namespace

std::vector<std::pair<std::string, ServiceEntry>> UploadServices() {
    return {
        {"C1201", {req::C1201Record::kWireLength, {"CHECKDOWN", "GETTMPDIR", "PUT-FILE"}, &C1201}},
    };
}

}  // namespace vorla::demo::service
