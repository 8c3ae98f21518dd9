#pragma once
// A Z39.50 peer of ours on YAZ's front-end server, answering as the test tells
// it: Init refused, a search diagnostic, an update refused, a stall, or a
// character set of its choice; it
// writes what came (the search as prefix notation, the record of an update
// and the named values beside it) into files the test reads. It runs in a child process for one test.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <yaz/backend.h>
#include <yaz/charneg.h>
#include <yaz/querytowrbuf.h>
#include <yaz/wrbuf.h>
#include <yaz/zes-update.h>

#include "platform/z3950/ZTestPeer.h"

namespace vorla::test {

struct ZScript {
    int initError = 0;
    int searchError = 0;
    int updateError = 0;  // a diagnostic code, its text "refused by script"
    bool stall = false;   // never answers a search
    std::string folder;   // where "search.txt" and "record.bin" go
    bool stallUpdate = false;  // answers an update only after a minute
    std::string charset;       // the character set its Init answer chooses ("": none)
};

namespace zpeer {

inline ZScript& Script() {
    static ZScript script;
    return script;
}

inline void Write(const std::string& name, const char* data, std::size_t length) {
    std::ofstream(Script().folder + "/" + name, std::ios::binary).write(data, static_cast<std::streamsize>(length));
}

inline int Search(void*, bend_search_rr* rr) {
    if (Script().stall)
        ::sleep(60);
    WRBUF b = wrbuf_alloc();
    yaz_query_to_wrbuf(b, rr->query);
    const std::string text = wrbuf_cstr(b);
    wrbuf_destroy(b);
    Write("search.txt", text.data(), text.size());
    rr->errcode = Script().searchError;
    rr->hits = rr->errcode == 0 ? 1 : 0;
    return 0;
}

inline int Update(void*, bend_esrequest_rr* rr) {
    if (Script().stallUpdate)
        ::sleep(60);
    Z_External* ext = rr->esr != nullptr ? rr->esr->taskSpecificParameters : nullptr;
    if (ext != nullptr && ext->which == Z_External_update && ext->u.update->which == Z_IUUpdate_esRequest) {
        Z_IUSuppliedRecords* records = ext->u.update->u.esRequest->notToKeep;
        if (records != nullptr && records->num > 0 && records->elements[0]->record != nullptr &&
            records->elements[0]->record->which == Z_External_octet) {
            const Odr_oct* oct = records->elements[0]->record->u.octet_aligned;
            Write("record.bin", oct->buf, static_cast<std::size_t>(oct->len));
        }
    }
    // The named values beside the record, one line each.
    std::string named;
    if (rr->esr != nullptr && rr->esr->otherInfo != nullptr)
        for (int i = 0; i < rr->esr->otherInfo->num_elements; ++i) {
            const Z_OtherInformationUnit* unit = rr->esr->otherInfo->list[i];
            if (unit != nullptr && unit->which == Z_OtherInfo_characterInfo && unit->information.characterInfo != nullptr)
                named += std::string(unit->information.characterInfo) + "\n";
        }
    Write("otherinfo.txt", named.data(), named.size());
    rr->errcode = Script().updateError;
    if (rr->errcode != 0)
        rr->errstring = const_cast<char*>("refused by script");
    return 0;
}

inline bend_initresult* Init(bend_initrequest* q) {
    auto* r = static_cast<bend_initresult*>(odr_malloc(q->stream, sizeof(bend_initresult)));
    r->errcode = Script().initError;
    r->errstring = nullptr;
    r->handle = r;
    q->bend_search = Search;
    q->bend_esrequest = Update;
    if (!Script().charset.empty())
        q->charneg_response = yaz_set_response_charneg(q->stream, Script().charset.c_str(), nullptr, 1);
    return r;
}

inline void Close(void*) {}

}  // namespace zpeer

class ScriptedZPeer {
  public:
    explicit ScriptedZPeer(ZScript script) : folder_(script.folder) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);  // the peer and the process it forks per connection go together
            zpeer::Script() = std::move(script);
            // Port 0, read back from the child's own sockets below.
            std::string where = "tcp:127.0.0.1:0";
            char name[] = "peer";
            char log[] = "-l";
            char logFile[] = "/dev/null";
            char* argv[] = {name, log, logFile, where.data(), nullptr};
            statserv_main(4, argv, zpeer::Init, zpeer::Close);
            ::_exit(0);
        }
        if (pid_ > 0) {
            ::setpgid(pid_, pid_);
            port_ = AwaitOwnListeningPort(pid_);
        }
    }
    // A stalled answer sleeps in a process of the group; it goes too, so it
    // does not hold the test's output open after the test.
    ~ScriptedZPeer() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int Port() const { return port_; }
    std::string Received(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace vorla::test
