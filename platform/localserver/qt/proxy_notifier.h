// Delivers a server's events to a client with windows while the client's Qt event loop runs.
//
// Events raised inside the client's calls reach their handlers during the call. Those raised
// outside any call (from the server's timer, say) wait on the proxy's connection; the notifier
// watches its descriptor and pumps it, so they reach their handlers as soon as the loop runs.
// The proxy must come from CreateServerObject without an EventLoop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "platform/localserver/peer.h"

namespace platform::localserver {

class ProxyNotifier : public QObject {
 public:
  // Holds the proxy, and with it the server's object, while the notifier lives.
  explicit ProxyNotifier(std::shared_ptr<Proxy> proxy, QObject* parent = nullptr);

  const std::shared_ptr<Proxy>& Object() const { return proxy_; }
  // False once the server has ended or its connection broke: nothing more can arrive.
  bool Watching() const { return notifier_.isEnabled(); }

 private:
  void Pump();

  std::shared_ptr<Proxy> proxy_;
  QSocketNotifier notifier_;
};

}  // namespace platform::localserver
