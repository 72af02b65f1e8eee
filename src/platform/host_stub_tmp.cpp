// Temporary until the host loop lands.
#include "platform/behaviour.h"
#include "platform/host.h"
namespace sb {
Behaviour::Behaviour() {}
Behaviour::~Behaviour() {}
int Host::Run(int, char**, BootstrapHook) { return 0; }
}  // namespace sb
