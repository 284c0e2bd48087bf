// Pumping a proxy's connection from the Qt event loop.
#include "platform/localserver/qt/proxy_notifier.h"

namespace platform::localserver {

ProxyNotifier::ProxyNotifier(std::shared_ptr<Proxy> proxy, QObject* parent)
    : QObject(parent),
      proxy_(std::move(proxy)),
      notifier_(proxy_->Descriptor(), QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { Pump(); });
  notifier_.setEnabled(!proxy_->Connection()->Closed());
}

void ProxyNotifier::Pump() {
  // A handler may open a window with a loop of its own; this connection is not pumped again
  // from there, as the server waits for that handler's answer before it sends anything more.
  notifier_.setEnabled(false);
  proxy_->Pump();
  // A closed connection stays readable: watching it further would only spin.
  notifier_.setEnabled(!proxy_->Connection()->Closed());
}

}  // namespace platform::localserver
