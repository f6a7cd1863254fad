#include "host/host.h"

namespace koral {

Host* host = nullptr;

}  // namespace koral
