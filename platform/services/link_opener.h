#pragma once

#include <string_view>

namespace bf {

// Hands a link to the device's browser or store.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False when the link was refused or could not be handed over (logged).
  virtual bool Open(std::string_view url) = 0;
};

}  // namespace bf
