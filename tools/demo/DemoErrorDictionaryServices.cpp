// The demo server's error dictionaries for the administration client's error navigator:
// C1403 "GET-DIRS" lists them, "GET-DICT" prepares one as a compressed text file in the
// file service's folder, C1407 changes a text in every file and number it names. Tables
// and samples: areas/error_dictionary.sql. The server's own tables of library VORLA
// (areas/server_tables.sql, which the tables navigator checks out and in) are error
// dictionaries too, one for each of their directories: they are listed after these, and
// their dictionary file is made from the tables; "GET-FILES" and a change of their texts
// are the tables' own family's.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::demo::service {

namespace {

namespace fs = std::filesystem;

// gzip bytes of a text.
bool Gzip(const std::string& text, std::string& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&z, text.size()) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return done == Z_STREAM_END;
}

// The dictionary file: a section per error file, a ruler, then "code flag text" lines.
std::string DictionaryText(Context& c, const std::string& name) {
    std::vector<SqlRow> files;
    c.db.Query("SELECT id, name, lock_state, lock_holder, location FROM error_file WHERE dictionary = ? ORDER BY id",
               {name}, &files);
    std::string text;
    for (const SqlRow& f : files) {
        const std::string state = f[2].AsText();
        text += "C1403_FILE_BEGIN ERR 001 " + Digits(f[0].AsInteger(), 4) + " " + state + " ";
        if (state != "N")
            text += f[3].AsText() + " ";
        text += f[1].AsText() + " " + f[4].AsText() + "\r\n";
        text += "!!!!-!-!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\r\n";
        std::vector<SqlRow> items;
        c.db.Query("SELECT code, flag, text FROM error_text WHERE file_id = ? ORDER BY code", {f[0].AsInteger()}, &items);
        for (const SqlRow& i : items)
            text += Column(i[0].AsText(), 4) + " " + Column(i[1].AsText(), 1) + " " + i[2].AsText() + "\r\n";
    }
    return text;
}

// A directory of the server's own tables as a dictionary: a free section per table,
// its lines under a ruler of the three-column layout.
std::string ServerTablesDictionaryText(Context& c, const std::string& directory) {
    std::vector<SqlRow> tables;
    c.db.Query("SELECT id, name, text FROM server_table WHERE library = 'VORLA' AND directory = ? ORDER BY name",
               {directory}, &tables);
    std::string text;
    for (const SqlRow& t : tables) {
        text += "C1403_FILE_BEGIN ERR 001 " + Digits(t[0].AsInteger(), 4) + " N " + t[1].AsText() + " A\r\n";
        text += "!!!!-!-!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\r\n";
        std::istringstream lines(t[2].AsText());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '!')
                text += line + "\r\n";
    }
    return text;
}

// The directories of the server's own tables, each with its number of tables.
std::vector<SqlRow> ServerTableDirectories(Context& c) {
    std::vector<SqlRow> rows;
    c.db.Query("SELECT directory, count(*) FROM server_table WHERE library = 'VORLA' GROUP BY directory "
               "ORDER BY directory",
               {}, &rows);
    return rows;
}

ServiceAnswer C1403(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "GET-DIRS" && sub != "GET-DICT")
        return Refuse(image, kStatusFailed, c.db.ReplyText("not-served"), kPassOn);
    return Typed<requests::C1403Record>(image, [&](requests::C1403Record& r) -> Outcome {
        // The server's own tables go under library VORLA; a request naming another, or
        // GET-DIRS with a directory or without the kind "error", asks for something else.
        if (TrimmedRight(r.library) != "VORLA")
            return c.Fail("not-served", "C1403 " + sub + " serves library VORLA only");
        if (sub == "GET-DIRS" && (!TrimmedRight(r.directory).empty() || TrimmedRight(r.name) != "error"))
            return c.Fail("not-served", "GET-DIRS takes a blank directory and the kind \"error\"");
        if (sub == "GET-DICT" && TrimmedRight(r.directory).empty())
            return c.Fail("not-served", "GET-DICT names the error table in the directory field");
        if (sub == "GET-DIRS") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT name, kind, stamp, number FROM error_dictionary ORDER BY position, name", {}, &rows);
            r.data.clear();
            r.count = 0;
            for (const SqlRow& row : rows)
                if (AppendEntry(r.data, 50000,
                                Column(row[1].AsText(), 8) + Column(row[2].AsText(), 6) + Digits(row[3].AsInteger(), 9) +
                                    row[0].AsText()))
                    ++r.count;
            for (const SqlRow& row : ServerTableDirectories(c))
                if (AppendEntry(r.data, 50000,
                                Digits(c.today, 8) + "000000" + Digits(row[1].AsInteger(), 9) + row[0].AsText()))
                    ++r.count;
            r.more = "N";
            return {};
        }
        const std::string name = TrimmedRight(r.directory);
        std::string text;
        if (c.db.QueryOne("SELECT name FROM error_dictionary WHERE name = ?", {name}))
            text = DictionaryText(c, name);
        else if (c.db.QueryOne("SELECT id FROM server_table WHERE library = 'VORLA' AND directory = ?", {name}))
            text = ServerTablesDictionaryText(c, name);
        else
            return c.Fail("not-served", "no error dictionary " + name);
        const std::string folder = ServedFileFolder();
        std::string packed;
        if (folder.empty() || !Gzip(text, packed))
            return c.Fail("not-served", "the dictionary cannot be prepared");
        std::error_code ec;
        fs::create_directories(fs::path(folder) / "errors", ec);
        const std::string served = "errors/" + name + ".txt.gz";
        std::ofstream out(fs::path(folder) / served, std::ios::binary | std::ios::trunc);
        out << packed;
        if (!out)
            return c.Fail("not-served", "the dictionary cannot be prepared");
        r.result = served;
        return {};
    });
}

// C1407: the text goes into every file and number named; those files are then in the
// Vorlae tables.
ServiceAnswer C1407(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C1407Record>(image, [&](requests::C1407Record& r) -> Outcome {
        const std::string dictionary = TrimmedRight(r.tableName);
        const std::string text = TrimmedRight(r.text);
        if (!c.db.QueryOne("SELECT name FROM error_dictionary WHERE name = ?", {dictionary}))
            return {kStatusFailed, c.db.ReplyText("not-served"), kPassOn};  // a server table's
        if (r.count <= 0 || r.count > static_cast<long>(requests::C1407Record::kElements))
            return c.Fail("not-served", "no occurrences");
        for (long k = 0; k < r.count; ++k) {
            const auto& o = r.occurrences[static_cast<std::size_t>(k)];
            auto file = c.db.QueryOne("SELECT id, lock_state FROM error_file WHERE dictionary = ? AND name = ?",
                                      {dictionary, TrimmedRight(o.name)});
            if (!file)
                return c.Fail("not-served", "no error file " + TrimmedRight(o.name));
            if ((*file)[1].AsText() != "N")
                return c.Fail("not-served", "the error file " + TrimmedRight(o.name) + " is locked");
        }
        for (long k = 0; k < r.count; ++k) {
            const auto& o = r.occurrences[static_cast<std::size_t>(k)];
            auto file = c.db.QueryOne("SELECT id FROM error_file WHERE dictionary = ? AND name = ?",
                                      {dictionary, TrimmedRight(o.name)});
            c.db.Query("UPDATE error_text SET text = ? WHERE file_id = ? AND code = ?",
                       {text, (*file)[0].AsInteger(), o.number});
            c.db.Query("UPDATE error_file SET location = 'E' WHERE id = ?", {(*file)[0].AsInteger()});
        }
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> ErrorDictionaryServices() {
    return {
        {"C1403", {requests::C1403Record::kWireLength, {"GET-DIRS", "GET-DICT"}, &C1403}},
        {"C1407", {requests::C1407Record::kWireLength, {""}, &C1407}},
    };
}

}  // namespace vorla::demo::service
