#pragma once
#include <string_view>

namespace kwiba::assets {

// Number of clip steps of a clip class or animated picture (its artwork's frames); 0 for a still picture.
int clipLength(std::string_view symbol);

}  // namespace kwiba::assets
