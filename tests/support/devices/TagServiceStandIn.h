#pragma once
// A stand-in for the workstation's tag service, for tests: a SOAP 1.1 HTTP
// server on 127.0.0.1 (ephemeral port) in a thread of its own, built from the
// same service description as the client. It lists scripted items and tags,
// records each call with the XML it received, and can answer a SOAP fault or
// stall per operation.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vorla::test {

struct StandInTag {
    std::string id;
    bool secured = false;
};
struct StandInItem {
    std::string id;
    std::vector<StandInTag> tags;
};
struct TagServiceCall {
    std::string operation;  // "ConnectReader", "GetItems", ...
    std::string xml;        // the request's body as received
    // SetTagSecurity's arguments.
    std::string tagId;
    bool secured = false;
};

class TagServiceStandIn {
  public:
    TagServiceStandIn();
    ~TagServiceStandIn();
    TagServiceStandIn(const TagServiceStandIn&) = delete;
    TagServiceStandIn& operator=(const TagServiceStandIn&) = delete;

    bool Start();
    // Stops listening: later calls find no service.
    void Stop();
    int Port() const { return port_; }
    std::string Url() const;

    void SetItems(std::vector<StandInItem> items);
    // Items from a text file: "item <id>" lines, each followed by its
    // "tag <id> <0|1>" lines.
    bool LoadItems(const std::string& path);
    void FaultOn(const std::string& operation);
    // The operation never answers (until the stand-in stops).
    void StallOn(const std::string& operation);

    std::vector<TagServiceCall> Calls() const;
    std::vector<std::string> Operations() const;

    // For the service's handlers.
    struct State;
    State& state() { return *state_; }

  private:
    void Run();
    std::unique_ptr<State> state_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace vorla::test
