#pragma once
// The About box as form state.
#include <string>

namespace vz {

class TAboutBox {
 public:
  std::string Caption = "About VUZEVIV";
  std::string ProductName = "VUZEVIV";
  std::string Version = "Version 6.00";
  std::string Copyright = "Copyright (c) The VUZeviv developers";
  std::string Comments;
  std::string OKButton = "OK";
};

}  // namespace vz
