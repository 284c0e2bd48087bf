// Local server programs and their clients: starting a server for a class, and a server's main.
//
// A client creates an object by class identifier: the registered program (or, when the class is
// not registered, the named program beside the client's own program file) is started as a new
// process, connected to the client by a socket pair, never by a listening socket. Each creation
// starts its own server process. The server serves its client's calls and its timers on one
// thread and ends when the client releases its last object, when the client's connection
// closes (a client that crashed leaves no server behind), or when a class ends it with
// EventLoop::Quit from its terminate step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/localserver/dispatch.h"
#include "platform/localserver/event_loop.h"
#include "platform/localserver/peer.h"

namespace platform::localserver {

// A class a server program serves. Create makes a new object; the loop is the server's own, for
// the object's timers, its "let waiting events run" steps and the servers it creates itself.
struct ServerClass {
  std::string ClassId;
  std::string ClassName;
  std::function<ObjectRef(EventLoop& loop)> Create;
};

// The whole main of a server program. "/RegServer" and "/UnRegServer" (any case, "-" for "/"
// too) register or unregister every class with the program's absolute path; "-Embedding" serves
// the client on descriptor 3. Returns the process exit code.
int RunLocalServer(int argc, char** argv, const std::vector<ServerClass>& classes);

// A new object of the class in a new server process. `program` names the server program used
// when the class is not registered: a file name beside the client's own program file, or a
// path. With a loop, events that the server raises outside calls are delivered by the loop;
// without one, by the proxy's Pump. Error: CannotCreateObject when the program cannot be
// started, ends before answering, or does not serve the class.
std::shared_ptr<Proxy> CreateServerObject(const std::string& class_id, const std::string& program,
                                          EventLoop* loop = nullptr);

}  // namespace platform::localserver
