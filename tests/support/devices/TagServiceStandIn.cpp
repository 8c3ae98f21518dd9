#include "support/devices/TagServiceStandIn.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>

#include "soapH.h"

namespace vorla::test {

// The mutex guards the scripts, the call log, `received` and `stopping`. `soap` and `recv` are set
// before the worker starts and are read without it.
struct TagServiceStandIn::State {
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::vector<StandInItem> items;
    std::set<std::string> faults, stalls;
    std::vector<TagServiceCall> calls;
    std::string received;  // bytes of the request being served
    ::soap* soap = nullptr;
    // gSOAP's own receive function, which RecordingRecv calls to do the reading.
    size_t (*recv)(::soap*, char*, size_t) = nullptr;
};

namespace {

TagServiceStandIn::State& StateOf(::soap* s) {
    return *static_cast<TagServiceStandIn::State*>(s->user);
}

size_t RecordingRecv(::soap* s, char* buffer, size_t length) {
    auto& state = StateOf(s);
    // Reads before taking the lock, because the read can block until data comes or the timeout
    // ends, and the test's thread must still get at State meanwhile.
    const size_t n = state.recv(s, buffer, length);
    std::lock_guard lock(state.mutex);
    state.received.append(buffer, n);
    return n;
}

// Records the call; SOAP_OK to go on, else the fault or the stall's end.
int Enter(::soap* s, const std::string& operation, std::string tagId = {}, bool secured = false) {
    auto& state = StateOf(s);
    // A unique_lock, since the stall below has to release the mutex while it waits.
    std::unique_lock lock(state.mutex);
    // The received bytes start with the HTTP header, so the text is cut to begin at the XML
    // declaration or, without one, at the envelope. If neither is found it is kept whole.
    std::string xml = state.received;
    if (auto at = xml.find("<?xml"); at != std::string::npos)
        xml = xml.substr(at);
    else if (auto env = xml.find("<SOAP-ENV:Envelope"); env != std::string::npos)
        xml = xml.substr(env);
    // Logged before any stall or fault, so a test can see a call that is still hanging.
    state.calls.push_back({operation, xml, std::move(tagId), secured});
    if (state.stalls.count(operation) != 0) {
        // The predicate also covers a Stop that came before the wait began. The worker is held
        // here, so no other request is served until then.
        state.stopped.wait(lock, [&] { return state.stopping; });
        return soap_receiver_fault(s, "stopped", nullptr);
    }
    if (state.faults.count(operation) != 0)
        return soap_receiver_fault(s, "Reader hardware not available", nullptr);
    return SOAP_OK;
}

}  // namespace

TagServiceStandIn::TagServiceStandIn() : state_(std::make_unique<State>()) {}

TagServiceStandIn::~TagServiceStandIn() {
    Stop();
}

// False if the context can't be made or the socket can't be bound; no thread is running then.
bool TagServiceStandIn::Start() {
    ::soap* s = soap_new1(SOAP_C_UTFSTRING);
    if (s == nullptr)
        return false;
    soap_set_namespaces(s, namespaces);
    s->bind_flags = SO_REUSEADDR;
    // In seconds. A silent client would otherwise hold up the only worker for good.
    s->recv_timeout = 10;
    s->send_timeout = 10;
    if (!soap_valid_socket(soap_bind(s, "127.0.0.1", 0, 16))) {
        soap_free(s);
        return false;
    }
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(s->master, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    s->user = state_.get();
    // The original function is saved before the hook replaces it, and both are done before the
    // thread starts, as the worker uses them without a lock.
    state_->recv = s->frecv;
    s->frecv = RecordingRecv;
    state_->soap = s;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void TagServiceStandIn::Run() {
    ::soap* s = state_->soap;
    for (;;) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->stopping)
                break;
            // Cleared for each connection, or the next call's XML would begin with the previous
            // request.
            state_->received.clear();
        }
        // A failed accept goes back to the stopping check, which is how the shutdown in Stop ends
        // the loop.
        if (!soap_valid_socket(soap_accept(s)))
            continue;
        soap_serve(s);
        // Frees what the handlers allocated from the context, which must last until soap_serve has
        // sent the reply.
        soap_destroy(s);
        soap_end(s);
    }
}

void TagServiceStandIn::Stop() {
    // Nothing to do if Start never succeeded or Stop has already run, so the destructor can follow
    // an explicit Stop.
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex, so a stalled Enter can't miss the wake-up between testing the flag
        // and going to sleep.
        state_->stopping = true;
    }
    state_->stopped.notify_all();
    // Wakes the accept.
    ::shutdown(state_->soap->master, SHUT_RDWR);
    // The context may be freed only after the worker, which uses it, has ended.
    thread_.join();
    soap_destroy(state_->soap);
    soap_end(state_->soap);
    soap_free(state_->soap);
    state_->soap = nullptr;
}

std::string TagServiceStandIn::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/TagService";
}

void TagServiceStandIn::SetItems(std::vector<StandInItem> items) {
    std::lock_guard lock(state_->mutex);
    state_->items = std::move(items);
}

// If the file can't be opened the earlier items stay. "item A" then "tag T1 1" gives item A one
// secured tag T1; a tag without a number is unsecured, and one ahead of any item is skipped.
bool TagServiceStandIn::LoadItems(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::vector<StandInItem> items;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, id;
        words >> kind >> id;
        if (kind == "item") {
            items.push_back({id, {}});
        } else if (kind == "tag" && !items.empty()) {
            int secured = 0;
            words >> secured;
            items.back().tags.push_back({id, secured != 0});
        }
    }
    SetItems(std::move(items));
    return true;
}

// The name must be the one a handler passes to Enter, such as "GetItems". It stays in force for
// the life of the object.
void TagServiceStandIn::FaultOn(const std::string& operation) {
    std::lock_guard lock(state_->mutex);
    state_->faults.insert(operation);
}

void TagServiceStandIn::StallOn(const std::string& operation) {
    std::lock_guard lock(state_->mutex);
    state_->stalls.insert(operation);
}

// Returns a copy, so the caller can go through it while the worker adds more.
std::vector<TagServiceCall> TagServiceStandIn::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::vector<std::string> TagServiceStandIn::Operations() const {
    std::vector<std::string> names;
    for (const auto& call : Calls()) names.push_back(call.operation);
    return names;
}

}  // namespace vorla::test

// The service's operations ---------------------------------------------------------

using vorla::test::Enter;

int ns1__IsConnected(::soap* s, ns1__IsConnectedResponse& response) {
    response.IsConnectedResult = true;
    return Enter(s, "IsConnected");
}

int ns1__ConnectReader(::soap* s, ns1__ConnectReaderResponse&) {
    return Enter(s, "ConnectReader");
}

int ns1__DisconnectReader(::soap* s, ns1__DisconnectReaderResponse&) {
    return Enter(s, "DisconnectReader");
}

// Only records the arguments; GetItems goes on listing the secured flags as scripted.
int ns1__SetTagSecurity(::soap* s, std::string tagId, bool isSecured, ns1__SetTagSecurityResponse&) {
    return Enter(s, "SetTagSecurity", tagId, isSecured);
}

int ns1__GetItems(::soap* s, ns1__GetItemsResponse& response) {
    if (int e = Enter(s, "GetItems"); e != SOAP_OK)
        return e;
    auto& state = vorla::test::StateOf(s);
    // Locked only after Enter has returned, since Enter takes the same non-recursive mutex.
    std::lock_guard lock(state.mutex);
    // Everything made with soap_new_ or soap_malloc belongs to the context and is freed by Run
    // after the reply, so nothing is deleted here.
    response.GetItemsResult = soap_new_ns6__ArrayOfItem(s);
    for (const auto& item : state.items) {
        auto* i = soap_new_ns6__Item(s);
        i->Id = soap_new_std__string(s);
        *i->Id = item.id;
        i->Tags = soap_new_ns6__ArrayOfTag(s);
        for (const auto& tag : item.tags) {
            auto* t = soap_new_ns6__Tag(s);
            t->Id = soap_new_std__string(s);
            *t->Id = tag.id;
            t->IsTagSecured = static_cast<bool*>(soap_malloc(s, sizeof(bool)));
            *t->IsTagSecured = tag.secured;
            i->Tags->Tag.push_back(t);
        }
        response.GetItemsResult->Item.push_back(i);
    }
    return SOAP_OK;
}

// The tag is not looked at; what the client sent can be read from the recorded XML.
int ns1__WriteTag(::soap* s, ns6__Tag*, ns1__WriteTagResponse&) {
    return Enter(s, "WriteTag");
}
