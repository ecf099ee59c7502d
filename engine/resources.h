// The program's text resources.
#pragma once

#include <string_view>

namespace vqx {

// The text of a resource list ("STG_LIST", "BMP_LIST", "BGM_LIST", "SE_LIST", "PC_LIST"):
// one path per line ("stg\kablo.dat"), CR LF line ends. Empty for an unknown name.
std::string_view ResourceText(std::string_view name);

}  // namespace vqx
