// The demo server's answers for the digital objects of the cataloguing client's
// Items tab: the objects of a record page by page (C0220), one object (C0221:
// GET, NEW, REPLACE, DELETE, CORRECT, INDEX, THUMBNAIL), the files of the
// storage area (C0222: a file uploaded through the file service taken in,
// deleted or moved), an object's description (C0223) and the folder uploads go
// to (C0181 GET). The objects are those of catalog_object (the editor's objects
// pane reads the same rows); their descriptions are in catalog_object_body
// (areas/catalog_objects.sql). Each change is one transaction. The storage area
// is the folder "storage" of the served file folder; only plain names reach it.
#include <cctype>
#include <filesystem>

#include "catalog/records/requests/ObjectRequests.h"
#include "requests/BatchServices.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;
namespace fs = std::filesystem;

// The upload folder of the served file folder (made with it).
constexpr const char* kUploadFolder = "scratch";
// Both the folder on disk and the prefix AddressOf writes into catalog_object.address. Rows
// already saved keep the old prefix when this changes.
constexpr const char* kStorageFolder = "storage";
// Where the body starts in a packed record. catalog_object_body holds only the bytes from here on,
// so ReadObject and WriteObject must cut at the same place.
constexpr std::size_t kBodyOffset = static_cast<std::size_t>(requests::kHeaderLength);

// Exactly `width` characters: longer text is cut, shorter text is filled with blanks, so "AB" at
// width 5 becomes "AB" and three blanks. The list key in C0220 needs this, as its parts have no
// separators.
std::string Padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Changes A to Z only, whatever the locale; the bytes of other characters stay as they are.
std::string Lower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// A storage path: one or two plain folder names.
bool IsStoragePath(const std::string& path) {
    if (path.empty())
        return false;
    // The first slash divides the path and each part is tested by itself, so "scans/maps" is
    // tested as "scans" and "maps".
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return wire::IsPlainServerName(path);
    return wire::IsPlainServerName(path.substr(0, slash)) && wire::IsPlainServerName(path.substr(slash + 1));
}

// Empty when there is no served folder. Callers must test for that before appending a name,
// because an empty path joined with a name is relative to the server's working directory.
fs::path StorageRoot() {
    const std::string folder = ServedFileFolder();
    return folder.empty() ? fs::path() : fs::path(folder) / kStorageFolder;
}

// Without the dot, in lower case, at most five characters: "Plan.v2.PDF" gives "pdf". A name with
// no dot, or with nothing after its last dot, gives an empty string.
std::string ExtensionOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot + 1 >= name.size() ? std::string() : Lower(name.substr(dot + 1, 5));
}

// The flags a new object gets: pictures may get a thumbnail, texts an index.
std::string ThumbnailFlag(const std::string& extension) {
    // Compares with lower-case spellings only, so the caller passes the extension through Lower
    // first. "Y" means one may be made; the THUMBNAIL request later turns the flag into "C".
    return extension == "jpg" || extension == "png" || extension == "gif" ? "Y" : "N";
}
std::string IndexFlag(const std::string& extension) {
    return extension == "pdf" || extension == "txt" || extension == "htm" ? "Y" : "N";
}

// A name not taken yet in the folder: "name", "name-2", "name-3" ... before the extension.
std::string FreeName(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (!fs::exists(folder / name, ec))
        return name;
    // The number goes before the last dot: with "map.old.jpg" taken, the first try is
    // "map.old-2.jpg". A name without a dot gets the number at its end.
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int n = 2; n < 1000; ++n) {
        const std::string candidate = stem + "-" + std::to_string(n) + extension;
        if (!fs::exists(folder / candidate, ec))
            return candidate;
    }
    // Every number up to 999 is taken. The empty name tells the caller to refuse the request.
    return {};
}

// The address the editor's objects pane and the play page show for an object.
std::string AddressOf(const cat::C0221Record& r) {
    // A web address wins over a stored file. With no url and the stored file "scans/a.jpg" the
    // result is "storage/scans/a.jpg".
    const std::string url = TrimmedRight(r.url);
    return !url.empty() ? url : std::string(kStorageFolder) + "/" + TrimmedRight(r.storedFile);
}

// catalog_object alone decides whether the object exists; the row in catalog_object_body is
// optional. On false, `r` and both flags are as the caller left them.
bool ReadObject(Context& c, long doc, long seq, cat::C0221Record& r, std::string& thumbnail, std::string& index) {
    auto object = c.db.QueryOne("SELECT title, address FROM catalog_object WHERE doc = ? AND seq = ?", {doc, seq});
    if (!object)
        return false;
    auto body = c.db.QueryOne("SELECT body, thumbnail, idx FROM catalog_object_body WHERE doc = ? AND seq = ?",
                              {doc, seq});
    if (body) {
        // Packed first so that the image has the header `r` carries now. Only the bytes after it
        // are then overlaid with the saved body, and Unpack turns the result back into fields, so
        // the request's header survives.
        r.Pack();
        std::string image = r.Image();
        const std::string saved = (*body)[0].AsText();
        // Both lengths are bounded by the smaller size, so the image keeps its length. A shorter
        // saved body leaves the tail as packed from `r`, and a longer one is cut.
        image.replace(kBodyOffset, std::min(saved.size(), image.size() - kBodyOffset), saved, 0,
                      std::min(saved.size(), image.size() - kBodyOffset));
        r.SetImage(image);
        r.Unpack();
        thumbnail = (*body)[1].AsText();
        index = (*body)[2].AsText();
    } else {
        // An object of the seed has only its title and address.
        r.title = (*object)[0].AsText();
        r.url = (*object)[1].AsText();
        r.showInOpac = "Y";
        // The same default that C0220's query gives an object without a body row.
        thumbnail = index = "N";
    }
    // Set after Unpack, which has just overwritten the fields, so the key asked for is the one
    // returned.
    r.documentNumber = doc;
    r.objectSequence = seq;
    return true;
}

// Writes the two rows of one object and opens no transaction itself. The caller must have begun
// one and must roll back on false, since the first row may already be written when the second
// fails.
bool WriteObject(Context& c, long doc, long seq, cat::C0221Record& r, const std::string& thumbnail,
                 const std::string& index) {
    // Set before Pack so that the saved body carries the final key. For NEW the sequence differs
    // from the one the client sent, and the reply passes it on through `r`.
    r.documentNumber = doc;
    r.objectSequence = seq;
    r.Pack();
    const std::string body = r.Image().substr(kBodyOffset);
    // INSERT OR REPLACE drops the old row, so the default_flag, which the record does not supply
    // here, is read back from it by the subquery. A new object gets an empty one.
    return c.db.Query("INSERT OR REPLACE INTO catalog_object(doc, seq, title, default_flag, address) VALUES "
                      "(?, ?, ?, COALESCE((SELECT default_flag FROM catalog_object WHERE doc = ? AND seq = ?), ''), ?)",
                      {doc, seq, TrimmedRight(r.title), doc, seq, AddressOf(r)}) &&
           c.db.Query("INSERT OR REPLACE INTO catalog_object_body(doc, seq, thumbnail, idx, stored_file, body) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {doc, seq, thumbnail, index, TrimmedRight(r.storedFile), body});
}

ServiceAnswer C0220(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0220Record>(image, [&](cat::C0220Record& r) -> Outcome {
        const std::string library = TrimmedRight(r.header.libraryCode);
        // All rows of the document are read and the page is cut from them in memory, because the
        // total and the selected position refer to the whole list.
        std::vector<SqlRow> rows;
        c.db.Query("SELECT o.seq, o.title, o.address, COALESCE(b.thumbnail, 'N'), COALESCE(b.idx, 'N') "
                   "FROM catalog_object o LEFT JOIN catalog_object_body b ON b.doc = o.doc AND b.seq = o.seq "
                   "WHERE o.doc = ? ORDER BY o.seq",
                   {r.documentNumber}, &rows);
        r.lines.clear();
        // The heading is the first entry of the list and is not counted in lineCount.
        AppendEntry(r.lines, 50000, ListLine({{40, "Title"}, {60, "Address"}}));
        // `select` becomes the position, counted from 1 over the whole list, of the object the
        // request names; it stays 0 when that object is not there.
        long n = 0, select = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0].AsInteger() == r.objectSequence)
                select = static_cast<long>(i) + 1;
        // At most 50 lines a page, whatever the client asks for.
        const long wanted = std::min<long>(r.lineCount, 50);
        // firstPosition counts from 1. With 120 rows, a first position of 51 and 50 lines wanted,
        // `i` runs from 50 to 99. A position of zero or less gives no lines.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(rows.size()) && n < wanted;
             ++i) {
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            // The object's key comes first: library, document, sequence and the two flags.
            const std::string key = Padded(library, 5) + Digits(r.documentNumber, 9) + Digits(row[0].AsInteger(), 6) +
                                    Padded(row[3].AsText(), 1) + Padded(row[4].AsText(), 1);
            // An entry that cannot be appended ends the page early, and lineCount then tells only
            // the lines really in it.
            if (!AppendEntry(r.lines, 50000, ListLine({{40, row[1].AsText()}, {60, row[2].AsText()}}, key)))
                break;
            ++n;
        }
        r.lineCount = n;
        r.total = static_cast<long>(rows.size());
        // When the named object is not in the list the first line is selected; an empty list gives
        // 0.
        r.selectedLine = select == 0 && !rows.empty() ? 1 : select;
        r.replyBase = library;
        r.replyDocument = r.documentNumber;
        return {};
    });
}

// Every request but NEW and REPLACE returns from its own branch; these two share the code at the
// end.
ServiceAnswer C0221(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0221Record>(image, [&](cat::C0221Record& r) -> Outcome {
        const long doc = r.documentNumber;
        const long seq = r.objectSequence;
        std::string thumbnail, index;
        if (sub == "GET") {
            if (!ReadObject(c, doc, seq, r, thumbnail, index))
                return c.Fail("object-not-found", std::to_string(seq));
            return {};
        }
        // The record goes back as it came; no table is read or changed.
        if (sub == "CORRECT")
            return {};
        if (sub == "DELETE") {
            // The saved object is read into a record of its own, because reading into `r` would
            // overwrite the client's deleteOption. `keep` also holds the stored file's name past
            // the deletion of its row.
            auto keep = requests::MakeRecord<cat::C0221Record>();
            if (!ReadObject(c, doc, seq, *keep, thumbnail, index))
                return c.Fail("object-not-found", std::to_string(seq));
            // "C" is what THUMBNAIL and INDEX save; "Y" only says that one may be made, and needs
            // no confirmation.
            const bool hasThumbnail = thumbnail == "C", hasIndex = index == "C";
            // The answers tell the client what to ask about. With a thumbnail at "C" and an index
            // at "N" it gets "Y" and "N", and nothing is deleted until it sends the request again
            // with deleteOption "Y".
            r.deleteAnswer1 = hasThumbnail ? "Y" : "N";
            r.deleteAnswer2 = hasIndex ? "Y" : "N";
            // An object with a thumbnail or an index goes only when the client confirmed.
            if ((hasThumbnail || hasIndex) && TrimmedRight(r.deleteOption) != "Y")
                return {};
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            // The conditions run in order and stop at the first failure, so the commit is reached
            // only when both rows are deleted.
            if (!c.db.Query("DELETE FROM catalog_object_body WHERE doc = ? AND seq = ?", {doc, seq}) ||
                !c.db.Query("DELETE FROM catalog_object WHERE doc = ? AND seq = ?", {doc, seq}) || !c.db.Commit()) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
            // The stored file goes with its object.
            const std::string stored = TrimmedRight(keep->storedFile);
            // Done after the commit, so a failed transaction cannot leave an object without its
            // file. The name comes from the saved record, not from the request.
            if (!stored.empty() && IsStoragePath(stored) && !StorageRoot().empty()) {
                std::error_code ec;
                // With an error code, remove does not throw. A file that cannot be removed does
                // not fail the request, as the object is already gone.
                fs::remove(StorageRoot() / stored, ec);
            }
            return {};
        }
        if (sub == "THUMBNAIL" || sub == "INDEX") {
            // Read for the existence check and for both flags: the UPDATE below writes both
            // columns, so the one not asked for must keep its saved value. With "Y" and "N",
            // THUMBNAIL writes "C" and "N".
            auto saved = requests::MakeRecord<cat::C0221Record>();
            if (!ReadObject(c, doc, seq, *saved, thumbnail, index))
                return c.Fail("object-not-found", std::to_string(seq));
            (sub == "THUMBNAIL" ? thumbnail : index) = "C";
            if (!c.db.Begin() ||
                !c.db.Query("UPDATE catalog_object_body SET thumbnail = ?, idx = ? WHERE doc = ? AND seq = ?",
                            {thumbnail, index, doc, seq}) ||
                !c.db.Commit()) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
            // Fills the reply from the saved object, so the client sees that and not the fields it
            // sent.
            ReadObject(c, doc, seq, r, thumbnail, index);
            return {};
        }
        // NEW and REPLACE.
        if (TrimmedRight(r.title).empty())
            return {kStatusField, c.db.ReplyText("object-title-missing"), "FIELD", 5};
        // Asked of NEW only, since REPLACE takes the stored file from the saved object further
        // down.
        if (TrimmedRight(r.url).empty() && TrimmedRight(r.storedFile).empty() && sub == "NEW")
            return {kStatusField, c.db.ReplyText("object-needs-content"), "FIELD", 1};
        // Begun before the highest sequence is read, so that the new number and the rows using it
        // belong to one transaction.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        long sequence = seq;
        const std::string extension = Lower(TrimmedRight(r.extension));
        if (sub == "NEW") {
            // One above the highest number: objects 1, 2 and 5 give 6, and a document without
            // objects gives 1. Gaps are not filled, but the number of a deleted last object is
            // given again.
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(seq), 0) FROM catalog_object WHERE doc = ?", {doc});
            sequence = static_cast<long>(last ? (*last)[0].AsInteger() + 1 : 1);
            thumbnail = ThumbnailFlag(extension);
            index = IndexFlag(extension);
            // date1 is set for a new object only, date2 at each save.
            r.date1 = c.today;
        } else {
            // Besides the stored file, this brings the saved flags, so a thumbnail or index
            // already marked "C" stays marked after a REPLACE.
            auto saved = requests::MakeRecord<cat::C0221Record>();
            if (!ReadObject(c, doc, seq, *saved, thumbnail, index)) {
                // The transaction is already open here, so this refusal has to end it, unlike the
                // checks above.
                c.db.Rollback();
                return c.Fail("object-not-found", std::to_string(seq));
            }
            // The stored file stays the object's.
            r.storedFile = saved->storedFile;
            r.filePath = saved->filePath;
        }
        r.date2 = c.today;
        if (!WriteObject(c, doc, sequence, r, thumbnail, index) || !c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        return {};
    });
}

ServiceAnswer C0222(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0222Record>(image, [&](cat::C0222Record& r) -> Outcome {
        const fs::path root = StorageRoot();
        if (root.empty())
            return c.Fail("not-served", "no file folder");
        // Checked for all three requests: it is the target folder for PUT and RELOCATE, and the
        // folder the file lies in for DELETE.
        const std::string directory = TrimmedRight(r.directory);
        if (!IsStoragePath(directory))
            return c.Fail("object-storage-path", directory);
        std::error_code ec;
        if (sub == "PUT") {
            // The file the client uploaded under its own name into the upload folder.
            std::string local = TrimmedRight(r.path);
            // The path is from the client's machine, so both kinds of slash divide it:
            // "C:\scans\a.jpg" gives "a.jpg".
            const std::size_t cut = local.find_last_of("/\\");
            const std::string name = cut == std::string::npos ? local : local.substr(cut + 1);
            // The client must send back the folder name that C0181 gave it.
            if (TrimmedRight(r.uploadedFile) != kUploadFolder || !wire::IsPlainServerName(name))
                return c.Fail("object-file-not-uploaded", name);
            const fs::path uploaded = fs::path(ServedFileFolder()) / kUploadFolder / name;
            // The client asks as soon as its bytes are out; the file service may still be taking them.
            if (!WaitForUpload(std::string(kUploadFolder) + "/" + name, kUploadArrivalWait) ||
                !fs::is_regular_file(uploaded, ec))
                return c.Fail("object-file-not-uploaded", name);
            // A folder that already exists is no error. If it cannot be made, the rename below
            // fails and reports it.
            fs::create_directories(root / directory, ec);
            // Keeps an upload from replacing a stored file of the same name: a second "a.jpg" is
            // stored as "a-2.jpg".
            const std::string stored = FreeName(root / directory, name);
            if (stored.empty())
                return c.Fail("not-served", name);
            // A move, not a copy, so nothing stays behind in the upload folder.
            fs::rename(uploaded, root / directory / stored, ec);
            if (ec)
                return c.Fail("not-served", ec.message());
            // The client learns the name really used, which may differ from the one it uploaded.
            r.fileName = stored;
            r.extension = ExtensionOf(stored);
            r.fileSize = static_cast<long>(fs::file_size(root / directory / stored, ec));
            return {};
        }
        if (sub == "DELETE") {
            const std::string name = TrimmedRight(r.fileName);
            // The name is tested before it is joined to the path, so the disk is not asked about
            // one that is not plain.
            if (!wire::IsPlainServerName(name) || !fs::is_regular_file(root / directory / name, ec))
                return c.Fail("object-file-not-stored", name);
            // Only a file no saved object names.
            if (c.db.QueryOne("SELECT 1 FROM catalog_object_body WHERE stored_file = ?", {directory + "/" + name}))
                return c.Fail("object-file-saved", directory + "/" + name);
            fs::remove(root / directory / name, ec);
            return {};
        }
        if (sub == "RELOCATE") {
            // Here `path` is the file's present place in the storage area and `directory` its new
            // one. "scans/new/a.jpg" is divided at the last slash into "scans/new" and "a.jpg";
            // without a slash the folder is empty, which IsStoragePath refuses.
            const std::string old = TrimmedRight(r.path);
            const std::size_t slash = old.rfind('/');
            const std::string oldDirectory = slash == std::string::npos ? std::string() : old.substr(0, slash);
            const std::string name = slash == std::string::npos ? old : old.substr(slash + 1);
            if (!IsStoragePath(oldDirectory) || !wire::IsPlainServerName(name) ||
                !fs::is_regular_file(root / oldDirectory / name, ec))
                return c.Fail("object-file-not-stored", old);
            // A saved object finds its file by this very path, so moving the file would leave the
            // object pointing at nothing.
            if (c.db.QueryOne("SELECT 1 FROM catalog_object_body WHERE stored_file = ?", {old}))
                return c.Fail("object-file-saved", old);
            fs::create_directories(root / directory, ec);
            // The number may change on the way: "a.jpg" becomes "a-2.jpg" when the new folder
            // already has one.
            const std::string moved = FreeName(root / directory, name);
            if (moved.empty())
                return c.Fail("not-served", name);
            fs::rename(root / oldDirectory / name, root / directory / moved, ec);
            if (ec)
                return c.Fail("not-served", ec.message());
            r.fileName = moved;
            r.extension = ExtensionOf(moved);
            return {};
        }
        return c.Fail("not-served", "C0222 " + sub);
    });
}

ServiceAnswer C0223(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0223Record>(image, [&](cat::C0223Record& r) -> Outcome {
        // The description has its own record type, so the object is read into a separate one and
        // only the text is put in the reply.
        auto object = requests::MakeRecord<cat::C0221Record>();
        std::string thumbnail, index;
        if (!ReadObject(c, r.objectDocument, r.objectSequence, *object, thumbnail, index))
            return c.Fail("object-not-found", std::to_string(r.objectSequence));
        // Values come from saved data and are escaped; the labels are fixed text and go in as they
        // are.
        const auto row = [](const char* label, const std::string& value) {
            return "<tr><th align=\"left\">" + std::string(label) + "</th><td>" + EscapeHtml(value) + "</td></tr>";
        };
        r.informationText = "<html><body><h3>" + EscapeHtml(TrimmedRight(object->title)) + "</h3><table>" +
                            row("Object", std::to_string(r.objectDocument) + "/" + std::to_string(r.objectSequence)) +
                            row("Address", AddressOf(*object)) +
                            row("Extension", TrimmedRight(object->extension)) +
                            row("File size", std::to_string(object->fileSize)) +
                            row("Usage", TrimmedRight(object->usageType)) +
                            row("Thumbnail", thumbnail) + row("Index", index) + "</table></body></html>";
        return {};
    });
}

// The folder an upload goes to.
ServiceAnswer C0181(Context&, const std::string& image, const std::string&) {
    return Typed<requests::C0181Record>(image, [&](requests::C0181Record& r) -> Outcome {
        // C0222 PUT accepts only this same folder name, so the two must go on sharing the
        // constant.
        r.workPath = kUploadFolder;
        return {};
    });
}

// The printout-form editor's field labels for the interface language of the request, a
// file of the served folder.
ServiceAnswer C0183(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C0183Record>(image, [&](requests::C0183Record& r) -> Outcome {
        std::string language = Trimmed(r.header.language);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        for (char& ch : language)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The language becomes the ending of the file name, so "ENG" looks for "xsl_creator.eng".
        // The folder is written out here and in the reply path, so both must change if
        // kUploadFolder does.
        auto file = c.db.QueryOne("SELECT name FROM server_file WHERE folder = 'scratch' AND name = ?",
                                  {"xsl_creator." + language});
        // An empty language is refused even if the table has a file named "xsl_creator." with
        // nothing after the dot.
        if (language.empty() || !file)
            return c.Fail("field-list-not-found", language);
        r.fieldListPath = "scratch/" + (*file)[0].AsText();
        return {};
    });
}

}  // namespace

// Ties each service to its record length, the sub-functions it takes and its handler; {""} stands
// for a service without sub-functions. A name added to C0221's list needs its own branch there, or
// it would run as a REPLACE.
std::vector<ServiceRow> ObjectServices() {
    return {
        {"C0220", {cat::C0220Record::kWireLength, {""}, &C0220}},
        {"C0221",
         {cat::C0221Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE", "CORRECT", "INDEX", "THUMBNAIL"},
          &C0221}},
        {"C0222", {cat::C0222Record::kWireLength, {"PUT", "DELETE", "RELOCATE"}, &C0222}},
        {"C0223", {cat::C0223Record::kWireLength, {""}, &C0223}},
        {"C0181", {requests::C0181Record::kWireLength, {"GET"}, &C0181}},
        {"C0183", {requests::C0183Record::kWireLength, {""}, &C0183}},
    };
}

}  // namespace vorla::demo::service
