// Everything the core asks of the outside world: the Host interface of
// embed/koral_embed.h, implemented by the terminal host (koral) and the Qt host
// (vantrell).
#pragma once

#include "embed/koral_embed.h"

namespace koral {

// The running host; set by runInterpreter before lispMain runs.
extern Host* host;

}  // namespace koral
